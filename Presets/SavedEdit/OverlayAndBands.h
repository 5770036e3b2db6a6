#pragma once

#include "Presets/SavedEdit/GradingCoding.h"

#include "GradingTools/Values/HSLFilterCore.h"

#include <vector>

namespace velisto {

// A new grain-overlay choice of a neutral saved edit: a fresh id, no
// texture, intensity 0.5.
GrainOverlayFilter freshGrainOverlay();

// The saved shifts of the eight HSL bands: {"inputShift": [[h, s, v], ...]}.
struct HSLFilter {
    std::vector<CIVectorCodableWrapper> inputShift = defaultHSLBands();

    // Exactly eight bands: missing ones neutral (0, 1, 1), extra ones dropped.
    // Returns whether anything had to change.
    static bool normalizeBands(std::vector<CIVectorCodableWrapper>& bands);

    bool operator==(const HSLFilter&) const = default;
};

namespace json {

// "inputShift" required. A list of other than eight bands is brought to eight
// (and logged): the render reads eight.
template <>
struct Coding<HSLFilter> {
    static Json encode(const HSLFilter& value);
    static Expected<HSLFilter> decode(const Json& value);
};

} // namespace json
} // namespace velisto
