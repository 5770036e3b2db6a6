/*
 * Drives the curves editor and the tone curve editor through real QML pages with synthetic mouse
 * and key input, then checks the view models, the stored record and the edit reports. Input lands
 * on items found by object name, the panel writes to the shared store, and the list reports each
 * edit as a flag that is true while it is ongoing and false once finished. Time for tap
 * recognition comes from a manual dispatcher, so the tests advance it themselves between gestures.
 * The curves tests must call openCurves first, since it builds the list, loads the page and finds
 * the graph that the coordinate helpers use.
 */
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/ManualDispatcher.h"
#include "Views/CurvesEditor/CurvesEditorPanels.h"
#include "Views/CurvesEditor/ResolveCurvesPanelModel.h"
#include "Views/CurvesEditor/ToneCurveEditorViewModel.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/LongFilterListViewModel.h"
#include "support/QmlHarness.h"

#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

using namespace std::chrono_literals;
using K = curves::CurveKind;

// The curves editor as the long filter list shows it, over a real store.
// The main dispatcher is a manual one, so a double tap never depends on
// how fast a loaded machine delivers the two clicks.
class CurvesEditorUi : public test::QmlHarness {
protected:
    // The dispatcher and the panel registrations have to be in place before a test loads its page,
    // because openCurves hands both to the list it builds.
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(dispatcher);
        registerFilterControlsPanels(registry);
        registerCurvesEditorPanels(registry);
    }
    // The harness is torn down first and the models after it, so QML bindings do not outlive the
    // objects they read. The main dispatcher is cleared last, while the models' destructors can
    // still rely on it.
    void TearDown() override {
        QmlHarness::TearDown();
        toneEditor.reset();
        list.reset();
        setMainDispatcher(nullptr);
    }

    // Loads the list (with `environment` set on its page), opens the curves
    // group and scrolls it to the top.
    ResolveCurvesPanelModel* openCurves(const QByteArray& environment = {}) {
        // The list is given raw pointers to the registry and the dispatcher and a callback that
        // captures the fixture, so all three must outlive it. TearDown resets the list before
        // those members go.
        LongFilterListViewModel::Dependencies dependencies;
        dependencies.onEdit = [this](const SliderConfigUpdate& update) { edits.push_back(update.isEditing); };
        dependencies.registry = &registry;
        dependencies.dispatcher = dispatcher.get();
        dependencies.hueHistogram = Binding<HistogramState>::readOnly(measuredHistogram());
        list = std::make_unique<LongFilterListViewModel>(FilterGroupStateService(defaults), dependencies);
        list->setStore(store);
        if (!load(R"(
import QtQuick
import Velisto.TuCommon
import Velisto.FilterControls
Rectangle {
    required property var listModel
    color: "#15171a"
    )" + environment + R"(
    LongFilterListView { anchors.fill: parent; anchors.margins: 12; listModel: parent.listModel }
}
)",
                  {{"listModel", QVariant::fromValue(static_cast<QObject*>(list.get()))}}))
            return nullptr;
        // Toggling an open group would close it, so the state is checked first.
        if (!list->group(SliderGroup::resolveCurves)->isOpen())
            list->group(SliderGroup::resolveCurves)->toggleOpen();
        QQuickItem* view = nullptr;
        // The panel's view may not exist right after the group opens, hence the polling. Passing
        // false lets the lookup come back empty without that being a test failure.
        if (!waitFor([&] { return (view = findItem("resolveCurvesView", false)) != nullptr; }))
            return nullptr;
        QQuickItem* flick = findItem("longFilterList");
        QQuickItem* group = findItem(QString::fromUtf8(rawValue(SliderGroup::resolveCurves)));
        waitForStill();
        // The position is taken relative to the flickable's content, not its viewport, so it does
        // not depend on the current scroll offset. A group at 300 scrolls to 292, leaving 8 pixels
        // above it, and one at 5 scrolls to 0 instead of -3.
        const double top = group->mapToItem(flick->childItems().front(), QPointF(0, 0)).y();
        flick->setProperty("contentY", std::max(0.0, top - 8));
        waitForStill();
        // The graph is looked up after scrolling has settled, and work queued on the dispatcher
        // while loading is run before the test begins, so that it cannot mix with the first
        // gesture.
        graph = findItem("curvesGraphTouch");
        dispatcher->runReady();
        return qobject_cast<ResolveCurvesPanelModel*>(view->property("panelModel").value<QObject*>());
    }
    // Bins with a shape, as the editor would measure them.
    static HistogramState measuredHistogram() {
        // Hue gets a floor of 0.2 with a bump of height 1 at bin 100, so bin 100 holds 1.2 and bin
        // 130 about 0.57. Luminance peaks at 1 in bin 90, and saturation falls from 1 at bin 0 to
        // about 0.37 at bin 60.
        HistogramState state;
        for (int i = 0; i < 360; ++i)
            state.hueBins.push_back(static_cast<float>(0.2 + std::exp(-std::pow((i - 100) / 30.0, 2))));
        for (int i = 0; i < 256; ++i) {
            state.lumBins.push_back(static_cast<float>(std::exp(-std::pow((i - 90) / 50.0, 2))));
            state.satBins.push_back(static_cast<float>(std::exp(-i / 60.0)));
        }
        return state;
    }
    // Reads the store afresh on each call, so assertions see what was really written and not
    // merely what the panel's model holds.
    payload::ResolveCurves record() const {
        return store->config(EditorFilterTypes::resolveCurves).value.resolveCurvesValue();
    }
    // A point of the graph in its own units.
    QPointF at(double x, double y) const { return {x * graph->width(), (1 - y) * graph->height()}; }
    // Mouse events use whole window pixels, so a position can shift by up to half a pixel. That is
    // why the tests compare dragged and tapped points with a tolerance.
    QPoint inWindow(QPointF local) const { return graph->mapToScene(local).toPoint(); }
    // The dispatcher's clock stands still between the two clicks, so they fall within the
    // double-tap wait. Callers advance it by a second afterwards, or the next press could be
    // joined to this pair.
    void doubleTap(QPointF local) {
        for (int i = 0; i < 2; ++i) {
            QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, inWindow(local));
            QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, inWindow(local));
        }
        waitForFrame();
    }
    // The old text is emptied first so that the typed text replaces it, and Return commits the
    // entry. A missing field ends this helper, not the test that called it.
    void typeInto(const QString& readout, const QString& text) {
        QQuickItem* field = findItem(readout + "-field");
        ASSERT_TRUE(field);
        click(field);
        field->setProperty("text", QString());
        typeText(text);
        pressKey(Qt::Key_Return);
    }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    FilterPanelRegistry registry;
    DefaultsStore defaults{std::filesystem::path{}};
    std::shared_ptr<EditorFilters> store = std::make_shared<EditorFilters>();
    std::unique_ptr<LongFilterListViewModel> list;
    // Outlives the page that shows it.
    std::unique_ptr<ToneCurveEditorViewModel> toneEditor;
    // One entry for each report from the list: true for an ongoing edit, false for a finished one.
    // Tests clear it to look at a single gesture.
    std::vector<bool> edits;
    QQuickItem* graph = nullptr;
};

