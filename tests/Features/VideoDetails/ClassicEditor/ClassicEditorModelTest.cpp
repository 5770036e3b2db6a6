#include "Features/VideoDetails/ClassicEditor/ClassicEditorModel.h"

#include "TuCommon/ErrorAlert.h"
#include "TuCommon/ManualDispatcher.h"
#include "TuCommon/SerialExecutor.h"
#include "Views/CompactEditor/Editor/EditorExit.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velisto {
namespace {

using Layout = EditorLayoutType;
using Steps = std::vector<std::string>;

// A media view model that records what it is asked, in order.
class RecordingTarget : public ClassicEditorTarget {
public:
    Subscription onChange(std::function<void()> callback) const override {
        return changed.connect(std::move(callback));
    }
    EditorLayoutType layoutState() const override { return layout; }
    bool ready() const override { return isReady; }
    bool hideUIForAutoRun() const override { return hideUI; }
    std::size_t mediaCount() const override { return media; }
    int currentIndex() const override { return index; }
    bool currentIsVideo() const override { return video; }
    bool hasVideoPlayer() const override { return player; }
    bool hasOriginalImage() const override { return originalImage; }
    bool splitEnabled() const override { return split; }
    std::size_t historyCount() const override { return history; }
    bool undoStackEmpty() const override { return undoEmpty; }
    bool hasNoEdits() const override { return history <= 1 && undoEmpty; }
    int baselineHistoryDepth() const override { return baseline; }
    bool isCropActive() const override { return cropActive; }
    std::optional<MaskType::Kind> selectedMaskKind() const override { return maskKind; }

    void setLayoutState(EditorLayoutType next) override {
        steps.push_back("layout " + std::to_string(int(next)));
        layout = next;
        changed.send();
    }
    void setSplitEnabled(bool enabled) override {
        steps.push_back(enabled ? "split on" : "split off");
        split = enabled;
    }
    void refreshPreview(bool force) override { steps.push_back(force ? "refresh forced" : "refresh"); }
    void undo() override { steps.push_back("undo"); }
    void redo() override { steps.push_back("redo"); }
    void reset() override { steps.push_back("reset"); }
    void applyEdits() override { steps.push_back("applyEdits"); }
    void openCrop() override { steps.push_back("crop"); }
    void smartCrop(bool applyImmediately) override {
        steps.push_back(applyImmediately ? "smartCrop apply" : "smartCrop editor");
    }
    void saveAsPreset(std::function<void(Expected<void>)> done) override {
        steps.push_back("saveAsPreset");
        pendingPreset = std::move(done);
    }
    void resetColorToolDisplayModes() override { steps.push_back("resetColorToolDisplayModes"); }
    void pauseVideo() override { steps.push_back("pause"); }
    void showError(const Error& error) override { steps.push_back("alert " + error.description); }

