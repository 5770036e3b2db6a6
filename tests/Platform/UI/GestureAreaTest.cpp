/*
 * Drives a QML GestureArea with real mouse events and records the phases that reach a
 * PanRecognizer. The recognizer is added to a GestureSetModel, which the screen receives as a
 * property and binds to the area's gestures. The tests look at how a pan ends: with the release,
 * by the area being hidden, or by a parent Flickable taking the drag.
 */
#include "Platform/UI/GestureArea.h"

#include "support/QmlHarness.h"

#include <QTest>
#include <gtest/gtest.h>

namespace velisto {
namespace {

using GestureAreaUi = test::QmlHarness;

// A GestureArea feeding a view model's pan; hiding it mid-drag cancels.
TEST_F(GestureAreaUi, GestureAreaFeedsItsSetAndCancelsWhenHidden) {
    GestureSetModel gestures;
    std::vector<GesturePhase> phases;
    PanRecognizer pan(6, [&](const PanRecognizer::Event& event) { phases.push_back(event.phase); });
    gestures.set().add(pan);
    QObject* root = load(R"(
import QtQuick
import Velisto.UI
Rectangle {
    required property var gestureModel
    color: "#15171a"
    GestureArea { objectName: "area"; anchors.fill: parent; gestures: parent.gestureModel }
}
)",
                         {{"gestureModel", QVariant::fromValue(&gestures)}});
    ASSERT_TRUE(root);
    QQuickItem* area = findItem("area");
    drag(area, {100, 100}, {200, 100}, 10);
    // A drag of 100 points in 10 steps goes well past the minimum of 6, so it must give at least a
    // begin, a change and an end.
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), GesturePhase::began);
    EXPECT_EQ(phases.back(), GesturePhase::ended);

    // Cleared so that the last phase below belongs to the second drag.
    phases.clear();
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    // 50 points are beyond the minimum of 6, so the pan is under way when the area is hidden.
    QTest::mouseMove(window(), QPoint(150, 300), 8);
    area->setVisible(false);
    // Checked with no wait, so hiding the area has to cancel the pan within the call.
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back(), GesturePhase::cancelled);
    // Releases the button, so that it does not stay pressed for whatever runs next.
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 300), 8);
}

// Inside a vertical Flickable: a vertical drag is the Flickable's, unless the
// area keeps its grab (a slider's drag in a scrolling panel).
TEST_F(GestureAreaUi, KeepingTheGrabStopsAParentFlickableTakingTheDrag) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeps its grab" : "lets go");
        GestureSetModel gestures;
        std::vector<GesturePhase> phases;
        // With a minimum of 0 the pan begins at the press, so there are phases to look at even
        // when the Flickable takes over the drag.
        PanRecognizer pan(0, [&](const PanRecognizer::Event& event) { phases.push_back(event.phase); });
        gestures.set().add(pan);
        // Items declared in a Flickable become children of its contentItem, which is why the area
        // reaches the Flickable's own properties through parent.parent.
        QObject* root = load(R"(
import QtQuick
import Velisto.UI
Flickable {
    required property var gestureModel
    required property bool keep
    objectName: "scroller"
    contentHeight: 2000
    GestureArea {
        objectName: "area"; width: 390; height: 2000
        gestures: parent.parent.gestureModel
        keepsGrab: parent.parent.keep
    }
}
)",
                             {{"gestureModel", QVariant::fromValue(&gestures)}, {"keep", keep}});
        ASSERT_TRUE(root);
        drag(findItem("area"), {200, 600}, {200, 300}, 20);
        waitForStill(); // a flick that was let go moves on until it rests
        const double contentY = root->property("contentY").toDouble();
        ASSERT_FALSE(phases.empty());
        // Dragging up by 300 points would scroll to a positive contentY. With the grab kept the
        // content stays at 0 and the pan ends normally; otherwise the content moves and the pan
        // learns of its loss as a cancel.
        if (keep) {
            EXPECT_EQ(contentY, 0);
            EXPECT_EQ(phases.back(), GesturePhase::ended);
        } else {
            EXPECT_GT(contentY, 0);
            EXPECT_EQ(phases.back(), GesturePhase::cancelled);
        }
    }
}

} // namespace
} // namespace velisto
