#include "support/QmlHarness.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace velisto {

using BottomSheetUi = test::QmlHarness;

namespace {
// A screen with a sheet bound to a flag, as a view model would hold it.
constexpr const char* kScreen = R"(
import QtQuick
import QtQuick.Controls
import Velisto.UI
Rectangle {
    id: screen
    property bool showingSheet: true
    property int dismissRequests: 0
    color: Theme.background
    Label { anchors.centerIn: parent; text: "Screen behind"; color: Theme.text }
    BottomSheet {
        id: sheet
        objectName: "sheet"
        presented: screen.showingSheet
        detents: [0.5, 1.0]
        onDismissRequested: { screen.dismissRequests++; screen.showingSheet = false }
        Label { text: "Sheet content"; color: Theme.text; padding: 16 }
    }
}
)";
} // namespace

// The sheet pattern: presented from a bound flag, resting at its detents,
// dragged between them by the grabber, dismissed by a downward swipe.
TEST_F(BottomSheetUi, SheetMovesBetweenDetentsAndSwipesAway) {
    QObject* screen = load(kScreen);
    ASSERT_TRUE(screen);
    QObject* sheet = findObject("sheet");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_DOUBLE_EQ(sheet->property("height").toReal(), 422);
    screenshot("sheet-medium");

    QQuickItem* grabber = findItem("bottomSheetGrabber");
    ASSERT_TRUE(grabber);
    drag(grabber, {195, 10}, {195, -380});
    EXPECT_TRUE(waitFor([&] { return sheet->property("height").toReal() == 844; }));
    EXPECT_EQ(sheet->property("currentDetent").toInt(), 1);
    screenshot("sheet-large");

    drag(grabber, {195, 10}, {195, 800});
    EXPECT_TRUE(waitFor([&] { return !screen->property("showingSheet").toBool(); }));
    EXPECT_EQ(screen->property("dismissRequests").toInt(), 1);
    EXPECT_TRUE(waitFor([&] { return !sheet->property("visible").toBool(); }));
}

TEST_F(BottomSheetUi, SheetWithDismissalDisabledStays) {
    QObject* screen = load(kScreen);
    ASSERT_TRUE(screen);
    QObject* sheet = findObject("sheet");
    sheet->setProperty("interactiveDismissDisabled", true);
    ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool(); }));
    drag(findItem("bottomSheetGrabber"), {195, 10}, {195, 420});
    pressKey(Qt::Key_Escape);
    // Fixed: it stays, and there is no signal for a sheet that does not close.
    settle(300);
    EXPECT_TRUE(screen->property("showingSheet").toBool());
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_DOUBLE_EQ(sheet->property("height").toReal(), 422);
}

} // namespace velisto
