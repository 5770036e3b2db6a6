/*
 * Exercises the editor's QML controls end to end: a test builds C++ models on its stack, passes
 * them to an inline QML page as required properties, then sends mouse input and checks what comes
 * back. Input travels from the window through the QML item to the model, so the checks read model
 * state, signal spies and item properties alike. Much of this happens later on the event loop, so
 * tests wait for a condition before asserting, and wait for the page to be still before a
 * screenshot or a measurement. Fixed pauses separate taps that would otherwise join into a double
 * tap.
 */
#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/TipsStore.h"
#include "Views/CompactEditor/Controls/ButtonsBottomModel.h"
#include "Views/CompactEditor/Controls/ColourWheelModel.h"
#include "Views/CompactEditor/Controls/GrainFiltersModel.h"
#include "Views/CompactEditor/Controls/HLSControlModel.h"
#include "Views/CompactEditor/Controls/NoLutsPlaceholderModel.h"
#include "Views/CompactEditor/Controls/SingleSliderModel.h"
#include "Views/CompactEditor/Controls/TopFiltersMenuModel.h"
#include "support/QmlHarness.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace velisto {
namespace {

// Depth-first search of the visual tree below root; root's own name is not tested, and the first
// match wins. It serves pages where several controls contain a part of the same name, such as the
// sliderValue of each HSL row: find the outer control first, then search inside it. The result is
// null when nothing matches, but root itself must not be null.
QQuickItem* findInside(QQuickItem* root, const QString& name) {
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findInside(child, name))
            return found;
    }
    return nullptr;
}

// The app's dispatcher, so staged transitions and tap intervals run on the
// event loop's clock.
class EditorControlsUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        // Work handed to this dispatcher needs the application's event loop to run, so a test has
        // to wait for its effect rather than read it straight after the call.
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
    }
    // The reverse of SetUp: the harness is torn down while the dispatcher is still installed, and
    // clearing it afterwards leaves none behind for the next test.
    void TearDown() override {
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }
    // Evaluated when the fixture is constructed, before SetUp, so VELISTO_HOME must already be set
    // by then: a path cannot be built from a null pointer.
    std::filesystem::path tipsFile = std::filesystem::path(std::getenv("VELISTO_HOME")) / "ui-tips.json";
};

// The menu in each layout on one host page, with the split tip showing.
TEST_F(EditorControlsUi, TopMenuInEachLayoutWithATip) {
    TipsStore tips(tipsFile);
    SplitMaskConfigModel split;
    TopFiltersMenuModel regular, filters, fullscreen, masks;
    // The regular menu keeps the layout state it was built with; the other three take states 1 to
    // 3, so one page covers four layouts.
    filters.setLayoutState(1);
    fullscreen.setLayoutState(2);
    fullscreen.setIsVideo(true);
    masks.setLayoutState(3);
    // All four menus share one split configuration, so a change made through one of them is seen
    // by the others.
    for (TopFiltersMenuModel* menu : {&regular, &filters, &fullscreen, &masks})
        menu->setSplitMaskConfig(&split);
    regular.setTips(&tips); // one screen, one menu with tips
    // Each key in the property map must match a required property of the root item, since QML does
    // not create an object whose required properties are left unset.
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var regular
    required property var filters
    required property var fullscreen
    required property var masks
    color: "#303a44"
    Column {
        x: 10; y: 120; spacing: 24
        TopFiltersMenuView { objectName: "regularMenu"; menu: host.regular }
        TopFiltersMenuView { menu: host.filters; isCropActive: true }
        TopFiltersMenuView { menu: host.fullscreen }
        TopFiltersMenuView { menu: host.masks }
    }
}
)",
                     {{"regular", QVariant::fromValue(&regular)},
                      {"filters", QVariant::fromValue(&filters)},
                      {"fullscreen", QVariant::fromValue(&fullscreen)},
                      {"masks", QVariant::fromValue(&masks)}}));
    // Attached after loading, so whatever the menu emits while the page is being built does not
    // count towards the single action expected below.
    QSignalSpy actions(&regular, &TopFiltersMenuModel::action);
    QQuickItem* menuRow = findItem("regularMenu");
    // Searched for inside the regular menu because the page holds four menus, and the tap must
    // land in the one that has the tips store.
    QQuickItem* splitButton = findInside(menuRow, "splitButton");
    ASSERT_TRUE(splitButton);
    click(splitButton);
    ASSERT_TRUE(waitFor([&] { return actions.count() == 1; }));
    EXPECT_EQ(actions.at(0).at(0).value<TopFiltersMenuModel::Action>(), TopFiltersMenuModel::ToggleSplitMask);
    // The same tap that sent the action also donates an event to the tips store, and it is this
    // count that shows the store was reached.
    EXPECT_EQ(tips.donationCount("splitMaskTapped"), 1);
    // The tip appears some time after the tap, hence the wait; at least one display is enough, as
    // the exact number is not what matters here.
    ASSERT_TRUE(waitFor([&] { return tips.displayCount(TipId::splitMaskOrientation) >= 1; }));
    waitForStill();
    screenshot("top-menu-layouts-with-tip");
}

