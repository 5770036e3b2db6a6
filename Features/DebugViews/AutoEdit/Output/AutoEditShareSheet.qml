import QtQuick
import Velisto.UI

// The share stand-in as the auto edit runs show it: presented from C++
// above everything open, it closes itself when dismissed. `centred` stands
// it in the middle of the window (on a pad) instead of at the bottom.
ShareSheet {
    id: sheet
    property bool centred: false

    objectName: "autoEditShareSheet"
    onDismissRequested: presented = false

    readonly property real containerWidth: parent ? parent.width : 0
    readonly property real containerHeight: parent ? parent.height : 0
    width: centred ? Math.min(containerWidth - 2 * Theme.padding, 360) : containerWidth
    x: centred ? (containerWidth - width) / 2 : 0
    y: centred ? (containerHeight - height) / 2 : containerHeight - height

    // Rounded all round when it stands free; squared at the bottom edge.
    background: Rectangle {
        color: Theme.surface
        radius: Theme.sheetCornerRadius
        Rectangle {
            visible: !sheet.centred
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Theme.sheetCornerRadius
            color: parent.color
        }
    }
}
