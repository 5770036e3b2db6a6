/*
 * Checks the geometry behind the waveform, parade and vectorscope graticules as plain
 * calculations. The waveform part maps levels from 0 to 1023 onto a height with y growing
 * downwards. The vectorscope part derives its sizes from the view and then uses that geometry to
 * place angles on the ring. Because y points down, positive angles turn clockwise, and the colour
 * targets and ring stops must agree on that.
 */
#include "Views/CompactEditor/Scopes/ScopeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

TEST(ScopeGeometryTest, WaveformLevelsAndLabels) {
    ASSERT_EQ(waveformLevels().size(), 9u);
    EXPECT_DOUBLE_EQ(waveformLevels()[2].opacity, 0.14); // 256
    EXPECT_DOUBLE_EQ(waveformLevels()[1].opacity, 0.07); // 128
    EXPECT_DOUBLE_EQ(waveformLevels()[8].opacity, 0.14); // 1023
    struct Case {
        int level;
        double y;
    };
    // Labels are held 5 points inside either edge so that they stay readable, though the level
    // lines themselves reach 0 and 100. Level 512 needs no clamping and lands at about 49.95.
    for (const Case& c : {Case{1023, 5}, Case{0, 95}, Case{512, 100 * (1 - 512 / 1023.0)}})
        EXPECT_DOUBLE_EQ(waveformLabelY(c.level, 100), c.y) << c.level;
    EXPECT_NEAR(waveformLabelY(512, 100), 50, 0.1);
    EXPECT_DOUBLE_EQ(waveformLevelY(1023, 100), 0);
    EXPECT_DOUBLE_EQ(waveformLevelY(0, 100), 100);
    const auto separators = paradeSeparators(512);
    // The two separators mirror each other about the centre: 256 - 87 = 169 and 256 + 87 = 343.
    EXPECT_DOUBLE_EQ(separators[0], 169);
    EXPECT_DOUBLE_EQ(separators[1], 343);
}

TEST(ScopeGeometryTest, VectorscopeSizesWithTheirFloors) {
    // The square takes the shorter side and is centred along the longer one: (300 - 200) / 2 = 50.
    const VectorscopeGeometry wide = vectorscopeGeometry(300, 200);
    EXPECT_DOUBLE_EQ(wide.side, 200);
    EXPECT_DOUBLE_EQ(wide.squareX, 50);
    EXPECT_DOUBLE_EQ(wide.squareY, 0);
    EXPECT_DOUBLE_EQ(wide.ringRadius, 84.375);
    EXPECT_DOUBLE_EQ(wide.dotRadius, 3.6);
    EXPECT_DOUBLE_EQ(wide.dash, 3.6);

    const VectorscopeGeometry small = vectorscopeGeometry(40, 40);
    // In proportion to the wide case the dot would shrink to 3.6 x 40 / 200 = 0.72, so the floor
    // of 2.5 applies; the dash stops at 2 in the same way.
    EXPECT_DOUBLE_EQ(small.dotRadius, 2.5);
    EXPECT_DOUBLE_EQ(small.crossArm, 4);
    EXPECT_DOUBLE_EQ(small.iconSide, 11);
    EXPECT_DOUBLE_EQ(small.dash, 2);
    EXPECT_DOUBLE_EQ(small.ringLineWidth, 1.5);

    EXPECT_EQ(vectorscopeGeometry(0, 100).g, 0);
}

TEST(ScopeGeometryTest, TargetsAndTheSkinLine) {
    const auto& targets = vectorscopeTargets();
    ASSERT_EQ(targets.size(), 6u);
    EXPECT_STREQ(targets[0].name, "red");
    EXPECT_EQ(targets[0].angleDegrees, -103);
    const VectorscopeGeometry g = vectorscopeGeometry(256, 256);
    // The red target points where pure red lands in the picture (about 107, 37).
    const ScopePoint red = g.onRing(-103);
    EXPECT_NEAR(std::atan2(red.y - g.cy, red.x - g.cx), std::atan2(37.0 - 128, 107.0 - 128), 0.02);
    const ScopePoint skin = g.onRing(kSkinToneAngleDegrees);
    // Dividing by the ring radius leaves the cosine and sine of the angle, so the check does not
    // depend on the view's size.
    EXPECT_NEAR((skin.x - g.cx) / g.ringRadius, -0.5446390350150272, 1e-9);
    EXPECT_NEAR((skin.y - g.cy) / g.ringRadius, -0.838670567945424, 1e-9);
    // Each ring stop's colour is its target's, at the target's clockwise angle.
    for (const RingStop& stop : vectorscopeRingStops()) {
        bool matched = false;
        for (const VectorscopeTarget& target : targets) {
            // Turns the signed angle into a fraction of a full turn: -103 becomes 257 / 360, about
            // 0.714. Adding 360 first matters because fmod keeps the sign of a negative angle.
            const double clockwise = std::fmod(target.angleDegrees + 360, 360) / 360;
            // The second comparison handles the seam, where a stop near location 1 stands for an
            // angle just past 0. It allows a wider gap than the first.
            if (target.rgb == stop.rgb && (std::abs(clockwise - stop.location) < 0.002 ||
                                           std::abs(clockwise + 1 - stop.location) < 0.02))
                matched = true;
        }
        // The stop at location 0 is the only one allowed to have no matching target.
        EXPECT_TRUE(matched || stop.location == 0) << stop.location;
    }
}

} // namespace
} // namespace velisto
