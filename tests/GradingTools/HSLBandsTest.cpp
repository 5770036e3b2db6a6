/*
 * Covers the eight HSL colour bands: their fixed colours and ids, how a list of shifts is fitted
 * to them, when a filter value counts as modified, and its JSON form. Long lists are cut to eight
 * when bands are built, whereas short ones are padded only when decoded from JSON.
 */
#include "GradingTools/Values/HSLBands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velisto {
namespace {

// The shift that leaves a band unchanged; every default band carries it.
const CIVectorCodableWrapper neutral{{0, 1, 1}};

std::vector<CIVectorCodableWrapper> bands(std::size_t count, CIVectorCodableWrapper band = neutral) {
    return std::vector<CIVectorCodableWrapper>(count, band);
}

TEST(HSLBands, DefaultBandsHaveFixedColoursAndStableIds) {
    const auto& colours = hslColors();
    ASSERT_EQ(colours.size(), 8u);
    EXPECT_DOUBLE_EQ(colours[0].color.red, 0.8980392156862745);
    EXPECT_EQ(colours[5].color, (SRGBColor{3 / 255.0, 67 / 255.0, 223 / 255.0, 1}));
    for (const HSLColorData& band : colours) {
        EXPECT_EQ(band.position, neutral);
    }
    // Building the bands again from other shifts keeps the id of each position, so ids can be
    // compared across calls.
    EXPECT_EQ(hslColors(bands(8))[3].id, colours[3].id);
    EXPECT_NE(colours[0].id, colours[1].id);
}

TEST(HSLBands, ShiftsAreFittedToTheEightBands) {
    EXPECT_EQ(hslColors(bands(10)).size(), 8u);
    // Three shifts give three bands, not eight. They take the first three colours in order, so
    // index 2 matches the third default band.
    const auto three = hslColors(bands(3, {{0.1, 1, 1}}));
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[2].color, hslColors()[2].color);
    EXPECT_EQ(three[2].position, (CIVectorCodableWrapper{{0.1, 1, 1}}));
    EXPECT_TRUE(hslColors(bands(0)).empty());
    EXPECT_EQ(hslShifts(bands(9)).size(), 8u);
}

TEST(HSLBands, ModifiedTestComparesWithTheDefaultBands) {
    HSLFilterCore value;
    EXPECT_FALSE(value.isModified());
    value.inputShift[4].vector[2] = 1.2;
    EXPECT_TRUE(value.isModified());
    value.inputShift[4].vector[2] = 1;
    EXPECT_FALSE(value.isModified());
    // All nine bands are neutral, yet the value is modified: the list is compared with the default
    // as it stands, length included, and is not cut to eight first.
    value.inputShift = bands(9);
    EXPECT_TRUE(value.isModified());
}

TEST(HSLBands, EncodesAndDecodesTheShiftList) {
    const nlohmann::json json = toJson(HSLFilterCore{});
    EXPECT_EQ(json, nlohmann::json::parse(R"({"inputShift": [[0,1,1],[0,1,1],[0,1,1],[0,1,1],
                                                             [0,1,1],[0,1,1],[0,1,1],[0,1,1]]})"));
    HSLFilterCore edited;
    edited.inputShift[1] = CIVectorCodableWrapper{{0.25, 0.5, 1.5}};
    EXPECT_EQ(fromJson<HSLFilterCore>(toJson(edited)), edited);

    // A missing key and a value of the wrong type both give an empty result instead of falling
    // back to the default bands.
    EXPECT_FALSE(fromJson<HSLFilterCore>(nlohmann::json::object()));
    EXPECT_FALSE(fromJson<HSLFilterCore>(nlohmann::json{{"inputShift", "red"}}));
}

TEST(HSLBands, ShortStoredListsArePaddedWithNeutralBands) {
    const auto decoded =
        fromJson<HSLFilterCore>(nlohmann::json::parse(R"({"inputShift": [[0.5,1,1],[0,2,1]]})"));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->inputShift.size(), 8u);
    // The two stored bands keep their places at the front, and the padding fills indices 2 to 7.
    EXPECT_EQ(decoded->inputShift[1], (CIVectorCodableWrapper{{0, 2, 1}}));
    EXPECT_EQ(decoded->inputShift[7], neutral);
}

} // namespace
} // namespace velisto
