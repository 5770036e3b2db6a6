#pragma once

// Primaries wheels (lift, gamma, gain, offset with their masters and the
// luminance mix) and the RGB mixer. Both pass their settings as one packed
// block of floats and work on display-encoded values.
//
// Wheels, per channel c: y = gain (c + lift (1 - c)), then y^(2^-gamma)
// (odd-extended), then + offset. Lum mix below 100 % keeps the luma that the
// wheels' neutral parts (each wheel's channel mean) give, so colour balance
// moves change colour but not brightness.
//
// Mixer: output = M input with M's rows redOutput, greenOutput, blueOutput;
// luminance kept when asked (output scaled to the input's Rec. 709 luma);
// monochrome: every channel the weighted sum, the weights normalised to sum
// 1 when luminance is kept.

#include "GradingTools/Kernels/PassShaderLibrary.h"
#include "Platform/ImageCore/ColorSpace.h"

#include <array>
#include <vector>

namespace velisto {

inline constexpr double kPrimariesOffsetScale = 0.007332;
inline constexpr std::array<float, 3> kRec709MixWeights = velisto::kRec709Luma;

// Element i of `values` when present, else fill[i]: a list of other than three
// entries is cut or padded to three.
std::array<float, 3> normalizedToThree(const std::vector<float>& values, const std::array<float, 3>& fill);

class PrimariesWheelsFilter final : public PassLibraryShaderFilter {
public:
    std::vector<float> lift{0, 0, 0};
    std::vector<float> gamma{0, 0, 0};
    std::vector<float> gain{1, 1, 1};
    std::vector<float> offset{25, 25, 25};
    float masterLift = 0;
    float masterGamma = 0;
    float masterGain = 1;
    float lumMix = 100;
    bool forcesRenderWhenNeutral = false;

    // 16 floats: lift, gamma, gain, (offset - 25) x 0.007332, the three
    // masters, lumMix / 100. Wheel lists of another length are padded with
    // their neutral values or cut to three, so the later fields keep their
    // places.
    std::vector<float> packedParameters() const;

    std::string_view functionName() const override { return "primariesWheelsShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override;
};

class RGBMixerFilter final : public PassLibraryShaderFilter {
public:
    std::vector<float> redOutput{1, 0, 0};
    std::vector<float> greenOutput{0, 1, 0};
    std::vector<float> blueOutput{0, 0, 1};
    bool preservesLuminance = true;
    bool isMonochrome = false;
    std::vector<float> monoWeights{kRec709MixWeights.begin(), kRec709MixWeights.end()};
    bool forcesRenderWhenNeutral = false;

    // 14 floats: the three rows and the mono weights, each normalised to
    // three, then preservesLuminance and isMonochrome as 1 or 0.
    std::vector<float> packedParameters() const;

    std::string_view functionName() const override { return "rgbMixerShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override;
};

} // namespace velisto
