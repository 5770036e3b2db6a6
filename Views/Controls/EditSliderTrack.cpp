/*
 * Maps slider values to track positions and back, and supplies the colour stops of the gradient
 * tracks. thumbOffset() and valueAt() are inverses inside the bounds as long as no snapping
 * applies, and progressFill() places its thumb end with the same formula as thumbOffset(), so the
 * fill meets the thumb. The gradients are spans over constant arrays here, so callers own nothing
 * and must not expect to change them.
 */
#include "Views/Controls/EditSliderTrack.h"

#include <algorithm>
#include <cmath>

namespace velisto {
namespace {

// The platform's standard colours the gradients name.
constexpr double blue[] = {0.0, 0.478, 1.0};
constexpr double cyan[] = {0.196, 0.678, 0.902};
constexpr double green[] = {0.204, 0.780, 0.349};
constexpr double yellow[] = {1.0, 0.8, 0.0};
constexpr double orange[] = {1.0, 0.584, 0.0};
constexpr double purple[] = {0.686, 0.322, 0.871};

constexpr GradientStop stop(double location, const double (&rgb)[3], double alpha) {
    return {location, rgb[0], rgb[1], rgb[2], alpha};
}

constexpr GradientStop temperatureStops[] = {
    stop(0, blue, 0.8),      stop(0.25, cyan, 0.8), stop(0.5, green, 0.8),
    stop(0.75, yellow, 0.8), stop(1, orange, 0.8),
};
constexpr double white[] = {1, 1, 1};
constexpr GradientStop tintStops[] = {
    stop(0, green, 0.7),     stop(0.25, green, 0.3), stop(0.5, white, 0.2),
    stop(0.75, purple, 0.3), stop(1, purple, 0.5),
};

// Fully saturated, full brightness.
GradientStop hueStop(double location, double hue) {
    // The hue circle is cut into six sectors, and x is the channel that rises or falls within one.
    // Hue 0.083 gives h = 0.498 and x = 0.498 in sector 0: red 1, green 0.498, an orange.
    const double h = hue * 6;
    const double x = 1 - std::abs(std::fmod(h, 2.0) - 1);
    double r = 0, g = 0, b = 0;
    // The remainder wraps hue 1 back to sector 0, so it is red like hue 0.
    switch (static_cast<int>(h) % 6) {
    case 0:
        r = 1, g = x;
        break;
    case 1:
        r = x, g = 1;
        break;
    case 2:
        g = 1, b = x;
        break;
    case 3:
        g = x, b = 1;
        break;
    case 4:
        r = x, b = 1;
        break;
    default:
        r = 1, b = x;
        break;
    }
    return {location, r, g, b, 1};
}

const GradientStop hueStops[] = {
    hueStop(0, 0),      hueStop(0.17, 0.083), hueStop(0.33, 0.167), hueStop(0.5, 0.333),
    hueStop(0.67, 0.5), hueStop(0.83, 0.667), hueStop(1, 0.833),
};

} // namespace

std::optional<ProgressFill> progressFill(double trackWidth, double value, double lower, double upper) {
    // The negated tests also reject NaN, and std::clamp needs lower <= upper.
    if (!(upper > lower) || !(trackWidth > 0))
        return std::nullopt;
    const double v = std::clamp(value, lower, upper);
    const double thumbX = trackWidth * (v - lower) / (upper - lower);
    if (lower < 0 && upper > 0) {
        const double zeroX = trackWidth * (0 - lower) / (upper - lower);
        // At exactly zero there is no bar. A range that does not cross zero differs: at its lower
        // bound it returns a fill of width 0.
        if (v == 0)
            return std::nullopt;
        // For -100 to 100 on a track of 200, value -50 puts the thumb at 50 and zero at 100,
        // giving offset 50 and width 50. Value 50 gives offset 100 and the same width.
        return ProgressFill{std::min(thumbX, zeroX), std::abs(thumbX - zeroX)};
    }
    return ProgressFill{0, thumbX};
}

std::span<const GradientStop> temperatureGradient() {
    return temperatureStops;
}
std::span<const GradientStop> tintGradient() {
    return tintStops;
}
std::span<const GradientStop> hueGradient() {
    return hueStops;
}

double thumbOffset(double trackWidth, double value, double lower, double upper) {
    if (!(upper > lower))
        return 0;
    return trackWidth * (std::clamp(value, lower, upper) - lower) / (upper - lower);
}

double valueAt(double offset, double trackWidth, double lower, double upper, double steps) {
    if (!(upper > lower) || !(trackWidth > 0))
        return lower;
    double value = lower + std::clamp(offset / trackWidth, 0.0, 1.0) * (upper - lower);
    // Steps count from the lower bound: for -1 to 1 in steps of 0.5, offset 60 of 100 is 0.2, or
    // 2.4 steps, which snaps to 0.
    if (steps > 0)
        value = lower + std::round((value - lower) / steps) * steps;
    // Rounding can pass the upper bound: 10 in steps of 4 from 0 is 2.5 steps, rounds to 12 and
    // comes back to 10.
    return std::clamp(value, lower, upper);
}

} // namespace velisto
