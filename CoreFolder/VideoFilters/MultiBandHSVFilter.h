#pragma once

// "MultiBandHSV": hue-selective shifts in eight colour bands (red, orange,
// yellow, green, aqua, blue, purple, magenta). Inputs "inputImage" and
// "inputRedShift" ... "inputMagentaShift", each a Vec3 (x: hue offset in
// turns, y: saturation factor, z: value factor), neutral (0, 1, 1). A hue
// between two band centres blends the two bands' shifts with a smoothstep;
// the maths is the grading kernels' (GradingTools/Kernels/MultiBandHsv.h).
// Works on straight colour in the working space; the output is opaque
// (alpha 1) whatever the input alpha. Nothing is clamped.

#include "Platform/ImageCore/Filter.h"

#include <array>
#include <string_view>

namespace velisto::imagefilters {

inline constexpr std::array<std::string_view, 8> kMultiBandHSVKeys = {
    "inputRedShift",  "inputOrangeShift", "inputYellowShift", "inputGreenShift",
    "inputAquaShift", "inputBlueShift",   "inputPurpleShift", "inputMagentaShift"};

class MultiBandHSVFilter final : public Filter {
public:
    MultiBandHSVFilter();
    Expected<ImagePtr> output() const override;
};

} // namespace velisto::imagefilters
