/*
 * Checks the undo history of RenderController: what adds a step, what an entry holds, and what
 * undo, redo and reset bring back. Tests change a filter store, the mask layers or the registered
 * drawings and then call recordHistory(), which appends an entry if something differs. Undo moves
 * the newest entry to the undo stack and restores the one before it; redo moves it back. reset()
 * leaves one neutral entry, which the expected sizes include. Later tests apply saved edits
 * through writers that finish at once or wait for a LUT, for both the current and the classic form
 * of the filters.
 */
#include "CoreFolder/RenderController/RenderController.h"

#include "Presets/SavedEdit/SavedEditApply.h"
#include "Presets/SavedEdit/StoreConversion.h"
#include "TuCommon/ManualDispatcher.h"

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velisto {
namespace {

// The slider's own position, which setExposure() writes. It is not the converted number that
// exposureFilterValue() reads, so a test must read in the form its writer used.
double exposureOf(const EditorFilters& store) {
    return store.get(FilterProperty::exposure).value.sliderValue().currentValue;
}

// The number the exposure filter takes, the form saved edits hold.
double exposureFilterValue(const EditorFilters& store) {
    return store.get(FilterProperty::exposure).value.sliderValue().filterValue();
}

void setExposure(EditorFilters& store, double value) {
    store.modify(FilterProperty::exposure, [value](FilterSliderConfig& record) {
        // The slider is copied and put back whole, so that its other settings stay as they were.
        SliderConfig slider = record.value.sliderValue();
        slider.currentValue = value;
        record.value = slider;
    });
}

// The mask's id is derived from the layer's: "layer-1" holds "layer-1-mask", the id the tests
// select. Without a drawing id the mask keeps its default value.
ImageLayers::Container makeLayer(const std::string& id,
                                 std::optional<std::string> drawMaskID = std::nullopt) {
    ImageLayers::Container layer;
    layer.id = id;
    ImageLayers::Value mask;
    mask.id = id + "-mask";
    if (drawMaskID)
        mask.value = MaskType{DrawMaskData{*drawMaskID}};
    layer.masks.push_back(mask);
    return layer;
}

// A 16 x 16 drawing of uniform coverage, as the brush canvas keeps it.
MaskBitmap drawing(std::uint8_t coverage) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, 16, 16, ColorSpaceId::LinearSRGB);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = buffer->row<std::uint8_t>(y) + 4 * x;
            // Coverage sits in the red channel alone, which is the byte coverageOf() reads back.
            p[0] = coverage;
            p[1] = p[2] = 0;
            p[3] = 255;
        }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

// The coverage of a registered drawing, or -1 without one.
int coverageOf(const MaskRendererRegistry& registry, const std::string& drawMaskID) {
    // A throwaway layer naming the drawing is enough to make the registry hand out its picture.
    const auto images = registry.drawMaskImages({makeLayer("probe", drawMaskID)});
    const auto found = images.find(drawMaskID);
    if (found == images.end() || !found->second)
        return -1;
    // One pixel in the middle, (8, 8), stands for the whole, as drawing() fills the buffer evenly.
    return found->second->row<std::uint8_t>(8)[4 * 8];
}

// A step of an edit script, applied to the controller.
struct Edit {
    // The value the slider is set to, not an amount added to it.
    double exposure;
};
struct Undo {};
struct Redo {};
using Step = std::variant<Edit, Undo, Redo>;

// The expected history size counts the neutral entry that reset() leaves, so three edits give 4.
struct ScriptCase {
    std::string name;
    std::vector<Step> steps;
    double expectedExposure;
    std::size_t expectedHistory;
    std::size_t expectedUndo;
};

class FilterHistoryTest : public ::testing::Test {
protected:
    // Subclasses pass the writer that applies saved edits; by default the controller gets a null
    // one.
    explicit FilterHistoryTest(std::shared_ptr<SavedEditWriter> writer = nullptr)
        : controller(RenderController::Dependencies{{}, {}, &registry, {}, std::move(writer)}) {}
    void SetUp() override { controller.reset(); }

    void run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (const auto* edit = std::get_if<Edit>(&step)) {
                // Writing the store does not record by itself; the step exists only after
                // recordHistory().
                setExposure(*controller.filters(), edit->exposure);
                controller.recordHistory();
            } else if (std::holds_alternative<Undo>(step)) {
                controller.undo();
            } else {
                controller.redo();
            }
        }
    }

    // Declared before the controller, which holds its address, so that it is constructed first and
    // destroyed last.
    MaskRendererRegistry registry;
    RenderController controller;
};

