/*
 * Tests how curve points become sampled tables and, at the end, half-float texels. Points turn
 * into slopes or Bezier segments, these into runs of samples, and a table is read from the runs at
 * evenly spaced positions. Hue curves are periodic, so their last point joins the first across x =
 * 1; open kinds stay flat outside their end points. Several expected numbers are worked by hand
 * from the slope formulas, so changing a formula means recomputing them.
 */
#include "GradingTools/Values/CurveSampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velisto {
namespace {

using payload::ResolveCurves;
using CurveKind = ResolveCurves::CurveKind;
using Point = ResolveCurves::Point;
using Sampler = ResolveCurvesSampler;

// Gives a new id per call: the counter is added to a twelve-digit base, so the last id group keeps
// its length. Handles are offsets from the point, not absolute positions.
Point point(double x, double y, ResolveCurves::Handle leading = {}, ResolveCurves::Handle trailing = {}) {
    static int counter = 0;
    return Point{"00000000-0000-4000-8000-" + std::to_string(100000000000 + ++counter),
                 x,
                 y,
                 leading,
                 trailing,
                 false};
}

ResolveCurves withCurve(CurveKind kind, std::vector<Point> points, bool bezier = false) {
    ResolveCurves curves;
    curves.bezierEnabled = bezier;
    curves.setPoints(std::move(points), kind);
    return curves;
}

// The sample of a table nearest to x.
float at(const std::vector<float>& table, double x) {
    // Maps 0 to the first index and 1 to the last. The index is not checked, so the table must not
    // be empty and x must lie within 0 to 1.
    return table[static_cast<std::size_t>(std::lround(x * static_cast<double>(table.size() - 1)))];
}

TEST(CurveSampling, DefaultCurvesAreFlatAtHalf) {
    ResolveCurves empty;
    empty.curves.clear();
    for (const ResolveCurves& curves : {ResolveCurves{}, empty}) {
        const ResolveCurvesLookup lookup = Sampler::sample(curves, ResolveCurvesLookup::standardSampleCount);
        EXPECT_EQ(lookup.sampleCount, 512);
        for (const CurveKind kind : allCases<CurveKind>()) {
            ASSERT_EQ(lookup.table(kind).size(), 512u);
            EXPECT_TRUE(std::ranges::all_of(lookup.table(kind), [](float v) { return v == 0.5f; }));
        }
    }
}

TEST(CurveSampling, SampleCountsZeroOneAndTwo) {
    const ResolveCurves ramp = withCurve(CurveKind::saturationVsSaturation, {point(0, 0.2), point(1, 0.7)});
    const ResolveCurvesLookup none = Sampler::sample(ramp, 0);
    EXPECT_EQ(none.sampleCount, 0);
    for (const CurveKind kind : allCases<CurveKind>()) {
        EXPECT_TRUE(none.table(kind).empty());
    }
    // A single sample is taken at x = 0, because i / (count - 1) has no value for it. Two samples
    // land on both ends.
    const auto one = Sampler::table(CurveKind::saturationVsSaturation, ramp, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0], 0.2f);
    const auto two = Sampler::table(CurveKind::saturationVsSaturation, ramp, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[0], 0.2f);
    EXPECT_FLOAT_EQ(two[1], 0.7f);
}

TEST(CurveSampling, SinglePointIsFlatOnEveryKind) {
    for (const CurveKind kind : {CurveKind::hueVsSaturation, CurveKind::luminanceVsSaturation}) {
        const auto table = Sampler::table(kind, withCurve(kind, {point(0.3, 0.8)}), 64);
        EXPECT_TRUE(std::ranges::all_of(table, [](float v) { return v == 0.8f; }));
    }
}

