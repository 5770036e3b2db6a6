import QtQuick

// Placeholder until the picker lands: a swatch of the current colour.
Item {
    property real radius: 220
    property color color: "white"
    signal colorPicked(color value)
    signal dragging(bool isDragging)
    implicitWidth: radius + 8
    implicitHeight: radius + 8
    Rectangle {
        anchors.centerIn: parent
        width: parent.radius
        height: parent.radius
        radius: width / 2
        color: parent.color
        opacity: 0.3
    }
}
