/*
 * Checks the compact editor at three levels: plain rule functions fed with fixed numbers,
 * CompactEditorModel over a real VideoControllerViewModel loaded with a photo, and
 * DraggableHistogramChipModel driven by touch calls in an area of set size. In the model tests the
 * exit routines are real, but the target and services they act on are lambdas that log names into
 * a shared list, so the order of leaving steps can be compared. Both fixtures install a main
 * dispatcher and empty the standard defaults first, because the models read and write stored
 * settings. Results that arrive later are awaited with waitFor, while a fixed settle stands in
 * where a test must show that nothing more happens.
 */
#include "Views/CompactEditor/Editor/CompactEditorModel.h"

#include "CoreFolder/Editor/FilterGroupStateService.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/SerialExecutor.h"
#include "Views/CompactEditor/Controls/ButtonsBottomViewModel.h"
#include "Views/CompactEditor/Editor/CompactEditorRules.h"
#include "Views/CompactEditor/Editor/CompactHistogramMenu.h"
#include "Views/CompactEditor/Editor/EditorExit.h"
#include "Views/CompactEditor/Editor/EditorSettings.h"
#include "Views/CompactEditor/Scopes/DraggableHistogramChipModel.h"
#include "Views/FilterControls/SliderRowRules.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace velisto {
namespace {

using Kind = MaskType::Kind;

// ---- The derived values --------------------------------------------------------------

TEST(CompactEditorRules, ThePreviewLiftTakesTheFirstRuleThatApplies) {
    // A tall photo ending 80 below the panel top, lift on, a group open.
    const PreviewLiftInputs tall{.liftsPreview = true,
                                 .isSliderGroupOpen = true,
                                 .fullscreenWhileEditing = false,
                                 .isSliderFocusActive = false,
                                 .mediaBottomY = 580,
                                 .panelTopY = 500};
    using Change = void (*)(PreviewLiftInputs&);
    // A row holds one change to the tall photo's inputs and the lift expected after it. The
    // unchanged inputs give 580 - 500 = 80, so a row that yields 0 shows that its single change is
    // enough to cancel the lift.
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer and the
        // table needs no std::function.
        Change change;
        double lift;
    } cases[] = {
        {"tall photo", [](PreviewLiftInputs&) {}, 80},
        {"lift off", [](PreviewLiftInputs& in) { in.liftsPreview = false; }, 0},
        {"no group open", [](PreviewLiftInputs& in) { in.isSliderGroupOpen = false; }, 0},
        {"landscape photo above the panel", [](PreviewLiftInputs& in) { in.mediaBottomY = 420; }, 0},
        {"full screen while dragging",
         [](PreviewLiftInputs& in) {
             // Both flags are set because neither rule stands on the full-screen flag alone: the
             // next row sets just that one and keeps the lift of 80.
             in.fullscreenWhileEditing = true;
             in.isSliderFocusActive = true;
         },
         0},
        {"full screen, not dragging", [](PreviewLiftInputs& in) { in.fullscreenWhileEditing = true; }, 80},
        {"no media bottom", [](PreviewLiftInputs& in) { in.mediaBottomY.reset(); }, 0},
        {"panel not measured", [](PreviewLiftInputs& in) { in.panelTopY = 0; }, 0},
    };
    for (const auto& c : cases) {
        // A fresh copy per row, so that one row's change can't leak into the next.
        PreviewLiftInputs in = tall;
        c.change(in);
        EXPECT_EQ(previewLift(in), c.lift) << c.name;
    }
}

// The frame runs from y 100 to y 700. An 800 x 600 medium is scaled by 0.5 to 400 x 300, and its
// lower edge is 400 + 150 = 550. A 300 x 900 medium is scaled by 2/3 to 200 x 600 and so reaches
// 700.
TEST(CompactEditorRules, TheMediaBottomIsTheFittedMediumsLowerEdge) {
    const ViewRect frame{0, 100, 400, 600};
    // A landscape 4:3 photo fits the width: 300 high, centred at y 400.
    EXPECT_EQ(mediaBottomY(ViewSize{800, 600}, frame), 550);
    // A portrait photo fits the height and ends with the frame.
    EXPECT_EQ(mediaBottomY(ViewSize{300, 900}, frame), 700);
    // No usable size: the frame's own height.
    EXPECT_EQ(mediaBottomY(std::nullopt, frame), 700);
    // A zero width counts as no usable size and falls back to the frame's bottom, 100 + 600. A
    // frame without height has no bottom to offer, so the next line expects an empty result and
    // not a number.
    EXPECT_EQ(mediaBottomY(ViewSize{0, 10}, frame), 700);
    EXPECT_EQ(mediaBottomY(ViewSize{800, 600}, ViewRect{0, 100, 400, 0}), std::nullopt);
}

