/*
 * Checks how grading values are read from and written to JSON. Decoding curves fills in whatever
 * top-level key or curve kind is absent, but rejects the whole value when something present is
 * malformed. Curves are stored as a flat array in which a kind's name is followed by its curve
 * object, and several tests build or index that layout by hand. The last test covers encoding for
 * many record types and looks only at the order of their keys.
 */
#include "GradingTools/Values/ResolveCurvesJson.h"

#include "GradingTools/Values/ColorSpaceTransform.h"
#include "GradingTools/Values/HSLBands.h"
#include "GradingTools/Values/LUTReference.h"
#include "GradingTools/Values/OverlayTextures.h"
#include "GradingTools/Values/ToneCurves.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace velisto {
namespace {

using payload::ResolveCurves;
using CurveKind = ResolveCurves::CurveKind;

// A complete point, so that a test can remove or spoil a single key and know what caused the
// failure. Only id and x vary, as those are what the tests sort and compare.
nlohmann::json pointJson(const char* id, double x) {
    return {{"id", id},
            {"x", x},
            {"y", 0.5},
            {"leadingHandle", {{"x", 0}, {"y", 0}}},
            {"trailingHandle", {{"x", 0}, {"y", 0}}},
            {"locksHorizontalPosition", false}};
}

TEST(ResolveCurvesJson, EmptyObjectIsTheDefault) {
    const auto decoded = fromJson<ResolveCurves>(nlohmann::json::object());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->activeCurve, CurveKind::hueVsHue);
    EXPECT_FALSE(decoded->bezierEnabled);
    // All six curves exist even though the input names none.
    EXPECT_EQ(decoded->curves.size(), 6u);
    EXPECT_FALSE(decoded->differsFromDefault());
}

TEST(ResolveCurvesJson, RoundTripKeepsIdsAndOrder) {
    ResolveCurves value;
    value.bezierEnabled = true;
    value.activeCurve = CurveKind::saturationVsLuminance;
    // The id is in upper case because decoded ids come back in that form, so the result can
    // compare equal to the value that was written.
    value.setPoints({{"0F0E0D0C-0B0A-4908-8706-050403020100", 0.4, 0.7, {-0.1, 0}, {0.1, 0.2}, false}},
                    CurveKind::hueVsLuminance);
    const auto decoded = fromJson<ResolveCurves>(toJson(value));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, value);
}

TEST(ResolveCurvesJson, StoredPointsAreSortedAndMissingKindsDefaulted) {
    // The library turns a braced list into an object only if every element is a pair starting with
    // a string. A name followed by an object is therefore an array, which gives the flat form
    // [kind, curve].
    const nlohmann::json json = {{"curves",
                                  {"saturationVsSaturation",
                                   {{"points",
                                     {pointJson("AAAAAAAA-0000-4000-8000-000000000001", 0.7),
                                      pointJson("aaaaaaaa-0000-4000-8000-000000000002", 0.2),
                                      pointJson("AAAAAAAA-0000-4000-8000-000000000003", 0.5)}}}}}};
    const auto decoded = fromJson<ResolveCurves>(json);
    ASSERT_TRUE(decoded);
    const auto points = decoded->points(CurveKind::saturationVsSaturation);
    ASSERT_EQ(points.size(), 3u);
    // The points were given at 0.7, 0.2 and 0.5 and come back ordered by x. The one at 0.2 was
    // written with a lower-case id, which is returned in upper case.
    EXPECT_EQ(points[0].x, 0.2);
    EXPECT_EQ(points[0].id, "AAAAAAAA-0000-4000-8000-000000000002");
    EXPECT_EQ(points[2].x, 0.7);
    // This kind is not in the input, so it has the two points of its default curve.
    EXPECT_EQ(decoded->points(CurveKind::luminanceVsSaturation).size(), 2u);
}

