/*
 * Tests the tool help screen, which shows a live preview with an editor of its own while another
 * editor stays open underneath. The fixture opens that editor with an edit, a history entry and a
 * drawing, then builds the help's item from the same inputs and a model on top of the item. Most
 * tests act on the model and check the help's store, history and telemetry; the last one loads the
 * QML screen and works it with the mouse. Loading and rendering finish later, so tests wait for a
 * condition before they check what depends on it.
 */
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Telemetry/AppAnalyticsProvider.h"
#include "Services/Telemetry/TelemetryService.h"
#include "Services/Telemetry/Views/TelemetryObject.h"
#include "TuCommon/MainDispatcher.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterHelp/FilterInfoScreenItem.h"
#include "Views/FilterHelp/FilterInfoScreenModel.h"
#include "Views/FilterSliders/ToolPanels.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <QSignalSpy>
#include <QTest>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Medium = VideoControllerViewModel::Medium;

Medium coffee() {
    Medium medium;
    medium.id = "coffee";
    medium.url = test::fixture("photos/coffee.jpg");
    medium.mediaType = Medium::MediaType::photo;
    medium.ext = "jpg";
    return medium;
}

// The help over coffee.jpg as the compact editor presents it: the open
// editor with an edit, a drawing and history of its own, and the help's
// item made from the same batch.
class FilterInfoScreen : public test::QmlHarness {
protected:
    void SetUp() override {
        test::QmlHarness::SetUp();
        // The dispatcher has to be in place before an editor is created, since work posted to the
        // main thread goes through it to the Qt event loop. TearDown takes it away last, when
        // nothing made here is left to post.
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        // The panels are registered before the model is made, because the model receives this
        // registry and shows a panel for its first group.
        registerFilterControlsPanels(registry);
        registerToolPanels(registry);
        appAnalytics = std::make_shared<AppAnalyticsProvider>(test::makeTempDir("help-telemetry"));
        telemetry = std::make_unique<TelemetryService>(
            TelemetryService::AnalyticsProviders{recording, appAnalytics}, TelemetryService::CrashProviders{},
            TelemetryService::RemoteConfigProviders{});
        telemetryObject = std::make_unique<TelemetryObject>(*telemetry, appAnalytics);

        openEditor = VideoControllerViewModel::create({coffee()}, 0);
        openEditor->selectInput(0, true);
        ASSERT_TRUE(waitFor([&] { return openEditor->ready(); }));
        // Leaves the open editor in a state that differs from a fresh one: contrast off and one
        // recorded step. If the help touched this store or its history, the difference would show.
        openEditor->renderController().filters()->setEnabled(false, EditorFilterTypes::contrast);
        openEditor->renderController().recordHistory();
        drawing = MaskRendererRegistry::shared().rendererFor("open-edit-drawing", SizeF{64, 64});

        item = FilterInfoScreenItem::make(SliderGroup::primaries, openEditor->inputs(), 0, {});
        model = std::make_unique<FilterInfoScreenModel>(*item, *telemetry, &registry);
    }
    void TearDown() override {
        // The screen goes first, since its QML holds plain pointers to the model and the telemetry
        // object. Posted work then runs while the model still exists, and the model goes before
        // the item it was built on. A test may have released model and item already; resetting an
        // empty pointer does nothing.
        delete root();
        runPosted();
        model.reset();
        item.reset();
        MaskRendererRegistry::shared().unregister("open-edit-drawing");
        openEditor.reset();
        test::QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }

