#include "Platform/UI/QtMainDispatcher.h"
#include "support/QmlHarness.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace velisto {
namespace {

// The app's dispatcher, so tap intervals run on the event loop's clock.
class GradingPanelsUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
    }
    void TearDown() override {
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }
};

// A host page whose handlers apply the reports the way a panel does: the
// value when the drag began plus the total.
constexpr const char* kControlsPage = R"(
import QtQuick
import Velisto.GradingPanels
Rectangle {
    id: host
    color: "#1b1d1f"
    property point knob: Qt.point(0, 0)
    property point knobAtStart: Qt.point(0, 0)
    property real progress: 0.5
    property real progressAtStart: 0.5
    property int wheelDoubleTaps: 0
    property int ringEnds: 0
    property real dialOffset: 0
    property real dialAtStart: 0
    property bool dialMoving: false
    property real fieldValue: 1
    property real fieldAtStart: 1
    property bool fieldMoving: false
    property string log: ""
    Column {
        x: 12; y: 40; spacing: 14
        Row {
            spacing: 8
            ResolveTrackballWheel {
                objectName: "wheel"
                width: 180; height: 180
                knobOffset: host.knob
                ringProgress: host.progress
                onWheelDrag: (dx, dy, ended) => {
                    if (ended) { host.knobAtStart = host.knob; host.log += "W"; return }
                    host.knob = Qt.point(host.knobAtStart.x + dx, host.knobAtStart.y + dy)
                }
                onRingDrag: (distance, ended) => {
                    host.progress = Math.max(0, Math.min(1, host.progressAtStart + distance / 200))
                    if (ended) { host.progressAtStart = host.progress; host.ringEnds += 1 }
                }
                onWheelDoubleTap: { host.knob = Qt.point(0, 0); host.knobAtStart = host.knob; host.wheelDoubleTaps += 1 }
            }
            Column {
                spacing: 8
                ResolveTrackballWheel { width: 90; height: 90; ringProgress: -1; knobOffset: Qt.point(0.6, -0.4) }
                ResolveTrackballWheel { width: 90; height: 90; ringProgress: 1; knobOffset: Qt.point(-0.3, 0.7) }
            }
            ResolveTrackballWheel { objectName: "plainWheel"; width: 90; height: 90; showsKnob: false }
        }
        ResolveRibbedDial {
            objectName: "dial"
            width: 300
            patternOffset: host.dialOffset
            onDrag: (dx, ended) => {
                if (!host.dialMoving) { host.dialAtStart = host.dialOffset; host.dialMoving = true }
                host.dialOffset = host.dialAtStart + dx
                if (ended) host.dialMoving = false
            }
        }
        Row {
            spacing: 8
            ResolveValueField {
                objectName: "field"
                width: 60
                draggable: true
                tint: "#e0524a"
                value: host.fieldValue.toFixed(2)
                onDrag: (dx, ended) => {
                    if (!host.fieldMoving) { host.fieldAtStart = host.fieldValue; host.fieldMoving = true }
                    host.fieldValue = host.fieldAtStart + dx / 100
                    if (ended) host.fieldMoving = false
                }
            }
            ResolveValueField { width: 60; tint: "#54c06a"; value: "0.00" }
            ResolveValueField { width: 60; tint: "#4a7fe0"; value: "-12345.678" }
            ResolveValueField { width: 60; tint: "#d9dde0"; value: "1.00" }
        }
    }
}
)";

TEST_F(GradingPanelsUi, ControlsDrawAndReportDrags) {
    QObject* page = load(kControlsPage);
    ASSERT_TRUE(page);
    waitForStill();
    screenshot("controls-initial");

    QQuickItem* wheel = findItem("wheelTouch");
    ASSERT_TRUE(wheel);
    // A wheel drag of 45 points right and 30 down, in inner radii (r = 90 x 87 / 98).
    drag(wheel, {90, 90}, {135, 120});
    const double r = 90.0 * 87 / 98;
    const QPointF knob = page->property("knob").toPointF();
    EXPECT_NEAR(knob.x(), 45 / r, 1e-6);
    EXPECT_NEAR(knob.y(), 30 / r, 1e-6);
    EXPECT_EQ(page->property("log").toString(), "W");

    // The ring (beyond r = 79.9 from the centre): a still touch is a tap, a
    // drag 60 points up lights 0.3 more of it.
    drag(wheel, {90, 6}, {90, 6}, 2);
    EXPECT_EQ(page->property("ringEnds").toInt(), 0);
    drag(wheel, {4, 90}, {4, 30});
    EXPECT_EQ(page->property("ringEnds").toInt(), 1);
    EXPECT_NEAR(page->property("progress").toDouble(), 0.8, 1e-6);
    screenshot("controls-after-drags");

    // A double tap on the wheel returns the knob to the centre.
    QTest::qWait(400);
    click(wheel, QPointF(90, 90));
    click(wheel, QPointF(92, 91));
    ASSERT_TRUE(waitFor([&] { return page->property("wheelDoubleTaps").toInt() == 1; }));
    EXPECT_EQ(page->property("knob").toPointF(), QPointF(0, 0));

    // The dial scrolls its ribs with the drag; the field follows from 0.
    QQuickItem* dial = findItem("dialTouch");
    ASSERT_TRUE(dial);
    drag(dial, {150, 8}, {187, 8});
    EXPECT_NEAR(page->property("dialOffset").toDouble(), 37, 1e-6);
    QQuickItem* field = findItem("fieldTouch");
    ASSERT_TRUE(field);
    drag(field, {30, 10}, {80, 10});
    EXPECT_NEAR(page->property("fieldValue").toDouble(), 1.5, 1e-6);
    EXPECT_EQ(findItem("fieldText")->property("text").toString(), "1.50");
    screenshot("controls-dial-and-field");
}

// Touches outside the disc (the square's corners) are not the wheel's.
TEST_F(GradingPanelsUi, WheelTakesOnlyTouchesOnItsDisc) {
    QObject* page = load(kControlsPage);
    ASSERT_TRUE(page);
    QQuickItem* wheel = findItem("wheelTouch");
    drag(wheel, {3, 3}, {60, 60});
    EXPECT_EQ(page->property("knob").toPointF(), QPointF(0, 0));
    EXPECT_EQ(page->property("log").toString(), "");
}

// The slice wheel large: the hue ramp runs clockwise from 3 o'clock (red up
// left, blue right), so Qt's counter-clockwise conic gradient is mirrored.
TEST_F(GradingPanelsUi, SliceWheelsLarge) {
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.GradingPanels
Rectangle {
    color: "#1b1d1f"
    Grid {
        x: 12; y: 40; columns: 2; spacing: 16
        ColorSliceWheelLayer {
            objectName: "plainWheel"
            width: 170; height: 170
            centres: [0, 20.141, 60, 120, 180, 240, 300]
            selectedSlice: -1
        }
        ColorSliceWheelLayer {
            width: 170; height: 170
            centres: [0, 20.141, 60, 120, 180, 240, 300]
            selectedSlice: 4
        }
        ColorSliceWheelLayer {
            width: 170; height: 170
            centres: [-30, 20.141, 60, 120, 180, 270, 300]
            selectedSlice: 0
        }
        ColorSliceWheelLayer {
            width: 170; height: 170
            centres: [0, 60, 120, 180, 240, 300]
            selectedSlice: 0
        }
    }
}
)"));
    ASSERT_TRUE(findItem("plainWheel"));
    waitForStill();
    screenshot("slice-wheels");
}

} // namespace
} // namespace velisto
