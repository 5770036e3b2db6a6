/*
 * Drives the compact editor screen in a phone-sized window with clicks, drags, keys and wheel
 * turns, and checks what reaches the models, the filter history and the layout. open() builds an
 * editor host, loads a QML window over it and returns the session the screen made for itself. The
 * helpers then reach the controller, the bar and the screen model through the last opened host and
 * the live screen, so they need a successful open() first. Screen changes are mostly awaited as
 * conditions, because bindings and animations finish some frames after the input. Settings and
 * registries are shared by the process, so the fixture resets them around each test and deletes
 * the window before the hosts it points to.
 */
#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ToastCenter.h"
#include "Services/Projects/EditorHost.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Projects/Views/EditorHostTestSupport.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "Views/CompactEditor/Controls/ButtonsBottomViewModel.h"
#include "Views/CompactEditor/Editor/CompactEditorSession.h"
#include "Views/CompactEditor/Editor/EditorSettings.h"
#include "Views/CompactEditor/Scopes/DraggableHistogramChipModel.h"
#include "Views/CurvesEditor/CurvesEditorPanels.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterSliders/FilterSliderPanels.h"
#include "Views/FilterSliders/ToolPanels.h"
#include "Views/GradingPanels/GradingPanels.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Medium = VSModels::PhotoPickerModel;
// Timeout shared by the condition waits below. It limits how long a failing wait lasts; a
// condition that comes true sooner ends the wait.
constexpr int kWait = 20000;

// The compact editor screen over a real editor host, in a window the size
// of a phone, driven by objectName.
class CompactEditorScreenUi : public test::QmlHarness {
protected:
    // The base harness comes up first, then the dispatcher, so that a host opened by a test
    // already finds a main dispatcher to post to.
    void SetUp() override {
        test::QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
        // Clears what an earlier test stored. The chip test writes its dock corner to the
        // settings, for example, and itself expects to start from bottomTrailing. The feature
        // version below must be set after this call or it would be wiped too.
        DefaultsStore::standard().removeAll();
        // Past the what's-new sheet unless a test asks for it.
        AppSettings::lastSeenFeatureVersion().setValue(std::string("5"));
        // Holds the video files that clip() generates.
        dir = test::makeTempDir("compact-media");
        // The panels the app registers at start-up, once per process.
        [[maybe_unused]] static const bool registered = [] {
            // The registry is a process-wide singleton, while SetUp runs once per test.
            // Initialising a function-local static runs this lambda in the first test and skips it
            // in later ones, so no panel is registered twice.
            registerCurvesEditorPanels(FilterPanelRegistry::shared());
            registerToolPanels(FilterPanelRegistry::shared());
            registerFilterSliderPanels(FilterPanelRegistry::shared(), nullptr);
            registerGradingPanels(FilterPanelRegistry::shared());
            return true;
        }();
    }
    // The order matters: the window goes first, then work it posted, then the hosts, and the
    // dispatcher last, so that nothing is destroyed while something that still uses it is alive.
    void TearDown() override {
        // Two tests switch the lift on; the others expect to start with it off.
        EditorSettings::shared().setValue(EditorPreference::liftsPreview, false);
        // The QML window holds a plain pointer to the host and to the fixture's toast centre and
        // device traits, so it must be gone before any of them.
        delete root();
        // Delivers work posted up to now while the hosts still exist, since such work may refer to
        // them.
        runPosted();
        test::QmlHarness::TearDown();
        hosts.clear();
        // Destroying the hosts can queue more events. They are handled here, while the dispatcher
        // is still installed.
        QCoreApplication::processEvents();
        // Mask renderers registered during a test would otherwise still be in the shared registry
        // for the next one.
        MaskRendererRegistry::shared().removeAll();
        setMainDispatcher(nullptr);
    }

