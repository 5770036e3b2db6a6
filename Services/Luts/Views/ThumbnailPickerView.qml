import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Luts

// The preview-photo row: the demo tile, the user's photo (with a remove
// button where allowed) and the dashed add tile that opens the photo
// picker. The selected tile has the accent outline. Reloads on appearance.
Item {
    id: picker
    required property ThumbnailPickerModel model
    property bool allowsRemovingUploadedImage: false
    readonly property real thumbnailSize: 70

    objectName: "thumbnailPicker"
    implicitWidth: row.implicitWidth
    implicitHeight: thumbnailSize
    Component.onCompleted: model.reload()

    component Tile: Rectangle {
        id: tile
        property var image
        property bool selected: false
        signal tapped()
        width: picker.thumbnailSize
        height: picker.thumbnailSize
        radius: 8
        color: "#222"
        clip: true
        BufferImage {
            anchors.fill: parent
            buffer: tile.image
            fillMode: BufferImage.PreserveAspectCrop
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: "transparent"
            border.width: tile.selected ? 2 : 1
            border.color: tile.selected ? Qt.rgba(61 / 255, 172 / 255, 247 / 255, 1) : Qt.rgba(1, 1, 1, 0.2)
        }
        MouseArea { anchors.fill: parent; onClicked: tile.tapped() }
    }

    Row {
        id: row
        spacing: 12
        Tile {
            objectName: "thumbnailDemoTile"
            image: picker.model.demoImage
            selected: !picker.model.userSelected
            onTapped: picker.model.chooseDemo()
        }
        Item {
            visible: picker.model.hasUploadedImage
            width: picker.thumbnailSize
            height: picker.thumbnailSize
            Tile {
                objectName: "thumbnailUserTile"
                image: picker.model.uploadedImage
                selected: picker.model.userSelected
                onTapped: picker.model.chooseUploaded()
            }
            Rectangle {
                objectName: "thumbnailRemoveButton"
                visible: picker.allowsRemovingUploadedImage
                anchors { top: parent.top; right: parent.right; margins: 4 }
                width: 18; height: 18; radius: 9
                color: Qt.rgba(0, 0, 0, 0.6)
                border.color: Qt.rgba(1, 1, 1, 0.25)
                border.width: 0.5
                Accessible.name: qsTr("Remove preview image")
                Icon { anchors.centerIn: parent; name: "xmark"; size: 9; color: "white" }
                MouseArea { anchors.fill: parent; anchors.margins: -4; onClicked: picker.model.removeUploadedImage() }
            }
        }
        Item {
            objectName: "thumbnailAddTile"
            width: picker.thumbnailSize
            height: picker.thumbnailSize
            Canvas {
                anchors.fill: parent
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.3)
                    ctx.lineWidth = 1.5
                    ctx.setLineDash([4, 4])
                    ctx.beginPath()
                    ctx.roundedRect(0.75, 0.75, width - 1.5, height - 1.5, 8, 8)
                    ctx.stroke()
                }
            }
            Icon { anchors.centerIn: parent; name: "plus"; size: 20; color: Theme.secondaryText }
            MouseArea { anchors.fill: parent; onClicked: picker.model.addPhoto() }
        }
    }

    PhotoPicker { controller: picker.model.photoPicker }
}
