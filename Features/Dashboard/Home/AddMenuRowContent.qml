import QtQuick
import Velisto.UI

// An add-sheet row's face: icon tile, title, optional subtitle and note,
// and the chevron.
Item {
    id: content
    property string symbol
    property string title
    property string subtitle
    property string note
    property bool showsChevron: true

    implicitHeight: Math.max(48, texts.implicitHeight) + 16
    implicitWidth: 300

    Rectangle {
        id: tile
        anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
        width: 48; height: 48; radius: 12
        color: Qt.rgba(1, 1, 1, 0.08)
        Icon { anchors.centerIn: parent; name: content.symbol; size: 20; color: "white" }
    }
    Column {
        id: texts
        anchors { left: tile.right; leftMargin: 16; right: chevron.left; verticalCenter: parent.verticalCenter }
        spacing: 2
        Text { text: content.title; color: "white"; font.pixelSize: Theme.bodyPixelSize; font.weight: Font.DemiBold }
        Text {
            visible: content.subtitle.length > 0
            text: content.subtitle
            color: Qt.rgba(1, 1, 1, 0.55)
            font.pixelSize: Theme.captionPixelSize
        }
        Text {
            objectName: "batchEditNote"
            visible: content.note.length > 0
            text: content.note
            color: Qt.rgba(1, 0.8, 0, 0.85)
            font.pixelSize: 11
        }
    }
    Icon {
        id: chevron
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
        visible: content.showsChevron
        name: "chevron.right"
        size: 13
        color: Qt.rgba(1, 1, 1, 0.3)
    }
}