// The steps build on one another: each starts from the points, selection and active curve the
// previous one left behind, so removing or moving a step changes the counts expected later.
TEST_F(CurvesEditorUi, TheEditorEditsItsRecordThroughGraphPatchesReadoutsAndMenu) {
    ResolveCurvesPanelModel* panel = openCurves();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(graph);
    EXPECT_NEAR(graph->width() / graph->height(), 2.4, 0.02);
    // What accessibility reads: the short titles, the reset button and the menu.
    EXPECT_EQ(findItem("curveMode-1")->property("text").toString(), "Hue Vs Sat");
    EXPECT_EQ(findItem("curveMode-5")->property("text").toString(), "Sat Vs Lum");
    EXPECT_EQ(findItem("resetCurrentCurveButton")->property("text").toString(), "Reset Current Curve");
    EXPECT_EQ(findItem("curveOptionsButton")->property("text").toString(), "Curve Options");
    EXPECT_EQ(findItem("patch-magenta")->property("text").toString(), "Magenta");
    screenshot("01-hue-vs-hue-empty");

    // A double tap adds a point: one finished edit.
    doubleTap(at(0.75, 0.6));
    // A hue curve starts without points, so the added one is the whole curve.
    ASSERT_EQ(record().points(K::hueVsHue).size(), 1u);
    EXPECT_NEAR(record().points(K::hueVsHue)[0].x, 0.75, 0.01);
    EXPECT_EQ(edits, std::vector<bool>{false});
    dispatcher->advance(1s);

    // Dragging it: ongoing edits, then one finished one.
    edits.clear();
    drag(graph, at(0.75, 0.6), at(0.85, 0.75), 10);
    ASSERT_FALSE(edits.empty());
    EXPECT_TRUE(edits.front());
    EXPECT_FALSE(edits.back());
    EXPECT_EQ(std::count(edits.begin(), edits.end(), false), 1);
    const auto dragged = record().points(K::hueVsHue)[0];
    // The graph is 2.4 times as wide as it is high, so one pixel is a larger share of y than of x
    // and y gets the wider tolerance.
    EXPECT_NEAR(dragged.x, 0.85, 0.01);
    EXPECT_NEAR(dragged.y, 0.75, 0.02);
    dispatcher->advance(1s);
    screenshot("02-point-added-and-dragged");

    // The green patch adds its triplet around 120 degrees and selects the centre.
    click("patch-green");
    // The dragged point plus the patch's three make four. The centre is at x 120/360, and since
    // the hue readout is 0 at x 104/360, it shows 120 - 104 = 16 degrees.
    ASSERT_EQ(record().points(K::hueVsHue).size(), 4u);
    EXPECT_NEAR(panel->viewModel()->selectedPoint()->x, 1.0 / 3, 1e-9);
    EXPECT_EQ(panel->inputText(), QLocale().toString(16.0, 'f', 2));

    // Typing into both readouts moves the selected point.
    typeInto("outputReadout", "45");
    // The middle of the graph is no rotation and its full height spans 360 degrees, so 45 degrees
    // is 0.5 + 45/360 = 0.625.
    EXPECT_NEAR(panel->viewModel()->selectedPoint()->y, 0.625, 1e-9);
    typeInto("inputReadout", "0");
    // Zero degrees does not lie at the left border but at x 104/360. Changing the input leaves the
    // output at 45.
    EXPECT_NEAR(panel->viewModel()->selectedPoint()->x, 104.0 / 360, 1e-9);
    EXPECT_EQ(panel->outputText(), QLocale().toString(45.0, 'f', 2));
    // The selected point is searched for in the record by full equality, which covers its identity
    // and handles too and does not depend on its place in the curve.
    const auto typed = *panel->viewModel()->selectedPoint();
    bool stored = false;
    for (const auto& point : record().points(K::hueVsHue))
        stored |= point == typed;
    EXPECT_TRUE(stored);
    screenshot("03-green-patch-and-typed-readouts");

    // Bezier on (no control on screen: a stored setting): the selected point's handles show and drag.
    panel->setBezierEnabled(true);
    EXPECT_TRUE(record().bezierEnabled);
    waitForStill();
    ASSERT_TRUE(findItem("curvesHandles")->isVisible());
    const auto withHandles = *panel->viewModel()->selectedPoint();
    // Handles are stored as offsets from their point, so the knob is drawn at the sum of the two.
    // The drag then goes 10 pixels right and 15 up, as window y grows downwards.
    const QPointF knob =
        at(withHandles.x + withHandles.trailingHandle.x, withHandles.y + withHandles.trailingHandle.y);
    edits.clear();
    drag(graph, knob, knob + QPointF(10, -15), 6);
    const auto moved = *panel->viewModel()->selectedPoint();
    // An unchanged x and leading handle show that the press took hold of the knob and not of the
    // point or its other handle.
    EXPECT_EQ(moved.x, withHandles.x);
    EXPECT_NE(moved.trailingHandle, withHandles.trailingHandle);
    EXPECT_EQ(moved.leadingHandle, withHandles.leadingHandle);
    EXPECT_EQ(std::count(edits.begin(), edits.end(), false), 1);
    waitForStill();
    screenshot("04-bezier-handle-moved");

    // Switching curves is written but is no edit; Lum vs Sat shows black and white patches.
    edits.clear();
    click("curveMode-3");
    EXPECT_EQ(record().activeCurve, K::luminanceVsSaturation);
    EXPECT_TRUE(edits.empty());
    click("patch-black");
    // The two locked end points plus the black point. The patch puts it at x 0.25 on the neutral
    // line, where the double tap below finds it.
    ASSERT_EQ(record().points(K::luminanceVsSaturation).size(), 3u);
    screenshot("05-lum-vs-sat-black-point");
    dispatcher->advance(1s);

    // A double tap on the new point deletes it; the locked end points stay.
    doubleTap(at(0.25, 0.5));
    EXPECT_EQ(record().points(K::luminanceVsSaturation).size(), 2u);
    dispatcher->advance(1s);
    // On a locked end point a double tap neither deletes it nor adds another point beside it.
    doubleTap(at(1, 0.5));
    EXPECT_EQ(record().points(K::luminanceVsSaturation).size(), 2u);
    dispatcher->advance(1s);

    // A saturation curve has no patches.
    click("curveMode-4");
    EXPECT_FALSE(findItem("patch-black", false));
    screenshot("06-sat-vs-sat-no-patches");

    // Reset everything through the menu.
    click("curveOptionsButton");
    // The menu may take a while to open, and its item can exist before it can be clicked, so the
    // test waits for both existence and visibility.
    ASSERT_TRUE(waitFor([&] {
        return findItem("resetAllCurvesItem", false) && findItem("resetAllCurvesItem")->isVisible();
    }));
    screenshot("07-curve-options-menu");
    click("resetAllCurvesItem");
    ASSERT_TRUE(waitFor([&] { return record().points(K::hueVsHue).empty(); }));
    EXPECT_FALSE(record().differsFromDefault());
    EXPECT_FALSE(edits.back());
    waitForFrame();
    screenshot("08-all-curves-reset");
}

