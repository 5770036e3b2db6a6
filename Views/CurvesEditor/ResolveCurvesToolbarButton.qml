import QtQuick
import QtQuick.Controls

// A small toolbar button of the curves header: its content (an icon) in
// the padded area, which takes the taps; the title is what accessibility
// reads (its horizontal and vertical paddings are the Control's own).
// Selected buttons have a light fill and rim.
AbstractButton {
    id: root
    property bool isSelected: false
    property Component content

    Accessible.name: text
    Accessible.role: Accessible.Button
    opacity: enabled ? 1 : 0.5
    horizontalPadding: 5
    verticalPadding: 5

    contentItem: Loader {
        sourceComponent: root.content
    }
    background: Rectangle {
        radius: 5
        color: root.isSelected ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, root.isSelected ? 0.22 : 0.04)
    }
}
