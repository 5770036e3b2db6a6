/*
 * Covers conversion between RGB and HSV, the near-white test, and reading colours, bands and
 * display modes from stored values. The conversions accept out-of-range and NaN components and
 * bring them into range first. Decoding is strict about types but lenient about a band's length.
 */
#include "GradingTools/Values/ColorValues.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velisto {
namespace {

TEST(ColorValues, RgbToHsv) {
    struct Row {
        RGB colour;
        HSV expected;
    };
    // {2, 0.5, -1} clamps to {1, 0.5, 0}, so the hue is 60 x 0.5 = 30. A NaN red counts as 0,
    // which gives hue 180 at full saturation. A spread of 0.000005 is taken as grey: hue and
    // saturation become 0 while the value keeps the largest component.
    const Row rows[] = {
        {{1, 1, 1}, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, 1, 1}},
        {{0, 0, 1}, {240, 1, 1}},
        {{1, 0, 1}, {300, 1, 1}},
        {{0.5, 0.500005, 0.5}, {0, 0, 0.500005}},
        // Out-of-range components are clamped before the hue is taken.
        {{-0.5, -0.2, -0.1}, {0, 0, 0}},
        {{-0.5, 1, 0}, {120, 1, 1}},
        {{2, 0.5, -1}, {30, 1, 1}},
        {{0.5, 1.5, 2}, {180, 0.5, 1}},
        {{NAN, 0.5, 0.5}, {180, 1, 0.5}},
    };
    for (const Row& row : rows) {
        const HSV hsv = row.colour.toHSV();
        EXPECT_NEAR(hsv.h, row.expected.h, 1e-9);
        EXPECT_NEAR(hsv.s, row.expected.s, 1e-9);
        EXPECT_NEAR(hsv.v, row.expected.v, 1e-9);
    }
}

TEST(ColorValues, HsvToRgb) {
    struct Row {
        HSV hsv;
        RGB expected;
    };
    // -30 wraps to 330, halfway through the last sector, hence blue 0.5. A NaN hue reads as 0, and
    // at saturation 0 the hue 123 has no effect.
    const Row rows[] = {
        {{360, 1, 1}, {1, 0, 0}},
        {{123, 0, 0.4}, {0.4, 0.4, 0.4}},
        {{240, 1, 1}, {0, 0, 1}},
        // Hues wrap: a negative hue lands in its own sector, not in red's.
        {{-30, 1, 1}, {1, 0, 0.5}},
        {{-120, 1, 1}, {0, 0, 1}},
        {{720 + 60, 1, 1}, {1, 1, 0}},
        {{NAN, 1, 1}, {1, 0, 0}},
        // Saturation and value are clamped.
        {{120, 2, 1}, {0, 1, 0}},
        {{120, -1, 0.5}, {0.5, 0.5, 0.5}},
        {{0, 1, 3}, {1, 0, 0}},
        {{0, 1, -1}, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        const RGB rgb = row.hsv.toRGB();
        EXPECT_NEAR(rgb.r, row.expected.r, 1e-9) << row.hsv.h;
        EXPECT_NEAR(rgb.g, row.expected.g, 1e-9) << row.hsv.h;
        EXPECT_NEAR(rgb.b, row.expected.b, 1e-9) << row.hsv.h;
    }
    const RGB orange{1, 0.5, 0};
    const RGB back = orange.toHSV().toRGB();
    EXPECT_NEAR(back.g, 0.5, 1e-12);
}

TEST(ColorValues, NearlyWhite) {
    // The cut-off falls between 0.99, which fails, and 0.995, which passes.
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
    // Missing places are filled by position from {0, 1, 1}, so {0.5, 0.5} gains a 1 and an empty
    // array takes all three; numbers past the third are dropped.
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
    // Encoding does not cut the vector: four numbers are written, though reading them back would
    // keep three.
    EXPECT_EQ(toJson(CIVectorCodableWrapper{{1, 2, 3, 4}}), (nlohmann::json{1, 2, 3, 4}));
}

TEST(ColorValues, DisplayModes) {
    EXPECT_EQ(fromRawValue<ColorSeparationDisplayMode>(2), ColorSeparationDisplayMode::luminanceMask);
    EXPECT_EQ(fromRawValue<ColorSeparationDisplayMode>(4), std::nullopt);
    EXPECT_EQ(title(ColorSeparationDisplayMode::targetColor), "Display Target Color");
}

} // namespace
} // namespace velisto
