#include "CoreFolder/Playback/PlayerTime.h"

#include <cmath>
#include <cstdio>

namespace velisto {

namespace {
// Player times are sums and products of frame durations, so a time meant as
// 2.3 s may arrive as 2.2999999999; this much slack keeps it in its tenth.
constexpr double kSlack = 1e-6;
} // namespace

std::string formatPlayerTime(double seconds, bool showTenths) {
    const double time = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    char text[48];
    if (showTenths) {
        const auto n = static_cast<long long>(std::floor(time * 10 + kSlack));
        std::snprintf(text, sizeof text, "%02lld:%02lld.%lld", n / 600, (n % 600) / 10, n % 10);
    } else {
        const auto whole = static_cast<long long>(std::floor(time + kSlack));
        std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

} // namespace velisto
