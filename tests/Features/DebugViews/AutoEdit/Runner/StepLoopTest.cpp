/*
 * Checks how runSteps spreads its callbacks over a duration. Each case runs to its end on virtual
 * time, and the recorded times and fractions are compared with an even ramp that ends on 1.
 */
#include "Features/DebugViews/AutoEdit/Runner/StepLoop.h"

#include "RunnerFixture.h"

#include <cmath>
#include <limits>

namespace velisto::test {
namespace {

class StepLoopTest : public RunnerFixture {};

TEST_F(StepLoopTest, WritesNPlusOneFractionsSpacedOverTheDuration) {
    struct Case {
        double duration;
        std::size_t writes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // For 0.4 s the 25 writes make n = 24, so the fractions go from 0/24 to 24/24. Zero, negative,
    // NaN, infinite and very short durations give one write of 1.
    for (const Case c : {Case{0, 1}, Case{0.01, 1}, Case{0.4, 25}, Case{0.6, 37}, Case{1.0, 61}, Case{nan, 1},
                         Case{-1, 1}, Case{inf, 1}}) {
        std::vector<std::pair<double, double>> seen;
        runTask(runSteps(c.duration, [&](double fraction) { seen.emplace_back(host->now(), fraction); }));
        ASSERT_EQ(seen.size(), c.writes) << c.duration;
        EXPECT_EQ(seen.back().second, 1.0) << c.duration;
        const long n = static_cast<long>(c.writes) - 1;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_FALSE(std::isnan(seen[i].second));
            // A single write makes n zero, and dividing by it would give NaN.
            if (n > 0) {
                EXPECT_DOUBLE_EQ(seen[i].second, static_cast<double>(i) / static_cast<double>(n));
                // Pauses of d / n, rounded up to whole milliseconds.
                EXPECT_NEAR(seen[i].first - seen[0].first, c.duration * static_cast<double>(i) / n, 0.001);
            }
        }
        host->writes.clear();
    }
}

} // namespace
} // namespace velisto::test
