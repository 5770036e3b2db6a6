/*
 * Tests the editor's toolbar model twice: alone under a manually driven dispatcher, then on screen
 * through its QML view. In the first part the actions append to a list of steps, so both the
 * choice of action and its order can be compared, and posted work runs only when the test advances
 * the dispatcher. In the second part real clicks and keys go through the Qt event loop, and
 * results are awaited. In both, the toolbar works on an editor view model created beforehand and
 * is released before it.
 */
#include "Views/CompactEditor/Editor/EditorToolbarModel.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/ManualDispatcher.h"
#include "TuCommon/SerialExecutor.h"
#include "support/QmlHarness.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velisto {
namespace {

using Medium = VideoControllerViewModel::Medium;
using Steps = std::vector<std::string>;

// The same items as the layout tests use, but as strings, since the model takes them by name.
const QStringList kCompactItems{"cancel",     "autoFilterMaker", "historyMenu", "splitMask",
                                "savePreset", "hdrToggle",       "optionsMenu", "exportMedia"};

// The path does not exist, so a test can rely on the medium's type and id but not on loaded
// content.
Medium medium(Medium::MediaType type) {
    Medium m;
    m.id = type == Medium::MediaType::video ? "clip" : "photo";
    m.url = "/nonexistent/" + m.id;
    m.mediaType = type;
    return m;
}

// The bar over an editor that is never loaded, its actions recorded in order.
class EditorToolbarModelTest : public ::testing::Test {
protected:
    // The dispatcher comes first: it is installed as the main one and also passed to the editor as
    // a raw pointer, so it has to outlive the editor.
    void SetUp() override {
        DefaultsStore::standard().removeAll();
        dispatcher = std::make_shared<ManualDispatcher>();
        setMainDispatcher(dispatcher);
        worker = std::make_shared<SerialExecutor>("toolbar-test");
        VideoControllerViewModel::Dependencies deps;
        deps.dispatcher = dispatcher.get();
        // The editor gets a null render context, which is enough for tests that look at state and
        // not at pictures.
        deps.renderContext = [] { return std::shared_ptr<RenderContext>(); };
        editor = VideoControllerViewModel::create({medium(Medium::MediaType::photo)}, 0, deps);
    }
    // The toolbar is released before the editor it was built on. Work they left behind is then run
    // while the worker and the dispatcher still exist, and only after that are those two taken
    // away.
    void TearDown() override {
        toolbar.reset();
        editor.reset();
        dispatcher->runReady();
        worker.reset();
        setMainDispatcher(nullptr);
        DefaultsStore::standard().removeAll();
    }
    // Neither cancel nor cancelDialog is set, so back takes the built-in exit unless a test adds
    // one of them. The exit sees no save task, one editor session and no running import. Removing
    // session folders is a no-op that leaves no step.
    EditorToolbarActions recordingActions() {
        EditorToolbarActions actions;
        actions.dismiss = [this] { steps.push_back("dismiss"); };
        actions.exportMedia = [this] { steps.push_back("export"); };
        actions.showAutoFilterMaker = [this] { steps.push_back("autoEdit"); };
        actions.savePreset = [this] { steps.push_back("savePreset"); };
        actions.undo = [this] { steps.push_back("undo"); };
        actions.redo = [this] { steps.push_back("redo"); };
        actions.reset = [this] { steps.push_back("reset"); };
        actions.exitTarget.currentSaveTask = [] { return std::shared_ptr<TaskHandle>(); };
        actions.exitServices.navigateBack = [this] { steps.push_back("navigateBack"); };
        actions.exitServices.editorSessionCount = [] { return std::uint64_t(1); };
        actions.exitServices.isMediaImportRunning = [] { return false; };
        actions.exitServices.clearSessionState = [this] { steps.push_back("clearSessionState"); };
        actions.exitServices.removeSessionFolders = [] {};
        actions.exitServices.worker = worker;
        actions.exitServices.dispatcher = dispatcher.get();
        return actions;
    }
    // May be called again within a test: the new model replaces the old one on the same editor,
    // and flags such as canUndo have to be set anew.
    void make(EditorToolbarActions actions) {
        toolbar = std::make_unique<EditorToolbarModel>(editor, std::move(actions));
        toolbar->setItems(kCompactItems);
        toolbar->setLayoutState(0);
    }

