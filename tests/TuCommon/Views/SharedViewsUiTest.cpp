/*
 * Loads small QML scenes through the shared harness, acts on them with pointer and key input or
 * property changes, and reads the items back by object name. Most scenes keep counters or flags on
 * their root, so that a test can see which signals arrived. Layout, animation and hover results
 * are awaited with waitFor, while checks made straight after a change require it to take effect at
 * once. Renaming an objectName in a scene or in a component under test breaks the lookups here.
 */
#include "TuCommon/Views/FilterSliderEnvironment.h"
#include "TuCommon/Views/TabItemsModel.h"
#include "support/QmlHarness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace velisto {

using SharedViewsUi = test::QmlHarness;

// Each property is inherited on its own: the row gets the menu and header values from "screen" but
// the mini state from "panel". The unnamed Item between panel and row uses no attached property,
// so the lookup has to pass through ancestors that set nothing. "elsewhere" is a sibling of
// "screen" and must see none of its values.
TEST_F(SharedViewsUi, FilterSliderEnvironmentInheritsDownTheTree) {
    QObject* root = load(R"(
import QtQuick
import Velisto.TuCommon
Item {
    Item {
        objectName: "screen"
        FilterSliderEnvironment.showsOverflowMenu: false
        FilterSliderEnvironment.headerElements: FilterSliderEnvironment.Title | FilterSliderEnvironment.Info
        Item {
            objectName: "panel"
            FilterSliderEnvironment.sliderMiniState: true
            Item {
                Item {
                    objectName: "row"
                    property bool menu: FilterSliderEnvironment.showsOverflowMenu
                    property bool mini: FilterSliderEnvironment.sliderMiniState
                    property int header: FilterSliderEnvironment.headerElements
                }
            }
        }
    }
    Item {
        objectName: "elsewhere"
        property bool menu: FilterSliderEnvironment.showsOverflowMenu
        property int header: FilterSliderEnvironment.headerElements
        property bool padding: FilterSliderEnvironment.showsHeaderPadding
    }
}
)");
    ASSERT_TRUE(root);
    QObject* row = findObject("row");
    QObject* elsewhere = findObject("elsewhere");
    EXPECT_FALSE(row->property("menu").toBool());
    EXPECT_TRUE(row->property("mini").toBool());
    EXPECT_EQ(row->property("header").toInt(),
              FilterSliderEnvironment::Title | FilterSliderEnvironment::Info);
    // Where nothing sets them, the defaults: title and menu, overflow menu shown, no padding.
    EXPECT_TRUE(elsewhere->property("menu").toBool());
    EXPECT_EQ(elsewhere->property("header").toInt(),
              FilterSliderEnvironment::Title | FilterSliderEnvironment::Menu);
    EXPECT_FALSE(elsewhere->property("padding").toBool());

    // Changing a value high up reaches the row; moving the row away drops it.
    auto* screen = qobject_cast<FilterSliderEnvironment*>(
        qmlAttachedPropertiesObject<FilterSliderEnvironment>(findObject("screen"), false));
    // The false argument asks only for an attached object that already exists. The scene created
    // one by setting values on "screen", so null here means that the lookup failed.
    ASSERT_TRUE(screen);
    screen->setShowsOverflowMenu(true);
    // Read without waiting: the new value must reach the row's binding within the setter call.
    EXPECT_TRUE(row->property("menu").toBool());
    // Back to false before the move, so that the true read afterwards can only come from the row's
    // new place.
    screen->setShowsOverflowMenu(false);
    // setParentItem changes the visual parent and leaves the QObject parent alone, so inheritance
    // has to follow the visual tree. The mini state falls back as well, because "panel" is no
    // longer an ancestor.
    qobject_cast<QQuickItem*>(row)->setParentItem(qobject_cast<QQuickItem*>(elsewhere));
    EXPECT_TRUE(row->property("menu").toBool());
    EXPECT_FALSE(row->property("mini").toBool());
}