    // If the file cannot be opened or its thumbnail cannot be made, photo simply stays unset and
    // the medium is returned all the same. A test that needs the picture would then notice it only
    // later, in the screen.
    Medium coffee() {
        Medium m;
        m.id = "coffee";
        m.url = test::fixture("photos/coffee.jpg");
        m.mediaType = Medium::MediaType::photo;
        m.ext = "jpg";
        // The picker's picture of the photo (the crop editor shows it).
        if (auto source = ImageSource::open(m.url))
            if (auto pixels = source->thumbnail(1024))
                m.photo = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)));
        return m;
    }
    // Makes a 320 by 192 video with the given number of frames, stored in this test's temporary
    // directory.
    Medium clip(int frames) { return test::clipMedium(dir, 320, 192, frames); }

    // Opens a host over `items` and shows the screen on it, as the editor
    // host page fills its compact slot.
    CompactEditorSession* open(std::vector<Medium> items) {
        // ASSERT macros work only in functions returning void, so each failure here returns null
        // instead. Callers must assert on the result before they use any other helper.
        auto host = test::makeEditorHost(std::move(items), notifications, true);
        EXPECT_TRUE(host);
        if (!host)
            return nullptr;
        // The fixture takes ownership before QML sees the host. The vector holds unique_ptr, so
        // the raw pointer given to the window stays valid even if the vector grows.
        hosts.push_back(std::move(*host));
        // The window declares h as a required property, so the host has to be supplied with the
        // load; the screen binds to it from its first moment.
        if (!load("import QtQuick\nimport Velisto.UI\nimport Velisto.CompactEditor\n"
                  "AppWindow { visible: true; width: 390; height: 844; required property var h\n"
                  " CompactEditorScreen { anchors.fill: parent; host: h } }",
                  {{"h", QVariant::fromValue(hosts.back().get())},
                   {"toastCenter", QVariant::fromValue(&toasts)},
                   {"deviceTraits", QVariant::fromValue(&traits)}}))
            return nullptr;
        // The screen creates its session itself. The test reads it from the property, so it works
        // on the same object as the buttons and must not delete it.
        QQuickItem* screen = findItem("compactEditorScreen");
        CompactEditorSession* made =
            screen ? screen->property("session").value<CompactEditorSession*>() : nullptr;
        // The bottom bar may appear after the screen. Waiting for it here lets a test click a tab
        // straight after open().
        if (!made || !waitFor([&] { return findItem("compactBottomBar", false) != nullptr; }, kWait))
            return nullptr;
        return made;
    }
    // Refers to the last opened host. With no host the vector is empty and back() is undefined, so
    // this and the helpers built on it are valid only after open() succeeded.
    EditorHost& host() { return *hosts.back(); }
    VideoControllerViewModel& editor() { return *host().videoPlayer(); }
    RenderController& controller() { return editor().renderController(); }
    // Three things have to come together: the player is ready, it has an edited input, and the
    // screen's own model reports ready. The checks run in that order and stop at the first that
    // fails. The video tests wait for the video player instead.
    bool waitReady() {
        return waitFor(
            [&] { return editor().ready() && editor().inputEdited() && session()->screen()->ready(); },
            kWait);
    }
    // Looks the screen up again on every call and gives null when it is not there, so no pointer
    // to a deleted session is kept.
    CompactEditorSession* session() {
        QQuickItem* screen = findItem("compactEditorScreen", false);
        return screen ? screen->property("session").value<CompactEditorSession*>() : nullptr;
    }
    // Dereferences the session without a check, so the screen must be showing.
    ButtonsBottomViewModel& bar() { return *session()->bar()->viewModel(); }
    // Opens Light from the Filters tab as a user does.
    void openLight() {
        // An ASSERT that fails in this helper leaves the helper but not the test that called it.
        // Tests that must stop at that point wrap the call in ASSERT_NO_FATAL_FAILURE.
        click("bottomTabFilters");
        QQuickItem* light = nullptr;
        // The lambda assigns the button as it polls, so after a successful wait light points to
        // the item found in the last round.
        ASSERT_TRUE(waitFor(
            [&] { return (light = findItem("groupButton_Light", false)) && bar().showFilterGroups(); },
            kWait));
        // The strip must have stopped moving before its position is set, or a running animation
        // could overwrite it.
        waitForStill();
        // Scrolls the strip so that the button lies 40 units from its left edge and can be
        // clicked. A button at x 600 gives contentX 560; one at x 20 would give -20, which is
        // raised to 0.
        findItem("bottomBarGroupScroll")->setProperty("contentX", std::max(0.0, light->x() - 40));
        // One frame lets the new scroll position take effect, so the click is aimed at where the
        // button now is.
        waitForFrame();
        click(light);
        ASSERT_TRUE(
            waitFor([&] { return bar().isSliderGroupOpen() && findItem("exposure-slider", false); }, kWait));
        // The chip glides up above the panel.
        auto* chip =
            findItem("compactHistogramChip")->property("chipModel").value<DraggableHistogramChipModel*>();
        // A positive top means that the panel has been laid out and measured.
        ASSERT_TRUE(waitFor([&] { return bar().panelTopY() > 0 && chip->isSettled(); }, kWait));
        // The panel goes on growing to its content after it first reports a top, and that can set
        // the chip moving again. The chip is therefore awaited a second time once the picture is
        // still.
        waitForStill();
        ASSERT_TRUE(waitFor([&] { return chip->isSettled(); }, kWait));
    }
    // A drag on a slider, paced by frames, with a look in the middle.
    void dragSlider(const QString& name, double dx, const std::function<void()>& midway = {}) {
        // The drag starts at the slider's middle, so the same dx works in either direction as long
        // as it stays within half the width.
        QQuickItem* slider = findItem(name);
        const QPointF from = slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2));
        QTest::mousePress(window(), Qt::LeftButton, {}, from.toPoint());
        // Twelve moves, one per frame, let the slider see a real drag instead of one jump. With dx
        // 80 the first move is about 7 units in, and midway runs after the eighth, at about 53,
        // with the button still down.
        for (int i = 1; i <= 12; ++i) {
            QTest::mouseMove(window(), (from + QPointF(dx * i / 12, 0)).toPoint());
            waitForFrame();
            if (i == 8 && midway)
                midway();
        }
        // Releases where the last move ended, so the release adds no further change. The history
        // step may arrive later, and callers wait for it.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, (from + QPointF(dx, 0)).toPoint());
    }

    // An item's frame in window coordinates.
    static QRectF frame(QQuickItem* item) {
        // Items with different parents have unrelated local coordinates. Mapping both to the scene
        // is what makes comparing their edges meaningful.
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    // Opens a group of the Filters tab as a user does and waits for its panel.
    void openGroup(const QString& id) {
        // Follows the same path as openLight() but works for any group: the id becomes part of the
        // object name, so "LUTs" looks for groupButton_LUTs. It waits for the panel's top, not for
        // a particular slider or for the chip to settle.
        click("bottomTabFilters");
        QQuickItem* button = nullptr;
        ASSERT_TRUE(waitFor(
            [&] { return (button = findItem("groupButton_" + id, false)) && bar().showFilterGroups(); },
            kWait));
        waitForStill();
        // Same scroll as in openLight(): bring the button into view before it is clicked.
        findItem("bottomBarGroupScroll")->setProperty("contentX", std::max(0.0, button->x() - 40));
        waitForFrame();
        click(button);
        ASSERT_TRUE(waitFor([&] { return bar().isSliderGroupOpen() && bar().panelTopY() > 0; }, kWait));
    }

    fs::path dir;
    // Handed to each host. It is declared before hosts, so even without TearDown it would be
    // destroyed after them.
    NotificationCenter notifications;
    ToastCenter toasts;
    // Describes a phone to the screen. The window gets a pointer to it, as it does to toasts.
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    // Owns the opened hosts; the last one is the current one. TearDown empties it after the window
    // has been deleted.
    std::vector<std::unique_ptr<EditorHost>> hosts;
};

