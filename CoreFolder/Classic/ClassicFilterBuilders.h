#pragma once

// The filters the classic renderer chains for a classic filter set. Each
// builder returns a filter whose "inputImage" the caller sets. A filter
// that cannot be made by name comes back as a pass-through filter, so the
// caller always gets an object and the picture is never lost.

#include "CoreFolder/Classic/ClassicFilters.h"
#include "Platform/ImageCore/Filter.h"

#include <array>
#include <vector>

namespace velisto {

FilterPtr makeTemperatureTintFilter(const Filters& filters);
FilterPtr makeTintFilter(const Filters& filters);
FilterPtr makeHighlightShadowFilter(const Filters& filters);
FilterPtr makeVibranceFilter(const Filters& filters);
// The eight HSL bands; a band missing from the value is neutral (0, 1, 1).
FilterPtr makeMultiBandHSVFilter(const Filters& filters);
// The four wheels, each a colour-grade filter inside a masking-alpha filter
// weighted by the wheel's opacity, in the order global, highlights,
// shadows, midtones.
std::vector<FilterPtr> makeColorGradeFilters(const Filters& filters);

// The input names of the eight bands of "MultiBandHSV", red first.
inline constexpr std::array<const char*, 8> kHSVBandInputs{
    "inputRedShift",  "inputOrangeShift", "inputYellowShift", "inputGreenShift",
    "inputAquaShift", "inputBlueShift",   "inputPurpleShift", "inputMagentaShift"};

} // namespace velisto
