/*
 * Checks the arithmetic of the edit slider's track in both directions, from value to fill and
 * thumb offset and from a touch position back to a snapped value. Values and positions outside the
 * range are clamped, and a track or range without width must give a defined result. The gradient
 * stops are checked by count and by a few colours.
 */
#include "Views/Controls/EditSliderTrack.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

TEST(EditSliderTrack, ProgressFillRunsFromZeroOrTheLeadingEdgeToTheThumb) {
    struct Case {
        double lower, upper, value;
        std::optional<ProgressFill> expected;
    };
    // On a track of 200 the range -1 to 1 puts zero at 100 and 0.5 at 150, hence a fill of 50
    // starting at 100. A value of 0 gives no fill in that range, but from 0 to 1 it gives one of
    // zero width at the leading edge.
    const Case cases[] = {
        {-1, 1, 0.5, ProgressFill{100, 50}}, // from the zero point, no row spacing added
        {-1, 1, -0.5, ProgressFill{50, 50}}, // from the thumb to the zero point
        {-1, 1, 0, std::nullopt},
        {0, 1, 0.25, ProgressFill{0, 50}},
        {0, 1, 0, ProgressFill{0, 0}},
        {0, 1, 3, ProgressFill{0, 200}},   // clamped onto the bounds
        {-1, 1, -7, ProgressFill{0, 100}}, // clamped onto the bounds
        {1, 1, 1, std::nullopt},           // zero-width bounds: no fill
        {2, 1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << "..." << c.upper << " at " << c.value);
        EXPECT_EQ(progressFill(200, c.value, c.lower, c.upper), c.expected);
    }
    EXPECT_EQ(progressFill(0, 0.5, 0, 1), std::nullopt);
}

TEST(EditSliderTrack, PositionsMapToSnappedValuesWithinTheBounds) {
    EXPECT_DOUBLE_EQ(thumbOffset(200, 0, -1, 1), 100);
    EXPECT_DOUBLE_EQ(thumbOffset(200, 5, -1, 1), 200);
    EXPECT_DOUBLE_EQ(valueAt(100, 200, -1, 1, 0.01), 0);
    // Position 151 maps to 0.51 and snaps to 0.5; the tolerance is there because steps of 0.1 are
    // not exact in binary.
    EXPECT_NEAR(valueAt(151, 200, -1, 1, 0.1), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(valueAt(-30, 200, -1, 1, 0.01), -1);
    EXPECT_DOUBLE_EQ(valueAt(900, 200, -1, 1, 0.01), 1);
    // A track without width gives the lower bound instead of dividing by zero.
    EXPECT_DOUBLE_EQ(valueAt(50, 0, -1, 1, 0.01), -1);
}

TEST(EditSliderTrack, GradientsHaveTheirStops) {
    EXPECT_EQ(temperatureGradient().size(), 5u);
    EXPECT_EQ(tintGradient().size(), 5u);
    ASSERT_EQ(hueGradient().size(), 7u);
    EXPECT_DOUBLE_EQ(hueGradient()[0].red, 1);
    // The stops are not even sixths of the colour circle, where index 3 would be cyan at 1/2.
    EXPECT_DOUBLE_EQ(hueGradient()[3].green, 1); // hue 1/3: green
    EXPECT_NEAR(hueGradient()[3].red, 0, 1e-2);
    EXPECT_DOUBLE_EQ(temperatureGradient()[0].alpha, 0.8);
}

} // namespace
} // namespace velisto