// The window is 1000 high to make the shares easy to read: 0.94 gives the upper part 940 and
// leaves 60 for the lower one, which starts where the upper one ends.
TEST_F(SharedViewsUi, MyLayoutSplitsTheHeightByState) {
    QObject* root = load(R"(
import QtQuick
import Velisto.TuCommon
MyLayout {
    objectName: "layout"
    type: MyLayout.Fullscreen
    Rectangle { objectName: "upper"; color: "#333" }
    Rectangle { objectName: "lower"; color: "#666" }
}
)",
                         {}, QSize(390, 1000));
    ASSERT_TRUE(root);
    QQuickItem* upper = findItem("upper");
    QQuickItem* lower = findItem("lower");
    ASSERT_TRUE(waitFor([&] { return upper->height() > 0; }));
    EXPECT_DOUBLE_EQ(upper->height(), 940);
    EXPECT_DOUBLE_EQ(lower->y(), 940);
    EXPECT_DOUBLE_EQ(lower->height(), 60);
    EXPECT_DOUBLE_EQ(lower->width(), 390);
    // Type 1 has the share 0.75, so the split becomes 750 and 250. The wait can compare exactly,
    // since 0.75 * 1000 has no rounding error.
    root->setProperty("type", 1); // filters
    ASSERT_TRUE(waitFor([&] { return upper->height() == 750; }));
    EXPECT_DOUBLE_EQ(lower->height(), 250);
}

// The list pattern: a QAbstractListModel view model drives a ListView; taps
// go back to the view model as intents, and the view follows its selection.
TEST_F(SharedViewsUi, TabStripSelectsScrollsAndShadesOnHover) {
    // The ids t0 to t11 also form the ends of the object names looked up below, such as tab_t1 and
    // tabHoverShade_t9.
    TabItemsModel tabs;
    std::vector<TabItem> items;
    for (int i = 0; i < 12; ++i)
        items.push_back({QString("t%1").arg(i), QString("Category %1").arg(i), {}});
    tabs.setItems(items);
    tabs.select("t0");
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.UI
import Velisto.TuCommon
Rectangle {
    required property TabItemsModel tabs
    color: Theme.surface
    TabsItemView {
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 40 }
        tabs: parent.tabs
        onTapped: (itemId) => tabs.select(itemId)
    }
}
)",
                     {{"tabs", QVariant::fromValue(&tabs)}}));
    // The view only reports the tap; the scene's onTapped handler passes the id to select(), and
    // the model holds the selection.
    click("tab_t1");
    EXPECT_EQ(tabs.selectedId(), "t1");

    auto* strip = findItem("tabsStrip");
    ASSERT_TRUE(strip);
    tabs.select("t10"); // second-to-last: the last scrolls into view as well
    // Index 10 of 12 is the second-to-last, so the scroll target is 11. A ListView creates
    // delegates as they come near the view, so tab_t11 may not exist yet and the lookup has to
    // tolerate null. The tab's right edge, mapped into the strip, must lie within the strip's
    // width, with half a point allowed for rounding.
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* last = findItem("tab_t11", false);
        return last && last->isVisible() &&
               last->mapToItem(strip, QPointF(last->width(), 0)).x() <= strip->width() + 0.5;
    }));
    screenshot("scrolled-to-end");

    QQuickItem* hoverTarget = findItem("tab_t9");
    hover(hoverTarget);
    EXPECT_TRUE(findItem("tabHoverShade_t9")->isVisible());
    // Moving to the selected tab tests two things at once: t10 gets no shade although the pointer
    // is on it, and t9 loses its shade because the pointer has left.
    hover(findItem("tab_t10"));
    EXPECT_FALSE(findItem("tabHoverShade_t10")->isVisible()) << "never on the selected tab";
    EXPECT_FALSE(findItem("tabHoverShade_t9")->isVisible());
}

// The sheet's height comes from its rows of 44 points: 2 rows make 88 and 5 make 220.
TEST_F(SharedViewsUi, MenuSheetFitsItsGrowingContentAndStays) {
    QObject* root = load(R"(
import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
Rectangle {
    id: screen
    property int rows: 2
    property bool showing: true
    color: Theme.background
    MenuSheetBottom {
        objectName: "menu"
        presented: screen.showing
        onDismissRequested: screen.showing = false
        Column {
            Repeater {
                model: screen.rows
                Label { text: "Row " + index; height: 44; color: Theme.text; leftPadding: 16 }
            }
        }
    }
}
)");
    ASSERT_TRUE(root);
    QObject* sheet = findObject("menu");
    // The height is measured only once the sheet reports itself opened, so the opening transition
    // cannot affect it.
    ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_DOUBLE_EQ(sheet->property("height").toReal(), 88);
    root->setProperty("rows", 5);
    bool passedBetween = false; // the sheet grows over a quarter second, not at once
    ASSERT_TRUE(waitFor([&] {
        const qreal height = sheet->property("height").toReal();
        // Remembers whether any poll saw a height strictly between the two ends. A sheet that
        // jumped from 88 to 220 would satisfy the wait but leave this false.
        passedBetween = passedBetween || (height > 88 && height < 220);
        return height == 220;
    }, 20000));
    EXPECT_TRUE(passedBetween);
    screenshot("grown");
    // Neither Escape nor a press outside may close this sheet. A dismiss request would set
    // "showing" to false through the scene's handler, so both the flag and the sheet's visibility
    // are checked.
    pressKey(Qt::Key_Escape);
    click(qobject_cast<QQuickItem*>(root), QPointF(195, 100)); // on the dimmed screen
    EXPECT_TRUE(root->property("showing").toBool());
    EXPECT_TRUE(sheet->property("visible").toBool());
}