TEST_F(CompactEditorScreenUi, FiltersTabASliderDragWithTheLiftAndUndoRedo) {
    // Set before the screen opens, so the screen starts with the lift enabled. TearDown switches
    // it off again.
    EditorSettings::shared().setValue(EditorPreference::liftsPreview, true);
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    CompactEditorModel& model = *s->screen();
    EXPECT_FALSE(findItem("compactMediaStrip")->isVisible()) << "one medium, no strip";
    EXPECT_FALSE(findItem("compactVideoControls")->isVisible()) << "a photo, no video controls";
    EXPECT_EQ(editor().compactButtonsViewModel.lock(),
              std::static_pointer_cast<CompactBottomBar>(s->bar()->viewModel()))
        << "the bar is lent while the screen shows";
    // Both values stay at 0 until the layout has been measured, and the lift is computed from such
    // measurements.
    ASSERT_TRUE(
        waitFor([&] { return model.previewFrame().height > 0 && model.bottomChromeTop() > 0; }, kWait));
    waitForStill();
    screenshot("compact-editor-photo");

    openLight();
    ASSERT_TRUE(waitFor([&] { return bar().panelTopY() > 0; }, kWait));
    screenshot("compact-editor-light-open");
    // The history already holds an entry before any edit, so the checks below compare with this
    // count and not with zero.
    const std::size_t before = controller().filtersHistory().size();
    bool focusedMidway = false;
    double liftMidway = -1;
    // Focus mode ends with the drag, so its state has to be recorded while the button is still
    // down. The values are stored here and checked after the release.
    dragSlider("exposure-slider", 80, [&] {
        focusedMidway = model.isSliderFocusActive();
        liftMidway = model.previewLift();
        screenshot("compact-editor-slider-focus");
    });
    EXPECT_TRUE(focusedMidway) << "a drag in the open panel is focus mode";
    EXPECT_EQ(model.focusedSliderConfigIdText().isEmpty(), true) << "cleared at the end";
    // A drag passes through many values but must leave a single undo step: with 1 entry before,
    // there are 2 after, however many moves were sent.
    ASSERT_TRUE(waitFor([&] { return controller().filtersHistory().size() == before + 1; }, kWait))
        << "one step for the drag";
    EXPECT_FALSE(model.isSliderFocusActive());
    EXPECT_GE(liftMidway, 0);
    // The expected value comes from the free function previewLift, fed with the current geometry.
    // The check therefore proves that the model uses the open panel and the media's real bottom
    // edge, without fixing a number that depends on the layout.
    EXPECT_DOUBLE_EQ(model.previewLift(),
                     previewLift({.liftsPreview = true,
                                  .isSliderGroupOpen = true,
                                  .mediaBottomY = mediaBottomY(model.mediaSize(), model.previewFrame()),
                                  .panelTopY = bar().panelTopY()}));
    waitForStill();
    screenshot("compact-editor-after-drag");

    // Undo and redo from the history menu.
    ASSERT_TRUE(model.canUndo());
    click("historyMenuButton");
    // The menu item may exist before it is shown, so the wait asks for visibility as well.
    ASSERT_TRUE(
        waitFor([&] { return findItem("undoItem", false) && findItem("undoItem")->isVisible(); }, kWait));
    waitForStill();
    screenshot("compact-editor-history-menu");
    click("undoItem");
    // Undo shortens the history and makes redo available: 2 entries become 1, and the redo below
    // brings back 2 and uses up the redo.
    ASSERT_TRUE(
        waitFor([&] { return controller().filtersHistory().size() == before && model.canRedo(); }, kWait));
    // Lets the menu finish closing before its button is clicked again.
    waitForStill();
    click("historyMenuButton");
    ASSERT_TRUE(
        waitFor([&] { return findItem("redoItem", false) && findItem("redoItem")->isVisible(); }, kWait));
    waitForStill();
    click("redoItem");
    ASSERT_TRUE(waitFor(
        [&] { return controller().filtersHistory().size() == before + 1 && !model.canRedo(); }, kWait));
}

// The desktop's keys send what the navigation bar's buttons send, and the
// wheel scrolls the group strip (a vertical turn) and the open panel.
// The preview glides up by its lift as a panel opens; with reduce motion it
// takes its new size at once and fades in.
TEST_F(CompactEditorScreenUi, TheLiftGlidesOrWithReduceMotionJumpsAndFades) {
    EditorSettings::shared().setValue(EditorPreference::liftsPreview, true);
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    CompactEditorModel& model = *s->screen();
    QQuickItem* preview = findItem("compactPreview");
    // Light opened once, then closed: the Filters tab reopens it.
    openLight();
    bar().closePanel();
    // liftShown is what the preview displays at the moment, while the model's previewLift() is the
    // target. The loop needs the displayed value back at 0 to tell a glide from a jump.
    ASSERT_TRUE(waitFor(
        [&] { return !bar().isSliderGroupOpen() && preview->property("liftShown").toDouble() == 0; }, kWait));
    // Each round ends with the panel closed and the displayed lift at 0, so the second round
    // starts from the same state as the first.
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        findItem("compactEditorScreen")->setProperty("reduceMotion", reduceMotion);
        ASSERT_TRUE(waitFor([&] { return model.previewFrame().height > 0; }, kWait));
        waitForStill();
        ASSERT_EQ(preview->property("liftShown").toDouble(), 0);
        click("bottomTabFilters");
        ASSERT_TRUE(waitFor([&] { return model.previewLift() > 0; }, kWait))
            << "the photo reaches below the panel";
        // Read as soon as the target turns positive. Any further wait would let the glide catch
        // up, and the two modes would look the same.
        const double shown = preview->property("liftShown").toDouble();
        if (reduceMotion) {
            EXPECT_EQ(shown, model.previewLift()) << "at once";
            EXPECT_LT(preview->opacity(), 1) << "fading in";
        } else {
            EXPECT_LT(shown, model.previewLift()) << "gliding";
            EXPECT_EQ(preview->opacity(), 1);
        }
        // Both modes must end in the same state: the displayed lift within half a unit of the
        // target and the preview fully opaque.
        ASSERT_TRUE(waitFor(
            [&] {
                return std::abs(preview->property("liftShown").toDouble() - model.previewLift()) < 0.5 &&
                       preview->opacity() == 1;
            },
            kWait));
        bar().closePanel();
        ASSERT_TRUE(waitFor(
            [&] { return !bar().isSliderGroupOpen() && preview->property("liftShown").toDouble() == 0; },
            kWait));
    }
}