TEST(CurveSampling, TwoOpenPointsGiveTheStraightLineAndFlatEnds) {
    const std::vector<Point> points{point(0.2, 0.3), point(0.8, 0.9)};
    // Both slopes equal the secant (0.9 - 0.3) / (0.8 - 0.2) = 1, which makes the cubic a straight
    // line.
    const auto slopes = Sampler::monotoneSlopes(points);
    ASSERT_EQ(slopes.size(), 2u);
    EXPECT_DOUBLE_EQ(slopes[0], 1.0);
    EXPECT_DOUBLE_EQ(slopes[1], 1.0);

    const auto table = Sampler::table(CurveKind::luminanceVsSaturation,
                                      withCurve(CurveKind::luminanceVsSaturation, points), 501);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double x = static_cast<double>(i) / 500;
        const double expected = x < 0.2 ? 0.3 : x > 0.8 ? 0.9 : 0.3 + (x - 0.2);
        EXPECT_NEAR(table[i], expected, 1e-6) << "x = " << x;
    }
}

TEST(CurveSampling, PeakedOpenCurveHasWorkedTangentsAndIsSymmetric) {
    const std::vector<Point> points{point(0, 0.5), point(0.5, 0.8), point(1, 0.5)};
    const auto slopes = Sampler::monotoneSlopes(points);
    ASSERT_EQ(slopes.size(), 3u);
    // The secants are 0.6 and -0.6. The end slope is (1.5 x 0.6 + 0.5 x 0.6) / 1 = 1.2, below the
    // cap of 3 x 0.6; the middle slope is 0 because the secants differ in sign.
    EXPECT_NEAR(slopes[0], 1.2, 1e-12);
    EXPECT_EQ(slopes[1], 0.0);
    EXPECT_NEAR(slopes[2], -1.2, 1e-12);

    const auto table = Sampler::table(CurveKind::saturationVsLuminance,
                                      withCurve(CurveKind::saturationVsLuminance, points), 513);
    // 513 samples put x = 0.5 exactly on index 256, so the peak itself is in the table.
    EXPECT_FLOAT_EQ(table[256], 0.8f);
    EXPECT_EQ(*std::ranges::max_element(table), table[256]);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_NEAR(table[i], table[table.size() - 1 - i], 1e-6);
    }
}

TEST(CurveSampling, MonotonePointsNeverOvershoot) {
    // The steep step from 0.3 to 0.35 sits between two shallow parts, where a cubic with unlimited
    // slopes could swing past its points.
    const std::vector<Point> points{point(0, 0.1), point(0.3, 0.15), point(0.35, 0.8), point(1, 0.85)};
    const auto table = Sampler::table(CurveKind::saturationVsSaturation,
                                      withCurve(CurveKind::saturationVsSaturation, points), 512);
    EXPECT_TRUE(std::ranges::is_sorted(table));
    EXPECT_GE(table.front(), 0.1f);
    EXPECT_LE(table.back(), 0.85f);

    // An inner extremum lies flat.
    const std::vector<Point> valley{point(0, 0.6), point(0.4, 0.2), point(1, 0.7)};
    EXPECT_EQ(Sampler::monotoneSlopes(valley)[1], 0.0);
}

TEST(CurveSampling, EndTangentIsCappedAtThreeSecantsWhenTheCurveTurns) {
    // Secants 1 and then -10: the three-point estimate (1.05 + 5) / 0.55 = 11
    // points the right way but exceeds 3 x d(0), so it is capped there.
    const std::vector<Point> capped{point(0, 0.1), point(0.5, 0.6), point(0.55, 0.1)};
    // h holds the spacings and d the secants. The assertion below proves that these points exceed
    // the cap, so the result 3 comes from the cap and not from the estimate.
    const auto h0 = 0.5, h1 = 0.05, d0 = 1.0, d1 = -10.0;
    const double estimate = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
    ASSERT_GT(std::abs(estimate), 3 * d0);
    EXPECT_NEAR(Sampler::monotoneSlopes(capped)[0], 3.0, 1e-12);
}

