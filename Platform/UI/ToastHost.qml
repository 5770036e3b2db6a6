import QtQuick
import Velisto.UI

// Shows the current toast of a ToastCenter near the bottom of the window;
// a tap hides it early.
Item {
    id: host
    required property ToastCenter center

    anchors.fill: parent
    z: 1000
    // Only while a toast shows: a shown item over the whole window is the
    // top target of every wheel turn, and the overlay eats a turn whose top
    // target lies outside the open modal popup (the editor, the file
    // dialog), so no list under one would scroll.
    visible: host.center.showing || toast.opacity > 0

    Rectangle {
        id: toast
        objectName: "toast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        // A long text wraps inside the window rather than running off it.
        readonly property real maxTextWidth: host.width - 4 * Theme.padding
                                             - (icon.visible ? icon.width + row.spacing : 0)
        width: row.implicitWidth + 2 * Theme.padding
        height: row.implicitHeight + Theme.padding
        radius: Math.min(height / 2, 22)
        color: Theme.raisedSurface
        opacity: host.center.showing ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.spacing
            Icon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                name: host.center.iconName
                visible: name.length > 0
                size: 18
            }
            // The unwrapped width, measured apart: a wrapping text's own
            // implicit width follows its width and would loop.
            TextMetrics {
                id: toastTextMetrics
                font: toastText.font
                text: host.center.text
            }
            Text {
                id: toastText
                objectName: "toastText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(Math.ceil(toastTextMetrics.advanceWidth) + 1, toast.maxTextWidth)
                text: host.center.text
                color: Theme.text
                font.pixelSize: Theme.bodyPixelSize
                wrapMode: Text.Wrap
            }
        }

        TapHandler { onTapped: host.center.dismiss() }
    }
}
