import QtQuick
import Velisto.UI
import Velisto.Projects

// The media strip of a batch: one tile per medium, right-aligned, the
// current one outlined in the accent colour, and the counter under it. A
// tap makes that medium current. The shared media selection bar of the
// compact editor takes this slot once it lands.
Column {
    id: strip
    required property ViewDetailsViewModel media
    property string counterText
    spacing: 6

    Flickable {
        objectName: "classicMediaStripThumbnails"
        width: strip.width
        height: 48
        contentWidth: Math.max(width, tiles.width)
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: tiles
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                model: strip.media ? strip.media.count : 0
                AbstractButtonTile {
                    required property int index
                    objectName: "classicMediaTile_" + index
                    current: strip.media.currentIndex === index
                    label: String(index + 1)
                    onTapped: strip.media.select(index)
                }
            }
        }
    }

    Text {
        objectName: "classicMediaCounter"
        anchors.right: parent.right
        rightPadding: 4
        text: strip.counterText
        color: "white"
        font.pixelSize: 11
        font.bold: true
    }

    component AbstractButtonTile: Item {
        id: tile
        property bool current: false
        property string label
        signal tapped()
        width: 44
        height: 44
        Rectangle {
            anchors { fill: parent; margins: 2 }
            radius: 4
            color: Qt.rgba(1, 1, 1, 0.12)
            border.width: 1
            border.color: tile.current ? Theme.editorAccentColor : Qt.rgba(1, 1, 1, 0.2)
            Behavior on border.color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            Text { anchors.centerIn: parent; text: tile.label; color: "white"; font.pixelSize: 13; font.bold: true }
        }
        TapHandler { onTapped: tile.tapped() }
    }
}
