#include "GradingTools/Values/Interpolation.h"

#include "ValueInspection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace velisto {
namespace {

using A = AdjustmentType;
using payload::ResolveCurves;
using CurveKind = ResolveCurves::CurveKind;

TEST(Interpolation, NumbersMoveOnTheLineAndStopAtTheTarget) {
    EXPECT_EQ(interpolated(2.0, 6.0, 0.0), 2.0);
    EXPECT_EQ(interpolated(2.0, 6.0, 0.5), 4.0);
    EXPECT_EQ(interpolated(2.0, 6.0, 1.0), 6.0);
    EXPECT_EQ(interpolated(2.0, 6.0, 2.0), 6.0);
    EXPECT_EQ(interpolated(2.0, 6.0, -0.5), 0.0);
    EXPECT_EQ(interpolated(0.1, 0.7, 1.0), 0.7); // exact, not 0.1 + 1 x 0.6
    EXPECT_EQ(interpolated(2.0, 6.0, std::nan("")), 2.0);
}

TEST(Interpolation, SliderBlendsPositionColourAndBlendButKeepsItsSettings) {
    SliderConfig start(A::colorGradeShadowColor);
    SliderConfig target(A::colorGradeShadowColor);
    target.colorValue = RGB{1, 0, 0};
    target.currentValue = start.currentValue + 0.5;
    target.colorGradeBlend = 1.0;

    const SliderConfig half = interpolated(start, target, 0.5);
    EXPECT_EQ(half.colorValue, (RGB{1, 0.5, 0.5}));
    EXPECT_DOUBLE_EQ(half.currentValue, start.currentValue + 0.25);
    EXPECT_DOUBLE_EQ(half.colorGradeBlend, 0.75);

    const SliderConfig end = interpolated(start, target, 1.0);
    EXPECT_EQ(end.id, start.id);
    EXPECT_EQ(end.currentValue, target.currentValue);
    EXPECT_EQ(end.colorValue, target.colorValue);
    EXPECT_NE(end, target); // the id stays the start's
    EXPECT_TRUE(end.valuesEqual(target));

    // A colour on one side only steps at 1.
    SliderConfig colourless = start;
    colourless.colorValue.reset();
    EXPECT_FALSE(interpolated(colourless, target, 0.99).colorValue);
    EXPECT_EQ(interpolated(colourless, target, 1.0).colorValue, target.colorValue);
}

TEST(Interpolation, DifferentCasesAndUnblendableCasesStep) {
    const EditorFilterValue grain = defaultValue(EditorFilterTypes::grain).value;
    const EditorFilterValue bloom = defaultValue(EditorFilterTypes::bloom).value;
    EXPECT_EQ(interpolated(grain, bloom, 0.99), grain);
    EXPECT_EQ(interpolated(grain, bloom, 1.0), bloom);

    payload::ColorSpaceTransform log;
    log.inputGamma = payload::ColorSpaceTransform::Gamma::appleLog;
    const EditorFilterValue from{payload::ColorSpaceTransform{}};
    const EditorFilterValue to{log};
    EXPECT_EQ(interpolated(from, to, 0.99), from);
    EXPECT_EQ(interpolated(from, to, 1.0), to);

    payload::Crop cropped;
    cropped.normalizedRect = RectF{{0.1, 0.1}, {0.5, 0.5}};
    EXPECT_EQ(interpolated(EditorFilterValue{payload::Crop{}}, EditorFilterValue{cropped}, 0.5),
              EditorFilterValue{payload::Crop{}});
}

TEST(Interpolation, DiscreteSettingsStepOrStayByTheFieldTable) {
    payload::Diffusion diffusionFrom;
    payload::Diffusion diffusionTo = diffusionFrom;
    diffusionTo.family = DiffusionFamily::cineBloom;
    EXPECT_EQ(interpolated(diffusionFrom, diffusionTo, 0.99).family, diffusionFrom.family);
    EXPECT_EQ(interpolated(diffusionFrom, diffusionTo, 1.0).family, DiffusionFamily::cineBloom);

    payload::RGBMixer mixerFrom;
    payload::RGBMixer mixerTo = mixerFrom;
    mixerTo.isMonochrome = true;
    mixerTo.preservesLuminance = false;
    mixerTo.autoNormalizeBlue = true;
    EXPECT_EQ(interpolated(mixerFrom, mixerTo, 0.99), mixerFrom);
    EXPECT_EQ(interpolated(mixerFrom, mixerTo, 1.0), mixerTo);

    payload::ColorSeparation separationFrom;
    payload::ColorSeparation separationTo = separationFrom;
    separationTo.colorWash = true;
    separationTo.displayMode = ColorSeparationDisplayMode::targetColor;
    const auto separation = interpolated(separationFrom, separationTo, 1.0);
    EXPECT_TRUE(separation.colorWash);
    EXPECT_EQ(separation.displayMode, ColorSeparationDisplayMode::maskOff);

    payload::ColorSlice sliceFrom;
    payload::ColorSlice sliceTo = sliceFrom;
    sliceTo.previewedSlice = ColorSliceSlice::skin;
    EXPECT_FALSE(interpolated(sliceFrom, sliceTo, 1.0).previewedSlice);

    payload::ColorGrading gradeFrom;
    payload::ColorGrading gradeTo = gradeFrom;
    gradeTo.disabledStyles = {A::colorGradeMidtoneColor};
    EXPECT_TRUE(interpolated(gradeFrom, gradeTo, 1.0).disabledStyles.empty());

    payload::Textures texturesFrom;
    payload::Textures texturesTo = texturesFrom;
    texturesTo.selected = GrainOverlayFiltersOptions::mm16;
    EXPECT_FALSE(interpolated(texturesFrom, texturesTo, 0.99).selected);
    EXPECT_EQ(interpolated(texturesFrom, texturesTo, 1.0).selected, GrainOverlayFiltersOptions::mm16);
}

TEST(Interpolation, KeyPathListsFollowTheFieldTables) {
    EXPECT_EQ(sliderKeyPaths<payload::ColorSlice>().size(), 34u);
    EXPECT_EQ(sliderKeyPaths<payload::ColorSlice>()[4].keyPath(), "slices[1].centre");
    EXPECT_EQ(sliderKeyPaths<payload::PrimariesWheels>().size(), 16u);
    EXPECT_EQ(sliderKeyPaths<payload::RGBMixer>().size(), 12u);
    ASSERT_EQ(sliderKeyPaths<payload::ColorGrading>().size(), 4u);
    EXPECT_EQ(sliderKeyPaths<payload::ColorGrading>()[1].name, "midtoneColor");
    EXPECT_EQ(sliderKeyPaths<payload::ColorSeparation>().size(), 8u);
}

TEST(Interpolation, ToneCurveChannelsBlendOrStepOnTheirOwn) {
    payload::ToneCurves from;
    payload::ToneCurves to = from;
    to.rgb.points = {0.0, 0.35, 0.6, 0.85, 1.0};
    to.red.points = {0, 0.1, 0.2, 0.4, 0.6, 0.8, 1};
    to.selectedChannel = payload::ToneCurves::CurveType::red;

    const auto half = interpolated(from, to, 0.5);
    EXPECT_DOUBLE_EQ(half.rgb.points[1], 0.3);
    EXPECT_EQ(half.red, from.red);
    EXPECT_EQ(half.selectedChannel, payload::ToneCurves::CurveType::rgb);
    const auto end = interpolated(from, to, 1.0);
    EXPECT_EQ(end.red, to.red);
    EXPECT_EQ(end.selectedChannel, payload::ToneCurves::CurveType::rgb);
}

TEST(Interpolation, ResolveCurvesPairPointsOrStepWhole) {
    ResolveCurves from;
    ResolveCurves to = from;
    from.setPoints({{"11111111-1111-4111-8111-111111111111", 0.2, 0.4, {}, {}, false}}, CurveKind::hueVsHue);
    to.setPoints({{"22222222-2222-4222-8222-222222222222", 0.6, 0.8, {}, {}, false}}, CurveKind::hueVsHue);
    to.activeCurve = CurveKind::hueVsSaturation;

    const ResolveCurves quarter = interpolated(from, to, 0.25);
    const auto points = quarter.points(CurveKind::hueVsHue);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points[0].x, 0.3);
    EXPECT_DOUBLE_EQ(points[0].y, 0.5);
    EXPECT_EQ(points[0].id, "11111111-1111-4111-8111-111111111111");
    EXPECT_EQ(quarter.activeCurve, CurveKind::hueVsHue);
    EXPECT_EQ(interpolated(from, to, 1.0).activeCurve, CurveKind::hueVsSaturation);
    // Kinds missing from both sides count as their defaults and blend.
    ResolveCurves sparseFrom = from;
    sparseFrom.curves.erase(CurveKind::saturationVsSaturation);
    EXPECT_EQ(interpolated(sparseFrom, to, 0.5).points(CurveKind::saturationVsSaturation).size(), 2u);