TEST_F(FilterHistoryTest, ScriptsOfEditsUndoAndRedo) {
    // Traced for the edit after an undo: neutral, 1, 2 becomes neutral, 1 with 2 on the undo
    // stack; recording 5 gives neutral, 1, 5 and empties that stack, so the redo finds nothing.
    // Undoing past the first entry empties the history and puts both entries on the undo stack,
    // while the value stays at 0.
    const std::vector<ScriptCase> cases{
        {"edits only", {Edit{1}, Edit{2}, Edit{3}}, 3, 4, 0},
        {"undo one", {Edit{1}, Edit{2}, Undo{}}, 1, 2, 1},
        {"undo to the neutral entry", {Edit{1}, Undo{}}, 0, 1, 1},
        {"undo past the first entry restores nothing", {Edit{1}, Undo{}, Undo{}}, 0, 0, 2},
        {"redo after undo", {Edit{1}, Edit{2}, Undo{}, Undo{}, Redo{}}, 1, 2, 1},
        {"redo everything", {Edit{1}, Edit{2}, Undo{}, Undo{}, Redo{}, Redo{}}, 2, 3, 0},
        {"redo with nothing undone", {Edit{1}, Redo{}}, 1, 2, 0},
        {"an edit after undo drops the redo path", {Edit{1}, Edit{2}, Undo{}, Edit{5}, Redo{}}, 5, 3, 0},
        {"undo from an empty history then redo", {Undo{}, Redo{}}, 0, 1, 0},
    };
    for (const ScriptCase& script : cases) {
        SCOPED_TRACE(script.name);
        // The cases share one controller, so each must start again from the single neutral entry.
        controller.reset();
        run(script.steps);
        EXPECT_DOUBLE_EQ(exposureOf(*controller.filters()), script.expectedExposure);
        EXPECT_EQ(controller.filtersHistory().size(), script.expectedHistory);
        EXPECT_EQ(controller.undoStack().size(), script.expectedUndo);
    }
}

TEST_F(FilterHistoryTest, EventIdSkipsOnlyARepeatOfTheLastRecordedEvent) {
    double exposure = 0;
    const auto editAndRecord = [&](bool skip, std::optional<std::string> eventID) {
        // The value grows with each call, so an entry that is not added was refused because of its
        // id or the skip flag, not because nothing had changed.
        setExposure(*controller.filters(), exposure += 0.1);
        controller.recordHistory(skip, std::nullopt, std::move(eventID));
    };
    editAndRecord(false, "drag-1");
    editAndRecord(false, "drag-1");
    EXPECT_EQ(controller.filtersHistory().size(), 2u);
    editAndRecord(false, "drag-2");
    EXPECT_EQ(controller.filtersHistory().size(), 3u);
    // Without an id the entry is always recorded and the remembered id cleared.
    editAndRecord(false, std::nullopt);
    EXPECT_FALSE(controller.lastStoredMaskEventID());
    // The same id as two recordings ago is accepted, because the recording without an id in
    // between cleared the remembered one.
    editAndRecord(false, "drag-2");
    EXPECT_EQ(controller.filtersHistory().size(), 5u);
    // A skipped recording leaves the remembered id alone too, so "drag-3" is not stored.
    editAndRecord(true, "drag-3");
    EXPECT_EQ(controller.filtersHistory().size(), 5u);
    EXPECT_EQ(controller.lastStoredMaskEventID(), "drag-2");
}

TEST_F(FilterHistoryTest, ARecordingThatChangesNothingAddsNoStepAndKeepsRedo) {
    setExposure(*controller.filters(), 1);
    controller.recordHistory(false, std::nullopt, "event-1");
    setExposure(*controller.filters(), 2);
    controller.recordHistory();
    // Leaves neutral and 1 in the history and 2 on the undo stack. A recording that wrongly
    // counted as a change would empty that stack and make the redo at the end do nothing.
    controller.undo();
    ASSERT_EQ(controller.filtersHistory().size(), 2u);
    ASSERT_EQ(controller.undoStack().size(), 1u);

    // A re-tapped chip, a reset at the default, a Show Mask release: the
    // store holds what the newest entry holds.
    controller.recordHistory();
    // A new event id is no change by itself: no entry is added and the id is not remembered.
    controller.recordHistory(false, std::nullopt, "event-2");
    setExposure(*controller.filters(), 1); // written again, equal value
    controller.recordHistory();
    EXPECT_EQ(controller.filtersHistory().size(), 2u);
    EXPECT_EQ(controller.undoStack().size(), 1u);
    EXPECT_EQ(controller.lastStoredMaskEventID(), std::nullopt); // the restored entry's recording had none
    controller.redo();
    EXPECT_DOUBLE_EQ(exposureOf(*controller.filters()), 2);
}