TEST(CurveSampling, PeriodicSlopesTakeNeighboursAcrossTheWrap) {
    // Points 0.1 (y 0.3) and 0.9 (y 0.7): before the first is 0.9 - 1 = -0.1,
    // after the last is 0.1 + 1 = 1.1, so each point sees one rising and one
    // falling side and lies flat.
    const std::vector<Point> points{point(0.1, 0.3), point(0.9, 0.7)};
    const auto slopes = Sampler::periodicSlopes(points);
    EXPECT_EQ(slopes[0], 0.0);
    EXPECT_EQ(slopes[1], 0.0);

    // Three rising points and the wrap: the middle one gets the weighted
    // harmonic mean of its secants 1 and 1.
    const std::vector<Point> rising{point(0.1, 0.2), point(0.4, 0.5), point(0.7, 0.8)};
    EXPECT_NEAR(Sampler::periodicSlopes(rising)[1], 1.0, 1e-12);
}

TEST(CurveSampling, HueCurveWrapsIntoASecondRun) {
    const std::vector<Point> points{point(0.1, 0.3), point(0.9, 0.7)};
    // The arc from 0.9 to 1.1 is cut at x = 1 and the rest moved back by 1, so the second run
    // starts near 0 and ends at the first point. Without it, positions below 0.1 would have no
    // curve.
    const auto runs = Sampler::runs(points, CurveKind::hueVsHue, false);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_DOUBLE_EQ(runs[0].front().x, 0.1);
    EXPECT_LT(runs[1].front().x, 0.01);
    EXPECT_NEAR(runs[1].back().x, 0.1, 1e-12);

    const auto table = Sampler::table(CurveKind::hueVsHue, withCurve(CurveKind::hueVsHue, points), 513);
    // x = 0 and x = 1 are one hue: the arc from 0.9 to 1.1 passes both at the same height.
    EXPECT_NEAR(table.front(), table.back(), 0.02);
    // Both points have slope 0, so the rising arc is halfway between 0.3 and 0.7 at its centre.
    EXPECT_NEAR(at(table, 0.5), 0.5, 1e-6);
    // The closing arc falls from 0.7 to 0.3 across the wrap.
    EXPECT_GT(at(table, 0.95), at(table, 0.05));
}

TEST(CurveSampling, BezierClampsHandlesAndSamples) {
    ResolveCurves::Handle up{0.1, 0.9};
    // The control points lie at x = 0.1 and 0.9, so curve parameter 0.5 gives x = 0.0375 + 0.3375
    // + 0.125 = 0.5. That is why reading at 0.5 below meets the midpoint.
    const std::vector<Point> points{point(0, 0.5, {}, up), point(1, 0.8, {-0.1, 0.6}, {})};
    const auto runs = Sampler::bezierRuns(points, CurveKind::luminanceVsSaturation);
    ASSERT_EQ(runs.size(), 1u);
    for (const CurveSample& sample : runs[0]) {
        EXPECT_GE(sample.y, 0.0);
        EXPECT_LE(sample.y, 1.0);
    }
    // Both control points are clamped from 1.4 to height 1: the midpoint is
    // 0.125 x 0.5 + 0.375 + 0.375 + 0.125 x 0.8.
    EXPECT_NEAR(Sampler::value(runs, 0.5, 0.5), 0.0625 + 0.75 + 0.1, 1e-3);
}

TEST(CurveSampling, CoincidentOpenPointsSkipWithoutBezierAndWalkWithIt) {
    const std::vector<Point> points{point(0.4, 0.2), point(0.4, 0.9)};
    const auto flat = Sampler::table(CurveKind::saturationVsSaturation,
                                     withCurve(CurveKind::saturationVsSaturation, points), 32);
    // A segment without width has no finite secant; it is skipped, and the table takes the neutral
    // 0.5 instead of either point's height.
    EXPECT_TRUE(std::ranges::all_of(flat, [](float v) { return v == 0.5f; }));

    // The Bezier path still gives a run for this vertical segment: 33 samples, which is 32 steps
    // plus the start.
    const auto walked = Sampler::runs(points, CurveKind::saturationVsSaturation, true);
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_EQ(walked[0].size(), 33u);
}