    // A lock flag that differs makes the whole value step.
    ResolveCurves unlocked = to;
    auto open = unlocked.points(CurveKind::luminanceVsSaturation);
    open[0].locksHorizontalPosition = false;
    unlocked.setPoints(open, CurveKind::luminanceVsSaturation);
    EXPECT_EQ(interpolated(from, unlocked, 0.5), from);
    EXPECT_EQ(interpolated(from, unlocked, 1.0), unlocked);
}

payload::Luts::Data lutEntry(const std::string& file, double intensity) {
    payload::Luts::Data entry;
    entry.lut.path = "/luts/" + file;
    entry.intensity.currentValue = intensity;
    return entry;
}

TEST(Interpolation, LutStacksBlendIntensitiesOfTheSameEntries) {
    payload::Luts from;
    from.luts = {lutEntry("A.cube", 0.2), lutEntry("B.cube", 1.0)};
    payload::Luts to = from;
    to.luts[0].intensity.currentValue = 0.6;
    to.luts[1].lut.lutName = "Renamed";
    to.sortOption = LUTSortOption::dateNewest;
    to.currentFolderHasDates = true;

    const payload::Luts start = interpolated(from, to, 0.0);
    EXPECT_EQ(start.sortOption, LUTSortOption::dateNewest);
    EXPECT_TRUE(start.currentFolderHasDates);
    EXPECT_EQ(start.luts[1].lut.lutName, "Renamed");
    EXPECT_DOUBLE_EQ(start.luts[0].intensity.currentValue, 0.2);
    EXPECT_DOUBLE_EQ(interpolated(from, to, 0.5).luts[0].intensity.currentValue, 0.4);
    EXPECT_EQ(interpolated(from, to, 0.5).luts[0].intensity.id, from.luts[0].intensity.id);

    payload::Luts reordered = to;
    std::swap(reordered.luts[0], reordered.luts[1]);
    EXPECT_EQ(interpolated(from, reordered, 0.5), from);
    EXPECT_EQ(interpolated(from, reordered, 1.0), reordered);

    payload::Luts emptyTo;
    emptyTo.sortOption = LUTSortOption::alphabeticalDesc;
    EXPECT_EQ(interpolated(payload::Luts{}, emptyTo, 0.3), emptyTo);
}

