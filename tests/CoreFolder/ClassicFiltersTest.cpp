/*
 * Checks how the classic Filters settings turn into titles and configured filter objects. Most
 * builder checks read the inputs set on the returned filter and render nothing, so they pin the
 * mapping from settings to input names and values, not the look of the picture.
 */
#include "CoreFolder/Classic/ClassicFilterBuilders.h"

#include "CoreFolder/VideoFilters/AppFilters.h"
#include "Platform/ImageCore/RenderContext.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

TEST(ClassicFiltersTest, TitlesOfTheKinds) {
    EXPECT_EQ(title(VSFilterType::exposure), "Exposure");
    // Titles are not unique: lut and intensity share one, as do blend and colorGradeBlend, so a
    // title cannot serve as a key for the kind.
    EXPECT_EQ(title(VSFilterType::lut), "Intensity");
    EXPECT_EQ(title(VSFilterType::intensity), "Intensity");
    EXPECT_EQ(title(VSFilterType::blend), "Blending");
    EXPECT_EQ(title(VSFilterType::colorGradeBlend), "Blending");
    EXPECT_EQ(title(VSFilterType::hslSaturation), "Saturation");
    EXPECT_EQ(title(VSFilterType::hslLum), "Brightness");
    EXPECT_EQ(title(VSFilterType::denoise), "Noise Reduction");
    EXPECT_EQ(title(VSFilterType::bloomRadius), "Bloom Radius");
}

TEST(ClassicFiltersTest, DefaultsGiveNeutralBuilders) {
    const Filters defaults;
    EXPECT_EQ(defaults, Filters{}) << "the fresh grain id takes no part in equality";
    const auto temperature = makeTemperatureTintFilter(defaults);
    // Source and target neutral are equal, which means no shift in white balance.
    EXPECT_EQ(temperature->inputs().vec2("inputNeutral"), (Vec2{6500, 0}));
    EXPECT_EQ(temperature->inputs().vec2("inputTargetNeutral"), (Vec2{6500, 0}));
    EXPECT_EQ(makeHighlightShadowFilter(defaults)->inputs().number("inputHighlightAmount"), 1);
    Filters edited;
    edited.tint.value = 12;
    edited.vibrance.value = 0.4;
    // Tint travels in the second component of the neutral, while the first stays at the default
    // 6500.
    EXPECT_EQ(makeTintFilter(edited)->inputs().vec2("inputNeutral"), (Vec2{6500, 12}));
    EXPECT_NEAR(makeVibranceFilter(edited)->inputs().number("inputAmount"), 0.4, 1e-6);
}

TEST(ClassicFiltersTest, ColorGradeWheelsComeGlobalFirst) {
    Filters filters;
    // Only one wheel is marked as showing, yet four filters are expected: the flag does not
    // shorten the list.
    filters.colorGrade.highlights.isShowing = true;
    const auto wheels = makeColorGradeFilters(filters);
    // Has to stop the test on a mismatch, because the loop below indexes styles by the wheels'
    // count.
    ASSERT_EQ(wheels.size(), 4u);
    const std::vector<std::string> styles{"global", "highlights", "shadow", "midtones"};
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        EXPECT_EQ(wheels[i]->name(), "MaskingAlphaFilter");
        EXPECT_EQ(wheels[i]->inputs().number("inputAttribute"), 0.5);
        // The style sits on the inner filter. The wheel itself is a masking wrapper that mixes the
        // inner result in at 0.5.
        EXPECT_EQ(wheels[i]->inputs().filter("inputFilter")->inputs().string("inputStyle"), styles[i]);
    }
}

TEST(ClassicFiltersTest, HSLBuilderToleratesShortBandLists) {
    Filters filters;
    // One band only; the builder must cope with the missing ones instead of reading past the end
    // of the list.
    filters.hsl.inputShift = {CIVectorCodableWrapper{{0.1, 1, 1}}};
    const auto filter = makeMultiBandHSVFilter(filters);
    ASSERT_TRUE(filter);
    // Whatever the registry holds for the name, the picture passes through a filter.
    const ImagePtr input = Image::constantColor(Color{0.5f, 0.4f, 0.3f, 1})->cropped(Rect{0, 0, 4, 4});
    filter->setImage(input);
    EXPECT_TRUE(filter->outputImage());
}

} // namespace
} // namespace velisto
