#include "CoreFolder/Playback/PlayerTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velisto {

namespace {
// Far past any real clip (about 31 million years), and small enough that the
// count of tenths stays inside a long long: a corrupt or garbage time reads as
// this ceiling instead of overflowing the integer conversion.
constexpr double kMaxSeconds = 1e15;

// Nearest whole number, a tie going to the even neighbour.
double roundHalfToEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction != 0.5)
        return std::round(value);
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}
} // namespace

std::string formatPlayerTime(double seconds, bool showTenths) {
    const double time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kMaxSeconds) : 0.0;
    char text[48];
    if (showTenths) {
        const auto n = static_cast<long long>(std::round(time * 10));
        std::snprintf(text, sizeof text, "%02lld:%02lld.%lld", n / 600, (n % 600) / 10, n % 10);
    } else {
        const auto whole = static_cast<long long>(roundHalfToEven(time));
        std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

} // namespace velisto
