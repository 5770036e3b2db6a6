/*
 * Checks the pure curve functions: conversion between readout values and graph coordinates, the
 * default curves, the mapping to and from the stored value, and the repair of damaged points.
 * Graph coordinates run from 0 to 1 on both axes, while readouts use degrees, gains or the scale
 * of the input channel. Stored values pass through the repair step on their way in, so the view
 * model starts from sorted, finite points within range.
 */
#include "Views/CurvesEditor/CurvesModel.h"
#include "Views/CurvesEditor/ResolveCurvesViewModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velisto {
namespace {

using namespace curves;
using K = CurveKind;

TEST(CurvesModel, ReadoutConversions) {
    struct Row {
        const char* what;
        double got;
        double expected;
    };
    // Hue input is shifted by 104 degrees and wrapped: 100 gives 204/360, while -104 gives 0, and
    // x 0 and x 1 both read 256. Rotation maps to y as 0.5 + degrees/360, so 45 gives 0.625, and
    // gain as half its value, so 1.5 gives 0.75. Out-of-range entries are clamped, except hue
    // input, which wraps. A typed NaN lands at x 0, not at the x of zero degrees.
    const Row rows[] = {
        {"hue 0 degrees", normalizedInput(K::hueVsHue, 0), 104.0 / 360},
        {"hue 360 degrees", normalizedInput(K::hueVsSaturation, 360), 104.0 / 360},
        {"hue -104 degrees is 256, at x 0", normalizedInput(K::hueVsLuminance, -104), 0},
        {"hue 100 degrees wraps", normalizedInput(K::hueVsLuminance, 100), 204.0 / 360},
        {"hue x 0", inputDisplayValue(K::hueVsHue, 0), 256},
        {"hue x 104/360", inputDisplayValue(K::hueVsHue, 104.0 / 360), 0},
        {"hue x 1", inputDisplayValue(K::hueVsHue, 1), 256},
        {"lum typed 0.005", normalizedInput(K::luminanceVsSaturation, 0.005), 0},
        {"sat typed 0.005", normalizedInput(K::saturationVsSaturation, 0.005), 0},
        {"sat typed 0.8 is 0.49", normalizedInput(K::saturationVsLuminance, 0.8), 1},
        {"lum typed 2 is 1", normalizedInput(K::luminanceVsSaturation, 2), 1},
        {"lum x 0.5", inputDisplayValue(K::luminanceVsSaturation, 0.5), 0.51},
        {"sat x 1", inputDisplayValue(K::saturationVsSaturation, 1), 0.49},
        {"rotation 200 clamps", normalizedOutput(K::hueVsHue, 200), 1},
        {"rotation 45", normalizedOutput(K::hueVsHue, 45), 0.625},
        {"gain -1 clamps", normalizedOutput(K::hueVsSaturation, -1), 0},
        {"gain 1.5", normalizedOutput(K::saturationVsLuminance, 1.5), 0.75},
        {"rotation of y 0.75", outputDisplayValue(K::hueVsHue, 0.75), 90},
        {"gain of y 0.3", outputDisplayValue(K::hueVsLuminance, 0.3), 0.6},
        {"neutral hue vs hue", neutralOutputDisplayValue(K::hueVsHue), 0},
        {"neutral gain", neutralOutputDisplayValue(K::saturationVsSaturation), 1},
        {"half away from zero", roundedToHundredths(0.125), 0.13},
        {"negative half away from zero", roundedToHundredths(-0.125), -0.13},
        {"below half", roundedToHundredths(1.2349), 1.23},
        {"typed NaN", normalizedInput(K::hueVsHue, std::nan("")), 0},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(row.got, row.expected, 1e-9) << row.what;
}

// In the saturation check, 196 and 3600 are squared distances from bin 32, so the neighbouring
// bumps lie 14 and 60 bins away from it or from each other's tails as the terms add up.
TEST(CurvesModel, DefaultStatesAndPlaceholderHistograms) {
    EXPECT_EQ(defaultHueHistogram().size(), 360u);
    EXPECT_EQ(defaultLuminanceHistogram().size(), 256u);
    EXPECT_EQ(defaultSaturationHistogram().size(), 256u);
    // Base plus the bump centred there plus the small neighbours' tails.
    EXPECT_NEAR(defaultSaturationHistogram()[32],
                0.003 + 0.58 + 0.22 * std::exp(-196.0 / 98) + 0.18 * std::exp(-196.0 / 50) +
                    0.06 * std::exp(-3600.0 / 50),
                1e-12);
    // Every 12th bin from 32 through 260 is raised by 0.01.
    const auto& hue = defaultHueHistogram();
    // Comparing a bin with the mean of its neighbours cancels the smooth base. Bin 200 is 32 + 14
    // * 12 and so is raised, giving 0.01. Bin 201 is not, but its neighbour 200 is, which lifts
    // the mean by 0.005 and gives -0.005.
    EXPECT_NEAR(hue[200] - (hue[199] + hue[201]) / 2, 0.01, 1e-6);
    EXPECT_NEAR(hue[201] - (hue[200] + hue[202]) / 2, -0.005, 1e-6);

    for (K kind : allKinds) {
        const CurveState state = defaultState(kind);
        EXPECT_FALSE(state.selectedPointID);
        // Hue curves begin empty. The other kinds begin with two end points at the neutral height,
        // locked in x and without handles, so the default curve is flat.
        if (isHueKind(kind)) {
            EXPECT_TRUE(state.points.empty());
            EXPECT_EQ(state.histogram, defaultHueHistogram());
            continue;
        }
        ASSERT_EQ(state.points.size(), 2u);
        EXPECT_EQ(state.points[0].x, 0);
        EXPECT_EQ(state.points[1].x, 1);
        for (const Point& point : state.points) {
            EXPECT_EQ(point.y, 0.5);
            EXPECT_TRUE(point.locksHorizontalPosition);
            EXPECT_EQ(point.leadingHandle, Handle{});
        }
        // Points are selected by their ID, so the two end points must not share one.
        EXPECT_NE(state.points[0].id, state.points[1].id);
        EXPECT_EQ(state.histogram.size(), 256u);
    }
    EXPECT_EQ(defaultState(K::luminanceVsSaturation).histogram, defaultLuminanceHistogram());
    EXPECT_EQ(defaultState(K::saturationVsLuminance).histogram, defaultSaturationHistogram());
    EXPECT_EQ(defaultCurves().size(), 6u);
}

// IDs carry the number of the kind, so points that end up on the wrong curve are noticed, and the
// lock flag alternates so that both its values make the trip. Positions and handles are already in
// order and on their proper sides, which keeps the repair step from altering them.
TEST(CurvesModel, EveryPointFieldSurvivesTheWayToTheStoredValueAndBack) {
    Curves curves;
    int n = 0;
    for (K kind : allKinds) {
        CurveState state;
        state.points = {Point{"A-" + std::to_string(n), 0.2, 0.3, {-0.05, 0.02}, {0.07, -0.03}, false},
                        Point{"B-" + std::to_string(n), 0.6, 0.9, {}, {0.1, 0.2}, n % 2 == 0}};
        curves.emplace(kind, state);
        ++n;
    }
    const payload::ResolveCurves stored = storedValue(K::saturationVsSaturation, true, curves);
    EXPECT_EQ(stored.activeCurve, K::saturationVsSaturation);
    EXPECT_TRUE(stored.bezierEnabled);
    const Curves back = curvesFromStored(stored, {});
    for (K kind : allKinds)
        EXPECT_EQ(back.at(kind).points, curves.at(kind).points);

    // The model built from it keeps them too, and gives the same value back.
    const auto model = ResolveCurvesViewModel::make(stored, {});
    // Bezier is on and B has a zero leading handle, yet the configuration comes back unchanged, so
    // building the model fills in nothing here.
    EXPECT_EQ(model->config(), stored);
}

TEST(CurvesModel, AMissingKindOpensWithItsDefaultPoints) {
    payload::ResolveCurves stored;
    // The entry itself is removed, which differs from an entry with no points: the curve then gets
    // the two locked end points of its default state.
    stored.curves.erase(K::saturationVsLuminance);
    const auto model = ResolveCurvesViewModel::make(stored, {});
    const auto& points = model->curves().at(K::saturationVsLuminance).points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(points[0].locksHorizontalPosition && points[1].locksHorizontalPosition);
    EXPECT_EQ(points[0].y, 0.5);
    EXPECT_EQ(points[1].x, 1);
}

TEST(CurvesModel, DamagedStoredPointsAreMadeSound) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* what;
        std::vector<Point> in;
        std::vector<Point> out;
    };
    // A leading handle may not point right nor a trailing one left, so dx 0.2 and -0.1 both become
    // 0, while dy is held to its limit with its sign kept. One non-finite part zeroes the whole
    // handle, but a non-finite x or y drops the whole point. Points with equal x keep their given
    // order, as b and c do at 0.7.
    const std::vector<Row> rows = {
        {"non-finite points dropped", {{"a", nan, 0.5}, {"b", 0.5, inf}, {"c", 0.4, 0.6}}, {{"c", 0.4, 0.6}}},
        {"x and y clamped", {{"a", -0.2, 1.4}, {"b", 1.3, -2}}, {{"a", 0, 1}, {"b", 1, 0}}},
        {"unsorted sorted, stable",
         {{"b", 0.7, 0.5}, {"a", 0.2, 0.5}, {"c", 0.7, 0.1}},
         {{"a", 0.2, 0.5}, {"b", 0.7, 0.5}, {"c", 0.7, 0.1}}},
        {"handles kept to their side and limits",
         {{"a", 0.5, 0.5, {0.2, -0.9}, {-0.1, 0.9}}},
         {{"a", 0.5, 0.5, {0, -handleMaximumDy}, {0, handleMaximumDy}}}},
        {"wide handles capped at a third",
         {{"a", 0.5, 0.5, {-0.6, 0.1}, {0.5, 0.1}}},
         {{"a", 0.5, 0.5, {-storedHandleMaximumDx, 0.1}, {storedHandleMaximumDx, 0.1}}}},
        {"automatic handles untouched",
         {{"a", 0.5, 0.5, {-0.3, 0.05}, {0.005, 0.0}}},
         {{"a", 0.5, 0.5, {-0.3, 0.05}, {0.005, 0.0}}}},
        {"non-finite handle zeroed", {{"a", 0.5, 0.5, {nan, 0.1}, {}}}, {{"a", 0.5, 0.5, {}, {}}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(sanitizedPoints(row.in), row.out) << row.what;

    // On the way in from a stored value.
    payload::ResolveCurves stored;
    // The point z is dropped for its NaN although its x could be clamped. The other two are
    // clamped to y 0 and x 0 and then sorted, which puts x first.
    stored.curves[K::hueVsHue].points = {{"z", 1.5, nan}, {"y", 0.9, -1}, {"x", -1, 0.5}};
    const Curves curves = curvesFromStored(stored, {});
    EXPECT_EQ(curves.at(K::hueVsHue).points, (std::vector<Point>{{"x", 0, 0.5}, {"y", 0.9, 0}}));
}

} // namespace
} // namespace velisto