// Undo and Redo leave the history menu open so they can be repeated; Reset
// closes it. Every action draws its symbol.
TEST_F(EditorControlsUi, HistoryMenuStaysOpenUntilReset) {
    TopFiltersMenuModel menu;
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var menu
    color: "#303a44"
    TopFiltersMenuView { x: 10; y: 60; menu: host.menu }
}
)",
                     {{"menu", QVariant::fromValue(&menu)}}));
    QSignalSpy actions(&menu, &TopFiltersMenuModel::action);
    // The popup may not exist before its first opening, so a missing object counts as closed
    // instead of failing the test.
    auto historyOpen = [&] {
        QObject* popup = findObject("historyMenu", false);
        return popup && popup->property("opened").toBool();
    };
    click("undoMenuButton");
    ASSERT_TRUE(waitFor(historyOpen));
    // The menu is checked after each click and not once after the loop, so that a failure names
    // the item that closed it, and so the next click never aims at a closed menu.
    for (const char* name : {"undoItem", "undoItem", "redoItem"}) {
        click(name);
        ASSERT_TRUE(historyOpen()) << name << " closed the menu";
    }
    // Looks the symbols up by object name, which shows that the items exist, not what they look
    // like; the screenshot records the look.
    for (const char* symbol : {"arrow.uturn.backward.circle.fill", "arrow.uturn.forward.circle.fill",
                               "arrow.triangle.2.circlepath"})
        EXPECT_TRUE(findItem(QString("symbol_") + symbol, false)) << symbol;
    screenshot("top-menu-history-open");
    click("resetItem");
    ASSERT_TRUE(waitFor([&] { return !historyOpen(); }));
    // The spy has run since before the menu was opened, so an exact count of four also shows that
    // opening it sends no action. Order matters too: index 2 must be the Redo that follows the two
    // Undos.
    const std::vector<TopFiltersMenuModel::Action> expected{
        TopFiltersMenuModel::Undo, TopFiltersMenuModel::Undo, TopFiltersMenuModel::Redo,
        TopFiltersMenuModel::Reset};
    ASSERT_EQ(actions.count(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actions.at(int(i)).at(0).value<TopFiltersMenuModel::Action>(), expected[i]) << i;
    // The rebuilt menu opens again.
    click("undoMenuButton");
    EXPECT_TRUE(waitFor(historyOpen));
}

