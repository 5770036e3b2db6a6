import QtQuick
import QtQuick.Controls

// A 14 point colour patch of the footer, named for accessibility.
AbstractButton {
    id: root
    property color fill: "white"

    Accessible.name: text
    Accessible.role: Accessible.Button
    implicitWidth: 14
    implicitHeight: 14
    padding: 0
    contentItem: Item {}
    background: Rectangle {
        radius: width / 2
        color: root.fill
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }
}
