#pragma once

// Colour slice: the hue circle cut into seven slices (red, skin, yellow,
// green, cyan, blue, magenta); each slice's centre can move and its hue,
// density and saturation change, with global offsets and three depth
// controls. Works on linear light; the kernel shapes its changes in a
// perceptual (gamma 2.2) encoding with the two bundled tables
// (GradingTables.h): saturation increases are held inside the gamut, density
// darkens saturated mid-tones as dye density does.

#include "GradingTools/Kernels/PassShaderLibrary.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class ColorSliceFilter final : public PassLibraryShaderFilter {
public:
    enum class Slice { red, skin, yellow, green, cyan, blue, magenta };
    static constexpr int sliceCount = 7;
    static float baseHue(Slice slice);
    static std::string title(Slice slice);

    std::vector<float> centre = std::vector<float>(7, 0.0f);
    std::vector<float> hue = std::vector<float>(7, 0.0f);
    std::vector<float> density = std::vector<float>(7, 0.0f);
    std::vector<float> saturation = std::vector<float>(7, 1.0f);
    float globalDensity = 0;
    float globalSaturation = 1;
    float globalHue = 0;
    float denDepth = 0;
    float satDepth = 0;
    float satBalance = 0;
    std::optional<Slice> previewedSlice;

    // The seven slice centres in degrees for per-slice shifts (missing
    // entries count as 0): a shift of 1 moves a centre half-way to the next
    // slice's base hue, -1 half-way to the previous one's; not wrapped.
    static std::array<float, 7> sliceCentres(const std::vector<float>& shifts);
    // The 32 floats of "p_params".
    std::array<float, 32> packedParameters() const;

    std::string_view functionName() const override { return "colorSliceShader"; }
    // "p_params", and the two tables when they are loaded.
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    // Neutral slices and globals with no previewed slice; or tables absent.
    bool isNeutral() const override;
};

} // namespace velisto
