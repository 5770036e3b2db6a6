/*
 * Takes live mask layers through their saved form and back, and checks what survives the trip.
 * savedMaskLayers makes the saved model, and open() turns it into live layers again through
 * makeMaskLayers, which is handed an applier for the layer's filters and a callback for the
 * result. The applier used here finishes at once, so the tests can read the layers without
 * waiting. Other tests feed hand-written saved values in, to pin down how texts and older
 * luminance ranges are read.
 */
#include "CoreFolder/RenderController/MaskLayerConversion.h"

#include "Presets/SavedEdit/SavedEditApply.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Saved = SavedMaskLayersModel;

// Applies at once, as the editor's applier does once its LUTs are resolved.
ApplySavedFilters applyNow(int* calls = nullptr) {
    // The counter is held as a plain pointer, so the caller's int must outlive the applier.
    return [calls](const SavableFiltersModel& saved, std::shared_ptr<EditorFilters> store,
                   std::function<void()> done) {
        if (calls)
            ++*calls;
        writeSavedEdit(saved, *store, saved.luts);
        // Calling done before returning is what lets open() hand back its layers straight after
        // makeMaskLayers.
        done();
    };
}

std::vector<ImageLayers::Container> open(const Saved& saved, int* calls = nullptr) {
    std::vector<ImageLayers::Container> layers;
    bool finished = false;
    // The callback writes to locals of open() by reference, so it must run before open() returns;
    // the check on finished fails the test if it has not.
    makeMaskLayers(saved, applyNow(calls), [&](std::vector<ImageLayers::Container> result) {
        layers = std::move(result);
        finished = true;
    });
    EXPECT_TRUE(finished);
    return layers;
}

ImageLayers::Container liveLayer() {
    ImageLayers::Container layer;
    layer.id = "L1";
    layer.layerName = "Sky";
    // The four masks differ in value type and between them use the three combination modes and the
    // three visibilities, so a mix-up of two cases shows. m4 keeps a default value, whose id still
    // matters to the round trip.
    layer.masks = {
        {"m1",
         {"s1", MaskVisibility::full},
         NormalizedRadialGradientData{"r1", {0.4, 0.6}, 0.2f, 0.3f, 0.1f, 0.5, true},
         false,
         ImageLayers::MaskCombinationMode::add,
         "Radial"},
        {"m2",
         {"s2", MaskVisibility::dotOnly},
         NormalizedGradientPoints{"g1", {0.1, 0.2}, {0.3, 0.4}, false},
         true,
         ImageLayers::MaskCombinationMode::subtract,
         "Linear"},
        {"m3",
         {"s3", MaskVisibility::linesOnly},
         DrawMaskData{"D1", {0.7, 0.8}},
         false,
         ImageLayers::MaskCombinationMode::intersect,
         "Brush"},
        {"m4",
         {"s4", MaskVisibility::linesOnly},
         LuminanceRangeMaskData{},
         false,
         ImageLayers::MaskCombinationMode::add,
         "Luma"},
    };
    return layer;
}

TEST(MaskLayerConversionTest, saveAndReopenKeepsLayerMaskAndDrawIdsOnly) {
    const ImageLayers::Container live = liveLayer();
    const Saved saved = savedMaskLayers({live});
    ASSERT_EQ(saved.layers.size(), 1u);
    EXPECT_FALSE(saved.layers[0].disabledState) << "nothing is switched off";
    EXPECT_EQ(saved.layers[0].masks[0].visibility, "linesOnly") << "a full overlay is saved as lines only";
    EXPECT_EQ(saved.layers[0].masks[1].visibility, "dotOnly");

    const auto reopened = open(saved);
    ASSERT_EQ(reopened.size(), 1u);
    const ImageLayers::Container& layer = reopened[0];
    EXPECT_EQ(layer.id, "L1");
    EXPECT_EQ(layer.layerName, std::optional<std::string>("Sky"));
    ASSERT_EQ(layer.masks.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layer.masks[i].id, live.masks[i].id);
        EXPECT_EQ(layer.masks[i].layerName, live.masks[i].layerName);
        EXPECT_EQ(layer.masks[i].combinationMode, live.masks[i].combinationMode);
        // The settings id is made anew on reopening, while the mask's own id, checked above,
        // stays.
        EXPECT_NE(layer.masks[i].settings.id, live.masks[i].settings.id);
    }
    EXPECT_EQ(layer.masks[0].settings.visibility, MaskVisibility::linesOnly);
    EXPECT_NE(layer.masks[0].value.radial()->id, "r1");
    EXPECT_EQ(layer.masks[0].value.radial()->center, (PointF{0.4, 0.6}));
    EXPECT_NE(layer.masks[1].value.linear()->id, "g1");
    // Comparing the whole struct covers the id as well: D1 is kept, where r1 and g1 are replaced.
    EXPECT_EQ(*layer.masks[2].value.draw(), (DrawMaskData{"D1", {0.7, 0.8}}));
    EXPECT_NE(layer.masks[3].value.luminanceRange()->id, live.masks[3].value.luminanceRange()->id);
}