// A smaller y is higher on the screen, so the anchor is the smallest top that counts. A top of 0
// means not measured and has to be left out before the minimum is taken; otherwise the fourth case
// would give 0 instead of 650.
TEST(CompactEditorRules, TheHistogramAnchorIsTheHighestMeasuredTop) {
    EXPECT_EQ(histogramAnchorTop(700, 500, false, 600), 500) << "the panel is above the bar";
    EXPECT_EQ(histogramAnchorTop(700, 0, false, 600), 700) << "one photo shows no media controls";
    EXPECT_EQ(histogramAnchorTop(700, 0, true, 600), 600) << "a video's controls or a batch's strip count";
    EXPECT_EQ(histogramAnchorTop(700, 650, true, 0), 650) << "unmeasured controls do not";
    EXPECT_EQ(histogramAnchorTop(0, 0, true, 0), 0) << "nothing collected";
}

// Needs both an enabled layer and one of three mask kinds: radial, draw or luminance range. An
// absent layer state counts as enabled, as the third row shows, while an absent kind gives no
// clearance.
TEST(CompactEditorRules, OnlyMasksWithAnOnCanvasStripNeedClearance) {
    const struct {
        std::optional<bool> layerEnabled;
        std::optional<Kind> kind;
        double clearance;
    } cases[] = {
        {true, Kind::radial, 54}, {true, Kind::draw, 54}, {std::nullopt, Kind::luminanceRange, 54},
        {true, Kind::linear, 0},  {true, Kind::image, 0}, {true, std::nullopt, 0},
        {false, Kind::radial, 0}, {false, Kind::draw, 0}, {false, Kind::luminanceRange, 0},
    };
    // The failure text prints -1 for a row without a kind, and shows an absent layer state as
    // enabled, which is how the rule reads it.
    for (const auto& c : cases)
        EXPECT_EQ(maskControlClearance(c.layerEnabled, c.kind), c.clearance)
            << (c.kind ? int(*c.kind) : -1) << " enabled " << c.layerEnabled.value_or(true);
}

// With the first flag false, the third argument wins and the fourth is the fallback. With it true,
// the second argument alone decides: when that is empty the result is empty, even though a 500 x
// 400 size is at hand.
TEST(CompactEditorRules, TheMediaSizePrefersTheEditedImageAndTheLutSourceItsOrder) {
    EXPECT_EQ(compactMediaSize(false, std::nullopt, ViewSize{500, 400}, ViewSize{1000, 400}),
              (ViewSize{500, 400}));
    EXPECT_EQ(compactMediaSize(false, std::nullopt, std::nullopt, ViewSize{1000, 400}),
              (ViewSize{1000, 400}));
    EXPECT_EQ(compactMediaSize(true, ViewSize{320, 192}, ViewSize{500, 400}, std::nullopt),
              (ViewSize{320, 192}));
    EXPECT_EQ(compactMediaSize(true, std::nullopt, ViewSize{500, 400}, std::nullopt), std::nullopt);

    // The player is chosen when the first two flags are both set. With either one missing the
    // original image takes over as long as the third flag is set, and white is what remains when
    // it is not.
    EXPECT_EQ(lutExportSource(true, true, true), LutExportSource::videoPlayer);
    EXPECT_EQ(lutExportSource(true, false, true), LutExportSource::originalImage);
    EXPECT_EQ(lutExportSource(false, true, true), LutExportSource::originalImage);
    EXPECT_EQ(lutExportSource(true, false, false), LutExportSource::white);
    EXPECT_EQ(isSliderFocusActive(true, true), true);
    EXPECT_EQ(isSliderFocusActive(true, false), false) << "leaving the panel ends focus mode";
}

// ---- The model over a real editor -------------------------------------------------------

using Medium = VideoControllerViewModel::Medium;

Medium coffee() {
    Medium medium;
    medium.id = "coffee";
    medium.url = test::fixture("photos/coffee.jpg");
    medium.mediaType = Medium::MediaType::photo;
    medium.ext = "jpg";
    return medium;
}