TEST_F(CompactEditorScreenUi, KeysAndTheWheelWorkLikeTheButtonsAndDrags) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    CompactEditorModel& model = *s->screen();

    openLight();
    QQuickItem* groups = findItem("bottomBarGroupScroll");
    // Without overflow the strip has nowhere to scroll, and the wheel checks below would fail for
    // a reason unrelated to the wheel.
    ASSERT_GT(groups->property("contentWidth").toReal(), groups->width()) << "the strip must overflow";
    // openLight() may have scrolled the strip, so it is put back to the start to give the first
    // turn room to move it.
    groups->setProperty("contentX", 0);
    // The turn has no sideways part, so any change of contentX shows that the strip turned
    // vertical movement into horizontal.
    wheel(groups, {0, -120});
    EXPECT_TRUE(waitFor([&] { return groups->property("contentX").toReal() > 0; }, kWait))
        << "a vertical turn scrolls the sideways strip";
    const qreal scrolled = groups->property("contentX").toReal();
    wheel(groups, {0, 120});
    EXPECT_TRUE(waitFor([&] { return groups->property("contentX").toReal() < scrolled; }, kWait))
        << "and back";

    QQuickItem* panel = findItem("sliderGroupPanelScroll");
    // The panel can scroll only when its content is taller than its view. If everything fits, this
    // part is skipped.
    if (panel->property("contentHeight").toReal() > panel->height()) {
        wheel(panel, {0, -120});
        EXPECT_TRUE(waitFor([&] { return panel->property("contentY").toReal() > 0; }, kWait))
            << "the open panel scrolls under the wheel";
    }

    const std::size_t before = controller().filtersHistory().size();
    dragSlider("exposure-slider", 80);
    ASSERT_TRUE(waitFor([&] { return controller().filtersHistory().size() == before + 1 && model.canUndo(); },
                        kWait));
    waitForStill();

    // One key press with Z: the modifiers held, the history size expected afterwards and whether
    // redo must then be available.
    struct Key {
        Qt::KeyboardModifiers modifiers;
        std::size_t steps;
        bool canRedo;
    };
    // The rows build on each other and must keep their order: undo, redo, undo. If before is 1,
    // the drag made it 2, and the sizes run 1, 2, 1. The last undo leaves a step for Ctrl+Y to
    // redo.
    for (const Key& key : {Key{Qt::ControlModifier, before, true},
                           Key{Qt::ControlModifier | Qt::ShiftModifier, before + 1, false},
                           Key{Qt::ControlModifier, before, true}}) {
        pressKey(Qt::Key_Z, key.modifiers);
        EXPECT_TRUE(waitFor(
            [&] {
                return controller().filtersHistory().size() == key.steps && model.canRedo() == key.canRedo;
            },
            kWait))
            << "Z with modifiers " << key.modifiers.toInt();
    }
    pressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(waitFor(
        [&] { return controller().filtersHistory().size() == before + 1 && !model.canRedo(); }, kWait))
        << "Ctrl+Y redoes too";

    // Backslash turns the before/after split on and off, like its button.
    const bool split = controller().splitMaskConfig().enabled;
    // The test compares with the recorded state, so it holds whether the split starts on or off.
    pressKey(Qt::Key_Backslash);
    EXPECT_TRUE(waitFor([&] { return controller().splitMaskConfig().enabled != split; }, kWait));
    screenshot("compact-editor-split-by-key");
    pressKey(Qt::Key_Backslash);
    EXPECT_TRUE(waitFor([&] { return controller().splitMaskConfig().enabled == split; }, kWait));

    // While the history menu is open the keys are the menu's: Escape closes
    // it and Ctrl+Z waits for it.
    click("historyMenuButton");
    // The popup's opened property turns true when its opening has finished, and visible turns
    // false when its closing has finished. Waiting for the one and then the other keeps each key
    // press clear of the transitions.
    QObject* menu = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (menu = findObject("historyMenu", false)) && menu->property("opened").toBool(); },
        kWait));
    // This undo must have no effect while the menu is open. The same key is pressed again after
    // Escape and must then work, which shows that the menu was what held it back.
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    settle(200); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(controller().filtersHistory().size(), before + 1);
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !menu->property("visible").toBool(); }, kWait));
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return controller().filtersHistory().size() == before; }, kWait));
}

