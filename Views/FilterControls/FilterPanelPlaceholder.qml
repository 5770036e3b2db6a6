import QtQuick
import QtQuick.Controls
import Velisto.UI

// Stands in for a panel kind no module registered yet.
Rectangle {
    required property string text
    implicitHeight: 36
    radius: 8
    color: Qt.rgba(1, 1, 1, 0.06)
    border.color: Qt.rgba(1, 1, 1, 0.12)
    Label {
        anchors.centerIn: parent
        text: parent.text
        color: Theme.secondaryText
        font.pixelSize: Theme.captionPixelSize
    }
}
