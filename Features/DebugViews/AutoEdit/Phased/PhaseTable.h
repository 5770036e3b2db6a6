#pragma once

// The five cumulative phases of the phased runs, in order; each phase's
// panels hold those of every phase before it.

#include "GradingTools/Values/SliderGroup.h"

#include <span>
#include <string_view>
#include <vector>

namespace velisto {

enum class AutoEditPhase { cstAndLuts, basicAdjustments, colorTone, filmAdjustments, final };

std::span<const AutoEditPhase> autoEditPhases();
std::string_view title(AutoEditPhase phase);
// "final" is the editor's display order as it is at the call.
std::vector<SliderGroup> sliderGroups(AutoEditPhase phase);

} // namespace velisto
