#include "GradingTools/Values/ColorValues.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velisto {
namespace {

TEST(ColorValues, RgbToHsv) {
    struct Row {
        RGB colour;
        HSV expected;
    };
    const Row rows[] = {
        {{1, 1, 1}, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, 1, 1}},
        {{0, 0, 1}, {240, 1, 1}},
        {{1, 0, 1}, {300, 1, 1}},
        {{0.5, 0.500005, 0.5}, {0, 0, 0.500005}},
        {{-0.5, -0.2, -0.1}, {-1, 0, -0.1}},
    };
    for (const Row& row : rows) {
        const HSV hsv = row.colour.toHSV();
        EXPECT_NEAR(hsv.h, row.expected.h, 1e-9);
        EXPECT_NEAR(hsv.s, row.expected.s, 1e-9);
        EXPECT_NEAR(hsv.v, row.expected.v, 1e-9);
    }
}

TEST(ColorValues, HsvToRgb) {
    EXPECT_EQ((HSV{360, 1, 1}.toRGB()), (HSV{0, 1, 1}.toRGB()));
    EXPECT_EQ((HSV{123, 0, 0.4}.toRGB()), (RGB{0.4, 0.4, 0.4}));
    EXPECT_EQ((HSV{240, 1, 1}.toRGB()), (RGB{0, 0, 1}));
    const RGB orange{1, 0.5, 0};
    const RGB back = orange.toHSV().toRGB();
    EXPECT_NEAR(back.g, 0.5, 1e-12);
}

TEST(ColorValues, NearlyWhite) {
    EXPECT_TRUE((RGB{0.995, 1, 1}.isNearlyWhite()));
    EXPECT_FALSE((RGB{0.99, 1, 1}.isNearlyWhite()));
}

TEST(ColorValues, RgbJson) {
    const auto json = toJson(RGB{0.1, 0.2, 0.3});
    EXPECT_EQ(fromJson<RGB>(json), (RGB{0.1, 0.2, 0.3}));
    EXPECT_FALSE(fromJson<RGB>(nlohmann::json{{"r", 1}, {"g", 1}}));
    EXPECT_FALSE(fromJson<RGB>(nlohmann::json{{"r", 1}, {"g", "x"}, {"b", 1}}));
}

// A band stored with the wrong number of numbers keeps what fits instead of
// silently becoming neutral.
TEST(ColorValues, BandVectorsKeepWhatCanBeKept) {
    struct Row {
        nlohmann::json stored;
        std::vector<double> expected;
    };
    const Row rows[] = {
        {{0.1, 0.9, 1.2}, {0.1, 0.9, 1.2}},
        {{0.5, 0.5}, {0.5, 0.5, 1}},
        {{1, 2, 3, 4}, {1, 2, 3}},
        {nlohmann::json::array(), {0, 1, 1}},
    };
    for (const Row& row : rows) {
        const auto decoded = fromJson<CIVectorCodableWrapper>(row.stored);
        ASSERT_TRUE(decoded) << row.stored.dump();
        EXPECT_EQ(decoded->vector, row.expected) << row.stored.dump();
    }
    EXPECT_FALSE(fromJson<CIVectorCodableWrapper>(nlohmann::json{0, "one", 1}));
    EXPECT_FALSE(fromJson<CIVectorCodableWrapper>(nlohmann::json{{"x", 0}}));
    EXPECT_EQ(toJson(CIVectorCodableWrapper{{1, 2, 3, 4}}), (nlohmann::json{1, 2, 3, 4}));
}

TEST(ColorValues, DisplayModes) {
    EXPECT_EQ(fromRawValue<ColorSeparationDisplayMode>(2), ColorSeparationDisplayMode::luminanceMask);
    EXPECT_EQ(fromRawValue<ColorSeparationDisplayMode>(4), std::nullopt);
    EXPECT_EQ(title(ColorSeparationDisplayMode::targetColor), "Display Target Color");
}

} // namespace
} // namespace velisto
