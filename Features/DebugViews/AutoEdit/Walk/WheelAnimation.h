#pragma once

// The two wheel panels walked control by control
// (LiveAutoEditRunner::animateColorGradeComponent and
// animatePrimariesWheels): one colour of the colour grade after selecting
// its wheel, and the primaries wheels wheel by wheel (lift, gamma, gain,
// offset) followed by the panel's other changed sliders. They never write
// the target; they move the working store towards it, animated with
// showSliders on, else at once followed by a divider sweep. Main thread.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include <span>

namespace velisto {

using ColorGradeSlider = LiveAutoEditRunner::SliderKeyPath<payload::ColorGrading>;
using PrimariesSlider = LiveAutoEditRunner::SliderKeyPath<payload::PrimariesWheels>;

// The four colours in the order the walk takes them: shadow, midtone,
// highlight, global.
std::span<const ColorGradeSlider> colorGradeComponents();
// The sixteen sliders of the primaries wheels in declaration order.
std::span<const PrimariesSlider> primariesWheelsSliders();

} // namespace velisto
