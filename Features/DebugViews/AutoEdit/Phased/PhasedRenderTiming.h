#pragma once

// When each stage of a phased render shows, how long the render runs and
// how large its frames are. Pure functions, safe on any thread.
//
// Timeline: the raw stage from 0 to the initial delay a, phase k (0-based)
// from a + k·b with b the phase delay, "FINAL" from a + 4b, held for 3 s.
// A delay that is negative or not a number counts as 0.

#include "CoreFolder/Core/FrameCompositionCore.h"
#include "GradingTools/Store/EditorFilters.h"

#include <cstddef>
#include <optional>

namespace velisto {

// How long "FINAL" holds before the render ends.
inline constexpr double kPhasedFinalHoldSeconds = 3.0;

// max(delay, 0), with NaN as 0.
double phasedDelay(double seconds);

// The stage (0..stateCount-1) of the frame at `time`: the last stage when
// anything is not finite or the phase delay is 0.
std::size_t phasedStateIndex(double time, double initialDelay, double phaseDelay, std::size_t stateCount);

// a + 4b + 3 s, or the clip's duration when that is finite, above 0 and shorter.
double phasedRenderDuration(std::optional<double> clipDuration, double initialDelay, double phaseDelay);

// The frame size of a render of `current` frames cut by the store's crop
// (the editor's composition rule): the crop region's viewport, else the
// normalised rectangle's share, else `current`. A record of another case
// counts as no crop.
RenderSize phasedCropRenderSize(const EditorFilters& filters, RenderSize current);

} // namespace velisto
