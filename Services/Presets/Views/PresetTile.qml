import QtQuick
import QtQuick.Controls
import Velisto.Preview

// One preset tile: its preview (or the ungraded photo until it is rendered)
// over the name label, which takes the accent colour when selected. A tap
// chooses the preset; a long press or a right click opens its menu.
Item {
    id: tile
    required property var entry
    property engineImage image
    property engineImage fallbackImage
    property bool selected: false
    signal tapped()
    signal menuRequested(real x, real y)

    objectName: "presetTile-" + entry.id
    width: height

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 4
        color: "transparent"
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Item {
                width: parent.width
                height: parent.height * 0.8
                clip: true
                GpuImageViewView {
                    objectName: "presetPreview-" + tile.entry.id
                    anchors.fill: parent
                    resizeMode: 2
                    image: tile.image.isNull ? tile.fallbackImage : tile.image
                }
            }
            Rectangle {
                width: parent.width
                height: parent.height * 0.2
                color: tile.selected ? palette.highlight : "white"
                Label {
                    objectName: "presetName-" + tile.entry.id
                    anchors.fill: parent
                    anchors.margins: 4
                    text: tile.entry.name
                    color: "black"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 6
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                tile.menuRequested(mouse.x, mouse.y)
            else
                tile.tapped()
        }
        onPressAndHold: mouse => tile.menuRequested(mouse.x, mouse.y)
    }
}
