#include "Platform/UI/QtMainDispatcher.h"
#include "support/QmlHarness.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace velisto {
namespace {

class CornerShapesUi : public test::QmlHarness {};

// The panel clip clips its content with the radius-16 container, the
// editor's container clips nothing, the shape draws a rounded rectangle.
TEST_F(CornerShapesUi, TheClipTheContainerAndTheShape) {
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.CompactEditor
import Velisto.TuCommon
Rectangle {
    color: "#202428"
    EditorContainerShape {
        objectName: "container"
        x: 20; y: 40; width: 350; height: 300
        ConcentricOrRectShape {
            anchors.fill: parent; radius: 24; fillColor: "#30343a"
        }
        EditorPanelClip {
            id: panelClip
            objectName: "panelClip"
            x: 20; y: 20; width: 310; height: 160
            ConcentricOrRectShape {
                anchors.fill: parent; radius: panelClip.containerRadius; fillColor: "#4a6fa5"
            }
            Rectangle { x: 200; y: 100; width: 200; height: 120; color: "orange" }
        }
        ConcentricOrRectShape {
            objectName: "outline"
            x: 20; y: 200; width: 310; height: 80
            radius: 8; strokeColor: "white"; strokeWidth: 2
        }
    }
}
)"));
    QQuickItem* clip = findItem("panelClip");
    EXPECT_TRUE(clip->clip());
    EXPECT_EQ(clip->property("containerRadius").toDouble(), 16);
    QQuickItem* container = findItem("container");
    EXPECT_FALSE(container->clip());
    EXPECT_EQ(container->property("containerRadius").toDouble(), 24);
    settle(100);
    screenshot("corner-shapes");
}

} // namespace
} // namespace velisto
