#pragma once

// The range-mask filters used by the mask renderer: a qualifier that turns a
// picture into a mask by luminance, hue and saturation windows, a matte
// refinement and the overlay that shows a mask while it is edited. Masks are
// grey pictures (the mask in every colour channel). Kernels and their maths:
// MaskKernels.h.

#include "GradingTools/Kernels/ShaderFilter.h"

namespace velisto {

class LuminanceRangeMaskFilter final : public ShaderFilter {
public:
    float lumEnabled = 1; // 1 on, 0 off
    float low = 0;
    float high = 1;
    float feather = 0.05f;
    float featherHigh = 0.05f;
    float hueEnabled = 0;
    float hueCenter = 0; // turns
    float hueWidth = 0.15f;
    float hueSoft = 0.02f;
    float satEnabled = 0;
    float satLow = 0;
    float satHigh = 1;
    float satSoftLow = 0.05f;
    float satSoftHigh = 0.05f;
    float invert = 0;

    std::string_view functionName() const override { return "luminanceRangeMaskShader"; }
    // Fifteen entries: "low", "high", "feather", "featherHigh", "invert",
    // "lumEnabled", "hueEnabled", "hueCenter", "hueWidth", "hueSoft",
    // "satEnabled", "satLow", "satHigh", "satSoftLow", "satSoftHigh".
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
};

class MatteRefineFilter final : public ShaderFilter {
public:
    float cleanBlack = 0;
    float cleanWhite = 0;
    float blackPoint = 0;
    float whitePoint = 1;

    std::string_view functionName() const override { return "matteRefineShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
};

class MatteOverlayFilter final : public ShaderFilter {
public:
    std::string_view functionName() const override { return "matteOverlayShader"; }
    ShaderParameters parameters(const Image*) const override { return {}; }
    using ShaderFilter::parameters;
};

} // namespace velisto