// A long press on the split offers both orientations, each with its symbol;
// choosing one turns the split on without a command. The save menu's item
// draws its symbol too.
TEST_F(EditorControlsUi, SplitAndSaveMenusDrawTheirSymbols) {
    SplitMaskConfigModel split;
    TopFiltersMenuModel menu;
    menu.setSplitMaskConfig(&split);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var menu
    color: "#303a44"
    TopFiltersMenuView { x: 10; y: 60; menu: host.menu }
}
)",
                     {{"menu", QVariant::fromValue(&menu)}}));
    QSignalSpy actions(&menu, &TopFiltersMenuModel::action);
    QQuickItem* splitButton = findItem("splitButton");
    // The press and the release are sent to the window, so the button's centre is converted from
    // its own coordinates to the scene's.
    const QPoint centre =
        splitButton->mapToScene({splitButton->width() / 2, splitButton->height() / 2}).toPoint();
    // A long press made by hand: the button stays down while the wait below runs the event loop,
    // which lets the hold time pass.
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, centre);
    // Builds a condition for waitFor from a popup's name. The inner lambda copies the pointer,
    // because the parameter is gone by the time the condition runs; the string literals passed in
    // live on.
    const auto opened = [&](const char* name) {
        return [this, name] {
            QObject* popup = findObject(name, false);
            return popup && popup->property("opened").toBool();
        };
    };
    // The result is stored and asserted after the release. Asserting here would leave the test at
    // once on failure, with the mouse button still held down.
    const bool orientationOpened = waitFor(opened("orientationMenu"));
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(orientationOpened);
    for (const char* symbol : {"trapezoid.and.line.vertical.fill", "trapezoid.and.line.horizontal.fill"})
        EXPECT_TRUE(findItem(QString("symbol_") + symbol, false)) << symbol;
    screenshot("top-menu-orientation-menu");
    click("horizontalSplitItem");
    ASSERT_TRUE(waitFor([&] { return split.property("enabled").toBool(); }));
    // A plain tap on the split sends ToggleSplitMask, but choosing an orientation changes the
    // configuration directly, so the spy must still be empty.
    EXPECT_EQ(actions.count(), 0);

    click("saveMenuButton");
    ASSERT_TRUE(waitFor(opened("saveMenu")));
    EXPECT_TRUE(findItem("symbol_rectangle.stack.badge.plus", false));
    screenshot("top-menu-save-menu");
}

// A change of layout keeps the controls that stay; those that go fade out
// before they leave and those that come fade in, while the save menu goes at
// once. The row always ends in the model's order.
TEST_F(EditorControlsUi, LayoutChangesMoveOnlyTheControlsThatComeOrGo) {
    TopFiltersMenuModel menu;
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var menu
    color: "#303a44"
    TopFiltersMenuView { x: 10; y: 60; menu: host.menu }
}
)",
                     {{"menu", QVariant::fromValue(&menu)}}));
    // The row keeps its entries under its contentItem, so that is where their positions are read,
    // not among the row's own children.
    QQuickItem* row = findItem("topMenuRow");
    // The entries shown, in x order, by name; leaving ones included.
    const auto shown = [&] {
        std::vector<QQuickItem*> items;
        // Other children of the content item are skipped by the name prefix.
        for (QQuickItem* child : row->property("contentItem").value<QQuickItem*>()->childItems())
            if (child->objectName().startsWith("entry_"))
                items.push_back(child);
        // The order of childItems says nothing about position on screen, so the entries are sorted
        // by x before they are compared with the model's order.
        std::ranges::sort(items, {}, [](QQuickItem* item) { return item->x(); });
        QStringList names;
        // Drops the six characters of the prefix, so that entry_crop becomes crop, the form the
        // model's entries use.
        for (QQuickItem* item : items)
            names.push_back(item->objectName().mid(6));
        return names;
    };
    // An entry that is still leaving is in the list as well, so equality means that the departures
    // have finished and the order is right.
    ASSERT_TRUE(waitFor([&] { return shown() == menu.entries(); }));
    // These pointers are kept to compare identity later: the same address after a layout change
    // means the control was kept and not rebuilt.
    QQuickItem* crop = findItem("entry_crop");
    QQuickItem* exportLUT = findItem("entry_exportLUT");

    menu.setLayoutState(1); // filters: no export LUT, no save menu
    ASSERT_TRUE(waitFor([&] { return !findItem("entry_saveMenu", false); })) << "the save menu goes at once";
    // Export LUT may already be gone by the time the save menu's absence is noticed. The old
    // pointer is read only while the entry can still be found, since it must not be used after the
    // item is destroyed.
    if (findItem("entry_exportLUT", false))
        EXPECT_LT(exportLUT->opacity(), 1) << "export LUT fades as it leaves";
    ASSERT_TRUE(waitFor([&] { return shown() == menu.entries(); }));
    EXPECT_EQ(findItem("entry_crop"), crop) << "a control that stays is kept";

    menu.setLayoutState(0);
    QQuickItem* back = nullptr;
    // The condition stores what it finds, so the loop ends with the new entry in hand. The earlier
    // exportLUT pointer is of no use here because that item left the row.
    ASSERT_TRUE(waitFor([&] { return (back = findItem("entry_exportLUT", false)) != nullptr; }));
    EXPECT_LT(back->opacity(), 1) << "export LUT fades in";
    // Full opacity marks the end of the fade, and the order must hold at that same moment.
    ASSERT_TRUE(waitFor([&] { return back->opacity() == 1 && shown() == menu.entries(); }));
    EXPECT_EQ(findItem("entry_crop"), crop);
    screenshot("top-menu-after-layout-changes");
}

