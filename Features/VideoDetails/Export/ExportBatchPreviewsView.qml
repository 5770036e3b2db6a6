import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Export

// "Media to Export": the counter and a row of square tiles, each with its
// selection mark; a video tile has a play badge that asks the owner to open
// the full-screen preview (`selectItem`). The pictures themselves do nothing.
Column {
    id: strip
    required property ExportBatchPreviewsModel model
    property string activeMediaID
    signal selectItem(int index)

    objectName: "exportBatchPreviews"
    spacing: 12

    Row {
        width: parent.width
        Label {
            width: parent.width - counter.width
            text: qsTr("Media to Export")
            color: Theme.text
            font.pixelSize: Theme.headlinePixelSize
            font.bold: true
        }
        Label {
            id: counter
            objectName: "exportBatchCounter"
            anchors.verticalCenter: parent.verticalCenter
            text: strip.model.selectionText
            color: Theme.secondaryText
            font.pixelSize: Theme.captionPixelSize
            font.weight: Font.DemiBold
        }
    }

    // A change of the number of media animates the strip, ease-in-out over
    // 0.2 s: the row opens and fades in as the first media arrive, tiles fade
    // in and out and the others slide aside. With reduced motion only the
    // fades run.
    ListView {
        id: tiles
        objectName: "exportBatchTiles"
        readonly property bool reduceMotion: Window.window && Window.window.deviceTraits
                                             ? Window.window.deviceTraits.reduceMotion : false
        readonly property bool shown: strip.model.count > 0
        width: parent.width
        height: shown || reduceMotion ? 92 : 0
        opacity: shown ? 1 : 0
        visible: opacity > 0
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        model: strip.model
        Behavior on height {
            enabled: !tiles.reduceMotion
            NumberAnimation { objectName: "exportBatchHeightAnimation"; duration: 200; easing.type: Easing.InOutQuad }
        }
        Behavior on opacity {
            NumberAnimation { objectName: "exportBatchFadeAnimation"; duration: 200; easing.type: Easing.InOutQuad }
        }
        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.InOutQuad }
        }
        remove: Transition {
            NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.InOutQuad }
        }
        displaced: Transition {
            enabled: !tiles.reduceMotion
            NumberAnimation { property: "x"; duration: 200; easing.type: Easing.InOutQuad }
        }
        delegate: Item {
            id: tile
            required property int index
            required property string mediaId
            required property var preview
            required property bool isSelected
            required property bool isVideo
            required property bool hasPreview
            readonly property bool isActive: strip.activeMediaID.length > 0 && strip.activeMediaID === mediaId
            objectName: "exportBatchTile_" + mediaId
            width: 84
            height: 92

            // The accent glow under the current medium's outline.
            Rectangle {
                objectName: "exportBatchGlow_" + tile.mediaId
                visible: tile.isActive
                x: square.x - 4
                y: square.y - 4
                width: square.width + 8
                height: square.height + 8
                radius: 16
                color: Theme.appAccentColor
                opacity: 0.35 * 0.5
            }
            Rectangle {
                id: square
                y: 4
                width: 84
                height: 84
                radius: 12
                color: Qt.rgba(1, 1, 1, 0.05)
                clip: true
                BufferImage {
                    anchors.fill: parent
                    visible: tile.hasPreview
                    buffer: tile.preview
                    fillMode: BufferImage.PreserveAspectCrop
                }
                Rectangle {
                    anchors.fill: parent
                    visible: !tile.hasPreview
                    color: Qt.rgba(1, 1, 1, 0.08)
                    BusyIndicator { anchors.centerIn: parent; running: parent.visible; width: 28; height: 28 }
                }
                Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.3) }
            }
            Rectangle {
                anchors.fill: square
                radius: 12
                color: "transparent"
                border.width: tile.isActive ? 2 : 1
                border.color: tile.isActive ? Theme.appAccentColor : Qt.rgba(1, 1, 1, 0.25)
            }
            AbstractButton {
                objectName: "exportBatchPlay_" + tile.mediaId
                visible: tile.isVideo
                x: square.x + 6
                y: square.y + square.height - height - 6
                width: 26
                height: 26
                onClicked: strip.selectItem(tile.index)
                background: Rectangle { radius: width / 2; color: Qt.rgba(0, 0, 0, 0.6) }
                contentItem: Icon { name: "play.fill"; size: 12; color: "white" }
            }
            AbstractButton {
                objectName: "exportBatchSelect_" + tile.mediaId
                x: square.x + square.width - width
                y: square.y
                width: 38
                height: 38
                onClicked: strip.model.toggleSelection(tile.mediaId)
                contentItem: Icon {
                    name: tile.isSelected ? "checkmark.circle.fill" : "circle"
                    size: 24
                    color: "white"
                }
                background: Item {}
            }
        }
    }
}
