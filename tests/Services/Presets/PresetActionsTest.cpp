/*
 * Drives saving, updating, applying and capturing presets through a real store and real editors,
 * and checks both the JSON on disk and the editor's state. An editor must report ready before an
 * action runs on it, and an action finishes only while pump turns the queued file work and the
 * main thread. Exposure appears in two scales: the version 2 slider position is half the saved
 * value, so 0.5 is stored as 1.0.
 */
#include "Services/Presets/PresetActions.h"

#include "PresetsTestSupport.h"

namespace velisto {
namespace {

using test::PresetsTest;

// Sets the slider position, not the saved value. The record must hold a SliderConfig, since the
// pointer is used unchecked.
void setExposure(EditorFilters& store, double position) {
    store.modify(FilterProperty::exposure, [position](FilterSliderConfig& record) {
        record.value.get<SliderConfig>()->currentValue = position;
    });
}
double exposure(const EditorFilters& store) {
    return store.get(FilterProperty::exposure).value.get<SliderConfig>()->currentValue;
}

class PresetActionsTest : public PresetsTest {
protected:
    // Makes an asynchronous action synchronous by pumping until its completion has stored a
    // result. On a timeout the EXPECT records the failure and the default returned is a success
    // value, so an ASSERT_TRUE around the call does not stop the test.
    Expected<void> run(const std::function<void(VelistoStore::Done)>& action) {
        std::optional<Expected<void>> result;
        action([&](Expected<void> r) { result = std::move(r); });
        EXPECT_TRUE(pump([&] { return result.has_value(); }));
        return result.value_or(Expected<void>());
    }
};

TEST_F(PresetActionsTest, TwoSavesFromEmptyAreNumberedNewestFirstInTheSavedForm) {
    auto& store = makeStore();
    auto vm = makeEditor(photoMedium());
    ASSERT_TRUE(pump([&] { return vm->ready(); }));
    setExposure(*vm->renderController().filters(), 0.5);
    ASSERT_TRUE(run([&](auto done) { saveAsNewPreset(*vm, store, done); }));
    // The first save has completed by now, so this one finds Filter-0 in the library and takes the
    // next number.
    ASSERT_TRUE(run([&](auto done) { saveAsNewPreset(*vm, store, done); }));

    const json::Json list = storedPresets();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["name"], "Filter-1");
    EXPECT_EQ(list[1]["name"], "Filter-0");
    EXPECT_NE(list[0]["id"], list[1]["id"]);
    for (const auto& preset : list) {
        EXPECT_EQ(preset["version"], 2);
        EXPECT_EQ(preset["histroical"], json::Json::array());
        EXPECT_EQ(preset["category"], "");
        // Both keys must be absent, not null or false.
        EXPECT_FALSE(preset.contains("maskLayers"));
        EXPECT_FALSE(preset.contains("isUser"));
        // The slider stood at 0.5, which the saved form doubles.
        EXPECT_EQ(preset["filters"]["exposure"]["value"], 1.0);
    }
    const auto& loaded = store.loadedPresets().value();
    ASSERT_EQ(loaded.size(), 2u);
    // The file holds an empty category and no isUser. Both values are filled in on loading, so
    // they appear in the store but not in the JSON.
    EXPECT_EQ(loaded[0].category, "0User Filters");
    EXPECT_EQ(loaded[0].isUser, true);
}

TEST_F(PresetActionsTest, AnUpdateKeepsTheIdentityAndAnUnknownIdFails) {
    auto& store = makeStore();
    auto vm = makeEditor(photoMedium());
    ASSERT_TRUE(pump([&] { return vm->ready(); }));
    ASSERT_TRUE(run([&](auto done) { saveAsNewPreset(*vm, store, done); }));
    SavedPresetsValue stored = store.loadedPresets().value().at(0);
    // Layers are put on the argument only. Their absence from the file afterwards shows that the
    // content comes from the editor and not from the preset passed in.
    stored.maskLayers = SavedMaskLayersModel{};
    const json::Json before = storedPresets()[0];

    setExposure(*vm->renderController().filters(), -0.5);
    ASSERT_TRUE(run([&](auto done) { updatePreset(*vm, store, stored, done); }));
    const json::Json after = storedPresets()[0];
    EXPECT_EQ(after["id"], before["id"]);
    EXPECT_EQ(after["name"], before["name"]);
    EXPECT_EQ(after["createdAt"], before["createdAt"]);
    EXPECT_EQ(after["version"], 2);
    EXPECT_FALSE(after.contains("maskLayers"));
    EXPECT_EQ(after["filters"]["exposure"]["value"], -1.0);

    int reloads = 0;
    auto watch = store.loadedPresets().subscribe([&](const auto&) { ++reloads; });
    // Drops a call that subscribing itself may have made, so that only reloads after this point
    // count.
    reloads = 0;
    const std::string text = readText(presetsFile());
    SavedPresetsValue look = stored;
    // Only the id differs from a stored preset, so the failure can come from nothing else.
    look.id = "a-default-look";
    auto failed = run([&](auto done) { updatePreset(*vm, store, look, done); });
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().code, static_cast<int>(LutLibraryErrorCode::presetNotFound));
    // Comparing the whole text shows that the failed update left the file's content untouched.
    EXPECT_EQ(readText(presetsFile()), text);
    EXPECT_EQ(reloads, 0) << "no reload after a failed update";
}