// The row in its four styles; a drag on one sends one end with its scope.
TEST_F(EditorControlsUi, SliderRowsInFourStylesAndOneDrag) {
    QObject editor;
    std::vector<EditingEnded> ended;
    // editingEnded is shared by the sliders rather than owned by one model, which is why an event
    // carries a scope. The subscription is declared after the vector its callback fills, so it is
    // destroyed first.
    Subscription sub =
        SingleSlider::editingEnded().subscribe([&](const EditingEnded& e) { ended.push_back(e); });
    SingleSliderModel exposure;
    exposure.setKind("exposure");
    exposure.setValue(0.25);
    // The scope serves as an identity: the test later compares its address with the one in the
    // event, so a bare QObject will do.
    exposure.setScope(&editor);
    QSignalSpy changes(&exposure, &SingleSliderModel::change);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var exposure
    color: "#15171a"
    Column {
        x: 20; y: 40; width: 350; spacing: 16
        SingleSlider { objectName: "exposureRow"; width: parent.width; model: host.exposure }
        SingleSlider {
            width: parent.width; style: "hsv"
            colors: ["#7e1e9c", "#c20078", "#e50000", "#f97306", "#ffff14"]
            model: SingleSliderModel { kind: "hslHue"; value: 0.05 }
        }
        SingleSlider {
            width: parent.width; style: "temp"
            model: SingleSliderModel { kind: "temperature"; value: -1000 }
        }
        SingleSlider {
            width: parent.width; style: "tint"
            model: SingleSliderModel { kind: "tint"; value: 30 }
        }
        SingleSlider {
            width: parent.width; hideValue: true
            model: SingleSliderModel { kind: "denoise"; value: 0 }
        }
    }
}
)",
                     {{"exposure", QVariant::fromValue(&exposure)}}));
    // The page has five sliders, so the touch area is looked up within the exposure row.
    QQuickItem* touch = findInside(findItem("exposureRow"), "sliderTouch");
    ASSERT_TRUE(touch);
    // The thumb's x in the touch area's own coordinates: a fraction of 0.6 on a width of 300, for
    // example, gives 180. The drags below are expressed relative to it.
    const double thumb = exposure.thumbFraction() * touch->width();
    // Off the thumb: the row takes no drag.
    drag(touch, QPointF(thumb - 60, 17), QPointF(thumb, 17));
    EXPECT_EQ(changes.count(), 0);
    // The ignored drag must not report an end either, or the count of one checked after the real
    // drag would be too high.
    EXPECT_TRUE(ended.empty());
    // Held a little off the thumb's centre: the thumb keeps that grip.
    drag(touch, QPointF(thumb + 8, 17), QPointF(thumb + 8 + 60, 17));
    ASSERT_TRUE(waitFor([&] { return !exposure.editing(); }, 20000));
    EXPECT_GT(changes.count(), 0);
    EXPECT_GT(exposure.value(), 0.25);
    // However many changes the drag produced, it reports one end, carrying the scope set on the
    // model.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].scope, &editor);
    screenshot("slider-rows-four-styles");

    // A double tap on the thumb returns the row to its resting value.
    settle(400); // Fixed: past the double-tap interval, which only time ends.
    // Computed afresh because the drag moved the thumb, and mapped to the scene because the double
    // click goes to the window.
    const QPointF thumbNow =
        touch->mapToScene(QPointF(exposure.thumbFraction() * touch->width(), touch->height() / 2));
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, thumbNow.toPoint());
    ASSERT_TRUE(waitFor([&] { return exposure.value() == 0; }, 20000));
}