TEST_F(CompactEditorScreenUi, TheChipGoesToACornerAndStaysThere) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    QQuickItem* holder = nullptr;
    // The holder's width is needed to find its centre, so an item that exists but has no size yet
    // is not enough.
    ASSERT_TRUE(waitFor(
        [&] { return (holder = findItem("histogramChipHolder", false)) && holder->width() > 0; }, kWait));
    waitForStill();
    EXPECT_EQ(s->screen()->histogramDockName(), "bottomTrailing");
    // The drag below moves 260 units left. That is more than half of the 390 wide window, enough
    // to take a chip docked at the right across the middle.
    const QPointF centre(holder->width() / 2, holder->height() / 2);
    // Up and to the left, released nearer the top-leading corner.
    drag(holder, centre, centre + QPointF(-260, -420), 20);
    ASSERT_TRUE(waitFor([&] { return s->screen()->histogramDockName() == "topLeading"; }, kWait));
    // The corner is checked in the model and in the stored setting, since the setting is what a
    // later start can read.
    EXPECT_EQ(AppSettings::compactEditorHistogramDock().value(), "topLeading");
    auto* chip =
        findItem("compactHistogramChip")->property("chipModel").value<DraggableHistogramChipModel*>();
    ASSERT_TRUE(chip);
    // The dock changes name before the chip has arrived there, so its position is measured only
    // once it has settled.
    ASSERT_TRUE(waitFor([&] { return chip->isSettled(); }, kWait));
    waitForStill();
    screenshot("compact-editor-chip-top-leading");
    // The left edge is measured from the window, the top from the editor's column, which may begin
    // further down. Both allow a margin of 40.
    const QPointF topLeft = holder->mapToScene(QPointF(0, 0));
    EXPECT_LT(topLeft.x(), 40);
    EXPECT_LT(topLeft.y(), findItem("compactColumn")->mapToScene(QPointF(0, 0)).y() + 40);

    // A tap still opens the chip's menu: the drag starts only past the threshold.
    click(holder);
    ASSERT_TRUE(waitFor(
        [&] {
            QQuickItem* item = findItem("histogramShowHide", false);
            return item && item->isVisible();
        },
        kWait));
    waitForStill();
    screenshot("compact-editor-chip-menu");
    // The tap must not count as a drag, which would have docked the chip anew.
    EXPECT_EQ(s->screen()->histogramDockName(), "topLeading");
}

TEST_F(CompactEditorScreenUi, TheHelpSwitchesToolsAndHoldsOnItsOwnEdit) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    openLight();
    dragSlider("exposure-slider", 60);
    // The count is 2 after the drag: the entry that was there from the start and the new step.
    ASSERT_TRUE(waitFor([&] { return controller().filtersHistory().size() == 2; }, kWait));
    // The size and the exposure values are kept here, to show at the end that working in the help
    // changed neither.
    const std::size_t historySize = controller().filtersHistory().size();
    const FilterSliderConfig exposure = controller().filters()->config(EditorFilterTypes::exposure);

    // The panel's info button opens the help on the tool.
    QQuickItem* info = nullptr;
    ASSERT_TRUE(waitFor([&] { return (info = findItem("Light-info", false)) && info->isVisible(); }, kWait));
    click(info);
    // The help arrives in stages, and each is awaited separately: first its models, then its
    // visible sheet, then the player with its medium. filterInfoItem() is used only after the
    // first has succeeded.
    ASSERT_TRUE(waitFor([&] { return s->filterInfo() != nullptr; }, kWait)) << "the help's models";
    ASSERT_TRUE(waitFor(
        [&] {
            QQuickItem* help = findItem("filterInfoScreen", false);
            return help && help->isVisible();
        },
        kWait))
        << "the help's sheet";
    ASSERT_TRUE(waitFor([&] { return s->filterInfoItem()->player()->ready(); }, kWait))
        << "the help's medium";
    EXPECT_NE(s->filterInfoItem()->player(), host().videoPlayer()) << "the help has an editor of its own";
    EXPECT_TRUE(s->screen()->isFilterInfoShown());
    waitForStill();
    screenshot("compact-editor-help-light");

    // Another tool from the menu.
    click("toolMenuButton");
    // The object name is built from the enum's raw value, so it follows the group's identifier and
    // not a translated label.
    const QString balance = "toolMenu_" + QString::fromUtf8(rawValue(SliderGroup::balance));
    ASSERT_TRUE(waitFor([&] { return findItem(balance, false) && findItem(balance)->isVisible(); }, kWait));
    click(balance);
    // The temperature row belongs to the newly chosen tool, so its appearance shows that the help
    // has really switched.
    ASSERT_TRUE(waitFor([&] { return findItem("sliderRow_temperature", false) != nullptr; }, kWait));
    waitForStill();
    screenshot("compact-editor-help-balance");

    // A hold shows the unedited image; the release puts the split back.
    QQuickItem* hold = findItem("holdButton");
    const QPoint at = hold->mapToScene(QPointF(hold->width() / 2, hold->height() / 2)).toPoint();
    // Press and release are sent separately because the state under test lasts only while the
    // button is down.
    QTest::mousePress(window(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitFor([&] { return s->filterInfo()->isShowingBefore(); }, kWait));
    screenshot("compact-editor-help-hold");
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitFor([&] { return !s->filterInfo()->isShowingBefore(); }, kWait));

    // A weak pointer, so that the test does not keep the help's editor alive itself. expired()
    // turns true only when the last owner has let go.
    const std::weak_ptr<VideoControllerViewModel> helpEditor = s->filterInfoItem()->player();
    click("closeButton");
    ASSERT_TRUE(waitFor([&] { return !s->filterInfo() && !s->screen()->isFilterInfoShown(); }, kWait));
    ASSERT_TRUE(waitFor([&] { return helpEditor.expired(); }, kWait))
        << "the help's editor goes with its sheet";
    settle(200); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(controller().filtersHistory().size(), historySize) << "the open edit's history is untouched";
    EXPECT_EQ(controller().filters()->config(EditorFilterTypes::exposure), exposure)
        << "and so are its values";
    EXPECT_FALSE(s->screen()->isCompactSliderEditing());
}

TEST_F(CompactEditorScreenUi, CancelAsksAfterAnEditAndExitLeaves) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    openLight();
    dragSlider("exposure-slider", 60);
    ASSERT_TRUE(waitFor([&] { return controller().filtersHistory().size() == 2; }, kWait));
    // Connected before the click, so that a close emitted at once would be counted too.
    QSignalSpy closed(&host(), &EditorHost::closed);
    click("editor_back");
    ASSERT_TRUE(waitFor(
        [&] {
            QObject* dialog = findObject("confirmationDialog", false);
            return dialog && dialog->property("opened").toBool();
        },
        kWait));
    EXPECT_EQ(closed.count(), 0) << "an edit is never dropped without asking";
    waitForStill();
    screenshot("compact-editor-cancel-dialog");
    // "Save", "Exit", "Cancel": Exit leaves without saving.
    click("confirmationAction1");
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }, kWait));
}

