/*
 * Checks how EditorFilterValue holds one payload and hands it out through an accessor per case.
 * Reading the held case returns it unchanged, while reading another one stops a debug build and
 * yields a default otherwise. The last two tests cover payloads with logic of their own: the
 * colour slice subscript and the ordered points of the resolve curves.
 */
#include "GradingTools/Values/EditorFilterValue.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using V = EditorFilterValue;

TEST(EditorFilterValue, AccessorsReturnTheHeldPayloadUnchanged) {
    V::BloomV2 bloom;
    bloom.intensity.currentValue = 0.4;
    const EditorFilterValue value(bloom);
    EXPECT_EQ(value.kind(), V::Case::bloom);
    EXPECT_EQ(value.bloomValue(), bloom);

    const SliderConfig slider(AdjustmentType::vignette);
    EXPECT_EQ(EditorFilterValue(slider).sliderValue(), slider);
    // The case follows from the payload type alone, without a value; HSLFilterCore belongs to hsv
    // despite its name.
    EXPECT_EQ(V::caseOf<V::Crop>(), V::Case::crop);
    EXPECT_EQ(V::caseOf<HSLFilterCore>(), V::Case::hsv);
}

// Reading a value as another case is a programming error: debug builds stop,
// release builds log and read the case's fresh default, as before.
TEST(EditorFilterValue, ReadingAnotherCaseGivesItsDefault) {
    const EditorFilterValue crop{V::Crop{}};
    const EditorFilterValue luts{V::Luts{}};
    // Debug builds run the block in a child process and match its error output. With NDEBUG the
    // block simply runs in place, and then the inner expectations count.
    EXPECT_DEBUG_DEATH(
        {
            const SliderConfig first = crop.sliderValue();
            const SliderConfig second = crop.sliderValue();
            EXPECT_EQ(first.type, AdjustmentType::exposure);
            EXPECT_NE(first.id, second.id);
            EXPECT_TRUE(first.isDefault());
        },
        "another case");
    EXPECT_DEBUG_DEATH(
        {
            const V::Luts stack = EditorFilterValue(SliderConfig(AdjustmentType::hue)).lutsValue();
            EXPECT_TRUE(stack.luts.empty());
            EXPECT_EQ(stack.sortOption, LUTSortOption::alphabeticalAsc);
        },
        "another case");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(crop.hsvValue().inputShift, defaultHSLBands()), "another case");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(EditorFilterValue(HSLFilterCore{}).cropValue(), V::Crop{}), "another case");
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(luts.colorSpaceTransformValue().isActive()), "another case");
}

TEST(EditorFilterValue, ColorSliceSubscriptWritesOneSlice) {
    V::ColorSlice slice;
    const V::ColorSlice before = slice;
    V::ColorSlice::Controls controls;
    controls.hue.currentValue = 0.5;
    slice[ColorSliceSlice::magenta] = controls;
    // Magenta is the last slice, index 6, so the loop below covers the six others.
    EXPECT_EQ(slice.slices[6], controls);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(slice.slices[i], before.slices[i]);
    }
    EXPECT_EQ(slice.globalHue, before.globalHue);
    EXPECT_NE(slice.slices[0].centre.id, slice.slices[1].centre.id);
}

TEST(EditorFilterValue, ResolveCurvesKeepPointOrder) {
    using Curves = V::ResolveCurves;
    Curves::Curves stored;
    // Given out of order on purpose: x runs 0.7, 0.2, 0.5 and has to come back as 0.2, 0.5, 0.7.
    stored[Curves::CurveKind::saturationVsSaturation].points = {
        {"C", 0.7, 0.5}, {"A", 0.2, 0.5}, {"B", 0.5, 0.4}};
    const Curves value(Curves::CurveKind::hueVsHue, false, stored);
    EXPECT_EQ(value.curves.size(), 6u);
    const auto points = value.points(Curves::CurveKind::saturationVsSaturation);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].x, 0.2);
    EXPECT_EQ(points[2].x, 0.7);
    EXPECT_TRUE(value.differsFromDefault());

    Curves sameX;
    sameX.setPoints({{"B", 0.5, 0.5}, {"A", 0.5, 0.6}}, Curves::CurveKind::hueVsHue);
    // Both points have x = 0.5 and B was given first, so input order does not settle a tie.
    EXPECT_EQ(sameX.points(Curves::CurveKind::hueVsHue)[0].id, "A");

    const Curves first;
    const Curves second;
    // Two defaults are unequal, so differsFromDefault() cannot rest on plain equality with a new
    // one.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.differsFromDefault());
}

} // namespace
} // namespace velisto
