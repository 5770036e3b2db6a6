import QtQuick
import QtQuick.Shapes

// A small round colour mark: a ring, a disc inset by 2 and a soft glow of
// `shadowRadius` around it.
Item {
    id: root
    property color strokeColor: "white"
    property color fillColor: "transparent"
    property color shadowColor: "transparent"
    property real shadowRadius: 0
    property real ringWidth: 1.3

    implicitWidth: 20
    implicitHeight: 20

    // The glow: a radial fade from the mark's rim outwards.
    Shape {
        readonly property real outer: root.width / 2 + root.shadowRadius
        visible: root.shadowRadius > 0
        width: outer * 2
        height: outer * 2
        anchors.centerIn: parent
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: root.width / 2 + root.shadowRadius
                centerY: centerX
                centerRadius: centerX
                focalX: centerX
                focalY: centerX
                GradientStop { position: 0; color: Qt.rgba(root.shadowColor.r, root.shadowColor.g, root.shadowColor.b, 0.55 * root.shadowColor.a) }
                GradientStop {
                    position: Math.min(0.99, root.width / 2 / (root.width / 2 + root.shadowRadius))
                    color: Qt.rgba(root.shadowColor.r, root.shadowColor.g, root.shadowColor.b, 0.45 * root.shadowColor.a)
                }
                GradientStop { position: 1; color: Qt.rgba(root.shadowColor.r, root.shadowColor.g, root.shadowColor.b, 0) }
            }
            PathAngleArc {
                centerX: root.width / 2 + root.shadowRadius
                centerY: centerX
                radiusX: centerX
                radiusY: centerX
                sweepAngle: 360
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(root.fillColor, 1.15) }
            GradientStop { position: 1; color: root.fillColor }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: root.ringWidth
        border.color: root.strokeColor
    }
}
