import QtQuick
import Velisto.FilterPanel
import Velisto.UI

// Stands in for a piece another module brings, named for it.
Rectangle {
    property string text
    implicitHeight: 44
    radius: 8
    color: Qt.rgba(1, 1, 1, 0.06)
    border.color: Qt.rgba(1, 1, 1, 0.12)
    Text {
        anchors.centerIn: parent
        text: parent.text
        color: Theme.secondaryText
        font.pixelSize: Theme.captionPixelSize
    }
}