// The compact screen's model over coffee.jpg, with the real exit routines
// over a recorded target and app (a save can be held back).
class CompactEditorModelTest : public test::QmlHarness {
protected:
    // Builds the editor, then the recorded target and services, then the model. If the photo
    // doesn't load, the fatal assertion ends the set-up and GoogleTest skips the test body, though
    // TearDown still runs.
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        // Has to come before the editor is created: a new editor takes its histogram mode from the
        // stored settings, so a value left by an earlier test would carry over.
        DefaultsStore::standard().removeAll();
        editor = VideoControllerViewModel::create({coffee()}, 0);
        editor->selectInput(0, true);
        ASSERT_TRUE(waitFor([&] { return editor->ready() && editor->inputEdited(); }));
        worker = std::make_shared<SerialExecutor>("compact-exit-test");
        // Looks up saveTask at the time of the call, so a test can set it after set-up to act as a
        // save still being written. Null, the starting value, stands for no running save.
        target.currentSaveTask = [this] { return saveTask; };
        // Keeps the completion instead of calling it. The save therefore stays unfinished until
        // the test calls pendingSave itself, which makes the state in between observable.
        target.saveProject = [this](EditorExitTarget::Done done) { pendingSave = std::move(done); };
        // A copy of the same lambda, so a preset save would land in pendingSave as well.
        target.savePreset = target.saveProject;
        target.enqueueGradedPreviewRender = [] {};
        services.navigateBack = [this] { steps.push_back("navigateBack"); };
        services.editorSessionCount = [] { return std::uint64_t(1); };
        services.isMediaImportRunning = [] { return false; };
        services.clearSessionState = [this] { steps.push_back("clearSessionState"); };
        services.removeSessionFolders = [] {};
        services.worker = worker;
        services.projectsEnabled = [] { return true; };
        model = make();
    }
    // Releases the model first, as its callbacks point into this fixture, and then the editor and
    // the worker. The dispatcher stays installed until all of that and the base class's own
    // tear-down are done.
    void TearDown() override {
        model.reset();
        editor.reset();
        worker.reset();
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }

    // Gives a further model over the same editor, bar and settings, as if the screen were opened
    // again; tests use this to see what is read back from storage. The callbacks capture the
    // fixture and use target and services when they run, so changes made after this call still
    // count, and a model must not outlive the fixture.
    std::unique_ptr<CompactEditorModel> make() {
        CompactEditorModel::Dependencies deps;
        deps.player = editor;
        deps.bar = bar;
        deps.exit = [this] {
            exitEditor(
                target, [this] { steps.push_back("dismiss"); }, services);
        };
        deps.saveAndExit = [this](std::function<void(bool)> isSaving) {
            saveAndExitEditor(
                target, [this] { steps.push_back("dismiss"); }, std::move(isSaving), services);
        };
        deps.presentBackConfirmation = [this] { steps.push_back("dialog"); };
        deps.settings = &settings;
        return std::make_unique<CompactEditorModel>(std::move(deps));
    }
    RenderController& controller() { return editor->renderController(); }
    // A slider report as the panel would send it: isEditing is true during the drag and false at
    // its end. It names exposure although edit() changes contrast, and a finished report still
    // adds a step, so the step doesn't depend on the named filter having changed.
    SliderConfigUpdate report(bool isEditing) {
        return {controller().filters()->config(EditorFilterTypes::exposure), isEditing};
    }
    // A freshly loaded editor has one entry, its starting state, so one recorded edit makes 2 and
    // a reset returns to 1.
    std::size_t history() { return controller().filtersHistory().size(); }
    // One change of the store, so a recording has something new to keep.
    void edit() {
        // Flips contrast between enabled and disabled, so a call always leaves the store different
        // from just before it. Two calls in a row cancel out, whereas three leave a net change.
        const bool on = !controller().filters()->disabled().contains(EditorFilterTypes::contrast);
        controller().filters()->setEnabled(!on, EditorFilterTypes::contrast);
    }
    // Focus mode needs an open group as well as a drag, so this waits until the bar reports the
    // group open before the test goes on.
    void openSliderGroup() {
        bar->openSliderGroup(SliderGroup::primaries);
        ASSERT_TRUE(waitFor([&] { return bar->isSliderGroupOpen(); }));
    }

    // Must stay above settings: members are initialised in the order of their declaration, and
    // settings is constructed from this object.
    NotificationCenter notifications;
    EditorSettings settings{notifications};
    std::shared_ptr<ButtonsBottomViewModel> bar = std::make_shared<ButtonsBottomViewModel>();
    std::shared_ptr<VideoControllerViewModel> editor;
    std::shared_ptr<SerialExecutor> worker;
    EditorExitTarget target;
    EditorExitServices services;
    std::shared_ptr<TaskHandle> saveTask;
    EditorExitTarget::Done pendingSave;
    // The log of leaving steps, in the order in which the exit routines and the dialog callback
    // ran.
    std::vector<std::string> steps;
    std::unique_ptr<CompactEditorModel> model;
};

using Steps = std::vector<std::string>;

TEST_F(CompactEditorModelTest, TheMediaSizeOfACroppedPhotoIsTheEditedImages) {
    const auto original = editor->mediaSize();
    ASSERT_TRUE(original);
    EXPECT_EQ(model->mediaSize(), (ViewSize{double(original->width), double(original->height)}));
    // The crop is given in fractions of the picture: this keeps the left half at full height. The
    // new size arrives after the edited image has been rendered, hence the wait, and a difference
    // of one pixel is allowed for rounding.
    editor->applyCrop(RectF{0, 0, 0.5, 1}, std::nullopt, std::nullopt);
    ASSERT_TRUE(waitFor([&] {
        const auto size = model->mediaSize();
        return size && std::abs(size->width - original->width / 2.0) <= 1;
    }));
    EXPECT_NEAR(model->mediaSize()->height, original->height, 1);
    EXPECT_EQ(editor->mediaSize(), original) << "the editor's own size stays the original still's";
}

