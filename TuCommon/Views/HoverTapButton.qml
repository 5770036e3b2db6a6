import QtQuick
import QtQuick.Controls

// A plain button that gives way under the finger and shades under the
// pointer: its label shrinks to 0.97 of its size while pressed (with no
// animation of its own) and, while a pointer hovers it, `hoverOverlay` shows
// centred over the label. The default overlay is black at 20 % with corners
// of 4 points, reaching 2 points beyond the label on every side.
// No screen uses it yet; kept, with its test, as a shared piece.
AbstractButton {
    id: button
    hoverEnabled: true
    padding: 0
    property Component hoverOverlay: defaultOverlay

    Component {
        id: defaultOverlay
        Rectangle {
            width: (button.contentItem ? button.contentItem.width : 0) + 4
            height: (button.contentItem ? button.contentItem.height : 0) + 4
            radius: 4
            color: Qt.rgba(0, 0, 0, 0.2)
        }
    }

    Binding {
        when: button.contentItem !== null
        target: button.contentItem
        property: "scale"
        value: button.pressed ? 0.97 : 1.0
    }

    Loader {
        objectName: "hoverTapOverlay"
        z: 1
        active: button.hovered && button.hoverOverlay !== null
        sourceComponent: button.hoverOverlay
        x: button.contentItem ? button.contentItem.x + (button.contentItem.width - width) / 2 : 0
        y: button.contentItem ? button.contentItem.y + (button.contentItem.height - height) / 2 : 0
    }
}
