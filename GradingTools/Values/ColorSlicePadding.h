#pragma once

#include "GradingTools/Values/ColorSeparationSlice.h"

#include <span>

namespace velisto {

// The seven slice controls of a colour slice from a stored list of them:
// missing slices are neutral controls (fresh ids) and extra ones are dropped,
// both logged, so a damaged or older saved edit never leaves a slice unread
// or read out of range.
std::array<payload::ColorSlice::Controls, payload::ColorSlice::sliceCount>
paddedSlices(std::span<const payload::ColorSlice::Controls> stored);

} // namespace velisto