TEST_F(CompactEditorScreenUi, AVideoShowsItsControlsAndOfferNoSmartCrop) {
    // The clip comes first because the test looks at the screen while a video is current. The
    // photo makes it a batch, which brings up the strip.
    CompactEditorSession* s = open({clip(30), coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitFor([&] { return editor().ready() && editor().videoPlayer(); }, kWait));
    ASSERT_TRUE(waitFor([&] { return findItem("compactVideoControls")->isVisible(); }, kWait));
    EXPECT_TRUE(findItem("compactMediaStrip")->isVisible()) << "a batch of two shows its strip";
    EXPECT_FALSE(s->bar()->callbacks().onSmartCrop) << "no smart crop for a video";
    // The value is 0 until the controls have been laid out. Coordinates grow downwards, so a
    // smaller or equal top means higher on the screen.
    ASSERT_TRUE(waitFor([&] { return s->screen()->mediaControlsTop() > 0; }, kWait));
    EXPECT_LE(s->screen()->histogramAnchorTop(), s->screen()->mediaControlsTop())
        << "the chip stays above the video controls";
    waitForStill();
    screenshot("compact-editor-video");
}

// The bar learns the device from the environment the app reads it from: a
// tablet's slider area stops at 420 points, and reduced motion drops the
// bar's movement.
TEST_F(CompactEditorScreenUi, TheBarFollowsTheDeviceOfTheEnvironment) {
    // Both variables must be set before open(), as the device is read while the screen is being
    // built. The fixture's own traits describe a phone, so isPad() can come only from the
    // environment.
    ASSERT_EQ(setenv("VELISTO_DEVICE_IDIOM", "pad", 1), 0);
    ASSERT_EQ(setenv("VELISTO_REDUCE_MOTION", "1", 1), 0);
    CompactEditorSession* s = open({coffee()});
    // Removed before the result is checked: a failed ASSERT would leave the test early, and the
    // variables would affect every later test in the process.
    unsetenv("VELISTO_DEVICE_IDIOM");
    unsetenv("VELISTO_REDUCE_MOTION");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->bar()->isPad());
    EXPECT_TRUE(s->bar()->reduceMotion());
}

// A batch of photos shows its media strip under the picture; the chip docks
// above it, not over its thumbnails.
TEST_F(CompactEditorScreenUi, TheChipStaysAboveABatchsMediaStrip) {
    CompactEditorSession* s = open({coffee(), coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    ASSERT_TRUE(waitFor([&] { return findItem("compactMediaStrip")->isVisible(); }, kWait));
    ASSERT_TRUE(waitFor([&] { return s->screen()->mediaControlsTop() > 0; }, kWait));
    EXPECT_LE(s->screen()->histogramAnchorTop(), s->screen()->mediaControlsTop());
    // Checked twice: the model's anchor above, and below the real frames of the chip and the
    // strip, which are compared once the chip has come to rest.
    auto* chip =
        findItem("compactHistogramChip")->property("chipModel").value<DraggableHistogramChipModel*>();
    ASSERT_TRUE(waitFor([&] { return chip->isSettled(); }, kWait));
    screenshot("compact-editor-batch");
    EXPECT_LE(frame(findItem("histogramChipHolder")).bottom(), frame(findItem("compactMediaStrip")).top());
}

TEST_F(CompactEditorScreenUi, TheMasksTabWithItsMenuAndTheSelectedMasksOverlay) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    click("bottomTabMasks");
    ASSERT_TRUE(waitFor(
        [&] {
            return findItem("compactMaskMenu", false) &&
                   bar().selectedFirstButton() == FirstButtonType::masks;
        },
        kWait));
    waitForStill();
    screenshot("compact-editor-masks-tab");
    // Taken after the tab has opened, so only the menu action can account for the extra step.
    const std::size_t before = controller().filtersHistory().size();
    // Calls the menu's handler directly in place of a click. The history is compared right after
    // it without waiting, so the step must be recorded within the call.
    s->maskMenu()->onActions({MaskMenuActionType::make(MaskMenuActionType::Kind::addNewRadialMask)});
    EXPECT_EQ(controller().filtersHistory().size(), before + 1) << "one step for the menu action";
    // The new mask becomes the selected one: its secondary menu and its overlay button follow.
    ASSERT_TRUE(
        waitFor([&] { return s->showsSecondaryMenu() && findItem("bottomBarMaskOverlay", false); }, kWait));
    EXPECT_EQ(s->screen()->maskControlClearance(), 54);
    waitForStill();
    screenshot("compact-editor-radial-mask");
    // The overlay stands above the open layers, in the corner the chip
    // leaves free, not over the rows of the layer list.
    const QRectF overlay = frame(findItem("bottomBarMaskOverlay"));
    EXPECT_LE(overlay.bottom(), frame(findItem("bottomToolBar")).top());
    EXPECT_FALSE(overlay.intersects(frame(findItem("histogramChipHolder"))));

    // The qualifier settings from the Filters tab bring the masks tab back.
    click("bottomTabFilters");
    ASSERT_TRUE(waitFor([&] { return bar().selectedFirstButton() == FirstButtonType::filters; }, kWait));
    // The id is that of the open secondary menu, so the call refers to the mask just made. The tab
    // must have changed by the time it returns, as the next check does not wait.
    s->screen()->openQualifierSettings(s->secondaryMenuID().toStdString());
    EXPECT_EQ(bar().selectedFirstButton(), FirstButtonType::masks);
}

TEST_F(CompactEditorScreenUi, AnAutomaticRunShowsOnlyThePreviewWithItsCaption) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    // The caption and the badge are set before the controls are hidden, so they are already in
    // place when the preview is left alone.
    editor().setCurrentEvent(std::string("Exposure"));
    editor().setCurrentAutoEditBadge(std::string("Auto Edit"));
    editor().setHideUIForAutoRun(true);
    ASSERT_TRUE(waitFor([&] { return !findItem("compactBottomBar")->isVisible(); }, kWait));
    EXPECT_FALSE(findItem("compactNavigationBar")->isVisible());
    EXPECT_FALSE(findItem("compactHistogramArea")->isVisible());
    // The preview section shows the step and the badge.
    ASSERT_TRUE(waitFor([&] { return findItem("autoEditCaption")->property("shown").toBool(); }, kWait));
    EXPECT_EQ(findItem("autoEditCaption")->property("text").toString(), "Exposure");
    EXPECT_TRUE(findItem("autoEditBadge")->isVisible());
    waitForStill();
    screenshot("compact-editor-auto-run");
    // The two settings are independent: the flag brings the controls back, and clearing the event
    // takes the caption away.
    editor().setHideUIForAutoRun(false);
    editor().setCurrentEvent(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return findItem("compactBottomBar")->isVisible(); }, kWait));
    ASSERT_TRUE(waitFor([&] { return !findItem("autoEditCaption")->property("shown").toBool(); }, kWait));
}

