#pragma once

#include "GradingTools/Values/ColorValues.h"

#include <vector>

namespace velisto {

// The neutral shifts of the eight HSL bands (red, orange, yellow, green, aqua,
// blue, purple, magenta): eight vectors (0, 1, 1). Built once.
const std::vector<CIVectorCodableWrapper>& defaultHSLBands();

// The value of the eight-band colour filter: one (hue, saturation, value)
// shift per band.
struct HSLFilterCore {
    std::vector<CIVectorCodableWrapper> inputShift = defaultHSLBands();

    bool operator==(const HSLFilterCore&) const = default;

    // Another band count, or any band unequal to its default.
    bool isModified() const { return inputShift != defaultHSLBands(); }
    bool needsRender() const { return isModified(); }
};

} // namespace velisto