// The capsule buttons, the placeholder and both panel backgrounds.
TEST_F(EditorControlsUi, ButtonsPlaceholderAndBackgrounds) {
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
import Velisto.TuCommon
Rectangle {
    color: "#3a4a5a"
    Row {
        x: 16; y: 30; spacing: 8
        GenericBottomButton { icon: "slider.horizontal.3"; title: "Filters"; withTitle: true; selected: true }
        GenericBottomButton { icon: "theatermasks"; title: "Masks"; withTitle: true; showsIndicator: true }
        GenericBottomButton { icon: "square.dashed" }
    }
    NOLutsPlaceholder {
        objectName: "placeholder"
        x: 90; y: 100
        subtitle: "Imported LUTs will appear here"
    }
    GlassPanelBackground { x: 0; y: 420; width: parent.width; height: 190 }
    FadePanelBackground { x: 0; y: 630; width: parent.width; height: 190 }
}
)"));
    ASSERT_TRUE(findItem("placeholderTitle"));
    screenshot("buttons-placeholder-backgrounds");

    // The placeholder's pulse and turn run only while it is seen.
    QQuickItem* placeholder = findItem("placeholder");
    // The model and the turning animation are not visual items, so they are found among the
    // QObject children, one by type and the other by name; findInside would not see them.
    auto* pulse = placeholder->findChild<NoLutsPlaceholderModel*>();
    QObject* turn = placeholder->findChild<QObject*>("placeholderTurn");
    ASSERT_TRUE(pulse);
    ASSERT_TRUE(turn);
    EXPECT_TRUE(pulse->running());
    EXPECT_TRUE(turn->property("running").toBool());
    // The animation names the item it rotates as its target, which gives the picture without
    // relying on an object name.
    auto* picture = qvariant_cast<QQuickItem*>(turn->property("target"));
    ASSERT_TRUE(picture);
    // At one turn a minute the picture moves 6 degrees a second, so any angle above zero is
    // accepted instead of waiting for a particular one.
    EXPECT_TRUE(waitFor([&] { return picture->rotation() > 0; })) << "the picture turns";
    // Nothing is awaited between a change of visibility and the checks after it: both must stop
    // and restart in the same call.
    placeholder->setVisible(false);
    EXPECT_FALSE(pulse->running());
    EXPECT_FALSE(turn->property("running").toBool());
    placeholder->setVisible(true);
    EXPECT_TRUE(pulse->running());
    EXPECT_TRUE(turn->property("running").toBool());
}

