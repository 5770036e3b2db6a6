import QtQuick
import Velisto.UI
import Velisto.GradingPanels

// A numeric read-out with a tint bar, optionally dragged sideways: the
// caller formats `value` and, when `draggable`, gets the horizontal
// translation since touch-down (0 at touch-down).
Item {
    id: field
    property string value: ""
    property color tint: "white"
    property bool draggable: false
    readonly property bool dragging: control.dragging

    signal drag(real dx, bool ended)

    implicitWidth: 52
    implicitHeight: column.implicitHeight

    ValueFieldControl {
        id: control
        property bool dragging: false
        draggable: field.draggable
        onDrag: (dx, ended) => { dragging = !ended; field.drag(dx, ended) }
    }

    Column {
        id: column
        width: parent.width
        spacing: 4

        Rectangle {
            width: parent.width
            height: 19
            radius: 3
            color: Qt.rgba(43 / 255, 46 / 255, 48 / 255, 1)
            border.width: 1
            border.color: Qt.rgba(25 / 255, 27 / 255, 29 / 255, 1)

            Rectangle {
                x: 1; y: 0
                width: parent.width - 2
                height: 1
                radius: 3
                color: Qt.rgba(1, 1, 1, 0.05)
            }

            Text {
                objectName: field.objectName + "Text"
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                text: field.value
                color: Qt.rgba(232 / 255, 235 / 255, 238 / 255, 1)
                font.pixelSize: 11
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(0, parent.width - 16)
            height: 3
            radius: 1
            color: field.tint
        }
    }

    GestureArea {
        objectName: field.objectName + "Touch"
        anchors.fill: parent
        visible: field.draggable
        gestures: control.gestures
        keepsGrab: control.dragging
    }
}
