/*
 * Drives the BottomSheet component through small QML screens: each test loads one, changes a flag
 * or sends drags and keys, waits for the outcome and reads the QML properties back. The sheet
 * follows the screen's showingSheet flag, and a user's dismissal goes the other way, as a signal
 * whose handler clears that flag. The expected sizes rest on a window 390 wide and 844 high.
 */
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
    // It opens at the first detent: 0.5 * 844 = 422.
    EXPECT_DOUBLE_EQ(sheet->property("height").toReal(), 422);
    screenshot("sheet-medium");

    QQuickItem* grabber = findItem("bottomSheetGrabber");
    ASSERT_TRUE(grabber);
    // The points are relative to the grabber, so a negative y lies above it. Moving 390 up takes
    // the height from 422 to about 812, close to the full 844, where the sheet should settle.
    drag(grabber, {195, 10}, {195, -380});
    EXPECT_TRUE(waitFor([&] { return sheet->property("height").toReal() == 844; }));
    EXPECT_EQ(sheet->property("currentDetent").toInt(), 1);
    screenshot("sheet-large");

    // 790 down from 844 leaves about 54, far below the lowest detent of 422, so this ends as a
    // dismissal and not as a move to the half height.
    drag(grabber, {195, 10}, {195, 800});
    EXPECT_TRUE(waitFor([&] { return !screen->property("showingSheet").toBool(); }));
    EXPECT_EQ(screen->property("dismissRequests").toInt(), 1);
    // The flag clears when dismissal is requested, while the sheet may still be animating out, so
    // its disappearance needs a wait of its own.
    EXPECT_TRUE(waitFor([&] { return !sheet->property("visible").toBool(); }));
}

TEST_F(BottomSheetUi, SheetWithDismissalDisabledStays) {
    QObject* screen = load(kScreen);
    ASSERT_TRUE(screen);
    QObject* sheet = findObject("sheet");
    sheet->setProperty("interactiveDismissDisabled", true);
    ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool(); }));
    // 410 down would leave about 12 of the 422, yet the sheet must return to its detent.
    drag(findItem("bottomSheetGrabber"), {195, 10}, {195, 420});
    pressKey(Qt::Key_Escape);
    // Fixed: it stays, and there is no signal for a sheet that does not close.
    settle(300);
    EXPECT_TRUE(screen->property("showingSheet").toBool());
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_DOUBLE_EQ(sheet->property("height").toReal(), 422);
}

// A sheet that a button opens: it zooms out of the button's rectangle and
// back into it, or fades where motion is reduced.
TEST_F(BottomSheetUi, ASheetZoomsOutOfItsSourceOrFadesWithReducedMotion) {
    // The QML handlers record the frames and the lowest opacity themselves, because polling from
    // C++ could miss the first and last moments of an animation.
    constexpr const char* screenQml = R"(
import QtQuick
import Velisto.UI
Rectangle {
    id: screen
    required property bool reduce
    property bool showingSheet: false
    // What the sheet covers as its opening starts and as its closing ends,
    // and its lowest opacity meanwhile.
    property rect opening
    property rect closed
    property real lowestOpacity: 1
    color: Theme.background
    Rectangle { id: button; objectName: "button"; x: 320; y: 60; width: 44; height: 44; color: "grey" }
    BottomSheet {
        id: sheet
        objectName: "sheet"
        presented: screen.showingSheet
        detents: [0.8, 1.0]
        reduceMotion: screen.reduce
        zoomSource: button.mapToItem(null, 0, 0, button.width, button.height)
        onDismissRequested: screen.showingSheet = false
        // Placed as it becomes visible, before the first frame of its opening.
        onVisibleChanged: if (visible) screen.opening = Qt.rect(x, y, width, height)
        onClosed: screen.closed = Qt.rect(x, y, width, height)
        onOpacityChanged: screen.lowestOpacity = Math.min(screen.lowestOpacity, opacity)
        Rectangle { width: parent.width; height: parent.height; color: "steelblue" }
    }
}
)";
    // Each pass loads a new screen, so the recorded values start afresh, with lowestOpacity back
    // at 1.
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "motion");
        QObject* screen = load(screenQml, {{"reduce", reduce}});
        ASSERT_TRUE(screen);
        QObject* sheet = findObject("sheet");
        const QRectF button(320, 60, 44, 44);
        // The 0.8 detent is 675.2 high, which puts its top edge at 168.8.
        const QRectF resting(0, 844 - 0.8 * 844, 390, 0.8 * 844);

        screen->setProperty("showingSheet", true);
        // Only the screenshot needs this pause, to catch the opening under way; the checks wait
        // for opened.
        settle(120);
        screenshot(reduce ? "sheet-fading-in" : "sheet-zooming-out");
        ASSERT_TRUE(waitForProperty(sheet, "opened", true));
        EXPECT_EQ(screen->property("opening").toRectF(), reduce ? resting : button);
        EXPECT_EQ(QRectF(sheet->property("x").toReal(), sheet->property("y").toReal(),
                         sheet->property("width").toReal(), sheet->property("height").toReal()),
                  resting);
        // Compares two truths: opacity must dip below 1 with reduced motion and stay at 1 without
        // it. Read before closing, it covers the opening alone.
        EXPECT_EQ(screen->property("lowestOpacity").toReal() < 1, reduce)
            << "a fade only where motion is reduced";

        screen->setProperty("showingSheet", false);
        ASSERT_TRUE(waitForProperty(sheet, "visible", false));
        EXPECT_EQ(screen->property("closed").toRectF(), reduce ? resting : button);
    }
}

} // namespace velisto
