import QtQuick
import QtQuick.Controls
import Velisto.UI

// The main action of a sheet (Export, Save): a filled accent capsule.
Button {
    id: button
    implicitHeight: 50
    font.pixelSize: Theme.headlinePixelSize
    font.weight: Font.DemiBold

    contentItem: Text {
        text: button.text
        font: button.font
        color: Theme.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: button.enabled ? 1 : 0.5
    }
    background: Rectangle {
        radius: height / 2
        color: button.pressed ? Qt.darker(Theme.accent, 1.2) : Theme.accent
        opacity: button.enabled ? 1 : 0.4
    }
}