    RenderController& help() { return item->player()->renderController(); }
    int count(const std::string& name) const {
        // The names are held in a local so that begin and end belong to the same list.
        const auto names = recording->eventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    void helpEdit() {
        // The shortest edit that counts as an undo step: switching exposure off needs no drag and
        // shows up in the store's set of disabled filters.
        model->handleAction({HeaderGroupAction::SetFilterEnabled{EditorFilterTypes::exposure, false}});
    }
    void appearAndLoad() {
        model->appear();
        // Waits for the edited image as well as the loaded input, so that a test starts with a
        // preview on screen. The function returns void because the ASSERT macros need that.
        ASSERT_TRUE(waitFor([&] { return item->player()->ready() && item->player()->inputEdited(); }));
    }
    QObject* loadScreen() {
        // The objects are passed as QObject pointers and stay owned by the fixture, so the screen
        // must be deleted before them.
        return load(R"(
import QtQuick
import Velisto.FilterHelp
FilterInfoScreen {}
)",
                    {{"model", QVariant::fromValue(static_cast<QObject*>(model.get()))},
                     {"telemetry", QVariant::fromValue(static_cast<QObject*>(telemetryObject.get()))}});
    }
    // Press and release are separate calls so that a test can wait between them, which is what
    // turns a click into a hold. Both aim at the item's centre, mapped to window coordinates.
    void press(const QString& objectName) {
        QQuickItem* target = findItem(objectName);
        QTest::mousePress(window(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    void release(const QString& objectName) {
        QQuickItem* target = findItem(objectName);
        QTest::mouseRelease(window(), Qt::LeftButton, {},
                            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }

    FilterPanelRegistry registry;
    // Members are destroyed in reverse order of declaration, so the model goes before the item,
    // the telemetry and the registry it was given references to.
    std::shared_ptr<RecordingTelemetryProvider> recording = std::make_shared<RecordingTelemetryProvider>();
    std::shared_ptr<AppAnalyticsProvider> appAnalytics;
    std::unique_ptr<TelemetryService> telemetry;
    std::unique_ptr<TelemetryObject> telemetryObject;
    std::shared_ptr<VideoControllerViewModel> openEditor;
    std::shared_ptr<Renderer> drawing;
    std::unique_ptr<FilterInfoScreenItem> item;
    std::unique_ptr<FilterInfoScreenModel> model;
};

TEST_F(FilterInfoScreen, TheHelpWorksOnItsOwnEditorAndLeavesTheOpenEditAlone) {
    EXPECT_NE(item->player(), openEditor);
    EXPECT_EQ(item->id(), rawValue(SliderGroup::primaries));
    appearAndLoad();
    helpEdit();
    model->selectGroup(SliderGroup::balance);
    helpEdit();
    model->reset();
    // The help is taken down before the checks, so they also cover what its destruction might do
    // to the shared mask registry or to the open editor.
    model.reset();
    item.reset();

    RenderController& open = openEditor->renderController();
    EXPECT_EQ(open.filters()->disabled(), DisabledFilters{EditorFilterTypes::contrast});
    // Two entries: the starting state and the contrast step recorded in SetUp. The help's own
    // edits and its reset add none and remove none.
    EXPECT_EQ(open.filtersHistory().size(), 2u);
    EXPECT_EQ(MaskRendererRegistry::shared().renderer("open-edit-drawing"), drawing);
}

TEST_F(FilterInfoScreen, ButtonsFollowTheHelpsHistory) {
    appearAndLoad();
    EXPECT_FALSE(model->canUndo());
    EXPECT_FALSE(model->canRedo());
    EXPECT_FALSE(model->canReset());
    QSignalSpy history(model.get(), &FilterInfoScreenModel::historyChanged);
    // One edit makes undo and reset available together. Undo swaps undo for redo, and reset
    // empties both directions, so the earlier edit cannot be brought back from there.
    helpEdit();
    EXPECT_TRUE(model->canUndo());
    EXPECT_TRUE(model->canReset());
    EXPECT_FALSE(model->canRedo());
    EXPECT_GT(history.count(), 0);
    model->undo();
    EXPECT_FALSE(model->canUndo());
    EXPECT_TRUE(model->canRedo());
    EXPECT_TRUE(help().filters()->disabled().empty());
    model->redo();
    EXPECT_EQ(help().filters()->disabled(), DisabledFilters{EditorFilterTypes::exposure});
    model->reset();
    EXPECT_FALSE(model->canUndo());
    EXPECT_FALSE(model->canRedo());
    EXPECT_TRUE(help().filters()->disabled().empty());
}

TEST_F(FilterInfoScreen, SwitchingToolsResetsTheHelpsEditAndTheSameToolChangesNothing) {
    appearAndLoad();
    EXPECT_EQ(count("filter_info_screen_show"), 1);
    // Taken as a copy, since later events would change what back() refers to.
    const auto shown = recording->events().back();
    EXPECT_EQ(shown.parameters,
              (TelemetryParameters{{"groupId", std::string(rawValue(SliderGroup::primaries))},
                                   {"groupName", std::string("Light")}}));
    // An edit is made first so that both halves of the test have something to show: choosing the
    // current tool must keep it, choosing another must drop it.
    helpEdit();
    QSignalSpy scrolls(model.get(), &FilterInfoScreenModel::scrollToTopRequested);
    GroupedFilterSliderViewModel* panel = model->panelModel();

    model->selectGroup(model->groupId());
    EXPECT_EQ(count("filter_info_group_selected"), 0);
    EXPECT_TRUE(model->canUndo());
    EXPECT_EQ(model->panelModel(), panel);
    EXPECT_EQ(scrolls.count(), 0);

    model->selectGroup(QString::fromUtf8(rawValue(SliderGroup::rgbMixer)));
    EXPECT_EQ(count("filter_info_group_selected"), 1);
    EXPECT_EQ(recording->events().back().parameters,
              (TelemetryParameters{{"groupId", std::string(rawValue(SliderGroup::rgbMixer))},
                                   {"groupName", std::string("Channel Mixer")}}));
    EXPECT_FALSE(model->canUndo());
    EXPECT_FALSE(model->canRedo());
    EXPECT_TRUE(help().filters()->disabled().empty());
    EXPECT_EQ(scrolls.count(), 1);
    // The model is asked for its panel again after the switch; the pointer taken earlier stood for
    // the previous tool.
    EXPECT_EQ(model->panelModel()->group(), SliderGroup::rgbMixer);
    EXPECT_TRUE(model->sliderRows().isEmpty());
    EXPECT_FALSE(model->paragraph().isEmpty());
    // The panel shows no header elements and is always open.
    EXPECT_FALSE(model->panelModel()->showsTitle());
    EXPECT_TRUE(model->panelModel()->isOpen());
}

TEST_F(FilterInfoScreen, ADragRefreshesThePreviewAndOnlyItsEndIsAnUndoStep) {
    appearAndLoad();
    // Undo may give the help a new store: always ask for the current one.
    const auto filters = [&]() -> EditorFilters& { return *help().filters(); };
    // Imitates a panel: the store is written first, and the report then carries the record as
    // stored. The model is told of a change that has already happened, so what it adds is the
    // preview refresh and, for a finished edit, the history step.
    const auto drag = [&](double position, bool isEditing) {
        filters().modify(FilterProperty::exposure, [position](FilterSliderConfig& record) {
            record.value.get<SliderConfig>()->currentValue = position;
        });
        model->handleAction({HeaderGroupAction::ConfigUpdate{
            SliderConfigUpdate{filters().config(EditorFilterTypes::exposure), isEditing}}});
    };
    int previews = 0;
    const auto subscription = item->player()->onInputEdited([&](const ImagePtr&) { ++previews; });
    const std::size_t steps = help().filtersHistory().size();
    const auto exposure = [&] {
        return filters().get(FilterProperty::exposure).value.get<SliderConfig>()->currentValue;
    };
    const double before = exposure();

    drag(0.3, true);
    drag(0.6, true);
    // Only one preview is required for the two moves, since rendering runs on its own time and may
    // merge them into one image.
    ASSERT_TRUE(waitFor([&] { return previews > 0; }));
    EXPECT_EQ(help().filtersHistory().size(), steps);
    EXPECT_FALSE(model->canUndo());

    // The same position once more, now marked as finished. The value does not change, yet this
    // report is the one that records the step, so the whole drag counts as one.
    drag(0.6, false);
    EXPECT_EQ(help().filtersHistory().size(), steps + 1);
    EXPECT_TRUE(model->canUndo());

    // The header's own actions change nothing on this screen.
    for (const HeaderGroupAction& ignored :
         {HeaderGroupAction{HeaderGroupAction::Toggle{}}, HeaderGroupAction{HeaderGroupAction::ResetAll{}},
          HeaderGroupAction{HeaderGroupAction::ShowInfo{}}})
        model->handleAction(ignored);
    EXPECT_EQ(help().filtersHistory().size(), steps + 1);
    EXPECT_EQ(count("filter_info_selection"), 0);

    model->undo();
    // Back at the value from before the first move and not at 0.3, because the positions in
    // between were never recorded.
    EXPECT_EQ(exposure(), before);
}

// Undo, redo and reset give the help a new store; the panel must edit and
// show that one, not the store it was built with.
TEST_F(FilterInfoScreen, ThePanelFollowsTheStoreThatTheHistoryBringsBack) {
    appearAndLoad();
    GroupedFilterSliderViewModel* panel = model->panelModel();
    model->handleAction({HeaderGroupAction::SetGroupEnabled{false}});
    // The panel pointer is kept through undo, redo and reset, and the last line confirms that the
    // model still has the same object. The panel is therefore moved over to the store in force and
    // not replaced, which lets a view keep its binding to it.
    EXPECT_FALSE(panel->isEnabled());
    model->undo();
    ASSERT_TRUE(help().filters()->isGroupEnabled(SliderGroup::primaries));
    EXPECT_TRUE(panel->isEnabled());
    model->redo();
    EXPECT_FALSE(panel->isEnabled());
    model->reset();
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(model->panelModel(), panel);
}

TEST_F(FilterInfoScreen, AHoldShowsTheBeforeViewOnceAndRestoresTheSplit) {
    appearAndLoad();
    SplitMaskConfiguration split = help().splitMaskConfig();
    split.enabled = true;
    split.position = 0.3;
    help().setSplitMaskConfig(split);
    // The preview places a newly shown divider itself.
    waitForStill();
    // Read again after the preview has settled, because the position may no longer be the 0.3 set
    // above. The comparisons below need the split in force at the moment the hold begins.
    split = help().splitMaskConfig();

    model->beginBefore();
    EXPECT_TRUE(model->isShowingBefore());
    // The before view is the split pushed to its far end with the divider hidden, so it uses the
    // ordinary split settings and has to put them back afterwards.
    EXPECT_EQ(help().splitMaskConfig().position, 1.0);
    EXPECT_FALSE(help().splitMaskConfig().showDivider);
    // A second press while held logs nothing and keeps the saved split.
    model->beginBefore();
    EXPECT_EQ(count("before_after_tapped"), 1);
    EXPECT_EQ(recording->events().back().parameters,
              (TelemetryParameters{{"source", std::string("filter_info_screen")}}));
    // Had the second press saved again, the saved split would be the before view itself, at 1.0
    // without a divider, and the release would leave the preview stuck there.
    EXPECT_EQ(model->savedSplitConfig(), split);
    model->endBefore();
    EXPECT_FALSE(model->isShowingBefore());
    EXPECT_EQ(help().splitMaskConfig(), split);
    EXPECT_FALSE(model->savedSplitConfig());

    // Leaving while held restores it too.
    model->beginBefore();
    // No endBefore() comes here: leaving the screen has to end the hold by itself. The count of 2
    // is for the second hold, as the repeated press in the first added nothing.
    model->disappear();
    EXPECT_EQ(help().splitMaskConfig(), split);
    EXPECT_EQ(count("before_after_tapped"), 2);
}

TEST_F(FilterInfoScreen, TheScreenUnderTheHarness) {
    ASSERT_TRUE(loadScreen());
    ASSERT_TRUE(waitFor([&] { return item->player()->ready() && item->player()->inputEdited(); }));
    // The test does not call appear(), so this one event shows that the loaded screen did, and did
    // so once.
    EXPECT_EQ(count("filter_info_screen_show"), 1);
    // The first and last rows of the group, so finding both shows that the list was built through
    // to its end.
    ASSERT_TRUE(findItem("sliderRow_exposure"));
    ASSERT_TRUE(findItem("sliderRow_highlightShoulder"));
    waitForStill();
    // The tool panel holds its sliders inside its frame.
    QQuickItem* panel = findItem("toolPanel");
    QQuickItem* exposureSlider = findItem("exposure-slider");
    ASSERT_TRUE(panel && exposureSlider);
    // The slider's box is converted to the panel's coordinates before the two are compared. The
    // height check rules out a collapsed slider, whose place inside the panel would say nothing.
    const QRectF sliderBox =
        exposureSlider->mapRectToItem(panel, QRectF(0, 0, exposureSlider->width(), exposureSlider->height()));
    EXPECT_GT(sliderBox.height(), 0);
    EXPECT_TRUE(QRectF(0, 0, panel->width(), panel->height()).contains(sliderBox))
        << "panel height " << panel->height();
    screenshot("filter-help-light");

    // The hold on the preview, through the long-press recogniser.
    press("previewHold");
    // The hold starts only after the recogniser's delay, so the test waits for the model's state
    // and does not read it straight after the press.
    ASSERT_TRUE(waitFor([&] { return model->isShowingBefore(); }));
    waitForStill();
    screenshot("filter-help-before");
    release("previewHold");
    ASSERT_TRUE(waitFor([&] { return !model->isShowingBefore(); }));
    EXPECT_EQ(count("before_after_tapped"), 1);

    // A drag of the exposure slider edits the help's own store and, once
    // the finger lifts, is one undo step.
    QQuickItem* slider = findItem("exposure-slider");
    ASSERT_TRUE(slider);
    QQuickItem* thumb = nullptr;
    // Searches the children of this slider only, so the thumb found is the exposure slider's and
    // not one from another row.
    for (QQuickItem* child : slider->childItems())
        if (child->objectName() == "editSliderThumb")
            thumb = child;
    ASSERT_TRUE(thumb);
    const auto exposure = [&] {
        return help().filters()->get(FilterProperty::exposure).value.get<SliderConfig>()->currentValue;
    };
    const std::size_t steps = help().filtersHistory().size();
    const QPointF centre(thumb->width() / 2, thumb->height() / 2);
    drag(thumb, centre, centre + QPointF(80, 0), 16);
    // Waits for the value and the undo step together, because the step arrives only with the
    // release at the end of the drag. The many moves in between must add just one history entry.
    ASSERT_TRUE(waitFor([&] { return exposure() > 0.1 && model->canUndo(); }));
    EXPECT_EQ(help().filtersHistory().size(), steps + 1);
    waitForStill();
    screenshot("filter-help-dragged");
    model->undo();
    ASSERT_TRUE(waitFor([&] { return exposure() == 0 && !model->canUndo(); }));

    // The history buttons.
    helpEdit();
    // The edit goes in through the model, so the button is enabled only once its binding has
    // caught up. A click before that would be lost.
    ASSERT_TRUE(waitFor([&] { return findItem("undoButton")->isEnabled(); }));
    click("undoButton");
    ASSERT_TRUE(waitFor([&] { return model->canRedo(); }));
    click("redoButton");
    ASSERT_TRUE(waitFor([&] { return model->canUndo() && !model->canRedo(); }));

    // Another tool from the menu.
    click("toolMenuButton");
    QQuickItem* entry = nullptr;
    // The entry may not exist right after the click on the menu button, so each round looks it up
    // afresh and also asks that it is visible. The last result stays in entry for the click below.
    ASSERT_TRUE(waitFor([&] {
        return (entry = findItem("toolMenu_" + QString::fromUtf8(rawValue(SliderGroup::balance)), false)) &&
               entry->isVisible();
    }));
    waitForStill();
    screenshot("filter-help-menu");
    click(entry);
    ASSERT_TRUE(waitFor([&] { return model->group() == SliderGroup::balance; }));
    // The model changes group before the view has built the new rows, so the rows need a wait of
    // their own.
    ASSERT_TRUE(waitFor([&] { return findItem("sliderRow_temperature", false) != nullptr; }));
    EXPECT_FALSE(model->canUndo());
    waitForStill();
    screenshot("filter-help-balance");

    // The screen view went to the app analytics.
    std::ifstream file(appAnalytics->filePath());
    std::stringstream lines;
    lines << file.rdbuf();
    // The quotes are part of the search, so a longer name that merely starts with FilterInfo does
    // not match.
    EXPECT_NE(lines.str().find("\"FilterInfo\""), std::string::npos);
}

} // namespace
} // namespace velisto