// A qualifier's full matte belongs to its open editor: leaving the editor
// lowers it without a step of its own, a recording after that adds none
// and keeps redo, and undo and redo bring back the edits, not the matte.
TEST_F(FilterHistoryTest, LeavingAQualifierIsNoStepAndUndoBringsNoMatteBack) {
    MaskLayersRender& masks = controller.maskLayersRender();
    masks.handleAction(MaskMenuActionType::make(MaskMenuActionType::Kind::addNewLuminanceRangeMask));
    controller.recordHistory();
    setExposure(*masks.maskLayers()[0].filter, 0.4);
    controller.recordHistory();
    // Looks the mask up afresh at each call, since undo and redo may replace the layers.
    const auto visibility = [&] { return masks.maskLayers().at(0).masks.at(0).settings.visibility; };
    ASSERT_EQ(visibility(), MaskVisibility::full);
    // Taken with the qualifier still open and its matte full, so the newest entry was recorded in
    // that state.
    const std::size_t steps = controller.filtersHistory().size();

    masks.setPresentedLuminanceRangeMaskID(std::nullopt);
    EXPECT_EQ(visibility(), MaskVisibility::linesOnly);
    controller.recordHistory();
    EXPECT_EQ(controller.filtersHistory().size(), steps) << "leaving the editor is no edit";

    // Goes back to the entry recorded before the layer's exposure was set. That entry was also
    // recorded with the full matte, yet the mask must come back with lines only.
    controller.undo();
    EXPECT_DOUBLE_EQ(exposureOf(*masks.maskLayers()[0].filter), 0);
    EXPECT_EQ(visibility(), MaskVisibility::linesOnly);
    // If the lowered matte counted as a difference, this would add an entry and drop the step
    // waiting for redo.
    controller.recordHistory();
    EXPECT_EQ(controller.undoStack().size(), 1u) << "redo is kept";
    controller.redo();
    EXPECT_DOUBLE_EQ(exposureOf(*masks.maskLayers()[0].filter), 0.4);
    EXPECT_EQ(visibility(), MaskVisibility::linesOnly);
}

