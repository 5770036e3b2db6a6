#pragma once

// The five cumulative phases of the phased runs, always in this order. A
// phase's panel list holds the panels of every phase before it, then its
// own; "FINAL" is the editor's display order at the time of the call.

#include "GradingTools/Values/SliderGroup.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace velisto {

enum class AutoEditPhase { cstAndLuts, basicAdjustments, colorTone, filmAdjustments, final };

inline constexpr std::array<AutoEditPhase, 5> kAutoEditPhases{
    AutoEditPhase::cstAndLuts, AutoEditPhase::basicAdjustments, AutoEditPhase::colorTone,
    AutoEditPhase::filmAdjustments, AutoEditPhase::final};

std::string_view title(AutoEditPhase phase);
// `order` is the display order "FINAL" follows (the editor's by default).
std::vector<SliderGroup> sliderGroups(AutoEditPhase phase,
                                      std::span<const SliderGroup> order = defaultOrder());

} // namespace velisto
