#include "CoreFolder/Playback/PlayerTime.h"

#include <cmath>
#include <cstdio>

namespace velisto {

std::string formatPlayerTime(double seconds, bool showTenths) {
    const double time = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    char text[48];
    if (showTenths) {
        const long long n = std::llround(time * 10);
        std::snprintf(text, sizeof text, "%02lld:%02lld.%lld", n / 600, (n % 600) / 10, n % 10);
    } else {
        // nearbyint rounds in the default mode: to nearest, ties to even.
        const long long whole = static_cast<long long>(std::nearbyint(time));
        std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

} // namespace velisto
