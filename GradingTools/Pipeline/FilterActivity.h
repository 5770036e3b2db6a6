#pragma once

// Whether one stage of the render chain runs: read from a snapshot of the
// filter store only, no state of its own.
//
//  - a LUT stack runs when its type is enabled and it holds a LUT;
//  - a colour-grade wheel runs when the type is enabled, the wheel is not in
//    the value's disabled styles and its colour slider is off its default;
//  - the paired tests (highlights/shadows, whites/blacks) hold when either
//    partner is enabled and off its default, whatever the stage's own type;
//  - any other slider runs when enabled and off its default; a record
//    holding another case than a slider counts as a slider at its default;
//  - every other value runs when enabled and its value needs rendering.

#include "GradingTools/Store/FilterSnapshot.h"
#include "GradingTools/Values/AdjustmentType.h"

#include <optional>

namespace velisto {

bool isFilterActive(EditorFilterTypes type, std::optional<AdjustmentType> adjustment,
                    const FilterSnapshot& filters);

} // namespace velisto
