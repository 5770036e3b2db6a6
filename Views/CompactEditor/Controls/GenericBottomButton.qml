import QtQuick
import Velisto.UI
import Velisto.TuCommon

// The capsule button of the editor's bottom bars: a symbol (or a picture)
// with an optional title, blue when selected, with an optional activity dot.
AbstractButtonBase {
    id: button

    property string title
    property string icon
    property url image
    property bool withTitle: false
    property bool selected: false
    property bool showsIndicator: false

    implicitHeight: 34
    implicitWidth: Math.max(34, content.implicitWidth + (withTitle ? 24 : 0))

    GlassBackground {
        anchors.fill: parent
        cornerRadius: 20
        tint: button.selected ? Theme.blue : "transparent"
        color: button.selected ? Theme.blue : Qt.rgba(0, 0.48, 1, 0.01)
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        Icon {
            visible: button.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 14
            color: "white"
        }
        Image {
            visible: button.icon === "" && button.image.toString() !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: 20; height: 20
            fillMode: Image.PreserveAspectFit
            source: button.image
        }
        Text {
            visible: button.withTitle
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            color: "white"
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }
    Rectangle {
        visible: button.showsIndicator
        width: 3; height: 3; radius: 1.5
        color: Theme.editorAccentColor
        x: parent.width - width - 4 - 4; y: 3 + 3
        Rectangle {
            anchors.centerIn: parent
            width: 9; height: 9; radius: 4.5
            color: Qt.rgba(Theme.editorAccentColor.r, Theme.editorAccentColor.g, Theme.editorAccentColor.b, 0.3)
        }
    }
}