    // Declared first and therefore destroyed last, after the members that were given its raw
    // pointer.
    std::shared_ptr<ManualDispatcher> dispatcher;
    std::shared_ptr<SerialExecutor> worker;
    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<EditorToolbarModel> toolbar;
    Steps steps;
};

// "Horizontal Split" while the split is off: orientation, the remembered
// setting, the centred position and enabled, in that order.
TEST_F(EditorToolbarModelTest, ChoosingAnOrientationWritesInOrderAndShowsTheSplit) {
    make(recordingActions());
    SplitMaskConfiguration start = editor->renderController().splitMaskConfig();
    // Each starting value differs from what the choice should write: position 0.2 against 0.5, off
    // against on, vertical against horizontal. A write that was skipped or came in another order
    // would show in the snapshots.
    start.position = 0.2;
    start.enabled = false;
    editor->renderController().setSplitMaskConfig(start);
    AppSettings::splitMaskOrientationIsVertical().setValue(true);

    struct Seen {
        SplitMaskConfiguration::Orientation orientation;
        bool settingVertical;
        double position;
        bool enabled;
        bool operator==(const Seen&) const = default;
    };
    // Takes a snapshot at each configChanged, reading the stored setting at that moment. The
    // setting is not part of the configuration and makes no snapshot of its own, so four writes
    // give three entries. The first still has the old setting, which proves that the orientation
    // was written before it, and the second has the new setting along with position 0.5.
    std::vector<Seen> seen;
    QObject::connect(toolbar->splitMaskConfig(), &SplitMaskConfigModel::configChanged, [&] {
        const SplitMaskConfiguration c = editor->renderController().splitMaskConfig();
        seen.push_back(
            {c.orientation, AppSettings::splitMaskOrientationIsVertical().value(), c.position, c.enabled});
    });
    toolbar->selectSplitOrientation(false);

    const auto horizontal = SplitMaskConfiguration::Orientation::horizontal;
    EXPECT_EQ(seen, (std::vector<Seen>{{horizontal, true, 0.2, false},
                                       {horizontal, false, 0.5, false},
                                       {horizontal, false, 0.5, true}}));
    EXPECT_FALSE(AppSettings::splitMaskOrientationIsVertical().value());

    // The choice above left the split on, so the first toggle turns it off and the second turns it
    // on again.
    toolbar->toggleSplit();
    EXPECT_FALSE(editor->renderController().splitMaskConfig().enabled);
    toolbar->toggleSplit();
    EXPECT_TRUE(editor->renderController().splitMaskConfig().enabled);
}

// A quick tap on the split button toggles the split; a held one offers
// the orientations and toggles nothing.
TEST_F(EditorToolbarModelTest, TheSplitButtonsTapAndLongPress) {
    make(recordingActions());
    int menus = 0;
    QObject::connect(toolbar.get(), &EditorToolbarModel::orientationMenuRequested, [&] { ++menus; });
    GestureSet& touches = toolbar->splitGestures()->set();

    touches.touchDown(1, {15, 15});
    // A press of 100 ms is short enough to count as a tap. The split was off before, so enabled
    // becomes true.
    dispatcher->advance(std::chrono::milliseconds(100));
    touches.touchUp(1, {15, 15});
    dispatcher->runReady();
    EXPECT_TRUE(editor->renderController().splitMaskConfig().enabled);
    EXPECT_EQ(menus, 0);

    touches.touchDown(2, {15, 15});
    // The menu is requested after 700 ms while the finger is still down, not on release.
    dispatcher->advance(std::chrono::milliseconds(700));
    EXPECT_EQ(menus, 1);
    touches.touchUp(2, {15, 15});
    // Gives a late tap time to arrive after the release. The split is on from the first tap, so a
    // stray toggle would turn it off and fail the next check.
    dispatcher->advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(editor->renderController().splitMaskConfig().enabled);
}

// Back: the creator's cancel, else the dialog, else the built-in exit.
TEST_F(EditorToolbarModelTest, TheThreeBacks) {
    EditorToolbarActions withCancel = recordingActions();
    withCancel.cancel = [this] { steps.push_back("cancel"); };
    // Both ways are set here, so the single step shows that cancel wins and that the dialog is not
    // presented.
    withCancel.cancelDialog = EditorToolbarActions::CancelDialog{[this] { steps.push_back("saveAndExit"); },
                                                                 [this] { steps.push_back("discard"); }};
    make(std::move(withCancel));
    toolbar->back();
    EXPECT_EQ(steps, Steps{"cancel"});
    EXPECT_FALSE(toolbar->cancelDialog()->presented());

    steps.clear();
    EditorToolbarActions withDialog = recordingActions();
    withDialog.cancelDialog = EditorToolbarActions::CancelDialog{[this] { steps.push_back("saveAndExit"); },
                                                                 [this] { steps.push_back("discard"); }};
    make(std::move(withDialog));
    toolbar->back();
    ASSERT_TRUE(toolbar->cancelDialog()->presented());
    EXPECT_EQ(toolbar->cancelDialog()->title(), "Do you want to keep your edits?");
    EXPECT_EQ(toolbar->cancelDialog()->actionTitles(), (QStringList{"Save", "Exit", "Cancel"}));
    EXPECT_EQ(toolbar->cancelDialog()->actionRoles(), (QStringList{"default", "destructive", "cancel"}));
    // The indexes follow the titles above: 0 saves, 1 discards and 2 only closes. The dialog has
    // to be opened again before each trigger, and the third one adds no step.
    toolbar->cancelDialog()->trigger(0);
    toolbar->back();
    toolbar->cancelDialog()->trigger(1);
    toolbar->back();
    toolbar->cancelDialog()->trigger(2);
    EXPECT_EQ(steps, (Steps{"saveAndExit", "discard"}));
    EXPECT_FALSE(toolbar->cancelDialog()->presented());

    steps.clear();
    make(recordingActions());
    EXPECT_FALSE(toolbar->hasCancelDialog());
    toolbar->back();
    EXPECT_EQ(steps, (Steps{"navigateBack", "dismiss"}));
    // Leaving records its two steps at once, while clearing the session state is posted and needs
    // the dispatcher to run.
    dispatcher->runReady();
    EXPECT_EQ(steps.back(), "clearSessionState");
}

// Save As Preset saves, then donates the export tip's event later; the
// history actions run only while usable; absent callbacks do nothing.
TEST_F(EditorToolbarModelTest, ActionsAndTheTipDonation) {
    TipsStore tips(std::filesystem::path(std::getenv("VELISTO_HOME")) / "toolbar-tips.json");
    make(recordingActions());
    toolbar->setTips(&tips);
    toolbar->savePreset();
    EXPECT_EQ(steps, Steps{"savePreset"});
    // The count is still 0 right after saving, which shows that the donation is posted and not
    // made within the call.
    EXPECT_EQ(tips.donationCount(tipkey::exportAsLUTTip), 0);
    dispatcher->runReady();
    EXPECT_EQ(tips.donationCount(tipkey::exportAsLUTTip), 1);

    steps.clear();
    // Undo is not yet possible, so this call must leave no step.
    toolbar->undo();
    toolbar->setCanUndo(true);
    toolbar->setCanReset(true);
    // During slider focus undo still works but reset does not, although canReset is true. The
    // first reset is therefore dropped and the one after focus ends is recorded, which gives a
    // single undo and a single reset in the list.
    toolbar->setIsSliderFocusActive(true);
    toolbar->undo();
    toolbar->reset();
    toolbar->setIsSliderFocusActive(false);
    toolbar->reset();
    toolbar->exportMedia();
    toolbar->showAutoFilterMaker();
    EXPECT_EQ(steps, (Steps{"undo", "reset", "export", "autoEdit"}));

    // With no callbacks set, the test passes as long as these calls return: calling an empty
    // std::function would throw.
    make(EditorToolbarActions{});
    toolbar->setCanUndo(true);
    toolbar->undo();
    toolbar->savePreset();
    dispatcher->runReady();

    // This model has no tips store yet, so the call must simply return. The same call on a model
    // with a store marks the tip as shown.
    toolbar->splitTipActed();
    make(recordingActions());
    toolbar->setTips(&tips);
    toolbar->splitTipActed();
    EXPECT_TRUE(tips.parameter(TipId::splitMaskOrientation, tipkey::hasBeenShown));
}

// The bar follows the editor's before/after video and current medium.
TEST_F(EditorToolbarModelTest, TheBarFollowsTheEditor) {
    make(recordingActions());
    EXPECT_TRUE(toolbar->showsCancel());
    EXPECT_FALSE(toolbar->showsPlaybackOptions());
    editor->setRunningBeforeAfterVideo(true);
    // Cancel, export and the trailing entries go while the before/after video runs, and the
    // toolbar needs no call of its own to notice. Export comes back once it ends.
    EXPECT_FALSE(toolbar->showsCancel());
    EXPECT_FALSE(toolbar->showsExport());
    EXPECT_TRUE(toolbar->trailingEntries().isEmpty());
    editor->setRunningBeforeAfterVideo(false);
    EXPECT_TRUE(toolbar->showsExport());

    // Released before its editor is replaced, since a toolbar stays with the editor it was built
    // on. The video medium is what makes the playback options appear.
    toolbar.reset();
    VideoControllerViewModel::Dependencies deps;
    deps.dispatcher = dispatcher.get();
    deps.renderContext = [] { return std::shared_ptr<RenderContext>(); };
    editor = VideoControllerViewModel::create({medium(Medium::MediaType::video)}, 0, deps);
    make(recordingActions());
    EXPECT_TRUE(toolbar->showsPlaybackOptions());
}

// ---- On screen ------------------------------------------------------------------

class EditorToolbarUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        DefaultsStore::standard().removeAll();
        // A real Qt dispatcher takes the place of the manual one, so posted work runs as the event
        // loop turns and the test has to wait for it.
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        editor = VideoControllerViewModel::create({medium(Medium::MediaType::photo)}, 0);
    }
    // The scene is deleted first because it refers to the toolbar by plain pointer, and the posted
    // deletions run before the toolbar and then the editor are released.
    void TearDown() override {
        delete root();
        runPosted();
        toolbar.reset();
        editor.reset();
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
        DefaultsStore::standard().removeAll();
    }
    // Needs a toolbar that has already been built, as the host requires that property. Returns
    // whether the scene loaded, for the caller to assert.
    bool show() {
        return load(R"(
import QtQuick
import Velisto.CompactEditor
Rectangle {
    id: host
    required property var toolbar
    color: "#14161a"
    EditorToolbarView {
        objectName: "toolbarView"
        toolbar: host.toolbar
        y: 40
        width: parent.width
    }
}
)",
                    {{"toolbar", QVariant::fromValue(toolbar.get())}});
    }

    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<EditorToolbarModel> toolbar;
    Steps steps;
};

