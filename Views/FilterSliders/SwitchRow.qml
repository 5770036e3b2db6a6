import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI

// A labelled on/off option of a panel.
RowLayout {
    id: root
    required property var model

    objectName: model.field + "-row"
    width: parent ? parent.width : implicitWidth

    Label {
        text: root.model.title
        color: "white"
        font.pixelSize: Theme.captionPixelSize
        font.weight: Font.Medium
        Layout.topMargin: 2
        Layout.bottomMargin: 2
    }
    Item { Layout.fillWidth: true }
    Switch {
        objectName: root.model.field + "-switch"
        checked: root.model.isOn
        scale: 0.85
        transformOrigin: Item.Right
        Layout.rightMargin: 4
        Accessible.name: root.model.title
        onToggled: {
            root.model.toggle(checked)
            checked = Qt.binding(() => root.model.isOn)
        }
    }
}
