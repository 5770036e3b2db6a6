#include "TuCommon/Views/SpringMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velisto {

void SpringValue::advance(double target, const Spring& spring, double seconds) {
    if (!(spring.response > 0)) {
        value = target;
        velocity = 0;
        return;
    }
    const double omega = 2 * std::numbers::pi / spring.response;
    const double stiffness = omega * omega;
    const double damping = 2 * spring.dampingFraction * omega;
    // Semi-implicit Euler; a millisecond is far below 1 / omega for any
    // response the views use.
    constexpr double kStep = 0.001;
    for (double left = seconds; left > 0; left -= kStep) {
        const double dt = std::min(kStep, left);
        velocity += (stiffness * (target - value) - damping * velocity) * dt;
        value += velocity * dt;
    }
}

bool SpringValue::isSettled(double target, double tolerance) const {
    return std::abs(value - target) < tolerance && std::abs(velocity) < 10 * tolerance;
}

} // namespace velisto