// The compact editor's bar, its history menu, the keep-your-edits dialog
// from the back button, and the saving state that replaces the button.
TEST_F(EditorToolbarUi, TheNavigationBarAndItsDialog) {
    EditorToolbarActions actions;
    actions.undo = [this] { steps.push_back("undo"); };
    actions.showAutoFilterMaker = [this] { steps.push_back("autoEdit"); };
    actions.cancelDialog = EditorToolbarActions::CancelDialog{[this] { steps.push_back("saveAndExit"); },
                                                              [this] { steps.push_back("discard"); }};
    toolbar = std::make_unique<EditorToolbarModel>(editor, std::move(actions));
    toolbar->setItems(kCompactItems);
    toolbar->setLayoutState(0);
    toolbar->setCanUndo(true);
    toolbar->setCanReset(true);
    ASSERT_TRUE(show());
    // With false as the second argument the lookup may give null, so it can be polled until the
    // item exists.
    ASSERT_TRUE(waitFor([&] { return findItem("historyMenuButton", false) != nullptr; }));
    EXPECT_TRUE(findItem("editor_export_media")->isVisible());
    EXPECT_TRUE(findItem("trapezoid.and.line.vertical.fill")->isVisible());
    waitForStill();
    screenshot("editor-toolbar");

    click(findItem("editor_auto_edit"));
    ASSERT_TRUE(waitFor([&] { return steps == Steps{"autoEdit"}; }));
    steps.clear();

    click(findItem("historyMenuButton"));
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* undo = findItem("undoItem", false);
        return undo && undo->isVisible();
    }));
    // Clicked twice on purpose: the second click reaches the item only if the menu stayed open
    // after the first, so two steps prove it.
    click(findItem("undoItem"));
    click(findItem("undoItem"));
    ASSERT_TRUE(waitFor([&] { return steps.size() == 2; }));
    // Undo keeps the menu open.
    EXPECT_TRUE(findItem("undoItem")->isVisible());
    waitForStill();
    screenshot("editor-toolbar-history-menu");
    // The menu has to be closed before the back button is clicked, so that the click reaches the
    // button.
    pressKey(Qt::Key_Escape);
    waitForStill(); // the menu has closed

    click(findItem("editor_back"));
    // The model can report the dialog before its button is on screen, so both are awaited before
    // the click.
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* save = findItem("confirmationAction0", false);
        return toolbar->cancelDialog()->presented() && save && save->isVisible();
    }));
    waitForStill();
    screenshot("editor-toolbar-dialog");
    click(findItem("confirmationAction0"));
    // The list still holds the two undo steps, so only its last entry is compared.
    ASSERT_TRUE(waitFor([&] { return steps.back() == "saveAndExit"; }));

    // While the project is saving, the indicator takes the back button's place and the whole
    // leading area is disabled.
    toolbar->setIsSavingProject(true);
    ASSERT_TRUE(waitFor([&] { return findItem("editorSavingIndicator")->isVisible(); }));
    EXPECT_FALSE(findItem("editor_back")->isVisible());
    EXPECT_FALSE(findItem("editorToolbarLeading")->isEnabled());
    screenshot("editor-toolbar-saving");
}

} // namespace
} // namespace velisto
