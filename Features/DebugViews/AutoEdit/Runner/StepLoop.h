#pragma once

// The stepped animation every auto edit step uses: 60 steps per second of
// requested duration. A duration d gives n = floor(d x 60) steps and n + 1
// writes, at the fractions 0, 1/n, ..., 1, with pauses of d / n between
// them (none after the last). With no whole step (n = 0) the single write
// uses fraction 1. NaN, infinite and negative durations count as 0.

#include "TuCommon/MainTask.h"

#include <functional>

namespace velisto {

inline constexpr double kAutoEditStepsPerSecond = 60;

// n for a duration; 0 for durations that are not finite and positive.
long stepCount(double duration);

// Runs the writes. Pauses are timed from the loop's start (step i is due at
// start + i x d / n), so rounding of single pauses does not add up.
MainTask<> runSteps(double duration, std::function<void(double fraction)> write);

} // namespace velisto
