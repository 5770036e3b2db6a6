import QtQuick
import Velisto.UI
import Velisto.GradingPanels

// One vertical fader of the RGB mixer: track, level fill and knob at
// `knobTop`; reports the drag's vertical translation (downwards positive)
// from touch-down while `draggable`.
Item {
    id: fader
    property real knobTop: 2
    property color tint: "white"
    property bool draggable: true
    signal drag(real dy, bool ended)

    implicitWidth: 17
    implicitHeight: 102

    ValueFieldControl {
        id: control
        property bool dragging: false
        vertical: true
        draggable: fader.draggable
        onDrag: (dy, ended) => { dragging = !ended; fader.drag(dy, ended) }
    }

    Rectangle {
        id: track
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(18 / 255, 19 / 255, 20 / 255, 1)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.05)
        clip: true
        Rectangle {
            y: fader.knobTop
            width: parent.width
            height: Math.max(8, parent.height - fader.knobTop)
            gradient: Gradient {
                GradientStop { position: 0; color: fader.tint }
                GradientStop { position: 0.45; color: Qt.rgba(fader.tint.r, fader.tint.g, fader.tint.b, 0.75) }
                GradientStop { position: 1; color: Qt.rgba(fader.tint.r, fader.tint.g, fader.tint.b, 0.12) }
            }
        }
    }
    Rectangle {
        x: 2
        y: fader.knobTop
        width: fader.width - 4
        height: 8
        radius: 2
        color: Qt.rgba(28 / 255, 29 / 255, 31 / 255, 1)
        border.width: 1.5
        border.color: fader.tint
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.45
            height: 1.5
            radius: 0.5
            color: "white"
        }
    }

    GestureArea {
        objectName: fader.objectName + "Touch"
        anchors.fill: parent
        visible: fader.draggable
        gestures: control.gestures
        keepsGrab: control.dragging
    }
}