    mutable Signal<> changed;
    Layout layout = Layout::regular;
    bool isReady = true;
    bool hideUI = false;
    std::size_t media = 1;
    int index = 0;
    bool video = false;
    bool player = false;
    bool originalImage = true;
    bool split = false;
    std::size_t history = 1;
    bool undoEmpty = true;
    int baseline = 1;
    bool cropActive = false;
    std::optional<MaskType::Kind> maskKind;
    std::function<void(Expected<void>)> pendingPreset;
    Steps steps;
};

class ClassicEditorModelTest : public ::testing::Test {
protected:
    void SetUp() override { setMainDispatcher(dispatcher); }
    void TearDown() override {
        model.reset();
        setMainDispatcher(nullptr);
    }
    ClassicEditorModel& make(double storedOffset = 0) {
        ClassicEditorModel::Dependencies deps;
        deps.target = target;
        deps.exit = [this] { target->steps.push_back("exit"); };
        deps.saveAndExit = [this](std::function<void(bool)> isSaving) {
            target->steps.push_back("saveAndExit");
            saving = std::move(isSaving);
        };
        deps.smartCropApplyImmediately = [this] { return applyImmediately; };
        deps.loadDragOffset = [storedOffset] { return storedOffset; };
        deps.storeDragOffset = [this](double offset) { stored.push_back(offset); };
        deps.dispatcher = dispatcher.get();
        model = std::make_unique<ClassicEditorModel>(std::move(deps));
        return *model;
    }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    std::shared_ptr<RecordingTarget> target = std::make_shared<RecordingTarget>();
    std::unique_ptr<ClassicEditorModel> model;
    std::function<void(bool)> saving;
    std::vector<double> stored;
    bool applyImmediately = true;
};

TEST(ClassicToolArea, HeightFollowsTheLayoutTheScreenAndTheOffset) {
    struct Case {
        Layout layout;
        double height, offset;
        double bottom, frame;
    } cases[] = {
        {Layout::regular, 800, 0, 320, 320},    {Layout::regular, 800, 150, 170, 170},
        {Layout::regular, 800, -100, 420, 420}, {Layout::filters, 600, 0, 150, 150},
        {Layout::filters, 1000, 0, 200, 200},   {Layout::filters, 1500, 0, 250, 250},
        {Layout::masks, 300, 150, 0, 0},        {Layout::regular, 300, 150, -30, 0},
        {Layout::fullscreen, 800, 0, 0, 0},     {Layout::fullscreen, 800, -100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.layout)) + " " + std::to_string(c.height) + " " +
                     std::to_string(c.offset));
        ClassicToolArea area(c.offset);
        area.setReady(true);
        area.setLayout(c.layout);
        area.setScreenHeight(c.height);
        EXPECT_EQ(area.bottomHeight(), c.bottom);
        EXPECT_EQ(area.frameHeight(), c.frame);
        EXPECT_EQ(area.cachedBottomHeight(), c.frame) << "the cache is never negative";
        EXPECT_EQ(area.handleVisible(), c.layout == Layout::regular || c.layout == Layout::masks);
    }
}

TEST(ClassicToolArea, TheCachedHeightHoldsWhileTheMediumLoads) {
    ClassicToolArea area;
    area.setScreenHeight(800);
    area.setReady(true);
    ASSERT_EQ(area.frameHeight(), 320);
    area.setReady(false);
    area.setLayout(Layout::filters);
    EXPECT_EQ(area.frameHeight(), 320) << "a layout change while loading keeps the settled height";
    area.setScreenHeight(1000);
    EXPECT_EQ(area.frameHeight(), 320);
    area.setReady(true);
    EXPECT_EQ(area.frameHeight(), 200) << "ready again, the height follows the layout";
    EXPECT_EQ(area.cachedBottomHeight(), 200);

    ClassicToolArea fresh;
    fresh.setScreenHeight(800);
    EXPECT_EQ(fresh.frameHeight(), 320) << "with nothing cached yet the height is computed";
}

TEST(ClassicToolArea, TheHandleMovesFromWhereTheDragBegan) {
    ClassicToolArea area(20);
    area.setReady(true);
    area.setScreenHeight(800);
    area.dragBegan();
    // Five change events over 10 points: each carries the total translation.
    for (double translation : {2.0, 4.0, 6.0, 8.0, 10.0})
        area.dragChanged(translation);
    EXPECT_EQ(area.dragOffset(), 30) << "start offset plus translation, not the sum of the events";
    EXPECT_EQ(area.dragEnded(), 30);

    area.dragBegan();
    area.dragChanged(500);
    EXPECT_EQ(area.dragOffset(), 150) << "limited above";
    EXPECT_EQ(area.dragEnded(), 150) << "the limit is what is stored";
    area.dragBegan();
    area.dragChanged(-900);
    EXPECT_EQ(area.dragEnded(), -100) << "limited below";
    EXPECT_EQ(area.frameHeight(), 420);
    EXPECT_EQ(area.doubleTapped(), 0);
    EXPECT_EQ(area.frameHeight(), 320);
}