TEST(ResolveCurvesJson, MalformedValuesFail) {
    const nlohmann::json valid = pointJson("AAAAAAAA-0000-4000-8000-000000000001", 0.3);
    nlohmann::json missingLock = valid;
    missingLock.erase("locksHorizontalPosition");
    nlohmann::json badId = valid;
    badId["id"] = "not-a-uuid";
    // In order: a kind name in the wrong letter case, a kind without its curve, an unknown kind,
    // an object where the flat array belongs, a point lacking a required key, an id that is no
    // UUID, a curve without points, and a flag that is not a boolean.
    const nlohmann::json cases[] = {
        {{"activeCurve", "HueVsHue"}},
        {{"curves", {"hueVsHue"}}},
        {{"curves", {"hueVsChroma", {{"points", nlohmann::json::array()}}}}},
        {{"curves", {{"points", nlohmann::json::array()}}}},
        {{"curves", {"hueVsHue", {{"points", {missingLock}}}}}},
        {{"curves", {"hueVsHue", {{"points", {badId}}}}}},
        {{"curves", {"hueVsHue", nlohmann::json::object()}}},
        {{"bezierEnabled", "yes"}},
    };
    for (const nlohmann::json& json : cases) {
        EXPECT_FALSE(fromJson<ResolveCurves>(json)) << json.dump();
    }
}

// Returns the keys in the order the object itself iterates. This is only useful with the Json
// type, which keeps insertion order; nlohmann::json sorts its keys and would hide a wrong order.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Every record of the value model writes its keys in the order its format
// gives (the field order, except where a format says otherwise), with every
// optional key present.
TEST(ValueJson, RecordsWriteTheirKeysInTheirFormatsOrder) {
    using Keys = std::vector<std::string>;
    LUTValue lut;
    lut.path = "/luts/A.cube";
    lut.lutName = "A";
    // Only the key is checked, so the current time does no harm here.
    lut.createdAt = std::chrono::system_clock::now();
    GrainOverlayFilter grain;
    grain.selected = GrainOverlayFiltersOptions::mm16;
    payload::ColorSpaceTransform transform;
    transform.toneMapping = true;
    ResolveCurves curves;
    const Json resolved = toJson(curves);
    // Kind i has its name at 2i and its curve at 2i + 1, so index 7 is the curve of the fourth
    // kind. This is a reference into `resolved`, which must stay alive and unchanged while it is
    // used, and it needs the default curve to hold at least one point.
    const Json& point = resolved["curves"][2 * 3 + 1]["points"][0];

    const struct {
        const char* record;
        Json encoded;
        Keys keys;
    } rows[] = {
        {"LUTValue",
         toJson(lut),
         {"path", "lutName", "resourceType", "isUserUpload", "intensity", "createdAt"}},
        {"GrainOverlayFilter", toJson(grain), {"id", "selected", "intensity"}},
        {"RGB", toJson(RGB{0.1, 0.2, 0.3}), {"r", "g", "b"}},
        {"HSLFilterCore", toJson(HSLFilterCore{}), {"inputShift"}},
        {"ColorSpaceTransform",
         toJson(transform),
         {"inputColorSpace", "inputGamma", "outputColorSpace", "outputGamma", "timelineColorSpace",
          "timelineGamma", "toneMapping"}},
        {"ToneCurves", toJson(payload::ToneCurves{}), {"rgb", "red", "green", "blue", "selectedChannel"}},
        {"ToneCurves.Data", toJson(payload::ToneCurves{}.red), {"type", "defaultPoints", "points"}},
        {"ResolveCurves", resolved, {"activeCurve", "bezierEnabled", "curves"}},
        {"ResolveCurves.Point",
         point,
         {"id", "x", "y", "leadingHandle", "trailingHandle", "locksHorizontalPosition"}},
        {"ResolveCurves.Handle", point["trailingHandle"], {"x", "y"}},
    };
    // The record name is added to a failure message because all rows share this one check.
    for (const auto& row : rows) {
        EXPECT_EQ(keysOf(row.encoded), row.keys) << row.record;
    }
    // The written text keeps that order too.
    const std::string text = toJson(lut).dump();
    EXPECT_LT(text.find("\"intensity\""), text.find("\"createdAt\""));
    EXPECT_LT(text.find("\"path\""), text.find("\"lutName\""));
}

} // namespace
} // namespace velisto
