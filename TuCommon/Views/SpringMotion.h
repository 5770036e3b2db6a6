#pragma once

// Springs as designers give them (a response: the period of the undamped
// spring in seconds, and a damping fraction: 1 is critically damped), for
// view models that animate a value themselves on the main thread's timer.

namespace velisto {

struct Spring {
    double response = 0.15;
    double dampingFraction = 0.85;
};

// One value moving towards a target on a unit-mass spring. Velocity carries
// over when the target moves, as a spring's does.
struct SpringValue {
    double value = 0;
    double velocity = 0;

    // Advances by `seconds`, integrated in steps of a millisecond, so any
    // frame time is stable. A spring without a response jumps to the target.
    void advance(double target, const Spring& spring, double seconds);
    // Within `tolerance` of the target and all but still.
    bool isSettled(double target, double tolerance) const;
};

} // namespace velisto