TEST_F(ClassicEditorModelTest, TheHandleStoresAtTheEndAndOnADoubleTap) {
    ClassicEditorModel& screen = make(40);
    screen.setScreenHeight(800);
    EXPECT_EQ(screen.dragOffset(), 40) << "the remembered offset";
    QSignalSpy heights(&screen, &ClassicEditorModel::toolAreaChanged);
    screen.handleDragBegan();
    for (double translation : {2.0, 4.0, 6.0, 8.0, 10.0})
        screen.handleDragChanged(translation);
    EXPECT_EQ(screen.dragOffset(), 50);
    EXPECT_TRUE(stored.empty()) << "nothing stored during the drag";
    screen.handleDragEnded();
    EXPECT_EQ(stored, (std::vector<double>{50}));
    EXPECT_EQ(heights.count(), 5);
    screen.handleDoubleTapped();
    EXPECT_EQ(stored, (std::vector<double>{50, 0}));
    EXPECT_EQ(screen.toolAreaHeight(), 320);
}

TEST_F(ClassicEditorModelTest, TopMenuActionsMapOntoTheEdit) {
    using A = TopFiltersMenuAction;
    struct Case {
        A action;
        Layout before;
        Steps steps;
    } cases[] = {
        {A::undo, Layout::regular, {"undo"}},
        {A::redo, Layout::regular, {"redo"}},
        {A::reset, Layout::regular, {"reset", "applyEdits"}},
        {A::toggleFilters, Layout::regular, {"layout 1"}},
        {A::toggleFilters, Layout::filters, {"layout 0"}},
        {A::toggleFilters, Layout::masks, {"layout 1"}},
        {A::toggleMasks, Layout::filters, {"layout 3"}},
        {A::toggleMasks, Layout::masks, {"layout 0"}},
        {A::toggleFullscreen, Layout::regular, {"split off", "refresh forced", "layout 2"}},
        {A::toggleFullscreen, Layout::fullscreen, {"layout 0"}},
        {A::toggleSplitMask, Layout::regular, {"split on", "refresh forced"}},
        {A::crop, Layout::regular, {"crop"}},
        {A::saveAsPreset, Layout::regular, {"saveAsPreset"}},
        {A::exportLUT, Layout::regular, {"resetColorToolDisplayModes"}},
    };
    ClassicEditorModel& screen = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.action));
        target->layout = c.before;
        target->split = false;
        target->changed.send();
        target->steps.clear();
        screen.handleTopMenuAction(c.action);
        EXPECT_EQ(target->steps, c.steps);
    }
    EXPECT_EQ(screen.exportSheet(), "exportLUT");
    EXPECT_EQ(screen.layoutState(), int(Layout::regular));
}

TEST_F(ClassicEditorModelTest, SmartCropReadsItsSettingAtTheTapAndFullScreenVideoNeedsAPlayer) {
    ClassicEditorModel& screen = make();
    screen.handleTopMenuAction(TopFiltersMenuAction::smartCrop);
    applyImmediately = false;
    screen.handleTopMenuAction(TopFiltersMenuAction::smartCrop);
    EXPECT_EQ(target->steps, (Steps{"smartCrop apply", "smartCrop editor"}));

    QSignalSpy fullScreen(&screen, &ClassicEditorModel::presentFullScreenVideoRequested);
    screen.handleTopMenuAction(TopFiltersMenuAction::presentFullScreenVideo);
    EXPECT_EQ(fullScreen.count(), 0) << "nothing without a player";
    target->player = true;
    screen.handleTopMenuAction(TopFiltersMenuAction::presentFullScreenVideo);
    EXPECT_EQ(fullScreen.count(), 1);
}

TEST_F(ClassicEditorModelTest, AFailedSaveAsPresetIsShownInTheAlert) {
    make().handleTopMenuAction(TopFiltersMenuAction::saveAsPreset);
    ASSERT_TRUE(target->pendingPreset);
    target->pendingPreset(std::unexpected(Error{.description = "The disk is full."}));
    EXPECT_EQ(target->steps, (Steps{"saveAsPreset", "alert The disk is full."}));
    target->steps.clear();
    make().handleTopMenuAction(TopFiltersMenuAction::saveAsPreset);
    target->pendingPreset({});
    EXPECT_EQ(target->steps, (Steps{"saveAsPreset"})) << "a success says nothing";
}