// Showing the sheet stores nothing; dismissing it writes "5". The sheet is also dismissed after
// the screen has gone and come back, to show that the dismissal still takes effect then.
TEST_F(CompactEditorModelTest, WhatsNewShowsUntilVersionFiveIsStored) {
    for (const std::string stored : {"", "4"}) {
        // Stored before the screen is made, so that the model finds the value whether it reads it
        // when constructed or when it appears.
        AppSettings::lastSeenFeatureVersion().setValue(stored);
        auto screen = make();
        screen->appeared();
        EXPECT_TRUE(screen->showNewFeatureSheet()) << '"' << stored << '"';
        screen->disappeared();
        screen->appeared();
        screen->newFeatureSheetDismissed();
        EXPECT_FALSE(screen->showNewFeatureSheet());
        EXPECT_EQ(AppSettings::lastSeenFeatureVersion().value(), "5");
        screen->disappeared();
        screen->appeared();
        EXPECT_FALSE(screen->showNewFeatureSheet()) << "once per screen";
    }
    // A new model has no memory of the earlier dismissals, so here the stored value alone must
    // keep the sheet away.
    auto later = make();
    later->appeared();
    EXPECT_FALSE(later->showNewFeatureSheet()) << "\"5\" keeps it away";
}

// Two screens share one editor, which holds a weak pointer to the current bar. Appearing puts a
// screen's own bar there, and disappearing may clear it just when it is still that screen's.
// Without this check, an old screen that goes away late would cut off the new one.
TEST_F(CompactEditorModelTest, AnOlderScreensDisappearanceLeavesTheNewerBar) {
    model->appeared();
    EXPECT_EQ(editor->compactButtonsViewModel.lock(), std::static_pointer_cast<CompactBottomBar>(bar));
    auto newerBar = std::make_shared<ButtonsBottomViewModel>();
    // Filled in by hand because make() would hand over the fixture's bar, and the two screens need
    // different ones to be told apart.
    CompactEditorModel::Dependencies deps;
    deps.player = editor;
    deps.bar = newerBar;
    deps.exit = [] {};
    deps.saveAndExit = [](auto) {};
    deps.settings = &settings;
    CompactEditorModel newer(std::move(deps));
    newer.appeared();
    model->disappeared();
    EXPECT_EQ(editor->compactButtonsViewModel.lock(), std::static_pointer_cast<CompactBottomBar>(newerBar));
    newer.disappeared();
    // Both bars are still alive here, so the weak pointer can't have expired by itself: the newer
    // screen must have cleared it.
    EXPECT_TRUE(editor->compactButtonsViewModel.expired());
}

// Focus mode combines two facts: a slider is being dragged and a slider group is open. The subject
// is shared by all sliders, including those of the filter help, so the model has to ignore its
// events while the help is shown.
TEST_F(CompactEditorModelTest, FocusModeFollowsTheSlidersButNotTheHelps) {
    openSliderGroup();
    sliderEditingSubject().send({"exposure", true});
    EXPECT_TRUE(model->isSliderFocusActive());
    EXPECT_EQ(model->focusedSliderConfigIdText(), "exposure");
    sliderEditingSubject().send({"exposure", false});
    EXPECT_FALSE(model->isCompactSliderEditing());
    EXPECT_TRUE(model->focusedSliderConfigIdText().isEmpty());

    // While the help is up its sliders change nothing here.
    model->showFilterInfo(SliderGroup::balance);
    model->setFilterInfoShown(true);
    // Created after the help is up, so that the changes caused by opening it aren't counted.
    QSignalSpy changes(model.get(), &CompactEditorModel::changed);
    sliderEditingSubject().send({"temperature", true});
    EXPECT_FALSE(model->isCompactSliderEditing());
    EXPECT_EQ(changes.count(), 0);
    model->setFilterInfoShown(false);

    // Leaving the panel ends focus mode while the drag flag is still set.
    sliderEditingSubject().send({"exposure", true});
    EXPECT_TRUE(model->isSliderFocusActive());
    bar->closePanel();
    ASSERT_TRUE(waitFor([&] { return !bar->isSliderGroupOpen(); }));
    // The drag flag and focus mode part here: no end of the drag was sent, so the flag stays set,
    // and the closed group alone switches focus mode off.
    EXPECT_TRUE(model->isCompactSliderEditing());
    EXPECT_FALSE(model->isSliderFocusActive());
}

TEST_F(CompactEditorModelTest, HistogramVisibilityIsStoredAndShowingReloads) {
    // A reload still running could fill in the channels after the test has cleared them, and the
    // later wait would then succeed without the histogram having been shown again.
    ASSERT_TRUE(waitFor([&] { return !editor->isReloadingHistogram(); }));
    model->setHistogramVisible(false);
    EXPECT_FALSE(AppSettings::compactEditorHistogramVisible().value());
    HistogramState cleared = controller().hueHistogram();
    // Empties the channels in a copy and writes it back. Their return after the next call can then
    // be put down to showing the histogram.
    cleared.rgbChannels.reset();
    controller().setHueHistogram(cleared);
    model->setHistogramVisible(true);
    EXPECT_TRUE(AppSettings::compactEditorHistogramVisible().value());
    ASSERT_TRUE(waitFor([&] { return controller().hueHistogram().rgbChannels.has_value(); }))
        << "showing counts the histograms again";
    EXPECT_TRUE(make()->isHistogramVisible());
}