// The wheel: a drag moves the knob and reports the colour; a double tap on
// the knob restores the colour of the first appearance.
TEST_F(EditorControlsUi, ColourWheelDragAndDoubleTap) {
    ColourWheelModel wheel;
    wheel.setRadius(260);
    wheel.setBrightness(0.9);
    wheel.setColour(QColor::fromRgbF(1, 0.5, 0.5));
    QSignalSpy changes(&wheel, &ColourWheelModel::change);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var wheel
    color: "#15171a"
    ColourWheelView { objectName: "wheel"; x: 65; y: 120; model: host.wheel }
}
)",
                     {{"wheel", QVariant::fromValue(&wheel)}}));
    // Read once the page is loaded, as this is the colour the double tap must bring back. The
    // colour passed in has an HSV value of 1, its largest component, yet 0.9 is expected: the
    // wheel's brightness prevails.
    const QColor first = wheel.colour();
    EXPECT_NEAR(first.valueF(), 0.9, 0.01);
    QQuickItem* touch = findItem("wheelTouch");
    // Goes 90 straight up from (130, 130), where 130 is half of the 260 given to setRadius.
    drag(touch, QPointF(130, 130), QPointF(130, 40));
    ASSERT_TRUE(waitFor([&] { return !wheel.isDragging(); }));
    EXPECT_GT(changes.count(), 0);
    screenshot("colour-wheel-after-drag");
    // Without this check, the final comparison could pass on a wheel whose colour had never
    // changed.
    EXPECT_NE(wheel.colour(), first);
    settle(400); // Fixed: past the double-tap interval, which only time ends.
    QQuickItem* knob = findItem("wheelKnob");
    const QPointF knobCentre = knob->mapToScene(QPointF(knob->width() / 2, knob->height() / 2));
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, knobCentre.toPoint());
    // The match is exact and not within a tolerance.
    ASSERT_TRUE(waitFor([&] { return wheel.colour() == first; }, 20000));
}

// Band 3 at (0.05, 0.8, 1.2) shows 25 %, -20 % and 20 %.
TEST_F(EditorControlsUi, HslControlShowsTheSelectedBand) {
    HLSControlModel hsl;
    HSLFilter filter;
    // The three numbers are hue, saturation and luminance. The last two are factors around 1, so
    // 0.8 shows as -20% and 1.2 as 20%; the hue is an offset around 0, and 0.05 shows as 25%.
    filter.inputShift[3] = CIVectorCodableWrapper{{0.05, 0.8, 1.2}};
    hsl.setFilter(filter);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var hsl
    color: "#15171a"
    HLSControlView { objectName: "hsl"; x: 16; y: 60; width: 358; model: host.hsl }
}
)",
                     {{"hsl", QVariant::fromValue(&hsl)}}));
    click("band3");
    ASSERT_TRUE(waitFor([&] { return hsl.current() == 3; }));
    // Each row has its own sliderValue, so the text is read from within the named row.
    auto shown = [&](const char* row) {
        return findInside(findItem(row), "sliderValue")->property("text").toString();
    };
    // Waiting on the hue alone is enough, because by the time it shows the new band the other two
    // rows must show it as well.
    ASSERT_TRUE(waitFor([&] { return shown("hueRow") == "25%"; }));
    EXPECT_EQ(shown("saturationRow"), "-20%");
    EXPECT_EQ(shown("luminanceRow"), "20%");
    waitForStill();
    screenshot("hsl-control-band-3");
}

// Two taps on the selected card: cleared (no intensity row), then selected
// again with the old intensity.
TEST_F(EditorControlsUi, GrainStripTapsTheSelectedCardTwice) {
    GrainFiltersModel grain;
    GrainOverlayFilter filter;
    filter.selected = GrainOverlayFiltersOptions::ex;
    filter.intensity = 0.4;
    grain.setFilter(filter);
    QSignalSpy selections(&grain, &GrainFiltersModel::selection);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var grain
    color: "#15171a"
    GrainFiltersView { x: 10; y: 80; width: 370; model: host.grain }
}
)",
                     {{"grain", QVariant::fromValue(&grain)}}));
    // The name is built before the first tap, which empties the selection; the second tap needs it
    // to find the same card again.
    const QString card = "card_" + grain.selected();
    click(card);
    ASSERT_TRUE(waitFor([&] { return grain.selected().isEmpty(); }));
    // The row is hidden and not removed, so it can still be found and asked whether it is visible.
    EXPECT_FALSE(findItem("grainIntensityRow")->isVisible());
    settle(400); // Fixed: past the double-tap interval, which only time ends.
    click(card);
    ASSERT_TRUE(waitFor([&] { return !grain.selected().isEmpty(); }));
    // The intensity must survive the time without a selection, and the filter must keep its id
    // instead of being replaced by a new one.
    EXPECT_EQ(grain.intensity(), 0.4);
    EXPECT_EQ(grain.filter().id, filter.id);
    // Clearing counts as a selection change too: one signal for each of the two taps.
    EXPECT_EQ(selections.count(), 2);
    ASSERT_TRUE(waitFor([&] { return findItem("grainIntensityRow")->isVisible(); }));
    waitForStill();
    screenshot("grain-strip-selected");
}

