import QtQuick
import Velisto.UI

// Shows the current toast of a ToastCenter near the bottom of the window;
// a tap hides it early.
Item {
    id: host
    required property ToastCenter center

    anchors.fill: parent
    z: 1000

    Rectangle {
        id: toast
        objectName: "toast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        width: Math.min(row.implicitWidth + 2 * Theme.padding, host.width - 2 * Theme.padding)
        height: row.implicitHeight + Theme.padding
        radius: height / 2
        color: Theme.raisedSurface
        opacity: host.center.showing ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.spacing
            Icon {
                name: host.center.iconName
                visible: name.length > 0
                size: 18
            }
            Text {
                objectName: "toastText"
                text: host.center.text
                color: Theme.text
                font.pixelSize: Theme.bodyPixelSize
                elide: Text.ElideRight
            }
        }

        TapHandler { onTapped: host.center.dismiss() }
    }
}