// A run's caption while the controls show: clear of the navigation bar,
// the open panel, the bar and the chip; without the controls it keeps its
// place at the preview's bottom.
TEST_F(CompactEditorScreenUi, ARunsCaptionStaysClearOfTheControls) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    // Stops the test if the panel did not open. The caption could otherwise pass simply because
    // there was no panel to avoid.
    ASSERT_NO_FATAL_FAILURE(openLight());
    editor().setCurrentEvent(std::string("Colour grading on Linux"));
    QQuickItem* caption = findItem("autoEditCaption");
    QQuickItem* container = findItem("autoEditCaptionContainer");
    // Shown once it has slid in.
    ASSERT_TRUE(waitFor([&] { return caption->property("shown").toBool() && caption->y() == 4; }, kWait));
    waitForStill();
    screenshot("compact-editor-caption-controls");
    // The container's frame is used, not the caption's, which slides within it. The frame is taken
    // after the picture has come to rest.
    const QRectF captionFrame = frame(container);
    for (const char* name :
         {"compactNavigationBar", "sliderGroupPanel", "bottomToolBar", "histogramChipHolder"})
        EXPECT_FALSE(captionFrame.intersects(frame(findItem(name))))
            << name << " " << captionFrame.y() << " " << frame(findItem(name)).y();

    editor().setHideUIForAutoRun(true);
    ASSERT_TRUE(waitFor([&] { return !findItem("compactBottomBar")->isVisible(); }, kWait));
    QQuickItem* preview = findItem("compactPreview");
    // With the controls gone the container moves down to the preview's lower edge. A difference
    // below 1 is accepted for rounding, and a caption y of 4 means it has slid in fully.
    ASSERT_TRUE(waitFor(
        [&] {
            return std::abs(frame(container).bottom() - frame(preview).bottom()) < 1 && caption->y() == 4;
        },
        kWait))
        << "at the preview's bottom without the controls";
    waitForStill();
    screenshot("compact-editor-caption-hidden-controls");
    editor().setHideUIForAutoRun(false);
    editor().setCurrentEvent(std::nullopt);
}

// The chip never covers an open panel: not while it is dragged down over
// it, nor where it docks after.
TEST_F(CompactEditorScreenUi, TheChipStaysAboveAnOpenPanel) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    ASSERT_NO_FATAL_FAILURE(openLight());
    QQuickItem* holder = findItem("histogramChipHolder");
    QQuickItem* panel = findItem("sliderGroupPanel");
    EXPECT_LE(frame(holder).bottom(), frame(panel).top()) << "at rest";

    // Down over the panel's header and held there.
    const QPointF from = holder->mapToScene(QPointF(holder->width() / 2, holder->height() / 2));
    QTest::mousePress(window(), Qt::LeftButton, {}, from.toPoint());
    // The sideways shift of 60 comes with the first move; the downward part grows by 25 a step
    // until it reaches 300. The button stays down, so the next check sees the chip while it is
    // held.
    for (int i = 1; i <= 12; ++i) {
        QTest::mouseMove(window(), (from + QPointF(-60, 300.0 * i / 12)).toPoint());
        waitForFrame();
    }
    waitForStill();
    screenshot("compact-editor-chip-dragged-down");
    // Half a unit is allowed for rounding. The pointer is far below this limit by now, so the chip
    // has to stop following it.
    EXPECT_LE(frame(holder).bottom(), frame(panel).top() + 0.5) << "while held over the panel";
    QTest::mouseRelease(window(), Qt::LeftButton, {}, (from + QPointF(-60, 300)).toPoint());
    auto* chip =
        findItem("compactHistogramChip")->property("chipModel").value<DraggableHistogramChipModel*>();
    // A chip at rest in the hand may count as settled, so the end of the drag is required as well.
    ASSERT_TRUE(waitFor([&] { return !chip->dragging() && chip->isSettled(); }, kWait));
    EXPECT_LE(frame(holder).bottom(), frame(panel).top() + 0.5) << "docked after the drag";
}

// Where the window lies on the screen does not move the chip: the panel's
// top is measured in the window, as the chip's area is.
TEST_F(CompactEditorScreenUi, TheChipStaysAboveAnOpenPanelWhereverTheWindowLies) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    // The window is moved before the panel opens. If the panel's top were measured on the screen,
    // it would be off by the window's 200 units of vertical offset, and the exact comparison below
    // would fail.
    window()->setPosition(300, 200);
    ASSERT_NO_FATAL_FAILURE(openLight());
    waitForStill(); // the panel has grown to its content
    screenshot("compact-editor-window-moved");
    QQuickItem* panel = findItem("sliderGroupPanel");
    EXPECT_DOUBLE_EQ(bar().panelTopY(), frame(panel).top());
    EXPECT_LE(frame(findItem("histogramChipHolder")).bottom(), frame(panel).top());
}