TEST_F(CompactEditorModelTest, AStoredCornerIsReadAndAnUnknownOneIsBottomTrailing) {
    AppSettings::compactEditorHistogramDock().setValue("topLeading");
    EXPECT_EQ(make()->histogramDock(), HistogramDock::topLeading);
    // A name that matches no corner must not fail the start of the screen, it falls back to the
    // default corner.
    AppSettings::compactEditorHistogramDock().setValue("middle");
    EXPECT_EQ(make()->histogramDock(), HistogramDock::bottomTrailing);
}

// With a history of one entry cancel leaves without asking; with a second entry it opens the
// dialog and does nothing else. Leaving has two parts: navigation and dismissal happen inside the
// call, while clearing the session waits for the running save, which may still need the session's
// files.
TEST_F(CompactEditorModelTest, CancelLeavesAtOnceOnlyWhenNothingChanged) {
    // A save still writing: leaving goes at once, the clean-up after it.
    saveTask = TaskHandle::make();
    model->cancelEditing();
    EXPECT_EQ(steps, (Steps{"navigateBack", "dismiss"}));
    settle(100); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(steps.size(), 2u) << "the session is cleared after the save";
    saveTask->finish();
    ASSERT_TRUE(waitFor([&] { return steps.size() == 3; }));
    EXPECT_EQ(steps.back(), "clearSessionState");

    steps.clear();
    edit();
    model->handleSliderUpdate(report(false));
    // Fatal, because without a recorded second entry the cancel below would take the direct way
    // out and the dialog check would mean nothing.
    ASSERT_EQ(history(), 2u);
    model->cancelEditing();
    EXPECT_EQ(steps, (Steps{"dialog"}));
}

// Unlike cancel, discard leaves without the dialog even though an edit is recorded. It keeps the
// same order as a plain exit: away at once, session cleared after the save has finished.
TEST_F(CompactEditorModelTest, DiscardWaitsForASlowSave) {
    edit();
    model->handleSliderUpdate(report(false));
    saveTask = TaskHandle::make();
    model->discardAndExit();
    EXPECT_EQ(steps, (Steps{"navigateBack", "dismiss"}));
    settle(200); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(steps.size(), 2u) << "nothing is cleared while the save writes";
    saveTask->finish();
    ASSERT_TRUE(waitFor([&] { return steps.size() == 3 && steps.back() == "clearSessionState"; }));
}

TEST_F(CompactEditorModelTest, SaveAndExitShowsItsProgressAndLeaves) {
    model->saveAndExit();
    EXPECT_TRUE(model->isSavingProject());
    // Confirms that the save was started and its completion kept; calling an empty std::function
    // would throw.
    ASSERT_TRUE(pendingSave);
    // Completes the save with a default result. The progress flag falls and the leaving steps run
    // inside this call, so they are checked without a wait.
    pendingSave({});
    EXPECT_FALSE(model->isSavingProject());
    EXPECT_EQ(steps, (Steps{"navigateBack", "dismiss"}));
}

// Guards against one request setting off the other's signal or its own twice. The export signal is
// deferred for a photo, so it must first be absent and then arrive once, and the auto edit must
// leave its count at 1.
TEST_F(CompactEditorModelTest, ExportAndAutoEditEachEmitTheirIntentOnce) {
    QSignalSpy exports(model.get(), &CompactEditorModel::exportRequested);
    QSignalSpy autoEdits(model.get(), &CompactEditorModel::autoEditRequested);
    model->exportMedia();
    EXPECT_EQ(exports.count(), 0) << "a photo's sheet opens on the next turn";
    ASSERT_TRUE(waitFor([&] { return exports.count() == 1; }));
    model->requestAutoEdit();
    settle(50); // Fixed: nothing signals that no second export comes.
    EXPECT_EQ(exports.count(), 1);
    EXPECT_EQ(autoEdits.count(), 1);

    model->exportLUT();
    EXPECT_EQ(model->exportSheet(), "exportLUT");
    EXPECT_EQ(model->lutExportSource(), LutExportSource::originalImage);
    model->dismissExportSheet();
    EXPECT_TRUE(model->exportSheet().isEmpty());
}