TEST_F(ClassicEditorModelTest, LeavingAsksOnlyAfterAnEdit) {
    ClassicEditorModel& screen = make();
    ConfirmationDialogModel& dialog = *screen.backConfirmation();
    EXPECT_EQ(dialog.title(), "Do you want to keep your edits?");
    EXPECT_EQ(dialog.actionTitles(), (QStringList{"Save", "Exit", "Cancel"}));
    EXPECT_EQ(dialog.actionRoles(), (QStringList{"default", "destructive", "cancel"}));

    screen.back();
    EXPECT_EQ(target->steps, (Steps{"exit"})) << "at the history baseline it leaves at once";
    EXPECT_FALSE(dialog.presented());

    target->steps.clear();
    target->history = 2;
    screen.back();
    EXPECT_TRUE(dialog.presented());
    dialog.trigger(2);
    EXPECT_FALSE(dialog.presented());
    EXPECT_TRUE(target->steps.empty()) << "Cancel keeps the editor and its edits";

    screen.back();
    dialog.trigger(1);
    EXPECT_EQ(target->steps, (Steps{"exit"})) << "Exit leaves without saving";

    target->steps.clear();
    QSignalSpy savingChanges(&screen, &ClassicEditorModel::isSavingProjectChanged);
    screen.back();
    dialog.trigger(0);
    EXPECT_EQ(target->steps, (Steps{"saveAndExit"}));
    EXPECT_TRUE(screen.isSavingProject()) << "the back button shows the spinner";
    screen.back();
    EXPECT_FALSE(dialog.presented()) << "and is disabled while the save runs";
    saving(false);
    EXPECT_FALSE(screen.isSavingProject()) << "a failed save gives the button back; the screen stays";
    EXPECT_EQ(savingChanges.count(), 2);
}

TEST_F(ClassicEditorModelTest, TheExportButtonOpensTheMediaSheet) {
    ClassicEditorModel& screen = make();
    screen.exportTapped();
    EXPECT_EQ(target->steps, (Steps{"resetColorToolDisplayModes"}));
    EXPECT_EQ(screen.exportSheet(), "") << "a photo's sheet opens on the next turn";
    dispatcher->runReady();
    EXPECT_EQ(screen.exportSheet(), "exportMedia");
    screen.dismissExportSheet();
    target->video = true;
    screen.exportTapped();
    EXPECT_EQ(screen.exportSheet(), "exportMedia") << "a video's at once";
}

TEST_F(ClassicEditorModelTest, LutExportSourceChipLabelsAndTheCounter) {
    using Source = ClassicEditorTarget::LutExportSource;
    struct SourceCase {
        bool video, player, image;
        Source source;
    } sources[] = {
        {true, true, true, Source::videoPlayer},    {true, false, true, Source::originalImage},
        {false, true, true, Source::originalImage}, {false, false, false, Source::white},
        {true, false, false, Source::white},
    };
    for (const SourceCase& c : sources)
        EXPECT_EQ(ClassicEditorModel::lutExportSource(c.video, c.player, c.image), c.source)
            << c.video << c.player << c.image;

    using Kind = MaskType::Kind;
    const std::pair<std::optional<Kind>, QString> labels[] = {
        {std::nullopt, "Original Image"},        {Kind::radial, "Radial Mask"},
        {Kind::linear, "Linear Mask"},           {Kind::draw, "Draw Mask"},
        {Kind::luminanceRange, "HSL Qualifier"}, {Kind::image, "Image"},
    };
    for (const auto& [kind, label] : labels)
        EXPECT_EQ(ClassicEditorModel::chipLabel(kind), label);

    EXPECT_EQ(ClassicEditorModel::counterText(1, 3), "Media 2 of 3");

    // Chip taps: filters -> masks -> regular.
    ClassicEditorModel& screen = make();
    target->layout = Layout::filters;
    screen.chipTapped();
    EXPECT_EQ(target->layout, Layout::masks);
    screen.chipTapped();
    EXPECT_EQ(target->layout, Layout::regular);
}