TEST_F(CurvesEditorUi, AnOutsideValueReachesTheOpenEditorAndReadoutsFollowTheLocale) {
    ResolveCurvesPanelModel* panel = openCurves();
    ASSERT_TRUE(panel);
    // As undo or a preset would: the record changes under the open editor.
    FilterSliderConfig config = store->config(EditorFilterTypes::resolveCurves);
    // The record is copied, changed and put back through the store's key path, bypassing the
    // panel. That is why the panel must pick the change up by itself and no edit may be reported.
    payload::ResolveCurves curves = config.value.resolveCurvesValue();
    curves.activeCurve = K::hueVsLuminance;
    curves.setPoints({{"P", 0.4, 0.75}, {"Q", 0.7, 0.3}}, K::hueVsLuminance);
    config.value = curves;
    store->set(keyPathByFilterType(EditorFilterTypes::resolveCurves), config);
    ASSERT_TRUE(waitFor([&] { return panel->activeCurve() == static_cast<int>(K::hueVsLuminance); }));
    EXPECT_EQ(panel->viewModel()->activeState().points.size(), 2u);
    EXPECT_TRUE(edits.empty());
    waitForStill();
    screenshot("09-outside-value");

    doubleTap(at(0.4, 0.75)); // on P: deletes it
    EXPECT_EQ(record().points(K::hueVsLuminance).size(), 1u);
    dispatcher->advance(1s);
    // A single tap near Q selects it once the double-tap wait is over.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, inWindow(at(0.72, 0.3)));
    waitForFrame();
    // The single tap is still waiting for a possible second one here. After the wait Q is
    // selected, and its y of 0.3 reads as a gain of 0.6, twice the y.
    EXPECT_FALSE(panel->hasSelectedPoint());
    dispatcher->advance(400ms);
    ASSERT_TRUE(panel->hasSelectedPoint());
    EXPECT_EQ(panel->outputText(), QLocale().toString(0.6, 'f', 2));

    // Keeps the default locale in force now so that it can be restored at the end. The checks in
    // between do not abort the test, so a failing one cannot leave another locale set for later
    // tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The comma is read as a decimal separator under the German locale. The later switch to
    // English changes the text without a new entry, so the readout is formatted when asked for.
    panel->enterOutput(QStringLiteral("1,5"));
    EXPECT_EQ(panel->outputText(), QStringLiteral("1,50"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(panel->outputText(), QStringLiteral("1.50"));
    QLocale::setDefault(previous);
}

TEST_F(CurvesEditorUi, InFocusModeADragDimsAllButTheCurveAtOnceWithReduceMotion) {
    // Replaces the registration made in SetUp and must come before openCurves, whose panel is
    // built from the registry.
    registerCurvesEditorPanels(registry, {.reduceMotion = true});
    // The text is pasted into the body of the page's root item, so the attached properties are set
    // above the list and reach the panel inside it.
    ResolveCurvesPanelModel* panel = openCurves("FilterSliderEnvironment.sliderFocusModeEnabled: true\n"
                                                "FilterSliderEnvironment.sliderFocusModeActive: true\n");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->reduceMotion());
    doubleTap(at(0.5, 0.3));
    dispatcher->advance(1s);
    QQuickItem* header = findItem("curvesHeader");
    QQuickItem* patches = findItem("curvesPatches");
    EXPECT_EQ(header->opacity(), 1);

    // The button stays down until the release further on, so the checks between them see the panel
    // in the middle of a drag. The press lands on the point just added by the double tap.
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, inWindow(at(0.5, 0.3)));
    QTest::mouseMove(window(), inWindow(at(0.45, 0.4)));
    EXPECT_TRUE(panel->isInteractivelyEditing());
    EXPECT_FALSE(panel->showsChrome());
    EXPECT_NEAR(header->opacity(), 0.01, 1e-6); // no spring: at once
    EXPECT_NEAR(patches->opacity(), 0.18, 1e-6);
    // Waiting for the page to settle comes after the opacity checks on purpose: done earlier, it
    // would give an animation time to finish and the checks would no longer prove an immediate
    // change.
    waitForStill();
    screenshot("12-focus-mode-dimmed-during-drag");
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, inWindow(at(0.45, 0.4)));
    EXPECT_TRUE(panel->showsChrome());
    EXPECT_EQ(header->opacity(), 1);
    EXPECT_FALSE(edits.back());
}

