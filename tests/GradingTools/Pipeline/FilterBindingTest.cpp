// What the binding writes into the pipeline's filters.
#include "PipelineTestSupport.h"

#include <gtest/gtest.h>

namespace velisto::test {
namespace {

using Type = EditorFilterTypes;

// The reference leads to the pipeline's own filters, so binding again may change what it shows;
// check its values first.
const PipelineFilters& bound(RenderPipeline& pipeline, const FilterSnapshot& snapshot) {
    pipeline.updateFilters(snapshot);
    return pipeline.filters();
}

// Both records are disabled at slider 0.5, yet they bind differently: exposure falls back to 0,
// while contrast still delivers the 1.5 that its slider value stands for.
TEST(FilterBinding, DisabledToneRecordsBindTheirDefaultOthersTheirValue) {
    EditorFilters store;
    setSlider(store, Type::exposure, 0.5);
    setSlider(store, Type::contrast, 0.5);
    store.setEnabled(false, Type::exposure);
    store.setEnabled(false, Type::contrast);
    RenderPipeline pipeline("binding", {});
    const PipelineFilters& f = bound(pipeline, *store.snapshot());
    EXPECT_EQ(f.exposure.exposure, 0);
    EXPECT_FLOAT_EQ(f.contrast.contrast, 1.5f);
}

TEST(FilterBinding, WrongCaseRecordsBindTheirOwnFamilyDefaults) {
    EditorFilters store;
    setSlider(store, Type::saturation, 0.5);
    auto snapshot = store.snapshot();
    // A grain payload is put under three other filter types, so the binding finds a record whose
    // type and payload disagree.
    const EditorFilterValue grain(payload::Grain{});
    FilterSnapshot wrong =
        snapshotWith(*snapshot, FilterProperty::saturation, {"S", Type::saturation, grain});
    // Each step starts from the previous snapshot, so the last one holds all three mismatched
    // records.
    wrong = snapshotWith(wrong, FilterProperty::diffusion, {"D", Type::diffusion, grain});
    wrong = snapshotWith(wrong, FilterProperty::technicolor3Strip, {"T", Type::technicolor3Strip, grain});
    RenderPipeline pipeline("binding", {});
    const PipelineFilters& f = bound(pipeline, wrong);
    EXPECT_EQ(f.saturation.saturation, 1); // the saturation default, not exposure's 0 (a grey picture)
    EXPECT_EQ(f.diffusionFilter.family, DiffusionFilter::Family::proMist);
    EXPECT_TRUE(f.technicolor3StripFilter.preserveClipping);
    EXPECT_EQ(pipeline.render(wrong, modelOf(gradientPicture()))->extent(), (Rect{0, 0, 48, 32}));
}

// A wheel whose colour is absent binds a white tint with style 1; a wheel with a colour binds that
// colour with style 0.
TEST(FilterBinding, ColourGradeWheelWithoutColourIsNeutral) {
    EditorFilters store;
    edit<payload::ColorGrading>(store, Type::colorGrade, [](auto& g) {
        g.shadowColor.colorValue.reset();
        g.highlightColor.colorValue = RGB{1, 0.5, 0.25};
        g.highlightColor.colorGradeBlend = 0.7;
    });
    RenderPipeline pipeline("binding", {});
    const PipelineFilters& f = bound(pipeline, *store.snapshot());
    EXPECT_EQ(f.colorGradeShadowsMetalFilter.tint, (Vec3{1, 1, 1}));
    EXPECT_EQ(f.colorGradeShadowsMetalFilter.style, 1);
    // 0.5 and 0.25 are exact in float, so the tint is compared exactly; 0.7 is not, hence the
    // tolerant check below.
    EXPECT_EQ(f.colorGradeHighlightsMetalFilter.tint, (Vec3{1, 0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(f.colorGradeHighlightsMetalFilter.intensity, 0.7f);
    EXPECT_EQ(f.colorGradeHighlightsMetalFilter.style, 0);
    const ImageModel image = modelOf(gradientPicture());
    // The highlight colour above would alter the picture, so this check needs a store of its own.
    EditorFilters onlyShadow;
    edit<payload::ColorGrading>(onlyShadow, Type::colorGrade,
                                [](auto& g) { g.shadowColor.colorValue.reset(); });
    const ImagePtr out = pipeline.render(*onlyShadow.snapshot(), image);
    EXPECT_EQ(maxDifference(renderWorking(out), renderWorking(image.originalImage)), 0);
}

TEST(FilterBinding, ToneCurvesReadFiveLevelsWhateverTheStoredCount) {
    EditorFilters store;
    edit<payload::ToneCurves>(store, Type::toneCurves, [](auto& c) {
        c.red.points = {0, 0.1, 0.2, 0.5, 0.7, 0.9, 1}; // seven levels, set in code
        c.rgb.points = {0, 0.3, 0.6, 0.8, 1};
    });
    RenderPipeline pipeline("binding", {});
    const PipelineFilters& f = bound(pipeline, *store.snapshot());
    EXPECT_EQ(f.toneCurves.composite, (ToneCurveFilter::Points{0, 0.3f, 0.6f, 0.8f, 1}));
    EXPECT_EQ(f.toneCurves.green, ToneCurveFilter::identity);
    // Of the seven stored red levels the bound curve must still end at the last one, 1. Taking
    // just the first five would end it at 0.7. The inner red levels are not fixed here.
    EXPECT_EQ(f.toneCurves.red.front(), 0);
    EXPECT_EQ(f.toneCurves.red.back(), 1);
}

TEST(FilterBinding, ConversionsOfTheParameterTable) {
    EditorFilters store;
    edit<payload::BloomV2>(store, Type::bloom, [](auto& b) { setFilterValue(b.threshold, 0.5); });
    edit<SliderConfig>(store, Type::structure, [](auto& s) { setFilterValue(s, 1); });
    edit<SliderConfig>(store, Type::centre, [](auto& s) { setFilterValue(s, 1); });
    RenderPipeline pipeline("binding", {});
    const PipelineFilters& f = bound(pipeline, *store.snapshot());
    // The threshold is decoded from sRGB to linear: ((0.5 + 0.055) / 1.055) ^ 2.4 is about 0.2140.
    EXPECT_NEAR(f.bloomFilter.threshold, 0.2140, 1e-4);
    // Both sliders were set to a filter value of 1, so these results show the factors the binding
    // applies: 0.5 for structure and 0.4 for centre.
    EXPECT_FLOAT_EQ(f.structureFilter.amount, 0.5f);
    EXPECT_FLOAT_EQ(f.centreFilter.amount, 0.4f);
    EXPECT_EQ(f.printSimulationFilter.paperType, -1);
    EXPECT_EQ(f.splitTone2499LogFilter.preset, -1);

    edit<payload::BloomV2>(store, Type::bloom, [](auto& b) { setFilterValue(b.threshold, 0.003); });
    // 0.003 lies under the sRGB knee of 0.04045, so the decode is the straight part, a division by
    // 12.92, giving about 0.000232.
    EXPECT_NEAR(bound(pipeline, *store.snapshot()).bloomFilter.threshold, 0.003 / 12.92, 1e-7);
}

TEST(FilterBinding, LumaWeightsAndToneMappingFollowTheTransform) {
    EditorFilters store;
    RenderPipeline pipeline("binding", {});
    const PipelineFilters& off = bound(pipeline, *store.snapshot());
    EXPECT_EQ(off.grainFilter.lumaCoeff, (Vec3{0.299f, 0.587f, 0.114f}));
    EXPECT_EQ(off.bloomFilter.lumaCoeff, (Vec3{0.2126f, 0.7152f, 0.0722f}));

    edit<payload::ColorSpaceTransform>(store, Type::colorSpaceTransform, [](auto& cst) {
        cst.inputColorSpace = payload::ColorSpaceTransform::ColorSpace::sonySGamut3Cine;
        cst.inputGamma = payload::ColorSpaceTransform::Gamma::sonySLog3;
    });
    const PipelineFilters& on = bound(pipeline, *store.snapshot());
    // These weights sum to 1, and with the transform on, the three filters checked here all take
    // them.
    const Vec3 working{0.3127662f, 0.6298145f, 0.0574193f};
    EXPECT_EQ(on.grainFilter.lumaCoeff, working);
    EXPECT_EQ(on.whitesAndBlacks.lumaCoeff, working);
    EXPECT_EQ(on.bloomFilter.lumaCoeff, working);
    EXPECT_TRUE(on.inputColorSpaceTransformFilter.toneMappingEnabled);
    EXPECT_EQ(on.inputColorSpaceTransformFilter.inputGamma, 14);
    EXPECT_EQ(on.inputColorSpaceTransformFilter.outputColorSpace, 5);
    EXPECT_EQ(on.outputColorSpaceTransformFilter.outputColorSpace, 13);

    // Only the input gamma changes; the input colour space from the earlier edit stays in the
    // store. So the gamma alone turns tone mapping off.
    edit<payload::ColorSpaceTransform>(store, Type::colorSpaceTransform, [](auto& cst) {
        cst.inputGamma = payload::ColorSpaceTransform::Gamma::sRGB;
    });
    EXPECT_FALSE(bound(pipeline, *store.snapshot()).inputColorSpaceTransformFilter.toneMappingEnabled);
}

} // namespace
} // namespace velisto::test