TEST(CurveSampling, PointsThatAreNotNumbersGiveFiniteTables) {
    const std::vector<Point> points{point(0, 0.2), point(0.5, std::nan("")), point(std::nan(""), 0.5),
                                    point(1, 0.8)};
    // Both paths must cope with a NaN height and a NaN position, since NaN would spread through
    // any arithmetic that uses it.
    for (const bool bezier : {false, true}) {
        const auto table = Sampler::table(CurveKind::saturationVsSaturation,
                                          withCurve(CurveKind::saturationVsSaturation, points, bezier), 64);
        EXPECT_TRUE(std::ranges::all_of(table, [](float v) { return std::isfinite(v) && v >= 0 && v <= 1; }));
    }
}

TEST(CurveSampling, BezierChoiceMattersAndActiveCurveDoesNot) {
    const std::vector<Point> points{point(0, 0.2, {}, {0.3, 0.4}), point(1, 0.6, {-0.3, -0.3}, {})};
    ResolveCurves smooth = withCurve(CurveKind::luminanceVsSaturation, points);
    ResolveCurves bezier = smooth;
    bezier.bezierEnabled = true;
    ResolveCurves otherActive = smooth;
    // activeCurve does not enter the sampled data, so changing it must leave the lookup equal.
    otherActive.activeCurve = CurveKind::saturationVsLuminance;
    EXPECT_NE(Sampler::sample(smooth, 64), Sampler::sample(bezier, 64));
    EXPECT_EQ(Sampler::sample(smooth, 64), Sampler::sample(otherActive, 64));
}

TEST(CurveSampling, ValueFallsBackToTheNearestSample) {
    // The gap between 0.375 and 0.625 belongs to neither run. These positions are exact in binary,
    // which makes the distances from 0.5 truly equal.
    const std::vector<CurveRun> runs{{{0.25, 0.1}, {0.375, 0.2}}, {{0.625, 0.7}, {0.75, 0.8}}};
    EXPECT_DOUBLE_EQ(Sampler::value(runs, 0.3125, 0.5), 0.15);
    EXPECT_DOUBLE_EQ(Sampler::value(runs, 0.1, 0.5), 0.1);
    EXPECT_DOUBLE_EQ(Sampler::value(runs, 0.9, 0.5), 0.8);
    EXPECT_DOUBLE_EQ(Sampler::value(runs, 0.45, 0.5), 0.2);
    // Equally far from 0.375 and 0.625: the earlier sample wins.
    EXPECT_DOUBLE_EQ(Sampler::value(runs, 0.5, 0.5), 0.2);
    // The last argument is returned when there are no runs. interpolate takes no such argument: an
    // empty run gives 0.5, and a lone sample gives its own height.
    EXPECT_DOUBLE_EQ(Sampler::value({}, 0.45, 0.25), 0.25);
    EXPECT_DOUBLE_EQ(Sampler::interpolate({}, 0.3), 0.5);
    EXPECT_DOUBLE_EQ(Sampler::interpolate({{0.5, 0.9}}, 0.1), 0.9);
}

TEST(CurveSampling, PackingLaysOutTwoRowsOfHalfTexels) {
    const ResolveCurvesLookup lookup =
        Sampler::sample(withCurve(CurveKind::saturationVsLuminance, {point(0, 0), point(1, 1)}), 512);
    const auto texels = lookup.halfFloatTexels();
    // 512 samples x 2 rows x 4 channels = 4096. The second row begins at entry 4 x 512 = 2048, and
    // its last two channels hold the constants 0 and 1.
    ASSERT_EQ(texels.size(), 4096u);
    // Half floats have an exponent bias of 15: 0x3800 has exponent field 14, so 2^-1 = 0.5, and
    // 0x3C00 has 15, so 2^0 = 1.
    constexpr std::uint16_t half0 = 0x0000, halfHalf = 0x3800, half1 = 0x3C00;
    for (std::size_t j = 0; j < 512; ++j) {
        EXPECT_EQ(texels[4 * j], halfHalf);
        const std::size_t second = 4 * (512 + j);
        EXPECT_EQ(texels[second + 2], half0);
        EXPECT_EQ(texels[second + 3], half1);
    }
    EXPECT_EQ(texels[4 * 512 + 1], half0);           // saturationVsLuminance at x = 0
    EXPECT_EQ(texels[4 * 512 + 4 * 511 + 1], half1); // and at x = 1
}

} // namespace
} // namespace velisto
