/*
 * Replays the mask layers of a saved preset onto an open photo and checks what is left behind. The
 * preset is built from a layer grade, a radial mask and a set of switched-off filters. The replay
 * recreates the layer, walks its grade panel by panel under the layer's name, sets the records no
 * panel covers, then drops the selection and restores the layout or tab.
 */
#include "Features/DebugViews/AutoEdit/Walk/MaskLayerReplay.h"

#include "Presets/SavedEdit/StoreConversion.h"
#include "WalkFixture.h"

namespace velisto::test {
namespace {

// A preset whose one saved layer holds a radial mask and a bloom grade.
AutoEditPreset maskedPreset() {
    // The grade mixes one walked panel, bloom, with exposure, which no walked panel covers, so a
    // replay that skipped either way of setting values would show.
    SavedPresetsValue saved;
    saved.id = "P";
    saved.name = "Masked";
    EditorFilters layerGrade;
    change<payload::BloomV2>(layerGrade, FilterProperty::bloom, [](auto& v) { moveSlider(v.intensity); });
    change<SliderConfig>(layerGrade, FilterProperty::exposure, [](auto& v) { moveSlider(v); });
    SavedMaskLayersModel::Layer layer;
    layer.id = "L1";
    layer.layerName = "Sky";
    layer.filters = savableModel(layerGrade, SavableFiltersModel{});
    // One whole filter and one style inside the colour grade are switched off, as the two are
    // stored in different places and have to be restored separately.
    layer.disabledState =
        DisabledFilterState{{EditorFilterTypes::grain}, {AdjustmentType::colorGradeGlobalColor}};
    SavedMaskLayersModel::Mask mask;
    mask.id = "M1";
    mask.layerName = "Radial";
    mask.type = SavedMaskRadial{0.5, 0.5, 0.3, 0.3, 0, 0.2, false};
    layer.masks.push_back(mask);
    saved.maskLayers = SavedMaskLayersModel{{layer}};
    return AutoEditPreset::from(saved);
}

class MaskLayerReplayTest : public WalkFixture {
protected:
    // Sliders hidden, wheels left out, overlays on, with a 0.4 s hold and a 0.2 s animation.
    void replay(const AutoEditPreset& preset) {
        timed(runner->replayMaskLayers(preset, {false, false, true}, 0.4, 0.2));
    }
    const std::vector<ImageLayers::Container>& layers() {
        return host->renderController().maskLayersRender().maskLayers();
    }
};

TEST_F(MaskLayerReplayTest, RebuildsThePresetsLayersAndWalksEachToItsGrade) {
    host->openPhoto();
    replay(maskedPreset());

    ASSERT_EQ(layers().size(), 1u);
    const ImageLayers::Container& layer = layers().front();
    EXPECT_EQ(layer.id, "L1");
    EXPECT_EQ(layer.displayName(), "Sky");
    ASSERT_EQ(layer.masks.size(), 1u);
    EXPECT_EQ(layer.masks.front().settings.visibility, MaskVisibility::linesOnly);
    // Walked (bloom) and set afterwards (exposure, outside the walked panels).
    EXPECT_TRUE(layer.filter->isGroupModified(SliderGroup::bloom));
    EXPECT_TRUE(layer.filter->get(FilterProperty::exposure).value.isModified());
    // What the layer has switched off stays off.
    EXPECT_FALSE(layer.filter->isEnabled(EditorFilterTypes::grain));
    EXPECT_EQ(valueOf<payload::ColorGrading>(*layer.filter, FilterProperty::colorGrade).disabledStyles,
              std::set<AdjustmentType>{AdjustmentType::colorGradeGlobalColor});
    // The base grade is not touched; nothing stays selected.
    EXPECT_FALSE(host->renderController().filters()->isGroupModified(SliderGroup::bloom));
    EXPECT_EQ(host->renderController().maskLayersRender().selectedMaskID(), std::nullopt);

    const auto events = values("currentEvent");
    ASSERT_FALSE(events.empty());
    // The layer's name appears alone first and then serves as the prefix of each panel's badge.
    EXPECT_EQ(events.front(), "Sky");
    EXPECT_NE(std::find(events.begin(), events.end(), "Sky \u00B7 Bloom"), events.end());
    // No bottom bar: the masks layout shows, then the one before comes back.
    EXPECT_EQ(values("layoutState"), (std::vector<std::string>{"masks", "regular"}));
}

TEST_F(MaskLayerReplayTest, ASecondReplayAddsALayerOfItsOwnAndTheBarShowsTheMasksTab) {
    host->openPhoto();
    useBar();
    replay(maskedPreset());
    replay(maskedPreset());
    ASSERT_EQ(layers().size(), 2u);
    // The first layer keeps its saved id, so the second replay of the same preset needs new ids
    // for both layer and mask. With a bar, the tab switches stand in for the layout writes.
    EXPECT_NE(layers()[0].id, layers()[1].id);
    EXPECT_NE(layers()[0].masks.front().id, layers()[1].masks.front().id);
    EXPECT_EQ(host->count("showMasksTab"), 2u);
    EXPECT_EQ(host->count("showFiltersTab"), 2u);
    EXPECT_EQ(host->count("layoutState"), 0u);
}

TEST_F(MaskLayerReplayTest, APresetWithoutLayersOrAMediumChangesNothing) {
    host->openPhoto();
    AutoEditPreset plain = maskedPreset();
    plain.saved.maskLayers.reset();
    replay(plain);
    EXPECT_TRUE(host->writes.empty());
    EXPECT_TRUE(layers().empty());

    // The preset does have a layer this time, but the index points at no medium, so none may be
    // added.
    host->index = 5;
    replay(maskedPreset());
    EXPECT_TRUE(layers().empty());
}

} // namespace
} // namespace velisto::test