TEST_F(FilterHistoryTest, EachKindOfChangeAppendsAStep) {
    struct Case {
        std::string name;
        std::function<void()> change;
        // Empty for cases that change something other than the preset; both recordings then use
        // "preset-a".
        std::optional<std::string> presetID;
    };
    const std::vector<Case> cases{
        {"a classic-only change",
         [&] {
             Filters classic = controller.filtersV1();
             classic.exposure.value = 0.7;
             controller.setFiltersV1(classic);
         }},
        {"a layer value", [&] { setExposure(*controller.maskLayersRender().maskLayers()[0].filter, 0.3); }},
        {"a selection", [&] { controller.maskLayersRender().setSelectedMaskID("layer-1-mask"); }},
        {"a drawing",
         [&] {
             registry.restoreRenderers({{"draw-1", drawing(40)}});
         }},
        {"another preset id", [] {}, "preset-b"},
        {"a disabled filter", [&] { controller.filters()->setEnabled(false, EditorFilterTypes::contrast); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.reset();
        controller.maskLayersRender().setMaskLayers({makeLayer("layer-1", "draw-1")});
        registry.restoreRenderers({{"draw-1", drawing(255)}});
        // The baseline already holds the layer, its full drawing and the preset, so the next
        // recording differs from it by the case's change alone.
        controller.recordHistory(false, "preset-a");
        const std::size_t before = controller.filtersHistory().size();
        c.change();
        controller.recordHistory(false, c.presetID.value_or("preset-a"));
        EXPECT_EQ(controller.filtersHistory().size(), before + 1);
    }
}

TEST_F(FilterHistoryTest, PresetIdAndNoEditsFollowTheLists) {
    EXPECT_TRUE(controller.hasNoEdits());
    EXPECT_FALSE(controller.lastSelectedPresetID());
    setExposure(*controller.filters(), 1);
    controller.recordHistory(false, "preset-a");
    EXPECT_FALSE(controller.hasNoEdits());
    EXPECT_EQ(controller.lastSelectedPresetID(), "preset-a");
    // The preset belongs to the entry, so going back to the neutral entry takes it away.
    controller.undo();
    EXPECT_FALSE(controller.hasNoEdits()); // something can be redone
    EXPECT_FALSE(controller.lastSelectedPresetID());
}

TEST_F(FilterHistoryTest, HistoryIsBoundedAndDropsTheOldestEntries) {
    // With the neutral entry this makes the limit plus 21 entries. The oldest 21 go: the neutral
    // one and those for i = 1 to 20.
    for (int i = 1; i <= static_cast<int>(kMaxFilterHistoryEntries) + 20; ++i) {
        setExposure(*controller.filters(), i * 0.01);
        controller.recordHistory();
    }
    ASSERT_EQ(controller.filtersHistory().size(), kMaxFilterHistoryEntries);
    // One undo fewer than there are entries, so the oldest remains in the history and is the one
    // restored.
    for (std::size_t i = 0; i + 1 < kMaxFilterHistoryEntries; ++i)
        controller.undo();
    EXPECT_EQ(controller.filtersHistory().size(), 1u);
    // The first value that survives is i = 21, so 0.21.
    const double oldestKept = (20 + 1) * 0.01;
    EXPECT_NEAR(exposureOf(*controller.filters()), oldestKept, 1e-12);
}

TEST_F(FilterHistoryTest, EntriesShareUnchangedRecordsAndMaskImages) {
    controller.maskLayersRender().setMaskLayers({makeLayer("layer-1", "draw-1")});
    registry.restoreRenderers({{"draw-1", drawing(255)}});
    controller.recordHistory();
    setExposure(*controller.filters(), 0.5);
    controller.recordHistory();

    // Copies, so that the recordings below can neither change nor move what they are compared
    // with.
    const FilterHistory before = controller.filtersHistory()[1];
    const FilterHistory after = controller.filtersHistory()[2];
    ASSERT_TRUE(before.drawMaskImages.contains("draw-1"));
    ASSERT_TRUE(after.drawMaskImages.contains("draw-1"));
    EXPECT_EQ(before.drawMaskImages.at("draw-1"), after.drawMaskImages.at("draw-1"));
    // Changing one filter gives only that filter a new record; the entries go on sharing the
    // others, which keeps a long history small.
    EXPECT_TRUE(before.value->sharesRecord(*after.value, FilterProperty::contrast));
    EXPECT_FALSE(before.value->sharesRecord(*after.value, FilterProperty::exposure));

    // A new copy of the same pixels is stored once; a changed drawing is its own.
    registry.restoreRenderers({{"draw-1", drawing(255)}});
    // The equal drawing is no change, so the exposure must move for a fourth entry to be added.
    setExposure(*controller.filters(), 0.6);
    controller.recordHistory();
    ASSERT_EQ(controller.filtersHistory().size(), 4u);
    ASSERT_TRUE(controller.filtersHistory()[3].drawMaskImages.contains("draw-1"));
    EXPECT_EQ(controller.filtersHistory()[3].drawMaskImages.at("draw-1"), after.drawMaskImages.at("draw-1"));
    registry.restoreRenderers({{"draw-1", drawing(10)}});
    // Here the drawing alone has changed, which is enough for a new entry.
    controller.recordHistory();
    EXPECT_NE(controller.filtersHistory()[4].drawMaskImages.at("draw-1"), after.drawMaskImages.at("draw-1"));
}

TEST_F(FilterHistoryTest, UndoRestoresLayersTheirValuesSelectionAndDrawings) {
    // Entry 1: one layer with a drawing, exposure +1 in the layer.
    ImageLayers::Container layer = makeLayer("layer-1", "draw-1");
    setExposure(*layer.filter, 1.0);
    controller.maskLayersRender().setMaskLayers({layer});
    controller.maskLayersRender().setSelectedMaskID("layer-1-mask");
    registry.restoreRenderers({{"draw-1", drawing(64)}});
    controller.recordHistory();

    // Entry 2: the layer's value changes in place, a stroke replaces the
    // drawing, a second layer appears and the selection moves.
    setExposure(*controller.maskLayersRender().maskLayers()[0].filter, 2.0);
    // A copy of the list, extended and then set as a whole.
    auto layers = controller.maskLayersRender().maskLayers();
    layers.push_back(makeLayer("layer-2", "draw-2"));
    registry.restoreRenderers({{"draw-1", drawing(192)}, {"draw-2", drawing(255)}});
    controller.maskLayersRender().setMaskLayers(layers);
    controller.maskLayersRender().setSelectedMaskID("layer-2-mask");
    controller.recordHistory();

    // Read before the undo, so that the new id that comes with restored layers can be seen.
    const std::string reloadBefore = controller.maskLayersRender().reloadID();
    controller.undo();
    const auto& restored = controller.maskLayersRender().maskLayers();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_DOUBLE_EQ(exposureOf(*restored[0].filter), 1.0);
    EXPECT_EQ(controller.maskLayersRender().selectedMaskID(), "layer-1-mask");
    EXPECT_EQ(coverageOf(registry, "draw-1"), 64);
    EXPECT_FALSE(registry.renderer("draw-2")) << "the drawing of a layer that is gone is pruned";
    EXPECT_NE(controller.maskLayersRender().reloadID(), reloadBefore);
    // With a mask of the layer selected again, the current store is that layer's own.
    EXPECT_EQ(controller.currentFilters(), restored[0].filter);

    controller.redo();
    ASSERT_EQ(controller.maskLayersRender().maskLayers().size(), 2u);
    EXPECT_DOUBLE_EQ(exposureOf(*controller.maskLayersRender().maskLayers()[0].filter), 2.0);
    EXPECT_EQ(coverageOf(registry, "draw-1"), 192);
    // The undo removed this drawing from the registry, so its pixels come back from the entry.
    EXPECT_EQ(coverageOf(registry, "draw-2"), 255);
}

TEST_F(FilterHistoryTest, RestoringAnEntryWithoutSavedLayerFiltersKeepsTheLayerStores) {
    ImageLayers::Container layer = makeLayer("layer-1");
    // Filled by hand with the layer list but no values in maskFilters, which leaves nothing to
    // write into the layer's store.
    FilterHistory entry;
    entry.value = controller.filters()->snapshot();
    entry.maskLayers = {layer};
    controller.restore(entry);
    ASSERT_EQ(controller.maskLayersRender().maskLayers().size(), 1u);
    // Compares the stores themselves, not their values: the restored layer must use the one it
    // came with.
    EXPECT_EQ(controller.maskLayersRender().maskLayers()[0].filter, layer.filter);
}

TEST_F(FilterHistoryTest, DisabledFiltersAreRestoredPerStore) {
    // setDisabled() replaces the whole set, and a change of the set alone is enough for a step.
    // The entries hold the empty set, then exposure, then contrast and crop.
    controller.filters()->setDisabled({EditorFilterTypes::exposure});
    controller.recordHistory();
    controller.filters()->setDisabled({EditorFilterTypes::contrast, EditorFilterTypes::crop});
    controller.recordHistory();
    controller.undo();
    EXPECT_EQ(controller.filters()->disabled(), DisabledFilters{EditorFilterTypes::exposure});
    controller.undo();
    EXPECT_TRUE(controller.filters()->disabled().empty());
    // Two undos went back to the neutral entry, so two redos are needed to reach the last set.
    controller.redo();
    controller.redo();
    EXPECT_EQ(controller.filters()->disabled(),
              (DisabledFilters{EditorFilterTypes::contrast, EditorFilterTypes::crop}));
}

TEST_F(FilterHistoryTest, DisabledStateWithASelectedLayerGoesToThatLayersEntry) {
    controller.maskLayersRender().setMaskLayers({makeLayer("layer-1")});
    controller.recordHistory();
    // The selection decides where the disabled state goes; it is made after the recording and
    // before the state is applied.
    controller.maskLayersRender().setSelectedMaskID("layer-1-mask");

    // The two parts end up in different places of the same store: the filters in its disabled set,
    // the styles in the colour grade record.
    DisabledFilterState state{{EditorFilterTypes::saturation}, {AdjustmentType::colorGradeShadowColor}};
    controller.applyDisabledState(state);

    const auto& layerStore = *controller.maskLayersRender().maskLayers()[0].filter;
    EXPECT_EQ(layerStore.disabled(), state.filters);
    EXPECT_EQ(layerStore.get(FilterProperty::colorGrade).value.colorGradeValue().disabledStyles,
              state.colorGradeStyles);
    EXPECT_TRUE(controller.filters()->disabled().empty());

    // A reference into the history, used only until the next recording below.
    const FilterHistory& last = controller.filtersHistory().back();
    EXPECT_TRUE(last.disabled.empty()) << "the global entry keeps its own disabled set";
    EXPECT_EQ(last.maskFilters.at("layer-1").disabled, state.filters);

    // Undo and redo land on the layer's state, not on the global store.
    controller.recordHistory();
    // Both the layer's set and the global one pass through the history here, so a mix-up on the
    // way back would show in the two checks that follow.
    controller.undo();
    controller.redo();
    EXPECT_TRUE(controller.filters()->disabled().empty());
    EXPECT_EQ(controller.maskLayersRender().maskLayers()[0].filter->disabled(), state.filters);
}

TEST_F(FilterHistoryTest, DisabledStateWithoutSelectionGoesToTheGlobalEntry) {
    // No state means nothing is disabled.
    controller.applyDisabledState(std::nullopt);
    EXPECT_TRUE(controller.filters()->disabled().empty());
    controller.applyDisabledState(DisabledFilterState{{EditorFilterTypes::grain}, {}});
    EXPECT_EQ(controller.filters()->disabled(), DisabledFilters{EditorFilterTypes::grain});
    // The newest entry is brought up to date as well, without a recordHistory() call from the
    // test.
    EXPECT_EQ(controller.filtersHistory().back().disabled, DisabledFilters{EditorFilterTypes::grain});
}

TEST_F(FilterHistoryTest, ResetLeavesOneNeutralEntryAndNoLayers) {
    controller.maskLayersRender().setMaskLayers({makeLayer("layer-1", "draw-1")});
    registry.restoreRenderers({{"draw-1", drawing(255)}});
    setExposure(*controller.filters(), 2);
    controller.recordHistory();
    // Leaves an entry on the undo stack, so that the reset has both lists to deal with.
    // hasNoEdits() below would be false if the undo stack kept it.
    controller.undo();
    controller.reset();
    EXPECT_EQ(controller.filtersHistory().size(), 1u);
    EXPECT_TRUE(controller.undoStack().empty());
    EXPECT_TRUE(controller.maskLayersRender().maskLayers().empty());
    EXPECT_TRUE(registry.empty());
    EXPECT_DOUBLE_EQ(exposureOf(*controller.filters()), 0);
    EXPECT_TRUE(controller.hasNoEdits());
}

// Writes the saved exposure at once, as the saved edit model does for an
// edit without LUTs.
class ImmediateWriter final : public SavedEditWriter {
public:
    // Calls back before it returns, so that applySaved() has finished when the test goes on. The
    // saved number is written as the slider's position without conversion, hence the tests read it
    // with exposureOf().
    void apply(const SavableFiltersModel& saved, std::shared_ptr<EditorFilters> store, ImagePtr,
               std::function<void()> done) override {
        setExposure(*store, saved.exposure.value);
        done();
    }
    // The classic values arrive by value and travel back through the callback; there is no store
    // to write into.
    void applyClassic(const SavableFiltersModel& saved, Filters filters, ImagePtr,
                      std::function<void(Filters)> done) override {
        filters.exposure.value = saved.exposure.value;
        done(std::move(filters));
    }
};

// The other fields stay at their defaults, so the edit has neither LUTs nor a grain seed.
SavableFiltersModel savedExposure(double value) {
    SavableFiltersModel saved;
    saved.exposure.value = value;
    return saved;
}

class ApplySavedTest : public FilterHistoryTest {
protected:
    ApplySavedTest() : FilterHistoryTest(std::make_shared<ImmediateWriter>()) {}
};

TEST_F(ApplySavedTest, WritesTheCurrentStoreAndRecords) {
    controller.maskLayersRender().setMaskLayers({makeLayer("layer-1")});
    controller.maskLayersRender().setSelectedMaskID("layer-1-mask");
    // The layer is selected, so the edit goes to its store while the global one stays at 0. The
    // last true asks for a recording: neutral plus this one makes 2.
    controller.applySaved(savedExposure(1.5), "look", nullptr, true);
    EXPECT_DOUBLE_EQ(exposureOf(*controller.maskLayersRender().maskLayers()[0].filter), 1.5);
    EXPECT_DOUBLE_EQ(exposureOf(*controller.filters()), 0);
    EXPECT_EQ(controller.lastSelectedPresetID(), "look");
    EXPECT_EQ(controller.filtersHistory().size(), 2u);

    controller.maskLayersRender().setSelectedMaskID(std::nullopt);
    // Taken so the check below can see the change: an edit applied without recording still renews
    // the filters' id.
    const auto idBefore = controller.filtersID();
    controller.applySaved(savedExposure(0.5), std::nullopt, nullptr, false);
    EXPECT_DOUBLE_EQ(exposureOf(*controller.filters()), 0.5);
    EXPECT_NE(controller.filtersID(), idBefore);
    EXPECT_EQ(controller.filtersHistory().size(), 2u);
}

// Writes every record as opening a saved edit does.
class WholeEditWriter final : public SavedEditWriter {
public:
    void apply(const SavableFiltersModel& saved, std::shared_ptr<EditorFilters> store, ImagePtr,
               std::function<void()> done) override {
        // Writes whole records, grain among them, where ImmediateWriter touches exposure alone;
        // the grain seed test depends on that.
        writeSavedEdit(saved, *store, {});
        done();
    }
    void applyClassic(const SavableFiltersModel&, Filters filters, ImagePtr,
                      std::function<void(Filters)> done) override {
        // Passed back unchanged, but the callback still has to be called, as it hands over the
        // result.
        done(std::move(filters));
    }
};

class GrainSeedTest : public FilterHistoryTest {
protected:
    GrainSeedTest() : FilterHistoryTest(std::make_shared<WholeEditWriter>()) {}
};

// The editor's edit has one grain seed from the start and keeps it through
// resets and through edits saved without one (presets, older projects); an
// edit saved with a seed brings its own, and the saved form carries it.
TEST_F(GrainSeedTest, TheEditorsEditKeepsOneGrainSeed) {
    // Read after the reset in SetUp(), so the seed is there before an edit has been made.
    const std::optional<double> seed = grainSeedOf(*controller.filters());
    ASSERT_TRUE(seed);
    EXPECT_GE(*seed, 0);
    EXPECT_LT(*seed, 1000);

    controller.applySaved(savedExposure(1.5), "look", nullptr, true);
    // The saved edit replaces the records but brings no seed, so the one from the start must
    // survive the writing.
    EXPECT_EQ(grainSeedOf(*controller.filters()), seed);
    controller.reset();
    EXPECT_EQ(grainSeedOf(*controller.filters()), seed);

    SavableFiltersModel reopened = savedExposure(0.5);
    // The seed is set after capture(), so that 417.25 stands whatever the capture writes.
    reopened.grain.emplace().capture(payload::Grain{});
    reopened.grain->seed = 417.25;
    controller.applySaved(reopened, std::nullopt, nullptr, true);
    EXPECT_EQ(grainSeedOf(*controller.filters()), 417.25);
    EXPECT_EQ(savableModel(*controller.filters(), SavableFiltersModel{}).grain->seed, 417.25);
    // The seed is part of the recorded entry, so the undo brings the earlier one back.
    controller.undo();
    EXPECT_EQ(grainSeedOf(*controller.filters()), seed);
}

// A saved LUT library whose loads finish when the test says so.
class HeldLutLibrary final : public SavedLutLibrary {
public:
    std::vector<LUTValue> candidates() const override {
        // Same file name as the LUT in the saved edit but in another folder, as after a library
        // has moved.
        return {LUTValue{"/lib/Look.cube", std::nullopt, LUTType::cube, false, std::nullopt, 1}};
    }
    void load(const LUTValue&, std::shared_ptr<const Image>, std::function<void()> done) override {
        // Only the callback is kept; nothing loads until the test calls finish().
        pending.push_back(std::move(done));
    }
    // Finishes a load and lets go of its callback, as a real library does:
    // the callback holds the applier, which holds this library.
    void finish(std::size_t index) { std::exchange(pending.at(index), nullptr)(); }
    // In the order the loads were asked for. A finished one stays as an empty function, so later
    // indices do not shift, and finishing it a second time would throw.
    std::vector<std::function<void()>> pending;
};

// Through the saved edit model: the edit lands once its LUT has loaded, in
// the store that was current when it was asked for.
TEST(ApplySavedModelTest, WritesAfterTheLutsLoadedIntoTheStoreAskedFor) {
    auto library = std::make_shared<HeldLutLibrary>();
    ManualDispatcher main;
    MaskRendererRegistry registry;
    RenderController::Dependencies dependencies;
    dependencies.maskRendererRegistry = &registry;
    dependencies.savedEditWriter =
        std::make_shared<SavedEditModelWriter>(std::make_shared<SavedEditApplier>(library, main));
    // Held by pointer so the test can destroy it while a load is still under way.
    auto controller = std::make_unique<RenderController>(std::move(dependencies));
    controller->reset();
    SavableFiltersModel saved = savedExposure(0.8);
    saved.luts = {LUTValue{"/old/Look.cube", std::nullopt, LUTType::cube, false, std::nullopt, 0.5}};

    bool done = false;
    // Nothing is selected at this moment, so the global store is the target. The layer is added
    // and selected only afterwards, to show that the target does not follow the selection.
    controller->applySaved(saved, "preset", nullptr, true, [&] { done = true; });
    controller->maskLayersRender().setMaskLayers({makeLayer("layer-1")});
    controller->maskLayersRender().setSelectedMaskID("layer-1-mask");
    ASSERT_EQ(library->pending.size(), 1u);
    EXPECT_DOUBLE_EQ(exposureFilterValue(*controller->filters()), 0) << "nothing before the LUT has loaded";
    EXPECT_EQ(controller->filtersHistory().size(), 1u);

    library->finish(0);
    // Runs the work queued for the main thread; without it the edit might still be waiting there.
    main.runReady();
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(exposureFilterValue(*controller->filters()), 0.8) << "the global store was current";
    // The layer is current by now and must still be untouched.
    EXPECT_DOUBLE_EQ(exposureFilterValue(*controller->maskLayersRender().maskLayers()[0].filter), 0);
    EXPECT_EQ(controller->filters()->get(FilterProperty::luts).value.lutsValue().luts.size(), 1u);
    EXPECT_EQ(controller->lastSelectedPresetID(), "preset");

    // A controller closed while a load is under way is left alone.
    controller->applySaved(saved, std::nullopt, nullptr, true, [&] { done = false; });
    // Destroyed between the request and the end of its load. That request's callback would set
    // done to false, so done staying true shows that it was not called.
    controller.reset();
    // The first load keeps its place in the list, so the one still open is the last.
    library->finish(library->pending.size() - 1);
    main.runReady();
    EXPECT_TRUE(done);
}

// Regression: a controller made without a writer dropped saved edits with a
// log line and never called back. Made plainly, it writes them through the
// saved edit model (without LUTs, which it has no library for).
TEST(ApplySavedModelTest, AFreshControllerAppliesSavedEditsAndCallsBack) {
    // Both forms are tried because each takes its own path through the writer: the store for
    // version2, the classic values for version1.
    for (const RenderPipelineType form : {RenderPipelineType::version2, RenderPipelineType::version1}) {
        SCOPED_TRACE(form == RenderPipelineType::version2 ? "version2" : "version1");
        MaskRendererRegistry registry;
        RenderController::Dependencies dependencies;
        dependencies.renderPipelineContext = [form] { return form; };
        dependencies.maskRendererRegistry = &registry;
        RenderController controller{std::move(dependencies)};
        controller.reset();
        SavableFiltersModel saved = savedExposure(0.6);
        // With no library to find it in, this LUT must be left out without holding up the rest of
        // the edit.
        saved.luts = {LUTValue{"/old/Look.cube"}};

        int done = 0;
        controller.applySaved(saved, "fresh", nullptr, true, [&] { ++done; });
        // Counted rather than flagged, so a second call would be noticed. No dispatcher is pumped,
        // so the callback has to come before applySaved() returns.
        EXPECT_EQ(done, 1);
        if (form == RenderPipelineType::version2) {
            // The saved edit model converts the saved number to a slider position, so it is read
            // back as the filter value.
            EXPECT_DOUBLE_EQ(exposureFilterValue(*controller.filters()), 0.6);
            EXPECT_TRUE(controller.filters()->get(FilterProperty::luts).value.lutsValue().luts.empty());
        } else {
            EXPECT_DOUBLE_EQ(controller.filtersV1().exposure.value, 0.6);
            EXPECT_TRUE(controller.filtersV1().luts.empty());
        }
        EXPECT_EQ(controller.filtersHistory().size(), 2u);
        EXPECT_EQ(controller.lastSelectedPresetID(), "fresh");
    }
}

TEST(FilterHistoryClassicTest, AppliesSavedEditsToTheClassicValues) {
    RenderController::Dependencies dependencies;
    // In the classic form applySaved() goes through the writer's applyClassic(), and its result
    // lands in filtersV1().
    dependencies.renderPipelineContext = [] { return RenderPipelineType::version1; };
    dependencies.savedEditWriter = std::make_shared<ImmediateWriter>();
    RenderController controller{std::move(dependencies)};
    controller.reset();
    controller.applySaved(savedExposure(0.4), "classic look", nullptr, true);
    EXPECT_DOUBLE_EQ(controller.filtersV1().exposure.value, 0.4);
    EXPECT_EQ(controller.filtersHistory().size(), 2u);
    // The entry recorded by applySaved() is an ordinary step, so one undo returns to the neutral
    // classic values.
    controller.undo();
    EXPECT_DOUBLE_EQ(controller.filtersV1().exposure.value, 0);
}

TEST(FilterHistoryClassicTest, ClassicFormRecordsAndRestoresTheClassicValues) {
    RenderController controller{RenderController::Dependencies{[] { return RenderPipelineType::version1; }}};
    controller.reset();
    // A copy; the change counts only once it is set again and recorded.
    Filters edited = controller.filtersV1();
    edited.exposure.value = 0.7;
    controller.setFiltersV1(edited);
    controller.recordHistory();
    controller.undo();
    EXPECT_DOUBLE_EQ(controller.filtersV1().exposure.value, 0);
    controller.redo();
    EXPECT_DOUBLE_EQ(controller.filtersV1().exposure.value, 0.7);
}

} // namespace
} // namespace velisto
