/*
 * Defines what counts as the same filter value, from single payload fields up to LUT stacks and
 * whole filter records. Most checks start from two equal values, change one of them and expect
 * inequality; others make a change that must not matter, such as insertion order in a set or a
 * different spelling of a path. Equality is stricter than the modified test: it also sees ids,
 * previews and selected channels. An edit that equality misses could be skipped, so a new payload
 * field deserves a row here.
 */
#include "GradingTools/Values/EditorFilterTypes.h"

#include <gtest/gtest.h>

#include <functional>

namespace velisto {
namespace {

using V = EditorFilterValue;

// Runs `change` on a copy of a default of the case that holds payload T.
template <class T>
void expectChangeBreaksEquality(const char* name, std::function<void(T&)> change) {
    SCOPED_TRACE(name);
    // The payload type alone selects the case, so a row cannot pair a change with the wrong
    // default.
    const EditorFilterValue original = EditorFilterValue::defaultOf(EditorFilterValue::caseOf<T>());
    EditorFilterValue copy = original;
    // Without this check, a type whose copies never compare equal would pass the final expectation
    // for the wrong reason.
    EXPECT_EQ(copy, original);
    // get<T>() yields a pointer into the copy, so the change lands in the copy and leaves the
    // original at its default.
    change(*copy.get<T>());
    EXPECT_NE(copy, original);
}

TEST(FilterValueEquality, AnyChangedFieldMakesValuesUnequal) {
    // Slider positions are compared without a tolerance; even this tiny step has to register.
    expectChangeBreaksEquality<SliderConfig>("slider by 1e-12", [](auto& v) { v.currentValue += 1e-12; });
    expectChangeBreaksEquality<V::ColorSpaceTransform>("tone mapping",
                                                       [](auto& v) { v.toneMapping = false; });
    expectChangeBreaksEquality<V::ColorGrading>(
        "disabled styles", [](auto& v) { v.disabledStyles.insert(AdjustmentType::colorGradeShadowColor); });
    expectChangeBreaksEquality<V::ColorGrading>("blend",
                                                [](auto& v) { v.globalColor.colorGradeBlend = 0.7; });
    expectChangeBreaksEquality<V::Diffusion>("family",
                                             [](auto& v) { v.family = DiffusionFamily::glimmerGlass; });
    expectChangeBreaksEquality<HSLFilterCore>("band", [](auto& v) { v.inputShift[0].vector[0] = 0.1; });
    expectChangeBreaksEquality<V::ColorSeparation>(
        "display mode", [](auto& v) { v.displayMode = ColorSeparationDisplayMode::targetColor; });
    expectChangeBreaksEquality<V::ColorSeparation>("colour wash", [](auto& v) { v.colorWash = true; });
    expectChangeBreaksEquality<V::ColorSlice>("previewed",
                                              [](auto& v) { v.previewedSlice = ColorSliceSlice::red; });
    // Ids take part in equality, down to the id of one slider inside one slice.
    expectChangeBreaksEquality<V::ColorSlice>("slice slider id",
                                              [](auto& v) { v.slices[4].hue.id = "OTHER"; });
    expectChangeBreaksEquality<V::RGBMixer>("flag", [](auto& v) { v.autoNormalizeBlue = true; });
    expectChangeBreaksEquality<V::PrintSimulation>("paper",
                                                   [](auto& v) { v.paperType = PrintPaperType::glossy; });
    expectChangeBreaksEquality<V::Luts>("sort option",
                                        [](auto& v) { v.sortOption = LUTSortOption::dateOldest; });
    expectChangeBreaksEquality<V::Textures>("overlay",
                                            [](auto& v) { v.selected = GrainOverlayFiltersOptions::prismy; });
    // The selected channel is a choice in the editor that leaves the curves alone. It still breaks
    // equality, although it does not make the value modified.
    expectChangeBreaksEquality<V::ToneCurves>(
        "selected channel", [](auto& v) { v.selectedChannel = V::ToneCurves::CurveType::red; });
    expectChangeBreaksEquality<V::ResolveCurves>(
        "active curve", [](auto& v) { v.activeCurve = V::ResolveCurves::CurveKind::hueVsLuminance; });
    // Reaches the second point of a default curve, so it relies on that curve starting with at
    // least two points. Position and level stay the same; the id alone differs.
    expectChangeBreaksEquality<V::ResolveCurves>("point id", [](auto& v) {
        v.curves[V::ResolveCurves::CurveKind::luminanceVsSaturation].points[1].id = "B";
    });
    expectChangeBreaksEquality<V::Technicolor3Strip>("clipping", [](auto& v) { v.preserveClipping = false; });
    expectChangeBreaksEquality<V::SplitTone2499Log>("preset",
                                                    [](auto& v) { v.preset = SplitTonePreset::cristal; });
    expectChangeBreaksEquality<V::LensDistortion>("edge", [](auto& v) { v.edgeTransparent = true; });
    expectChangeBreaksEquality<V::Blanking>("preset",
                                            [](auto& v) { v.preset = AspectRatioPreset::ratio1x1; });
    expectChangeBreaksEquality<V::Crop>("region presence", [](auto& v) {
        // cropInfo starts out empty and has to be filled before its cropRegion can be assigned
        // through it.
        v.cropInfo = V::Crop::InfoPayload{};
        v.cropInfo->cropRegion = V::Crop::RegionPayload{};
    });
}

TEST(FilterValueEquality, DifferentCasesNeverCompareEqual) {
    const V::BloomV2 bloom;
    V::ChromaticAberration aberration;
    // Copying the bloom sliders over gives both payloads the same slider contents, ids included,
    // so what is left to tell the two values apart is the case they belong to.
    aberration.intensity = bloom.intensity;
    aberration.falloff = bloom.threshold;
    aberration.start = bloom.radius;
    aberration.redShift = bloom.softness;
    aberration.blueShift = bloom.warmth;
    EXPECT_NE(EditorFilterValue(bloom), EditorFilterValue(aberration));
}

TEST(FilterValueEquality, DisabledStylesCompareAsSets) {
    V::ColorGrading first;
    V::ColorGrading second = first;
    first.disabledStyles = {AdjustmentType::colorGradeGlobalColor, AdjustmentType::colorGradeShadowColor};
    // Inserted in the opposite order to the list above, so a comparison by insertion order would
    // fail here.
    second.disabledStyles.insert(AdjustmentType::colorGradeShadowColor);
    second.disabledStyles.insert(AdjustmentType::colorGradeGlobalColor);
    EXPECT_EQ(first, second);
}

// Derives entry ids from the index, ENTRY-0, ENTRY-1 and so on, so that stacks built separately
// from the same references carry the same ids.
V::Luts stackOf(std::vector<LUTValue> references) {
    V::Luts stack;
    for (std::size_t i = 0; i < references.size(); ++i) {
        stack.luts.push_back({"ENTRY-" + std::to_string(i), references[i]});
    }
    return stack;
}

// Two LUTs of the same name in different folders are different LUTs: equal
// stacks would skip the edit and keep rendering the stale LUT.
TEST(FilterValueEquality, LutEntriesCompareTheirFilesNotJustTheirNames) {
    V::Luts first = stackOf({LUTValue{"/a/Film.cube"}});
    V::Luts second = first;
    EXPECT_EQ(first, second);

    second.luts[0].lut.path = "/b/Film.cube";
    EXPECT_NE(first, second);
    // hasSameFileName() looks at the name without the folder, so it still matches where equality
    // does not.
    EXPECT_TRUE(first.luts[0].lut.hasSameFileName(second.luts[0].lut));

    // Paths are compared in normalised form: "." drops out and "x/.." cancels, which leaves
    // /a/Film.cube.
    second.luts[0].lut.path = "/a/./x/../Film.cube";
    EXPECT_EQ(first, second);

    // The path still matches here. The resource type breaks equality by itself, and it also
    // changes the file name, because the extension follows from the type.
    second.luts[0].lut.resourceType = LUTType::haldclut;
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.luts[0].lut.hasSameFileName(second.luts[0].lut));