TEST(Interpolation, HslBandsBlendWhenTheListsMatch) {
    HSLFilterCore from;
    HSLFilterCore to;
    to.inputShift[2] = CIVectorCodableWrapper{{0.2, 1.5, 0.5}};
    EXPECT_EQ(interpolated(from, to, 0.5).inputShift[2], (CIVectorCodableWrapper{{0.1, 1.25, 0.75}}));
    HSLFilterCore shorter;
    shorter.inputShift.resize(7);
    EXPECT_EQ(interpolated(from, shorter, 0.5), from);
    EXPECT_EQ(interpolated(from, shorter, 1.0), shorter);
}

// Every slider reached by the value's field table (or the slider itself),
// moved to a random position, blend and colour.
void randomizeSliders(EditorFilterValue& value, std::mt19937& random) {
    const auto shuffle = [&random](SliderConfig& slider) {
        std::uniform_real_distribution<double> position(slider.bounds.lower, slider.bounds.upper);
        std::uniform_real_distribution<double> unit(0, 1);
        slider.currentValue = position(random);
        slider.colorGradeBlend = unit(random);
        if (slider.colorValue) {
            slider.colorValue = RGB{unit(random), unit(random), unit(random)};
        }
    };
    std::visit(
        [&](auto& record) {
            using T = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<T, SliderConfig>) {
                shuffle(record);
            } else if constexpr (AnimatableFilterValue<T>) {
                for (const auto& field : sliderKeyPaths<T>()) {
                    shuffle(field.ref(record));
                }
            }
        },
        value.payload());
}

TEST(Interpolation, SeededRoundTripThroughTheEndpointsGivesEqualRecords) {
    std::mt19937 random(20260101);
    for (int round = 0; round < 20; ++round) {
        for (const EditorFilterTypes type : allCases<EditorFilterTypes>()) {
            FilterSliderConfig start = defaultValue(type);
            randomizeSliders(start.value, random);
            FilterSliderConfig target = start;
            randomizeSliders(target.value, random);

            EXPECT_EQ(interpolated(start, target, 0.0), start) << rawValue(type);
            EXPECT_EQ(interpolated(start, target, 1.0), target) << rawValue(type);
            EXPECT_EQ(interpolated(start, target, 3.0), target) << rawValue(type);

            const auto startSliders = test::slidersOf(start.value);
            const auto targetSliders = test::slidersOf(target.value);
            const auto halfSliders = test::slidersOf(interpolated(start, target, 0.5).value);
            ASSERT_EQ(halfSliders.size(), startSliders.size());
            for (std::size_t i = 0; i < halfSliders.size(); ++i) {
                const double midpoint =
                    (startSliders[i].second.currentValue + targetSliders[i].second.currentValue) / 2;
                EXPECT_NEAR(halfSliders[i].second.currentValue, midpoint, 1e-9)
                    << rawValue(type) << " " << halfSliders[i].first;
            }
        }
    }
}

TEST(Interpolation, FilterRecordKeepsTheStartsIdentity) {
    const FilterSliderConfig start = defaultValue(EditorFilterTypes::exposure);
    FilterSliderConfig target = defaultValue(EditorFilterTypes::contrast);
    target.value = EditorFilterValue{SliderConfig(A::exposure)};
    const FilterSliderConfig end = interpolated(start, target, 1.0);
    EXPECT_EQ(end.id, start.id);
    EXPECT_EQ(end.type, EditorFilterTypes::exposure);
}

} // namespace
} // namespace velisto
