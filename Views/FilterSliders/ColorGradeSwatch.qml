import QtQuick

// A small round colour mark: a ring, a disc inset by 2 and a soft glow of
// `shadowRadius` around it.
Item {
    id: root
    property color strokeColor: "white"
    property color fillColor: "transparent"
    property color shadowColor: "transparent"
    property real shadowRadius: 0
    property real ringWidth: 1.3

    readonly property int glowSteps: 10

    implicitWidth: 20
    implicitHeight: 20

    // The glow: a fade from the mark's rim outwards, as rings of falling
    // opacity. Plain rectangles, because a list clips them: a Shape's
    // gradient, drawn by the software renderer, escaped the clip of a
    // scrolling list and left marks over the screen above it.
    Repeater {
        model: root.shadowRadius > 0 ? root.glowSteps : 0
        Rectangle {
            required property int index
            readonly property real extent: root.shadowRadius * (index + 1) / root.glowSteps
            anchors.centerIn: parent
            width: root.width + 2 * extent
            height: width
            radius: width / 2
            color: Qt.rgba(root.shadowColor.r, root.shadowColor.g, root.shadowColor.b,
                           0.45 * root.shadowColor.a / root.glowSteps)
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
