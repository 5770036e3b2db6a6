#pragma once

#include "GradingTools/Values/RawValueTable.h"

#include <cstdint>
#include <string_view>

namespace velisto {

// The 25 scalar adjustments of the classic filter set; saved scalar entries
// name theirs by the case name.
enum class VSFilterType : std::uint8_t {
    exposure,
    contrast,
    highlight,
    shadow,
    saturation,
    brightness,
    temperature,
    tint,
    lut,
    intensity,
    hslHue,
    hslSaturation,
    hslLum,
    dehaze,
    vibrance,
    clarity,
    denoise,
    blend,
    colorGradeBlend,
    gamma,
    halationThreshold,
    halationGlow,
    blackPoint,
    bloomIntensity,
    bloomRadius,
};

// The slider title of a kind in the classic panels ("Exposure",
// "Intensity", "Noise Reduction", ...).
std::string_view title(VSFilterType type);

template <>
struct EnumTraits<VSFilterType> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<VSFilterType, Raw>> entries();
};

} // namespace velisto
