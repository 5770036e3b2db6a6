import QtQuick
import Velisto.UI
import Velisto.Preview
import Velisto.CompactEditor

// The batch's thumbnail strip with the counter under it, hugging the right
// edge of the width it is offered. Only the thumbnails near the visible part
// are made; the current one has the accent border and glow. A tap asks the
// owner (through `bar`) to make that medium current; the strip does not
// scroll the current thumbnail into view.
Column {
    id: view
    required property MediaSelectionBarModel bar

    readonly property int thumbnailSize: 40
    readonly property int itemPadding: 2
    readonly property int itemSpacing: 4

    spacing: 6

    Item {
        id: stripArea
        width: view.width
        height: 48

        ListView {
            id: strip
            objectName: "mediaSelectionStrip"
            readonly property real itemsWidth: count * (view.thumbnailSize + 2 * view.itemPadding)
                                               + Math.max(0, count - 1) * view.itemSpacing
            // While the thumbnails do not fill the width they sit at the right end.
            anchors.right: parent.right
            width: Math.min(parent.width, itemsWidth)
            height: parent.height
            orientation: ListView.Horizontal
            spacing: view.itemSpacing
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: view.bar.media

            delegate: Item {
                id: item
                required property var modelData
                required property int index
                readonly property bool current: index === view.bar.currentIndex

                objectName: "mediaThumbnail" + index
                width: view.thumbnailSize + 2 * view.itemPadding
                height: strip.height

                // The glow under the current thumbnail.
                Rectangle {
                    anchors.centerIn: thumbnail
                    width: thumbnail.width + 8
                    height: thumbnail.height + 8
                    radius: 8
                    color: Theme.editorAccentColor
                    opacity: item.current ? 0.35 * 0.5 : 0
                    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                }
                Item {
                    id: thumbnail
                    anchors.centerIn: parent
                    width: view.thumbnailSize
                    height: view.thumbnailSize
                    clip: true

                    GpuImageViewView {
                        anchors.fill: parent
                        resizeMode: 2
                        image: item.modelData.photo
                    }
                    Rectangle {
                        objectName: "mediaThumbnailBorder"
                        anchors.fill: parent
                        radius: 4
                        color: "transparent"
                        border.width: 1
                        border.color: item.current ? Theme.editorAccentColor : Qt.rgba(1, 1, 1, 0.2)
                        antialiasing: true
                        Behavior on border.color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                    }
                }
                TapHandler {
                    onTapped: view.bar.select(item.index)
                }
            }
        }
    }

    Text {
        objectName: "mediaCounter"
        anchors.right: parent.right
        anchors.rightMargin: 4
        text: view.bar.counterText
        maximumLineCount: 1
        color: "white"
        font.pixelSize: 11
        font.bold: true
    }
}