TEST_F(SharedViewsUi, CheckToggleShowsItsStateAndATapFlipsIt) {
    QObject* root = load(R"(
import QtQuick
import Velisto.TuCommon
CheckToggle { objectName: "toggle"; text: "Include LUT"; checked: true }
)");
    ASSERT_TRUE(root);
    QQuickItem* icon = findItem("checkToggleIcon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->property("name").toString(), "checkmark.circle.fill");
    // The toggle is read by its own title; its check circle by its state.
    QAccessibleInterface* toggle11y = QAccessible::queryAccessibleInterface(root);
    QAccessibleInterface* icon11y = QAccessible::queryAccessibleInterface(icon);
    ASSERT_TRUE(toggle11y && icon11y);
    EXPECT_EQ(toggle11y->text(QAccessible::Name).toStdString(), "Include LUT");
    EXPECT_EQ(icon11y->text(QAccessible::Name).toStdString(), "Checked");
    // The icon name and its accessible name must follow the state together, while the toggle's own
    // accessible name stays its title. The second click proves that the way back works too.
    click("toggle");
    ASSERT_TRUE(waitFor([&] { return !root->property("checked").toBool(); }));
    EXPECT_EQ(icon->property("name").toString(), "circle");
    EXPECT_EQ(icon11y->text(QAccessible::Name).toStdString(), "Unchecked");
    EXPECT_EQ(toggle11y->text(QAccessible::Name).toStdString(), "Include LUT");
    click("toggle");
    ASSERT_TRUE(waitFor([&] { return root->property("checked").toBool(); }));
    EXPECT_EQ(icon->property("name").toString(), "checkmark.circle.fill");
}

TEST_F(SharedViewsUi, HoverTapButtonShrinksWhilePressedAndShadesUnderThePointer) {
    QObject* root = load(R"(
import QtQuick
import Velisto.UI
import Velisto.TuCommon
Rectangle {
    width: 300; height: 200
    color: Theme.background
    property int taps: 0
    HoverTapButton {
        objectName: "button"
        x: 100; y: 80
        onClicked: parent.taps += 1
        contentItem: Text { objectName: "label"; text: "Favourite"; color: Theme.text; padding: 6 }
    }
}
)");
    ASSERT_TRUE(root);
    QQuickItem* button = findItem("button");
    QQuickItem* label = findItem("label");
    QQuickItem* overlay = findItem("hoverTapOverlay");
    ASSERT_TRUE(button && label && overlay);
    // The overlay's content exists only while it is active, so its "item" is read after the hover
    // has switched it on.
    EXPECT_FALSE(overlay->property("active").toBool());

    hover(button);
    ASSERT_TRUE(waitFor([&] { return overlay->property("active").toBool(); }));
    QQuickItem* shade = overlay->property("item").value<QQuickItem*>();
    ASSERT_TRUE(shade);
    // The default shade reaches 2 points beyond the label on every side.
    EXPECT_DOUBLE_EQ(shade->width(), label->width() + 4);
    EXPECT_DOUBLE_EQ(shade->height(), label->height() + 4);
    // The size alone would not show where the shade sits. Its origin at (-2, -2) in the label's
    // coordinates proves that the extra 4 points are split evenly between opposite sides.
    const QPointF shadeOrigin = shade->mapToItem(label, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(shadeOrigin.x(), -2);
    EXPECT_DOUBLE_EQ(shadeOrigin.y(), -2);
    screenshot("hover-tap-hovered");

    // The scene point is worked out once, before the press, so that press and release land on the
    // same spot whatever the shrinking does.
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    // Press and release are sent separately because the shrunken state exists only between them.
    // Together they must count as one tap.
    QTest::mousePress(window(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(waitFor([&] { return label->scale() < 1; }));
    EXPECT_DOUBLE_EQ(label->scale(), 0.97);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(waitFor([&] { return label->scale() == 1; }));
    EXPECT_EQ(root->property("taps").toInt(), 1);

    // The button starts at (100, 80), so (10, 10) is well clear of it and its shade.
    hover(qobject_cast<QQuickItem*>(root), QPointF(10, 10));
    ASSERT_TRUE(waitFor([&] { return !overlay->property("active").toBool(); }));
}

// Content of 120 is below the maximum of 200, so the view takes its height and has nothing to
// scroll. At 500 the height stops at 200 and dragging is enabled. The Rectangle reaches the
// Column's contentHeight through four parent steps, which relies on exactly two items lying
// between it and the ClipScrollView.
TEST_F(SharedViewsUi, ClipScrollViewIsAsTallAsItsContentUpToTheMaximum) {
    QObject* root = load(R"(
import QtQuick
import Velisto.TuCommon
Column {
    property real contentHeight: 120
    ClipScrollView {
        objectName: "clip"
        width: 300
        maxHeight: 200
        Rectangle { width: 300; height: parent.parent.parent.parent.contentHeight; color: "teal" }
    }
}
)");
    ASSERT_TRUE(root);
    QQuickItem* clip = findItem("clip");
    ASSERT_TRUE(waitFor([&] { return clip->height() == 120; }));
    EXPECT_FALSE(clip->property("interactive").toBool());
    root->setProperty("contentHeight", 500);
    ASSERT_TRUE(waitFor([&] { return clip->height() == 200; }));
    EXPECT_TRUE(clip->property("interactive").toBool());
}

// A 200-wide card in a 390-wide view starts at (390 - 200) / 2 = 95, and the content width is then
// the view's own 390. At 900 the card sets the content width and starts at 0. As in the test
// above, the four parent steps depend on how deeply the view nests its content.
TEST_F(SharedViewsUi, HScrollViewCentresNarrowContentAndScrollsWideContent) {
    QObject* root = load(R"(
import QtQuick
import Velisto.TuCommon
Item {
    property real cardWidth: 200
    HScrollView {
        objectName: "strip"
        width: 390; height: 80
        Rectangle { objectName: "card"; width: parent.parent.parent.parent.cardWidth; height: parent.height; color: "teal" }
    }
}
)");
    ASSERT_TRUE(root);
    QQuickItem* strip = findItem("strip");
    QQuickItem* card = findItem("card");
    ASSERT_TRUE(waitFor([&] { return card->mapToItem(strip, QPointF(0, 0)).x() == 95; }))
        << "narrow content sits in the middle";
    EXPECT_EQ(card->height(), 80) << "the content gets the view's full height";
    EXPECT_EQ(strip->property("contentWidth").toReal(), 390);
    root->setProperty("cardWidth", 900);
    ASSERT_TRUE(waitFor([&] { return strip->property("contentWidth").toReal() == 900; }));
    EXPECT_EQ(card->mapToItem(strip, QPointF(0, 0)).x(), 0)
        << "wide content starts at the left edge and scrolls";
}

TEST_F(SharedViewsUi, ViewDidLoadRunsOnceAndSizeReaderReportsLater) {
    QObject* root = load(R"(
import QtQuick
import Velisto.TuCommon
Item {
    property int loads: 0
    property size lastSize
    property int reports: 0
    Rectangle {
        id: panel
        objectName: "panel"
        width: 300; height: 100
        ViewDidLoad { target: panel; onDidLoad: loads++ }
        SizeReader { target: panel; divisor: 2; onSizeRead: (size) => { lastSize = size; reports++ } }
    }
}
)");
    ASSERT_TRUE(root);
    QQuickItem* panel = findItem("panel");
    EXPECT_EQ(root->property("loads").toInt(), 1);
    // Hiding and showing the panel must not count as a second load.
    panel->setVisible(false);
    panel->setVisible(true);
    EXPECT_EQ(root->property("loads").toInt(), 1) << "shown again: no second set-up";

    ASSERT_TRUE(waitFor([&] { return root->property("reports").toInt() == 1; }));
    EXPECT_EQ(root->property("lastSize").toSizeF(), QSizeF(150, 50));
    // Width and height change one after the other but must give one report, with the final size:
    // 400 x 200 divided by 2 is 200 x 100. The count read straight after the setters shows that
    // the report comes later.
    panel->setWidth(400);
    panel->setHeight(200);
    EXPECT_EQ(root->property("reports").toInt(), 1) << "never inside the change itself";
    ASSERT_TRUE(waitFor([&] { return root->property("reports").toInt() == 2; }));
    EXPECT_EQ(root->property("lastSize").toSizeF(), QSizeF(200, 100));
    // The width is back at 400 before a report can go out, so the size to report equals the last
    // one and is dropped.
    panel->setWidth(401);
    panel->setWidth(400);
    // No report is to come, and there is no signal for an absence: a short fixed window.
    settle();
    EXPECT_EQ(root->property("reports").toInt(), 2) << "the same size again is not reported";
}

} // namespace velisto