TEST_F(CompactEditorModelTest, TheQualifierSettingsMoveTheBarOnlyFromAnotherTab) {
    controller().performMaskAction(
        MaskMenuActionType::make(MaskMenuActionType::Kind::addNewLuminanceRangeMask));
    const ImageLayers::Value* mask = controller().maskLayersRender().selectedMask();
    ASSERT_TRUE(mask);
    // Copied, since the mask pointer leads into the controller's own layer state, which later
    // actions may change.
    const std::string id = mask->id;
    bar->selectFirstButton(FirstButtonType::filters);
    model->openQualifierSettings(id);
    EXPECT_EQ(bar->selectedFirstButton(), FirstButtonType::masks);
    EXPECT_EQ(controller().maskLayersRender().presentedLuminanceRangeMaskID(), id);
    // The move from the filters tab starts a transition. It has to end before the second call, or
    // the check that no transition runs would see the first one.
    ASSERT_TRUE(waitFor([&] { return !bar->isTransitionRunning(); }));

    int changes = 0;
    const Subscription counted = bar->changed.connect([&](const char*) { ++changes; });
    model->openQualifierSettings(id);
    EXPECT_FALSE(bar->isTransitionRunning()) << "on the masks tab the bar stays as it is";
    EXPECT_EQ(changes, 0);
}

TEST_F(CompactEditorModelTest, UndoStepsPerFinishedGesture) {
    // Another listener of the mask events, as the presets section is.
    EditReportHandler otherListener(editor);
    const Subscription other = otherListener.subscribeToMaskChanges();

    std::size_t before = history();
    // Returns how many entries were added since its previous call and moves the mark forward, so a
    // check covers just the gesture before it. It hides the fixture's list of the same name, and
    // the history must not shrink between calls, as the subtraction is unsigned.
    const auto steps = [&] {
        const std::size_t now = history();
        const std::size_t added = now - before;
        before = now;
        return added;
    };
    // A slider drag: none while it runs, one at its end.
    for (int i = 0; i < 3; ++i) {
        // Three flips leave contrast changed, so the finished report has a real difference to
        // record. With an even number the store would be back where it started.
        edit();
        model->handleSliderUpdate(report(true));
    }
    EXPECT_EQ(steps(), 0u) << "during the drag";
    model->handleSliderUpdate(report(false));
    EXPECT_EQ(steps(), 1u) << "slider drag";

    // A menu action: one mask event, heard twice, one step.
    model->handleMaskMenuActions({MaskMenuActionType::make(MaskMenuActionType::Kind::addNewRadialMask)});
    EXPECT_EQ(steps(), 1u) << "menu action";
    const ImageLayers::Value* mask = controller().maskLayersRender().selectedMask();
    ASSERT_TRUE(mask);
    // Both ids are copied here for the mask drag below, which has to name the same layer and mask
    // in its moving and final events.
    const std::string maskID = mask->id;
    const std::string layerID = controller().maskLayersRender().selectedContainer()->id;

    // A mask drag: moving events refresh, the end records under its id.
    for (int i = 0; i < 3; ++i) {
        edit();
        MaskLayersRender::layerMovingSubject().send({layerID, maskID, true, "drag-1"});
    }
    EXPECT_EQ(steps(), 0u);
    MaskLayersRender::layerMovingSubject().send({layerID, maskID, false, "drag-1"});
    EXPECT_EQ(steps(), 1u) << "mask drag";

    // A brush stroke ends in one mask event, however many listeners hear it.
    edit();
    MaskLayersRender::maskChangedSubject().send("stroke-1");
    EXPECT_EQ(steps(), 1u) << "brush stroke";
    // No edit comes between, and the id is the one already recorded, so a late or doubled event
    // adds nothing.
    MaskLayersRender::maskChangedSubject().send("stroke-1");
    EXPECT_EQ(steps(), 0u) << "the same event again";

    // Hiding a group: one finished report.
    edit();
    model->handleSliderUpdate(report(false));
    EXPECT_EQ(steps(), 1u) << "group hide";

    // Two finished slider drags in a row are two steps (no ids to repeat).
    edit();
    model->handleSliderUpdate(report(false));
    // This flip undoes the one before it, yet it is a step of its own: a finished drag is recorded
    // even when it leads back to an earlier state.
    edit();
    model->handleSliderUpdate(report(false));
    EXPECT_EQ(steps(), 2u);
}

// Undo moves within the history and leaves the redo open, whereas a reset cuts it back to its
// single first entry, so that afterwards there is nothing to undo or to reset.
TEST_F(CompactEditorModelTest, TheHistoryButtonsFollowTheHistory) {
    EXPECT_FALSE(model->canUndo());
    EXPECT_FALSE(model->canRedo());
    EXPECT_FALSE(model->canReset());
    edit();
    model->handleSliderUpdate(report(false));
    EXPECT_TRUE(model->canUndo());
    EXPECT_TRUE(model->canReset());
    EXPECT_FALSE(model->canRedo());
    model->undo();
    EXPECT_FALSE(model->canUndo());
    EXPECT_TRUE(model->canRedo());
    model->redo();
    EXPECT_TRUE(model->canUndo());
    EXPECT_FALSE(model->canRedo());
    model->resetEdits();
    EXPECT_EQ(history(), 1u);
    EXPECT_FALSE(model->canUndo());
    EXPECT_FALSE(model->canReset());
    EXPECT_TRUE(controller().hasNoEdits());
}