TEST_F(PresetActionsTest, ApplyingWithALayerSelectedGradesTheLayerInOneNamedStep) {
    makeStore();
    auto vm = makeEditor(photoMedium());
    ASSERT_TRUE(pump([&] { return vm->ready(); }));
    auto& controller = vm->renderController();
    controller.maskLayersRender().addImageEditLayer();
    const ImageLayers::Container* layer = controller.maskLayersRender().selectedContainer();
    ASSERT_TRUE(layer);
    // Counted after the layer was added, so that adding it is not taken for the step made by
    // applying.
    const auto steps = controller.filtersHistory().size();

    SavedPresetsValue preset;
    preset.id = "P";
    preset.name = "Bright";
    preset.filters.exposure.value = 1.0;
    bool done = false;
    applyPreset(*vm, preset, [&] { done = true; });
    ASSERT_TRUE(pump([&] { return done; }));
    // Fetched again, so the check does not depend on the earlier pointer staying valid across the
    // apply.
    layer = controller.maskLayersRender().selectedContainer();
    ASSERT_TRUE(layer);
    // The saved 1.0 becomes position 0.5 on the selected layer, while the base filters below stay
    // at 0.
    EXPECT_EQ(exposure(*layer->filter), 0.5);
    EXPECT_EQ(exposure(*controller.filters()), 0.0);
    ASSERT_EQ(controller.filtersHistory().size(), steps + 1);
    EXPECT_EQ(controller.filtersHistory().back().lastSelectedPresetID, "P");
}

TEST_F(PresetActionsTest, ApplyingToAVideoRebuildsItsComposition) {
    makeStore();
    auto vm = makeEditor(videoMedium());
    // For a video, ready alone is not enough: the next line dereferences the composition.
    ASSERT_TRUE(pump([&] { return vm->ready() && vm->videoComposition(); }));
    const auto before = vm->videoComposition()->edit();
    SavedPresetsValue preset;
    preset.id = "V";
    preset.name = "Dark";
    preset.filters.exposure.value = -1.0;
    bool done = false;
    applyPreset(*vm, preset, [&] { done = true; });
    ASSERT_TRUE(pump([&] { return done; }));
    // The edit must be a different one, not the old one changed in place.
    EXPECT_NE(vm->videoComposition()->edit(), before);
    // The qualified name is needed because the fixture's own makeStore hides the free function
    // that turns saved filters into an editor store.
    EXPECT_EQ(exposure(*::velisto::makeStore(*vm->videoComposition()->edit()->filters)), -0.5);
}

TEST_F(PresetActionsTest, AClassicCaptureStoresTheClassicValues) {
    [[maybe_unused]] auto& store = makeStore(); // the store the model reads
    // The editor asks for the pipeline through a callback that reads this member, so it is set
    // before the editor is created.
    pipeline = RenderPipelineType::version1;
    auto vm = makeEditor(photoMedium());
    ASSERT_TRUE(pump([&] { return vm->ready(); }));
    Filters classic = vm->renderController().filtersV1();
    classic.exposure.value = 0.75;
    vm->renderController().setFiltersV1(classic);
    const auto captured = PresetCapture::capture(vm->renderController(), RenderPipelineType::version1);
    // The classic value is captured as it stands, without the doubling of version 2.
    EXPECT_EQ(captured.filters.exposure.value, 0.75);
    // The same controller captured as version 2 gives 0, so the two sets of filters are kept apart
    // and the pipeline argument picks one.
    EXPECT_EQ(
        PresetCapture::capture(vm->renderController(), RenderPipelineType::version2).filters.exposure.value,
        0.0);
}

} // namespace
} // namespace velisto
