import QtQuick
import QtQuick.Controls
import Velisto.UI

// "Keep Original Date": the switch of the export option pages. `isOn` is
// the owner's two-way binding to the setting; a flip only emits `toggled`.
Item {
    id: toggle
    property bool isOn: true
    signal toggled(bool on)

    objectName: "preserveTimestampToggle"
    implicitHeight: Math.max(texts.implicitHeight, control.implicitHeight)

    Column {
        id: texts
        anchors { left: parent.left; right: control.left; verticalCenter: parent.verticalCenter; rightMargin: 8 }
        spacing: 2
        Label {
            text: qsTr("Keep Original Date")
            color: Theme.text
            font.pixelSize: Theme.headlinePixelSize
            font.bold: true
        }
        Label {
            width: parent.width
            text: qsTr("Preserve the source file's timestamp on export")
            color: Theme.secondaryText
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
    Switch {
        id: control
        objectName: "preserveTimestampSwitch"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        checked: toggle.isOn
        palette.highlight: Theme.appAccentColor
        onToggled: toggle.toggled(checked)
    }
}