// A video's controls do not show through an open panel (here the LUT
// panel); they come back when it closes.
TEST_F(CompactEditorScreenUi, AVideosControlsHideWhileAPanelIsOpen) {
    CompactEditorSession* s = open({clip(30)});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitFor([&] { return editor().ready() && editor().videoPlayer(); }, kWait));
    QQuickItem* controls = findItem("compactVideoControls");
    ASSERT_TRUE(waitFor([&] { return controls->isVisible(); }, kWait));
    ASSERT_NO_FATAL_FAILURE(openGroup("LUTs"));
    // The panel grows to its content (0.3 s), then lies over the controls.
    EXPECT_TRUE(waitFor([&] { return bar().panelTopY() < frame(controls).bottom(); }, kWait))
        << "the panel lies over the controls";
    // Faded out (they keep their room, so the preview stays put).
    ASSERT_TRUE(waitFor([&] { return controls->opacity() == 0; }, kWait)) << "hidden under the open panel";
    EXPECT_GT(controls->height(), 0) << "it keeps its room, so the preview does not move";
    // In Qt Quick an item with opacity 0 still receives input, so fading alone would leave the
    // hidden controls clickable.
    EXPECT_FALSE(findItem("compactMediaControls")->isEnabled()) << "no taps under the panel";
    waitForStill();
    screenshot("compact-editor-video-lut-panel");

    // The button that opened the group also closes it, and the controls must then return to full
    // opacity.
    click(findItem("groupButton_LUTs"));
    ASSERT_TRUE(waitFor([&] { return !bar().isSliderGroupOpen() && controls->opacity() == 1; }, kWait));
}

TEST_F(CompactEditorScreenUi, TheBarsExportLUTOpensTheScreensOwnSheet) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    // Counts requests meant for the host. Opening the LUT sheet must not add to it.
    QSignalSpy exports(s->screen(), &CompactEditorModel::exportRequested);
    click("bottomTabExportLUT");
    ASSERT_TRUE(waitFor(
        [&] {
            QObject* sheet = findObject("exportLutSheet", false);
            return s->exportLut() && sheet && sheet->property("opened").toBool();
        },
        kWait));
    EXPECT_EQ(s->screen()->lutExportSource(), LutExportSource::originalImage);
    EXPECT_EQ(exports.count(), 0) << "the LUT sheet is the screen's own";
    waitForStill();
    screenshot("compact-editor-export-lut");
    click("sheetHeaderClose");
    // Closing has to clear both sides: the session's LUT export and the name of the sheet in the
    // screen's model.
    ASSERT_TRUE(waitFor([&] { return !s->exportLut() && s->screen()->exportSheet().isEmpty(); }, kWait));

    // The navigation bar's export goes to the host, through the screen's signal.
    QSignalSpy screenExports(findItem("compactEditorScreen"), SIGNAL(exportRequested()));
    // The item is known here only as a QQuickItem, so the QML screen's signals have to be named by
    // string; there is no C++ member to point to.
    QSignalSpy screenAutoEdits(findItem("compactEditorScreen"), SIGNAL(autoEditRequested()));
    click("editor_export_media");
    ASSERT_TRUE(waitFor([&] { return exports.count() == 1; }, kWait));
    // Asks through the model without a click. The counts below show that each request is passed on
    // by the screen exactly once and that this one does not count as an export.
    s->screen()->requestAutoEdit();
    settle(100); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(exports.count(), 1);
    EXPECT_EQ(screenExports.count(), 1);
    EXPECT_EQ(screenAutoEdits.count(), 1);
}

TEST_F(CompactEditorScreenUi, ManualCropOpensTheCropEditorOnThePhoto) {
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitReady());
    // The counterpart of the video test, where the same callback has to be empty.
    EXPECT_TRUE(s->bar()->callbacks().onSmartCrop) << "a photo offers smart crop";
    click("bottomTabCrop");
    // The dialog's flag is set by the bar's model, while its button appears in the window. Both
    // must be there before the click.
    ASSERT_TRUE(waitFor(
        [&] {
            QQuickItem* action = findItem("confirmationAction0", false);
            return s->bar()->showCropModeDialog() && action && action->isVisible();
        },
        kWait));
    waitForStill();
    click("confirmationAction0");
    ASSERT_TRUE(waitFor([&] { return s->crop()->presented(); }, kWait)) << "\"Manual Crop\"";
    waitForStill();
    screenshot("compact-editor-crop");
    // Closed through the model, which is enough to test that the presented state goes back.
    s->crop()->dismiss();
    ASSERT_TRUE(waitFor([&] { return !s->crop()->presented(); }, kWait));
}

TEST_F(CompactEditorScreenUi, WhatsNewShowsOnceAndStoresItsVersion) {
    // Replaces the version that SetUp stored, and does so before open(), because the screen
    // decides on the sheet from the stored value.
    AppSettings::lastSeenFeatureVersion().setValue(std::string("4"));
    CompactEditorSession* s = open({coffee()});
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitFor(
        [&] {
            QObject* sheet = findObject("newFeatureSheet", false);
            return sheet && sheet->property("opened").toBool();
        },
        kWait));
    waitForStill();
    screenshot("compact-editor-whats-new");
    s->screen()->newFeatureSheetDismissed();
    ASSERT_TRUE(waitFor([&] { return !s->screen()->showNewFeatureSheet(); }, kWait));
    // Dismissing the sheet stores "5", the value SetUp uses to keep it closed, so the next opening
    // would not show it.
    EXPECT_EQ(AppSettings::lastSeenFeatureVersion().value(), "5");
}

} // namespace
} // namespace velisto
