/*
 * Checks the text a slider shows and the blend slider derived from a colour wheel. A small helper
 * places a slider at a position, and a table pairs each position with its exact text. A second
 * test repeats one format under a comma-decimal locale.
 */
#include "GradingTools/Values/SliderConfig.h"

#include <gtest/gtest.h>

#include <clocale>

namespace velisto {
namespace {

using A = AdjustmentType;

SliderConfig at(AdjustmentType type, double position) {
    SliderConfig slider(type);
    slider.currentValue = position;
    return slider;
}

TEST(SliderDisplay, FormatsByAdjustmentType) {
    struct Row {
        AdjustmentType type;
        double position;
        const char* text;
    };
    const Row rows[] = {
        {A::exposure, -0.35, "-35%"},
        {A::contrast, 1, "100%"},
        {A::blankingPanX, 0, "+0%"},
        {A::blankingPanY, -0.12, "-12%"},
        {A::rgbMixerMonoRed, 0.2126, "0.21"},
        {A::blankingCustomRatio, 1.85, "1.85:1"},
        {A::blankingScale, 1.5, "1.50x"},
        {A::hue, 12.4, "12°"},
        {A::colorSeparationTargetHue, 200, "200°"},
        {A::primariesLumMix, 42.6, "43"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(at(row.type, row.position).displayValue(), row.text) << rawValue(row.type);
    }
    // Half of the upper bound reads 50% whatever that bound is, so the percentage is relative to
    // the range and not to the raw value.
    SliderConfig blending(A::blending);
    blending.currentValue = blending.bounds.upper / 2;
    EXPECT_EQ(blending.displayValue(), "50%");
}

TEST(SliderDisplay, IgnoresTheProcessLocale) {
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no German locale installed";
    }
    EXPECT_EQ(at(A::blankingScale, 1.5).displayValue(), "1.50x");
    // The locale is process-wide, so it is put back for later tests.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(SliderDisplay, BlendSliderCarriesTheColourBlend) {
    SliderConfig wheel(A::colorGradeMidtoneColor);
    wheel.colorGradeBlend = 0.8;
    // Each call builds a slider with its own id, so the two differ while their values match.
    const SliderConfig first = wheel.blendSlider();
    const SliderConfig second = wheel.blendSlider();
    EXPECT_EQ(first.type, A::blending);
    EXPECT_EQ(first.currentValue, 0.8);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.currentValue, second.currentValue);
}

} // namespace
} // namespace velisto
