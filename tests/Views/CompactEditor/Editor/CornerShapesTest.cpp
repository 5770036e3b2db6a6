#include "Platform/UI/QtMainDispatcher.h"
#include "support/QmlHarness.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QStringList>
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
    waitForStill();
    screenshot("corner-shapes");
}

// Where the outline's top edge starts: `radius` radii in, shrunk so that
// two corners never meet on the short side; radius 0 is the plain corner.
TEST_F(CornerShapesUi, TheContinuousCornerReachFollowsTheRadius) {
    struct Case {
        double width, height, radius, topEdgeStart;
    };
    const Case cases[] = {
        {200, 100, 0, 0}, // a rectangle
        {200, 100, 8, 8 * 1.52866483},
        {256, 46, 24, 23}, // limited by half the height
        {40, 300, 24, 20}, // limited by half the width
    };
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.TuCommon
ConcentricOrRectShape { objectName: "shape"; fillColor: "white" }
)"));
    QQuickItem* shape = findItem("shape");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " radius " << c.radius);
        shape->setSize({c.width, c.height});
        shape->setProperty("radius", c.radius);
        const QStringList words = shape->property("outline").toString().split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 3);
        EXPECT_EQ(words[0], "M");
        EXPECT_NEAR(words[1].toDouble(), c.topEdgeStart, 1e-6);
        EXPECT_NEAR(words[2].toDouble(), 0, 1e-9);
    }
}

} // namespace
} // namespace velisto
