/*
 * Tests how tone curves are stored, read back and handed on as five levels. Two helpers build the
 * JSON, with the red curve as the part that varies, so a failed decode can be traced to that one
 * change. Decoding is lenient about the selected channel and the number of levels, but strict
 * about missing curves, missing keys and wrong types.
 */
#include "GradingTools/Values/ToneCurves.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velisto {
namespace {

using payload::ToneCurves;
using CurveType = ToneCurves::CurveType;

// The points go in unchecked, so a test can pass a list of the wrong length or with a wrong
// element.
nlohmann::json curveJson(const char* type, nlohmann::json points) {
    return {{"type", type}, {"defaultPoints", {0, 0.25, 0.5, 0.75, 1}}, {"points", std::move(points)}};
}

nlohmann::json curvesJson(nlohmann::json red) {
    return {{"rgb", curveJson("rgb", {0, 0.25, 0.5, 0.75, 1})},
            {"red", std::move(red)},
            {"green", curveJson("green", {0, 0.25, 0.5, 0.75, 1})},
            {"blue", curveJson("blue", {0, 0.25, 0.5, 0.75, 1})}};
}

// A saved edit carries its tone curves whole, the channel being edited
// included, so an edit reopens on the curve it was left on.
TEST(ToneCurves, RoundTripKeepsTheSelectedChannel) {
    ToneCurves curves;
    curves.selectedChannel = CurveType::blue;
    curves.red.points[1] = 0.3;
    EXPECT_EQ(toJson(curves)["selectedChannel"], "blue");
    EXPECT_EQ(fromJson<ToneCurves>(toJson(curves)), curves);

    // Missing or naming no channel: the master curve, never a failure.
    nlohmann::json stored = curvesJson(curveJson("red", {0, 0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(fromJson<ToneCurves>(stored)->selectedChannel, CurveType::rgb);
    // A wrong letter case, a number and a null each fall back to rgb.
    for (const nlohmann::json& channel : {nlohmann::json("Blue"), nlohmann::json(2), nlohmann::json()}) {
        stored["selectedChannel"] = channel;
        const auto decoded = fromJson<ToneCurves>(stored);
        ASSERT_TRUE(decoded) << channel.dump();
        EXPECT_EQ(decoded->selectedChannel, CurveType::rgb) << channel.dump();
    }
    stored["selectedChannel"] = "green";
    EXPECT_EQ(fromJson<ToneCurves>(stored)->selectedChannel, CurveType::green);
}

TEST(ToneCurves, DecodingRules) {
    // The red slot holds a curve typed "blue": the stored type is kept and not corrected to match
    // its key.
    const auto swapped = fromJson<ToneCurves>(curvesJson(curveJson("blue", {0, 0.2, 0.5, 0.8, 1})));
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->red.type, CurveType::blue);

    nlohmann::json missing = curvesJson(curveJson("red", {0, 0.25, 0.5, 0.75, 1}));
    missing.erase("green");
    // One bad curve rejects the whole value. The four cases are a missing green curve, an unknown
    // type, a curve without defaultPoints, and a point that is text.
    EXPECT_FALSE(fromJson<ToneCurves>(missing));
    EXPECT_FALSE(fromJson<ToneCurves>(curvesJson(curveJson("purple", {0, 1}))));
    EXPECT_FALSE(fromJson<ToneCurves>(curvesJson({{"type", "red"}, {"points", {0, 1}}})));
    EXPECT_FALSE(fromJson<ToneCurves>(curvesJson(curveJson("red", {0, "a"}))));
}

// The render reads exactly five levels; stored curves of another length are
// resampled to five on reading, never read past their end.
TEST(ToneCurves, LevelListsOfOtherLengthsBecomeFive) {
    struct Row {
        nlohmann::json stored;
        std::vector<double> expected;
    };
    // Resampling interpolates at even steps: nine levels are read at indexes 0, 2, 4, 6 and 8,
    // giving 0, 0.2, 0.6, 1, 1. A single level is repeated, and an empty list becomes the
    // identity.
    const Row rows[] = {
        {{0, 1}, {0, 0.25, 0.5, 0.75, 1}},
        {{0, 0.1, 0.2, 0.4, 0.6, 0.8, 1, 1, 1}, {0, 0.2, 0.6, 1, 1}},
        {{0.3}, {0.3, 0.3, 0.3, 0.3, 0.3}},
        {nlohmann::json::array(), {0, 0.25, 0.5, 0.75, 1}},
    };
    for (const Row& row : rows) {
        const auto decoded = fromJson<ToneCurves>(curvesJson(curveJson("red", row.stored)));
        ASSERT_TRUE(decoded) << row.stored.dump();
        ASSERT_EQ(decoded->red.points.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(decoded->red.points[i], row.expected[i], 1e-12) << row.stored.dump();
        }
    }

    // Points set directly in code bypass decoding, so levels() has to resample too: of three
    // points, the middle one lands at level 2.
    ToneCurves::Data shortCurve;
    shortCurve.points = {0, 1, 1};
    const auto levels = shortCurve.levels();
    EXPECT_EQ(levels[0], 0.0f);
    EXPECT_EQ(levels[2], 1.0f);
    EXPECT_EQ(levels[4], 1.0f);
}

TEST(ToneCurves, ChannelAccess) {
    ToneCurves curves;
    ToneCurves::Data master{CurveType::rgb, ToneCurves::identityLevels(), {0, 0.3, 0.5, 0.7, 1}};
    curves[CurveType::rgb] = master;
    EXPECT_EQ(curves.rgb, master);
    // Writing through the index changes the chosen curve and leaves its neighbours at their
    // defaults.
    EXPECT_EQ(curves.red, ToneCurves{}.red);
    EXPECT_EQ(&curves[CurveType::green], &curves.green);
}

} // namespace
} // namespace velisto