TEST_F(CompactEditorModelTest, TheClearanceFollowsTheSelectedMaskAndItsLayer) {
    EXPECT_EQ(model->maskControlClearance(), 0);
    // The action goes straight to the controller with no call to the model, so the clearance has
    // to follow the controller's current selection.
    controller().performMaskAction(MaskMenuActionType::make(MaskMenuActionType::Kind::addNewRadialMask));
    EXPECT_EQ(model->maskControlClearance(), 54);
    const std::string layer = controller().maskLayersRender().selectedContainer()->id;
    controller().performMaskAction(
        MaskMenuActionType::make(MaskMenuActionType::Kind::toggleLayerEdits, layer));
    ASSERT_FALSE(controller().maskLayersRender().selectedContainer()->isEnabled);
    EXPECT_EQ(model->maskControlClearance(), 0) << "a disabled layer";
    controller().performMaskAction(MaskMenuActionType::make(MaskMenuActionType::Kind::addNewLinearMask));
    EXPECT_EQ(model->maskControlClearance(), 0) << "a linear mask";
}

// The open groups are stored as one text joined by commas. Two names have one comma between them,
// and a comma at the end would make the count 2. An empty set becomes a lone comma, which loading
// must not take for two groups with empty names.
TEST_F(CompactEditorModelTest, OpenGroupsAreJoinedByOneCommaAndNoneIsAComma) {
    // A store in a file of its own, apart from the standard defaults. The path needs VELISTO_HOME
    // to be set.
    DefaultsStore defaults(std::filesystem::path(std::getenv("VELISTO_HOME")) / "groups.json");
    FilterGroupStateService service(defaults);
    service.save(FilterGroupState{.openGroups = {"Light", "Color Grade"}});
    const std::string two = defaults.value<std::string>("filter_group_states").value_or("");
    EXPECT_EQ(std::count(two.begin(), two.end(), ','), 1) << two;
    service.save(FilterGroupState{});
    EXPECT_EQ(defaults.value<std::string>("filter_group_states"), ",");
    EXPECT_TRUE(FilterGroupStateService(defaults).load().openGroups.empty()) << "a reload opens none";
    // The screen's own part: the hue histogram follows the open groups.
    model->saveOpenGroups({});
    // Either the recount is still running or it has already delivered its channels; both show that
    // it was started, so the test needn't depend on timing.
    EXPECT_TRUE(editor->isReloadingHistogram() || controller().hueHistogram().rgbChannels.has_value());
}

TEST_F(CompactEditorModelTest, AChosenHistogramModeIsStoredAndANewEditorStartsInIt) {
    // Stands in for the visibility setting. The actions reach it through the two lambdas, which
    // refer to this local variable.
    bool shown = true;
    const HistogramChipActions actions =
        compactEditorHistogramActions(editor, {[&] { return shown; }, [&](const bool& on) { shown = on; }});
    actions.onModeChange(HistogramViewMode::vectorscope);
    EXPECT_EQ(AppSettings::compactEditorHistogramMode().value(), "vectorscope");
    EXPECT_EQ(controller().hueHistogram().mode, HistogramViewMode::vectorscope);
    // Stores a mode different from the one just chosen, so the new editor's mode can't come from
    // the first editor's state.
    AppSettings::compactEditorHistogramMode().setValue(std::string("luma"));
    const auto next = VideoControllerViewModel::create({coffee()}, 0);
    EXPECT_EQ(next->renderController().hueHistogram().mode, HistogramViewMode::luma);
}

// ---- The chip's drag ---------------------------------------------------------------------

class HistogramChip : public test::QmlHarness {
protected:
    // Fixes the geometry that the numbers below rest on: an area of 390 x 700 and a chip of 128 x
    // 68, hence half sizes of 64 and 34. The anchor at y 644 is what the bottom corners rest
    // against.
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        DefaultsStore::standard().removeAll();
        chip.setAreaWidth(390);
        chip.setAreaHeight(700);
        chip.setGeoTop(44);
        chip.setChipWidth(128);
        chip.setChipHeight(68);
        chip.setAnchorTop(644);
    }
    void TearDown() override {
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }
    // A whole gesture with one stop halfway. No events are processed in between, so when it
    // returns the corner has been chosen, but the chip may still be gliding there.
    void drag(QPointF from, QPointF to) {
        chip.touchDown(from);
        chip.touchMoved((from + to) / 2);
        chip.touchMoved(to);
        chip.touchUp(to);
    }

    DraggableHistogramChipModel chip;
};

