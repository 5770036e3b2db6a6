/*
 * Turns a duration into a whole number of steps and calls back at evenly spaced fractions,
 * sleeping until fixed due times so that a slow write shortens the next pause.
 */
#include "Features/DebugViews/AutoEdit/Runner/StepLoop.h"

#include <cmath>
#include <limits>

namespace velisto {

long stepCount(double duration) {
    if (!std::isfinite(duration) || duration <= 0)
        return 0;
    // 0.51 s gives floor(30.6) = 30 steps, and runSteps then pauses 0.51 / 30 = 17 ms between
    // writes; 0.01 s gives 0.
    const double steps = std::floor(duration * kAutoEditStepsPerSecond);
    // Far beyond any animation a run asks for; keeps the count a number.
    constexpr double limit = 1e9;
    return static_cast<long>(std::min(steps, limit));
}

MainTask<> runSteps(double duration, std::function<void(double fraction)> write) {
    const long steps = stepCount(duration);
    if (steps == 0) {
        write(1.0);
        co_return;
    }
    const Clock::time_point start = co_await currentTime();
    const std::chrono::duration<double> pause(duration / static_cast<double>(steps));
    for (long i = 0; i <= steps; ++i) {
        write(i == steps ? 1.0 : static_cast<double>(i) / static_cast<double>(steps));
        if (i < steps)
            co_await SleepUntil{start + std::chrono::duration_cast<Clock::duration>(pause * (i + 1))};
    }
}

} // namespace velisto
