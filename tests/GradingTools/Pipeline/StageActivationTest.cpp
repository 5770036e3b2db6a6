// Which stages of the chain run, and in which order, for a table of edits.
#include "PipelineTestSupport.h"

#include <gtest/gtest.h>

namespace velisto::test {
namespace {

using Type = EditorFilterTypes;
using A = AdjustmentType;

// One row of the table. `edit` prepares an empty store, and `expected` lists the recorded stage
// names in running order, separated by spaces; an empty string means that no stage runs. Rows are
// filled by position, so a new field belongs at the end with a default, as with the last two.
struct StageCase {
    const char* name;
    std::function<void(EditorFilters&)> edit;
    std::string expected;
    bool legacyHighlightsShadows = false;
    std::optional<SplitMaskConfiguration> split;
};

// Colours the midtone wheel. `disableStyle` switches off only that adjustment through the set
// inside the grade itself, which is separate from setEnabled() on the store's whole record.
void setWheel(EditorFilters& store, RGB colour, bool disableStyle = false) {
    edit<payload::ColorGrading>(store, Type::colorGrade, [&](payload::ColorGrading& grade) {
        grade.midtoneColor.colorValue = colour;
        if (disableStyle)
            grade.disabledStyles.insert(A::colorGradeMidtoneColor);
    });
}

// `ignored` is not an argument of make(), so it is set afterwards.
SplitMaskConfiguration activeSplit(bool ignored = false) {
    SplitMaskConfiguration split = SplitMaskConfiguration::make(true, 0.5, std::nullopt, true, 2, {1, 1, 1});
    split.ignored = ignored;
    return split;
}

// What a transform records with no filter moved: the conversions at both ends, and the pair around
// the LUT position even when there is no LUT. A moved filter adds its own pair, as the contrast
// row shows.
const std::string kTransformOnEnds =
    "inputColorSpaceTransformFilter preLutsCST postLutsCST outputColorSpaceTransformFilter";

std::vector<StageCase> stageCases() {
    return {
        {"neutral store", [](EditorFilters&) {}, ""},
        {"hue", [](EditorFilters& s) { setSlider(s, Type::hue, 0.3); }, "hueFilter"},
        {"blacks", [](EditorFilters& s) { setSlider(s, Type::blacks, -0.4); }, "whitesAndBlacks"},
        {"whites on, blacks off and disabled",
         [](EditorFilters& s) {
             // Whites and blacks share one stage, so a single active partner is enough to run it,
             // even with the other disabled.
             setSlider(s, Type::whites, 0.4);
             s.setEnabled(false, Type::blacks);
         },
         "whitesAndBlacks"},
        {"shadows, kernel path", [](EditorFilters& s) { setSlider(s, Type::shadows, 0.5); },
         "resolveHighlightsShadows"},
        {"highlights, legacy path", [](EditorFilters& s) { setSlider(s, Type::highlights, -0.5); },
         "highlightsShadows", true},
        {"temperature", [](EditorFilters& s) { setSlider(s, Type::temperature, 0.2); }, "tempTintHueFilter"},
        {"tint", [](EditorFilters& s) { setSlider(s, Type::tint, 0.2); }, "tempTintHueFilter"},
        {"contrast without transform", [](EditorFilters& s) { setSlider(s, Type::contrast, 0.3); },
         "contrast"},
        {"contrast with transform",
         [](EditorFilters& s) {
             // Contrast gets its own conversion before and after it, placed between the input
             // conversion and the LUT pair. Without the transform the same edit records only
             // "contrast".
             turnOnColorSpaceTransform(s);
             setSlider(s, Type::contrast, 0.3);
         },
         "inputColorSpaceTransformFilter preContrastCST contrast postContrastCST preLutsCST postLutsCST "
         "outputColorSpaceTransformFilter"},
        {"transform alone", [](EditorFilters& s) { turnOnColorSpaceTransform(s); }, kTransformOnEnds},
        {"disabled modified exposure",
         [](EditorFilters& s) {
             // The slider keeps its moved value, but a disabled record adds no stage.
             setSlider(s, Type::exposure, 0.5);
             s.setEnabled(false, Type::exposure);
         },
         ""},
        {"LUT", [](EditorFilters& s) { addLut(s, "/luts/warm.cube"); }, "lutsFilters"},
        {"disabled LUT stack",
         [](EditorFilters& s) {
             // Disabling the stack has to win over the LUT it still holds.
             addLut(s, "/luts/warm.cube");
             s.setEnabled(false, Type::luts);
         },
         ""},
        {"midtone wheel",
         [](EditorFilters& s) {
             setWheel(s, {1, 0.8, 0.6});
         },
         "colorGradeMidtonesMetalFilter"},
        {"midtone wheel switched off",
         [](EditorFilters& s) {
             setWheel(s, {1, 0.8, 0.6}, true);
         },
         ""},
        {"noise reduction and vignette",
         [](EditorFilters& s) {
             setSlider(s, Type::noiseReducation, 0.5);
             setSlider(s, Type::vignette, 0.5);
         },
         "noiseReductionFilter vignetteFilter"},
        {"typical grade in chain order",
         [](EditorFilters& s) {
             // The edits are made out of chain order on purpose. The LUT is added first but runs
             // after saturation, and grain is set before bloom but runs after it, so the expected
             // list cannot come from the order of editing.
             addLut(s, "/luts/warm.cube", 0.8);
             setSlider(s, Type::saturation, 0.2);
             setSlider(s, Type::contrast, 0.2);
             setSlider(s, Type::exposure, 0.1);
             edit<payload::Grain>(s, Type::grain, [](auto& g) { g.grainIntensity.currentValue = 0.3; });
             edit<payload::BloomV2>(s, Type::bloom, [](auto& b) { b.intensity.currentValue = 0.3; });
             edit<payload::Halation>(s, Type::halation, [](auto& h) { h.intensity.currentValue = 0.3; });
         },
         "exposure contrast saturation lutsFilters bloomFilter grainFilter halationFilter"},
        {"grain size alone needs no render",
         [](EditorFilters& s) {
             // The size only shapes grain that is drawn, and the intensity is still at its
             // default, so the stage is skipped.
             edit<payload::Grain>(s, Type::grain, [](auto& g) { g.grainSize.currentValue = 2; });
         },
         ""},
        {"crop rectangle",
         [](EditorFilters& s) {
             edit<payload::Crop>(s, Type::crop, [](auto& c) {
                 c.normalizedRect = RectF{{0.1, 0.1}, {0.5, 0.5}};
             });
         },
         "cropFilter"},
        {"crop with only a flip keeps the image",
         [](EditorFilters& s) {
             edit<payload::Crop>(s, Type::crop, [](auto& c) {
                 // The transformation is optional and has to be given a value before a member of
                 // it can be written.
                 c.transformation = payload::Crop::TransformPayload{};
                 c.transformation->horizontallyFlipped = true;
             });
         },
         ""},
        {"split", [](EditorFilters&) {}, "splitScreenFilter", false, activeSplit()},
        {"ignored split", [](EditorFilters&) {}, "", false, activeSplit(true)},
    };
}

TEST(StageActivation, RecordsTheStagesThatRunInChainOrder) {
    CubeLibrary library;
    library.cubes["warm.cube"] = warmCube();
    const ImageModel image = modelOf(gradientPicture());
    // Each row gets its own store, pipeline and recording, so no row can inherit a stage or a
    // setting from the one before. The image and the LUT table are only read and can be shared.
    for (const StageCase& c : stageCases()) {
        SCOPED_TRACE(c.name);
        EditorFilters store;
        c.edit(store);
        RenderPipeline pipeline("stages", library.resolver());
        pipeline.useLegacyHighlightsShadows = c.legacyHighlightsShadows;
        StageRecording recording;
        const ImagePtr out = pipeline.render(*store.snapshot(), image, c.split, std::nullopt, &recording);
        // A row that runs no stage must still return a picture. ASSERT leaves the whole test on
        // failure, so the rows after a failing one are not run; a wrong stage list below lets the
        // loop go on.
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(joined(recording), c.expected);
    }
}

TEST(StageActivation, ActivityTestReadsPartnersAndDisabledSet) {
    EditorFilters store;
    setSlider(store, Type::shadows, 0.4);
    store.setEnabled(false, Type::highlights);
    // The question is about highlights, which is disabled and unmoved. The answer is still true
    // because its partner, shadows, is moved and enabled.
    EXPECT_TRUE(isFilterActive(Type::highlights, A::highlights, *store.snapshot()));
    store.setEnabled(false, Type::shadows);
    // With both partners disabled the pair is inactive, although the shadows slider still stands
    // at 0.4.
    EXPECT_FALSE(isFilterActive(Type::highlights, A::highlights, *store.snapshot()));

    // A slider record holding another case counts as a slider at its default.
    const auto base = store.snapshot();
    // Blacks is untouched in the base snapshot, so it gives the whites and blacks pair no other
    // reason to be active.
    const FilterSnapshot wrong =
        snapshotWith(*base, FilterProperty::whites, {"W", Type::whites, EditorFilterValue(payload::Grain{})});
    EXPECT_FALSE(isFilterActive(Type::whites, A::whites, wrong));
}

} // namespace
} // namespace velisto::test