    // fileName() keeps the stem and takes the extension from the resource type: CUBE becomes cube,
    // and a haldclut Look.tiff becomes Look.png. Just the last extension is replaced, so
    // Warm.Film.cube keeps its inner dot.
    LUTValue upper{"/a/Film.CUBE"};
    EXPECT_EQ(upper.fileName(), "Film.cube");
    EXPECT_TRUE(upper.hasSameFileName(LUTValue{"/b/Film.cube"}));
    EXPECT_EQ(LUTValue({"/a/Warm.Film.cube"}).fileName(), "Warm.Film.cube");
    EXPECT_EQ((LUTValue{"/a/Look.tiff", std::nullopt, LUTType::haldclut}).fileName(), "Look.png");

    // Name, intensity and the other annotations of a reference take no part.
    LUTValue annotated{"/a/Film.cube", std::string("My Film"), LUTType::cube, true, std::nullopt, 0.3};
    EXPECT_EQ(annotated, LUTValue{"/a/Film.cube"});
}

TEST(FilterValueEquality, LutStacksCompareInOrder) {
    const V::Luts forward = stackOf({LUTValue{"/a/One.cube"}, LUTValue{"/a/Two.cube"}});
    V::Luts reversed = forward;
    // Swaps whole entries, ids and LUTs together, so both stacks hold the same entries and differ
    // in their order alone.
    std::swap(reversed.luts[0], reversed.luts[1]);
    EXPECT_NE(forward, reversed);
}

TEST(FilterValueEquality, FilterRecordsCompareIdTypeAndValue) {
    const FilterSliderConfig record = defaultValue(EditorFilterTypes::hue);
    FilterSliderConfig other = record;
    other.type = EditorFilterTypes::exposure;
    EXPECT_NE(record, other);
    other = record;
    other.id = "X";
    EXPECT_NE(record, other);
    other = record;
    // Moving the slider away and back to its default of 0 restores equality, so a record keeps no
    // trace of having been edited.
    other.value.get<SliderConfig>()->currentValue = 0.4;
    other.value.get<SliderConfig>()->currentValue = 0;
    EXPECT_EQ(record, other);
}

} // namespace
} // namespace velisto