TEST_F(HistogramChip, ADragSnapsToTheNearestCornerAndStoresIt) {
    EXPECT_EQ(chip.dock(), "bottomTrailing") << "no stored setting";
    QSignalSpy chosen(&chip, &DraggableHistogramChipModel::dockChosen);
    // Zero length: the same corner, still stored.
    AppSettings::compactEditorHistogramDock().setValue("nothing");
    // The stored text was just replaced by one that names no corner, so finding "bottomTrailing"
    // again proves that this drag wrote it, although the dock itself didn't change.
    drag({300, 600}, {300, 600});
    EXPECT_EQ(chip.dock(), "bottomTrailing");
    EXPECT_EQ(AppSettings::compactEditorHistogramDock().value(), "bottomTrailing");
    EXPECT_EQ(chosen.count(), 1);

    // Far past the top-left edge: clamped first, then the nearest corner.
    drag({300, 600}, {-2000, -3000});
    EXPECT_EQ(chip.dock(), "topLeading");
    EXPECT_EQ(AppSettings::compactEditorHistogramDock().value(), "topLeading");
    // The dock changes on release and the centre follows with the glide, so the position can be
    // compared only once the chip has settled.
    ASSERT_TRUE(waitFor([&] { return chip.isSettled(); }));
    const ViewPoint rest = chip.layout().position(HistogramDock::topLeading);
    EXPECT_NEAR(chip.centerX(), rest.x, 0.5);
    EXPECT_NEAR(chip.centerY(), rest.y, 0.5);
}

TEST_F(HistogramChip, TheChipFollowsTheFingerInsideTheAreaAndGlidesWithTheAnchor) {
    chip.setDock("topLeading");
    const ViewPoint rest = chip.layout().position(HistogramDock::topLeading);
    chip.touchDown({100, 100});
    // The finger moves by 50 and 30, and the chip's centre by the same amounts from its resting
    // place. Where on the chip the touch began makes no difference.
    chip.touchMoved({150, 130});
    EXPECT_TRUE(chip.dragging());
    EXPECT_EQ(chip.centerX(), rest.x + 50) << "directly under the finger";
    EXPECT_EQ(chip.centerY(), rest.y + 30);
    chip.touchMoved({5000, 130});
    // The area's width less the margin of 8 and half the chip's width: 390 - 8 - 64 = 318. This
    // also puts the chip at the right edge, so the cancelled drag below snaps to the trailing
    // corner.
    EXPECT_EQ(chip.centerX(), 390 - 8 - 64) << "kept clampMargin inside";
    chip.touchCancelled();
    EXPECT_FALSE(chip.dragging());
    EXPECT_EQ(chip.dock(), "topTrailing") << "a cancelled drag snaps too";

    chip.setDock("bottomLeading");
    ASSERT_TRUE(waitFor([&] { return chip.isSettled(); }));
    const double before = chip.centerY();
    // Raises the anchor from 644 to 444, and a chip in a bottom corner has to move up by the same
    // 200. Right after the call the centre is unchanged, because the glide starts from where the
    // chip is.
    chip.setAnchorTop(444);
    EXPECT_EQ(chip.centerY(), before) << "the anchor glides, it does not jump";
    ASSERT_TRUE(waitFor([&] { return chip.isSettled(); }));
    EXPECT_NEAR(chip.centerY(), before - 200, 0.5);
}

// With reduce motion the chip does not glide: it is at its new place at
// once and reports it, so that the view fades it in there.
TEST_F(HistogramChip, WithReduceMotionTheChipJumpsAndReportsItInsteadOfGliding) {
    struct Case {
        bool reduceMotion;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.reduceMotion ? "reduce motion" : "motion");
        // Undoes what the previous pass left behind, the other corner and an anchor at 444.
        // Settling before the spy is created keeps these moves out of its count.
        chip.setDock("bottomTrailing");
        chip.setAnchorTop(644);
        ASSERT_TRUE(waitFor([&] { return chip.isSettled(); }));
        chip.setReduceMotion(c.reduceMotion);
        QSignalSpy placed(&chip, &DraggableHistogramChipModel::placedAtOnce);

        drag({300, 600}, {0, 100});
        const ViewPoint corner = chip.layout().position(HistogramDock::topLeading);
        // Read straight after the release, before any events are processed. Both coordinates must
        // match, since a chip that is still gliding may already have one of them in place.
        EXPECT_EQ(chip.centerX() == corner.x && chip.centerY() == corner.y, c.reduceMotion)
            << "at the corner at once only with reduce motion";
        ASSERT_TRUE(waitFor([&] { return chip.isSettled(); }));

        chip.setDock("bottomLeading");
        ASSERT_TRUE(waitFor([&] { return chip.isSettled(); }));
        const double before = chip.centerY();
        chip.setAnchorTop(444);
        EXPECT_EQ(chip.centerY() == before, !c.reduceMotion)
            << "the anchor glides, or jumps with reduce motion";
        ASSERT_TRUE(waitFor([&] { return chip.isSettled(); }));
        EXPECT_NEAR(chip.centerY(), before - 200, 0.5);
        // With reduce motion, one signal per jump: the three moves since the spy was created. A
        // gliding chip reports none, as the view has nothing to fade in.
        EXPECT_EQ(placed.count(), c.reduceMotion ? 3 : 0) << "the drag's snap, the new corner, the anchor";
    }
}

} // namespace
} // namespace velisto