// The wheel's knob grows on a spring, a band button's disc and ring change
// size in 0.4 s and the grain strip scrolls to a newly selected card; with
// reduce motion each is at its end at once (the strip fading in there).
TEST_F(EditorControlsUi, SmallControlsMoveOrWithReduceMotionChangeAtOnce) {
    ColourWheelModel wheel;
    wheel.setRadius(260);
    wheel.setBrightness(0.9);
    wheel.setColour(QColor::fromRgbF(1, 0.5, 0.5));
    HLSControlModel hsl;
    GrainFiltersModel grain;
    GrainOverlayFilter filter;
    filter.selected = GrainOverlayFiltersOptions::ex;
    grain.setFilter(filter);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var wheel
    required property var hsl
    required property var grain
    color: "#15171a"
    ColourWheelView { objectName: "wheel"; x: 65; y: 20; model: host.wheel }
    HLSControlView { objectName: "hsl"; x: 16; y: 300; width: 358; model: host.hsl }
    GrainFiltersView { objectName: "grain"; x: 10; y: 560; width: 370; model: host.grain }
}
)",
                     {{"wheel", QVariant::fromValue(&wheel)},
                      {"hsl", QVariant::fromValue(&hsl)},
                      {"grain", QVariant::fromValue(&grain)}}));
    QQuickItem* strip = findItem("grainStrip");
    // The strip can scroll only if its cards do not all fit, so the last card has to lie beyond
    // the visible part.
    ASSERT_GT(grain.cards().size(), 3);
    // One control's part in the shared loop: trigger starts the change, measure reads the number
    // that moves, and reset undoes the trigger so that the pass with reduce motion starts where
    // the first one did.
    struct Case {
        const char* name;
        std::function<void(bool)> setReduceMotion;
        std::function<void()> trigger;
        std::function<double()> measure;
        std::function<void()> reset;
    };
    const Case cases[] = {
        {"wheel knob", [&](bool on) { findItem("wheel")->setProperty("reduceMotion", on); },
         [&] { wheel.dragMoved(QPointF(10, 0)); }, [&] { return findItem("wheelKnobDot")->width(); },
         [&] { wheel.dragEnded(); }},
        {"band ring",
         [&](bool on) {
             // Set on all eight buttons, since a change of band resizes the ring of the one being
             // left as well as that of band 3.
             for (int i = 0; i < 8; ++i)
                 findItem(QString("band%1").arg(i))->setProperty("reduceMotion", on);
         },
         [&] { hsl.setCurrent(3); }, [&] { return findInside(findItem("band3"), "bandRing")->width(); },
         [&] { hsl.setCurrent(0); }},
        {"grain strip", [&](bool on) { findItem("grain")->setProperty("reduceMotion", on); },
         [&] { grain.tapCard(grain.cards().back()); }, [&] { return strip->property("contentX").toDouble(); },
         [&] { grain.tapCard(grain.cards().front()); }},
    };
    for (const Case& c : cases)
        for (const bool reduceMotion : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reduceMotion ? ", reduce motion" : ""));
            c.setReduceMotion(reduceMotion);
            // The starting value must be at rest, or leftover movement would be taken for the
            // start of the change.
            waitForStill();
            const double before = c.measure();
            c.trigger();
            // The first value that differs from where it was.
            waitFor([&] { return c.measure() != before; });
            // The result of the wait is not checked here. If nothing ever moves, early equals
            // before and so does end, and the comparison of before with end fails.
            const double early = c.measure();
            waitForStill();
            const double end = c.measure();
            EXPECT_NE(before, end);
            if (reduceMotion) {
                EXPECT_EQ(early, end) << "at its end at once";
            } else {
                // The bounds are strict and work for growth and shrinkage alike: from 20 to 30, a
                // first reading of 22 passes, while 30 means it jumped. Reading the first change
                // also keeps a spring's later overshoot out of the check.
                EXPECT_TRUE(std::min(before, end) < early && early < std::max(before, end))
                    << before << " " << early << " " << end;
            }
            // The next pass measures its own start, so the way back must have finished before it
            // begins.
            c.reset();
            waitForStill();
        }
    // The strip fades in where it jumped to.
    grain.tapCard(grain.cards().back());
    // Relies on the loop's order: its last pass left reduce motion on for the grain view and the
    // strip back at the first card. The opacity is read right after the tap, before the event loop
    // can advance the fade.
    EXPECT_LT(strip->opacity(), 1);
}