TEST(MaskLayerConversionTest, textTables) {
    Saved saved{{Saved::Layer{}}};
    // Masks a to c hold one known visibility each, and d an unknown one, which falls back to
    // linesOnly. For the mode, only the exact texts "add" and "subtract" are matched here; "Add"
    // and the empty text both end as intersect. "full" is still understood on opening, although
    // saving writes linesOnly in its place.
    saved.layers[0].masks = {{"a", "", false, "add", "full", Saved::Image{}},
                             {"b", "", false, "subtract", "linesOnly", Saved::Image{}},
                             {"c", "", false, "Add", "dotOnly", Saved::Image{}},
                             {"d", "", false, "", "whatever", Saved::Image{}}};
    const auto layers = open(saved);
    ASSERT_EQ(layers.size(), 1u);
    const auto& masks = layers[0].masks;
    using Mode = ImageLayers::MaskCombinationMode;
    EXPECT_EQ(masks[0].combinationMode, Mode::add);
    EXPECT_EQ(masks[1].combinationMode, Mode::subtract);
    EXPECT_EQ(masks[2].combinationMode, Mode::intersect) << "letter case counts";
    EXPECT_EQ(masks[3].combinationMode, Mode::intersect);
    EXPECT_EQ(masks[0].settings.visibility, MaskVisibility::full);
    EXPECT_EQ(masks[1].settings.visibility, MaskVisibility::linesOnly);
    EXPECT_EQ(masks[2].settings.visibility, MaskVisibility::dotOnly);
    EXPECT_EQ(masks[3].settings.visibility, MaskVisibility::linesOnly);
}

TEST(MaskLayerConversionTest, luminanceRangeClipRule) {
    // No clip value is set here, which marks the older form: 0.05 and 0.07 move from the clean
    // fields to the clip fields, and the clean fields go back to 0.
    Saved::LuminanceRange old{0.1, 0.9, 0.2, false};
    old.cleanBlack = 0.05;
    old.cleanWhite = 0.07;
    const auto moved = *maskType(old).luminanceRange();
    EXPECT_EQ(moved.blackClip, 0.05);
    EXPECT_EQ(moved.whiteClip, 0.07);
    EXPECT_EQ(moved.cleanBlack, 0);
    EXPECT_EQ(moved.cleanWhite, 0);
    EXPECT_EQ(moved.featherHigh, 0.2) << "featherHigh follows feather";
    // Fields that the saved range does not supply take the defaults of the live type.
    const LuminanceRangeMaskData defaults;
    EXPECT_EQ(moved.hueSoft, defaults.hueSoft);
    EXPECT_EQ(moved.satSoftLow, defaults.satSoftLow);
    EXPECT_TRUE(moved.lumEnabled && moved.hueEnabled && moved.satEnabled);

    Saved::LuminanceRange newer = old;
    // One clip value is enough to stop the move. The clean values stay where they are, and
    // blackClip, left unset, reads as 0 and not as 0.05.
    newer.whiteClip = 0.3;
    const auto kept = *maskType(newer).luminanceRange();
    EXPECT_EQ(kept.blackClip, 0);
    EXPECT_EQ(kept.whiteClip, 0.3);
    EXPECT_EQ(kept.cleanBlack, 0.05);
    EXPECT_EQ(kept.cleanWhite, 0.07);
}

TEST(MaskLayerConversionTest, disabledStateTravelsWithItsLayer) {
    ImageLayers::Container live = liveLayer();
    // With something switched off, the saved layer carries a disabled state; liveLayer() alone
    // leaves it unset.
    live.filter->setDisabled({EditorFilterTypes::grain});
    const Saved saved = savedMaskLayers({live});
    ASSERT_TRUE(saved.layers[0].disabledState);
    EXPECT_EQ(*saved.layers[0].disabledState, (DisabledFilterState{{EditorFilterTypes::grain}, {}}));

    const auto reopened = open(saved);
    EXPECT_EQ(reopened[0].filter->disabled(), (DisabledFilters{EditorFilterTypes::grain}));
    // This compares the stores' pointers, not their contents: a shared store would let edits to
    // the reopened layer reach the live one.
    EXPECT_NE(reopened[0].filter, live.filter) << "every layer gets a store of its own";
}

TEST(MaskLayerConversionTest, emptyStacksAndEmptyLayers) {
    int applies = 0;
    // With no layers the applier is not called, yet the result callback must still run, or open()
    // would report a failure.
    EXPECT_TRUE(open(Saved{}, &applies).empty());
    EXPECT_EQ(applies, 0);

    ImageLayers::Container empty;
    empty.id = "E";
    const Saved saved = savedMaskLayers({empty});
    EXPECT_TRUE(json::encode(saved)["layers"][0]["masks"].empty());
    // A layer without masks is still a layer: it is kept on reopening and its filters are applied
    // once.
    EXPECT_EQ(open(saved, &applies).size(), 1u);
    EXPECT_EQ(applies, 1);
}

} // namespace
} // namespace velisto