TEST_F(ClassicEditorModelTest, TheModelFollowsTheEditAndTellsOnlyRealChanges) {
    ClassicEditorModel& screen = make();
    screen.setScreenHeight(800);
    QSignalSpy editor(&screen, &ClassicEditorModel::editorChanged);
    target->changed.send();
    EXPECT_EQ(editor.count(), 0) << "nothing shown changed";
    target->media = 2;
    target->changed.send();
    EXPECT_EQ(editor.count(), 1);
    EXPECT_TRUE(screen.isBatch());
    EXPECT_TRUE(screen.showsMediaStrip());
    target->layout = Layout::fullscreen;
    target->changed.send();
    EXPECT_FALSE(screen.showsMediaStrip()) << "no strip in fullscreen";
    EXPECT_EQ(screen.toolAreaHeight(), 0);
    EXPECT_FALSE(screen.handleVisible());
}

// The screen leaves through the real exits: a failed save shows the alert
// and stays; Exit dismisses at once and its clean-up waits for a running save.
TEST_F(ClassicEditorModelTest, AFailedSaveStaysAndExitWaitsForARunningSave) {
    auto worker = std::make_shared<SerialExecutor>("classic-exit-test");
    std::shared_ptr<TaskHandle> save = TaskHandle::make();
    Steps steps;
    EditorExitTarget exitTarget;
    exitTarget.currentSaveTask = [&] { return save; };
    exitTarget.alert = std::make_shared<ErrorAlertModel>();
    EditorExitServices services;
    services.navigateBack = [&] { steps.push_back("navigateBack"); };
    services.editorSessionCount = [] { return std::uint64_t(1); };
    services.isMediaImportRunning = [] { return false; };
    services.clearSessionState = [&] { steps.push_back("clearSessionState"); };
    services.removeSessionFolders = [] {};
    services.worker = worker;
    services.dispatcher = dispatcher.get();

    ClassicEditorModel::Dependencies deps;
    deps.target = target;
    deps.exit = [&] {
        exitEditor(
            exitTarget, [&] { steps.push_back("dismiss"); }, services);
    };
    deps.saveAndExit = [&](std::function<void(bool)> isSaving) {
        saveAndExitEditor(
            exitTarget, [&] { steps.push_back("dismiss"); }, std::move(isSaving), services);
    };
    deps.loadDragOffset = [] { return 0.0; };
    deps.storeDragOffset = [](double) {};
    deps.dispatcher = dispatcher.get();
    model = std::make_unique<ClassicEditorModel>(std::move(deps));

    // Save, failing: the alert shows it and the screen stays.
    exitTarget.mediaCount = 2;
    exitTarget.savePreset = [](EditorExitTarget::Done done) {
        done(std::unexpected(Error{.description = "The presets could not be saved."}));
    };
    services.projectsEnabled = [] { return false; };
    target->history = 2;
    model->back();
    model->backConfirmation()->trigger(0);
    dispatcher->runReady();
    EXPECT_TRUE(steps.empty()) << "a failed save keeps the screen";
    ASSERT_TRUE(exitTarget.alert->error.value().has_value());
    EXPECT_EQ(exitTarget.alert->error.value()->description, "The presets could not be saved.");
    EXPECT_FALSE(model->isSavingProject());

    // Exit while a save runs.
    model->back();
    model->backConfirmation()->trigger(1);
    EXPECT_EQ(steps, (Steps{"navigateBack", "dismiss"})) << "the screen goes at once";
    dispatcher->runReady();
    worker->submit([] {}).wait();
    EXPECT_EQ(steps.size(), 2u) << "the clean-up waits for the save";
    save->finish();
    dispatcher->runReady();
    worker->submit([] {}).wait();
    dispatcher->runReady();
    EXPECT_EQ(steps.back(), "clearSessionState");
    model.reset();
    worker.reset();
}

} // namespace
} // namespace velisto
