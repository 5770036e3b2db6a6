import QtQuick
import QtQuick.Controls

// A chip of the sheet: caption text on a faint capsule.
AbstractButton {
    id: chip
    padding: 0
    topPadding: 6
    bottomPadding: 6
    leftPadding: 10
    rightPadding: 10
    contentItem: Label {
        text: chip.text
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(0.55, 0.55, 0.58, 0.15)
    }
}
