#pragma once

// The colour separation panel walked as a person would: a fixed script of
// steps, each showing one section of the panel and one display mode of the
// filter while it moves that step's sliders to the target look; a finish
// then sets every other value of the filter at once
// (LiveAutoEditRunner::animateColorSeparation). Writes go to the working
// store (the selected mask layer's, else the base grade), looked up again
// at every write. Main thread.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include <span>
#include <vector>

namespace velisto {

using ColorSeparationSlider = LiveAutoEditRunner::SliderKeyPath<payload::ColorSeparation>;

struct ColorSeparationStep {
    ColorSeparationFilterSection section;
    ColorSeparationDisplayMode displayMode;
    std::vector<ColorSeparationSlider> sliders;
};

// The five steps, in order: target hue and saturation on the target colour
// display; strength and complementary hue with the mask off; the high
// saturation mask, then the luminance mask, each on its own mask display;
// preserve neutrals with the mask off. The separation method, the colour
// wash and the output section are never walked.
std::vector<ColorSeparationStep> colorSeparationSteps();

// The eight sliders of the filter in declaration order.
std::span<const ColorSeparationSlider> colorSeparationSliders();

// Writes the display mode into the working store's colour separation value
// and refreshes the preview, only when it changes something.
void setColorSeparationDisplayMode(LiveAutoEditRunner& runner, ColorSeparationDisplayMode mode);

// Moves the step's sliders to the target: animated over animationDuration
// with showSliders on; otherwise at once, then held (a mask display) or swept
// in with the divider (mask off).
MainTask<> applyColorSeparationStep(LiveAutoEditRunner& runner, std::vector<ColorSeparationSlider> sliders,
                                    payload::ColorSeparation target, ColorSeparationDisplayMode displayMode,
                                    AutoEditWalkOptions options, double holdDuration,
                                    double animationDuration);

} // namespace velisto
