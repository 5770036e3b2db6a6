#pragma once

#include "GradingTools/Values/Json.h"
#include "GradingTools/Values/RawValueTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velisto {

struct HSV;

// A colour as three components, nominally 0 to 1: the colour of a colour-wheel
// control and of every slider record.
struct RGB {
    double r = 0;
    double g = 0;
    double b = 0;

    bool operator==(const RGB&) const = default;

    // Components are clamped to 0...1 first; the hue is in [0, 360).
    HSV toHSV() const;
    // Within a Euclidean distance of 0.01 of white.
    bool isNearlyWhite() const;
};

// Hue in degrees [0, 360), saturation 0 to 1, value = the largest component.
struct HSV {
    double h = 0;
    double s = 0;
    double v = 0;

    // The hue wraps into [0, 360); saturation and value are clamped to 0...1.
    RGB toRGB() const;
};

Json toJson(const RGB& colour);
template <>
Expected<RGB> fromJson<RGB>(const Json& json);

// A vector of floats, stored as a JSON array of numbers: the shift of one HSL
// band (hue, saturation, value), which has three components.
struct CIVectorCodableWrapper {
    std::vector<double> vector;

    bool operator==(const CIVectorCodableWrapper&) const = default;
};

Json toJson(const CIVectorCodableWrapper& value);
// A stored list with other than three numbers keeps the numbers it has in
// their places, fills missing components from the neutral band (0, 1, 1),
// drops extra ones and logs a warning; a non-number fails.
template <>
Expected<CIVectorCodableWrapper> fromJson<CIVectorCodableWrapper>(const Json& json);

// What the colour-separation panel displays; never stored.
enum class ColorSeparationDisplayMode : std::uint8_t { maskOff, saturationMask, luminanceMask, targetColor };

template <>
struct EnumTraits<ColorSeparationDisplayMode> {
    using Raw = int;
    static std::span<const EnumEntry<ColorSeparationDisplayMode, int>> entries();
};

std::string title(ColorSeparationDisplayMode mode);

} // namespace velisto
