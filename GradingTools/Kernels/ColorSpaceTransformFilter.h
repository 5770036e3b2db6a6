#pragma once

// The colour space transform: converts pixels from one gamut and transfer
// function to another (codes of ColorSpaceTransformMath.h), optionally
// compressing highlights from one peak luminance to another. The render
// chain uses one for the user's transform and pairs around the filters that
// work in a log or display space.

#include "GradingTools/Kernels/PassShaderLibrary.h"
#include "GradingTools/Kernels/PixelMath.h"

namespace velisto {

// The per-pixel work of one set of codes, prepared once per application:
// decode, gamut matrix (float), tone mapping of the largest channel (so hue
// and saturation ratios are kept), encode. Thread-safe once made.
struct ColorSpaceTransformPlan {
    int inputGamma = 12;
    int outputGamma = 12;
    kernels::Matrix3 matrix;
    bool matrixIsIdentity = true;
    bool toneMapping = false;
    float maxInputNits = 10000;
    float maxOutputNits = 100;

    // Invalid codes give an identity plan.
    static ColorSpaceTransformPlan make(int inputColorSpace, int inputGamma, int outputColorSpace,
                                        int outputGamma, bool toneMappingEnabled, float maxInputNits,
                                        float maxOutputNits);
    bool isIdentity() const { return inputGamma == outputGamma && matrixIsIdentity && !toneMapping; }
    kernels::Rgb apply(kernels::Rgb encoded) const;
    // apply() of n pixels given as planes, in place, with the curves'
    // fast row forms (cst::decodeRow, cst::encodeRow).
    void applyRow(float* r, float* g, float* b, int n) const;
};

class ColorSpaceTransformFilter final : public PassLibraryShaderFilter {
public:
    int inputColorSpace = 13;
    int inputGamma = 12;
    int outputColorSpace = 13;
    int outputGamma = 12;
    bool toneMappingEnabled = false;
    float maxInputNits = 10000;
    float maxOutputNits = 100;

    std::string_view functionName() const override { return "colorSpaceTransformShader"; }
    // "toneMappingEnabled" passes 1 or 0.
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    // Same codes and no tone mapping, or a code outside the tables.
    bool isNeutral() const override;
    // Between two linear encodings without tone mapping the transform is its
    // gamut matrix alone, an affine colour stage of the engine.
    ImagePtr apply(const ImagePtr& input) const override;
};

} // namespace velisto