TEST_F(CurvesEditorUi, TheToneCurveEditorOnItsHostPage) {
    // The fixture owns this editor because the page goes on using it after the test body has
    // returned.
    toneEditor = std::make_unique<ToneCurveEditorViewModel>();
    ToneCurveEditorViewModel& editor = *toneEditor;
    std::vector<payload::ToneCurves::Data> values;
    std::vector<bool> editing;
    editor.setCallbacks({[&](const auto& data) { values.push_back(data); },
                         [&](bool isEditing) { editing.push_back(isEditing); }, nullptr});
    editor.setCurveData(
        {payload::ToneCurves::CurveType::rgb, {0, 0.25, 0.5, 0.75, 1}, {0, 0.25, 0.5, 0.75, 1}});
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.CurvesEditor
Rectangle {
    id: page
    required property ToneCurveEditorViewModel editorModel
    color: "#15171a"
    ToneCurveEditorView { x: 20; y: 200; width: 350; height: 240; editor: page.editorModel }
}
)",
                     {{"editorModel", QVariant::fromValue(static_cast<QObject*>(&editor))}}));
    QQuickItem* control = findItem("toneCurveControl-2");
    ASSERT_TRUE(control);
    // Five controls share the width of 350, so each is 70 wide and the one with index 2 starts at
    // 140.
    EXPECT_EQ(control->x(), 140);
    EXPECT_EQ(control->width(), 70);
    screenshot("10-tone-curve-rgb");

    QQuickItem* thumb = nullptr;
    for (QQuickItem* child : control->childItems())
        if (child->objectName() == "curveSliderThumb")
            thumb = child;
    ASSERT_TRUE(thumb);
    const QPointF centre(thumb->width() / 2, thumb->height() / 2);
    // Positions are local to the thumb, and a negative y offset goes up. Sixty pixels are a
    // quarter of the view's height of 240, so the middle value rises from 0.5 towards 0.75, and
    // the check for more than 0.6 leaves room for margins.
    drag(thumb, centre, centre + QPointF(0, -60), 10);
    dispatcher->runReady();
    ASSERT_FALSE(values.empty());
    EXPECT_GT(values.back().points[2], 0.6);
    EXPECT_EQ(editing.back(), false);

    // The moved points are kept and only the curve type changes, so the screenshot shows the same
    // shape as a red curve.
    auto red = editor.curveData();
    red.type = payload::ToneCurves::CurveType::red;
    editor.setCurveData(red);
    waitForStill();
    screenshot("11-tone-curve-red-moved");
    editor.setCallbacks({}); // the page outlives this test's locals
}

} // namespace
} // namespace velisto