// The empty-state picture turns once a minute; with reduce motion it only pulses.
TEST_F(EditorControlsUi, ThePlaceholderTurnsUnlessMotionIsReduced) {
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    color: "#15171a"
    NOLutsPlaceholder { objectName: "placeholder"; anchors.centerIn: parent }
}
)"));
    // Both passes use the same page, so the second one also shows that a turn already running
    // stops when reduce motion is switched on.
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        findItem("placeholder")->setProperty("reduceMotion", reduceMotion);
        EXPECT_EQ(findObject("placeholderTurn")->property("running").toBool(), !reduceMotion);
    }
}

// The bar's model bound by a page of tab buttons and its panel list: a tap
// opens the Filters tab, which lists its panels; a second tap collapses it.
TEST_F(EditorControlsUi, BottomBarModelDrivesItsButtons) {
    ButtonsBottomModel bar;
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var bar
    color: "#15171a"
    Column {
        x: 16; y: 500; spacing: 12
        Column {
            objectName: "panelList"
            visible: host.bar.showFilterGroups
            spacing: 4
            Repeater {
                model: host.bar.visibleSliderGroups.slice(0, 6)
                delegate: Text { required property string modelData; text: modelData; color: "white" }
            }
        }
        Row {
            spacing: 8
            GenericBottomButton {
                objectName: "filtersTab"
                icon: "slider.horizontal.3"; title: "Filters"; withTitle: true
                selected: host.bar.selectedFirstButton === ButtonsBottomModel.Filters
                onClicked: host.bar.tapTab(ButtonsBottomModel.Filters)
            }
            GenericBottomButton {
                objectName: "filmTab"
                icon: "film.stack"; title: "Film"; withTitle: true
                selected: host.bar.selectedFirstButton === ButtonsBottomModel.Film
                onClicked: host.bar.tapTab(ButtonsBottomModel.Film)
            }
            GenericBottomButton {
                objectName: "masksTab"
                icon: "theatermasks"; title: "Masks"; withTitle: true
                selected: host.bar.selectedFirstButton === ButtonsBottomModel.Masks
                onClicked: host.bar.tapTab(ButtonsBottomModel.Masks)
            }
        }
    }
}
)",
                     {{"bar", QVariant::fromValue(&bar)}}));
    click("filtersTab");
    // The list's visibility is bound to showFilterGroups, which need not change within the click
    // itself, so the test waits for the list and then reads the selected tab.
    ASSERT_TRUE(waitFor([&] { return findItem("panelList")->isVisible(); }, 20000));
    EXPECT_EQ(bar.selectedFirstButton(), ButtonsBottomModel::Filters);
    waitForStill();
    screenshot("bottom-bar-filters-open");
    settle(400); // Fixed: past the buttons' double-tap interval, which only time ends.
    click("filtersTab");
    ASSERT_TRUE(waitFor([&] { return bar.selectedFirstButton() == ButtonsBottomModel::NoTab; }, 20000));
    // Not awaited: once no tab is selected, the panel list must already be hidden.
    EXPECT_FALSE(findItem("panelList")->isVisible());
}

} // namespace
} // namespace velisto
