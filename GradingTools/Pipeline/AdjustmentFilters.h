#pragma once

// The pipeline's own small filters: the image engine's brightness,
// saturation, vibrance and RGB tone curves, and the stages that reuse a
// grading kernel for another adjustment (hue rotation through the eight-band
// HSV kernel, vignette through the centre-emphasis kernel, noise reduction
// through the sharpening kernel turned negative). Each neutral setting
// returns the input itself.

#include "GradingTools/Kernels/MultiBandHSVMetalFilter.h"
#include "GradingTools/Kernels/ShaderFilters.h"

#include <array>

namespace velisto {

// Adds `brightness` to every channel (display-encoded values).
class BrightnessFilter final : public GradingFilter {
public:
    float brightness = 0;
    ImagePtr apply(const ImagePtr& input) const override;
};

// Mixes the colour with its Rec. 709 luma: 1 leaves it, 0 is grey
// (display-encoded values).
class SaturationFilter final : public GradingFilter {
public:
    float saturation = 1;
    ImagePtr apply(const ImagePtr& input) const override;
};

// Raises the saturation of the less saturated colours most (display-encoded).
class VibranceFilter final : public GradingFilter {
public:
    float amount = 0;
    ImagePtr apply(const ImagePtr& input) const override;
};

// The RGB tone curves: a composite curve and one per channel, each through
// five points at the inputs 0, 0.25, 0.5, 0.75 and 1 (monotone cubic,
// Fritsch-Carlson, straight beyond the ends). Each channel goes through the
// composite curve, then its own, on sRGB-encoded values.
class ToneCurveFilter final : public GradingFilter {
public:
    using Points = std::array<float, 5>;
    static constexpr Points identity{0, 0.25f, 0.5f, 0.75f, 1};
    Points composite = identity;
    Points red = identity;
    Points green = identity;
    Points blue = identity;

    bool isNeutral() const;
    ImagePtr apply(const ImagePtr& input) const override;
};

// Rotates every hue by `hueTurns` (display-encoded): the eight-band HSV
// kernel with the same hue offset in every band.
class HueRotationFilter final : public GradingFilter {
public:
    float hueTurns = 0;
    ImagePtr apply(const ImagePtr& input) const override;
};

// Darkens (amount > 0) or lightens the edges of the frame, leaving its centre
// as it is (linear light): the centre-emphasis kernel raises the centre by
// up to 2^(2.5 a) and an exposure of -2.5 a brings the centre back.
class VignetteFilter final : public GradingFilter {
public:
    float amount = 0; // -0.4..0.4: up to one stop at the corners
    ImagePtr apply(const ImagePtr& input) const override;
};

// Luminance noise reduction (linear light): the sharpening kernel with a
// negative amount pulls each pixel's tone towards its fine blur, while its
// soft limit keeps edges of larger contrast.
class NoiseReductionFilter final : public GradingFilter {
public:
    float strength = 0; // 0..1
    ImagePtr apply(const ImagePtr& input) const override;
};

} // namespace velisto
