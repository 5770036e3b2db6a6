import QtQuick
import QtQuick.Controls
import Velisto.UI

// The photo picker over the photo library, in a sheet. Shown while its
// controller is presented; a tap picks (with a limit of one it finishes at
// once), "Add" finishes with the picks in order, "Cancel" with none.
BottomSheet {
    id: picker
    required property PhotoPickerController controller

    objectName: "photoPicker"
    presented: controller.presented
    detents: [1.0]
    onDismissRequested: controller.cancel()

    // Back from the file manager: files added to the folder show up.
    Connections {
        target: Qt.application
        enabled: picker.controller.presented
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive)
                picker.controller.reload()
        }
    }

    Item {
        width: picker.width
        height: picker.height - picker.grabberHeight

        Item {
            id: header
            width: parent.width
            height: 48
            Button {
                objectName: "photoPickerCancel"
                anchors.left: parent.left
                anchors.leftMargin: Theme.spacing
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: qsTr("Cancel")
                onClicked: picker.controller.cancel()
            }
            Label {
                anchors.centerIn: parent
                text: picker.controller.title
                color: Theme.text
                font.pixelSize: Theme.headlinePixelSize
                font.weight: Font.DemiBold
            }
            Button {
                objectName: "photoPickerAdd"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacing
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                visible: picker.controller.selectionLimit !== 1
                enabled: picker.controller.pickedCount > 0
                text: picker.controller.pickedCount > 0 ? qsTr("Add (%1)").arg(picker.controller.pickedCount)
                                                        : qsTr("Add")
                onClicked: picker.controller.add()
            }
        }

        Label {
            objectName: "photoPickerEmpty"
            anchors.centerIn: parent
            visible: !picker.controller.loading && grid.count === 0
            width: parent.width - 2 * Theme.padding
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.secondaryText
            text: picker.controller.errorText.length > 0
                  ? picker.controller.errorText
                  : qsTr("No photos or videos yet. Put files into the Photo Library folder to see them here.")
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: picker.controller.loading
            visible: running
        }

        GridView {
            id: grid
            objectName: "photoPickerGrid"
            anchors.top: header.bottom
            anchors.bottom: folderBar.top
            width: parent.width
            clip: true
            cellWidth: width / 3
            cellHeight: cellWidth
            model: picker.controller.assets
            delegate: Item {
                id: cell
                required property int index
                required property string thumbnail
                required property bool isVideo
                required property bool isLivePhoto
                required property int pickOrder
                required property string fileName
                required property string durationText
                objectName: "photoPickerCell" + index
                width: grid.cellWidth
                height: grid.cellHeight

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 1
                    color: Theme.raisedSurface
                    Image {
                        anchors.fill: parent
                        source: cell.thumbnail
                        asynchronous: true
                        fillMode: Image.PreserveAspectCrop
                        sourceSize: Qt.size(400, 400)
                    }
                    Rectangle {
                        anchors.fill: parent
                        color: "transparent"
                        border.color: Theme.accent
                        border.width: cell.pickOrder > 0 ? 3 : 0
                    }
                    Label {
                        id: kindLabel
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 4
                        visible: cell.isVideo || cell.isLivePhoto
                        text: cell.isVideo ? (cell.durationText.length > 0 ? cell.durationText : qsTr("Video"))
                                           : qsTr("LIVE")
                        color: Theme.text
                        font.pixelSize: Theme.captionPixelSize
                        style: Text.Outline
                        styleColor: "#80000000"
                    }
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: nameLabel.implicitHeight + 4
                        color: "#99000000"
                        Label {
                            id: nameLabel
                            objectName: "photoPickerName" + cell.index
                            anchors.fill: parent
                            anchors.leftMargin: 4
                            anchors.rightMargin: 4
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideMiddle
                            text: cell.fileName
                            color: Theme.text
                            font.pixelSize: Theme.captionPixelSize
                        }
                    }
                    Rectangle {
                        objectName: "photoPickerOrder" + cell.index
                        visible: cell.pickOrder > 0
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.margins: 4
                        width: 22
                        height: 22
                        radius: 11
                        color: Theme.accent
                        Label {
                            anchors.centerIn: parent
                            text: cell.pickOrder
                            color: Theme.text
                            font.pixelSize: Theme.captionPixelSize
                        }
                    }
                }
                TapHandler { onTapped: picker.controller.toggle(cell.index) }
            }
        }

        // The library is a folder on disk: where it is, and a way to open it.
        Rectangle {
            id: folderBar
            objectName: "photoPickerFolderBar"
            anchors.bottom: parent.bottom
            width: parent.width
            height: folderColumn.implicitHeight + 2 * Theme.spacing
            color: Theme.surface
            Column {
                id: folderColumn
                anchors.left: parent.left
                anchors.right: openFolder.left
                anchors.leftMargin: Theme.padding
                anchors.rightMargin: Theme.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Label {
                    width: parent.width
                    text: qsTr("Photo Library folder")
                    color: Theme.secondaryText
                    font.pixelSize: Theme.captionPixelSize
                }
                Label {
                    objectName: "photoPickerFolderPath"
                    width: parent.width
                    text: picker.controller.libraryFolder
                    elide: Text.ElideMiddle
                    color: Theme.text
                    font.pixelSize: Theme.captionPixelSize
                }
                Label {
                    objectName: "photoPickerFolderMessage"
                    width: parent.width
                    visible: text.length > 0
                    text: picker.controller.folderMessage
                    wrapMode: Text.Wrap
                    color: Theme.destructive
                    font.pixelSize: Theme.captionPixelSize
                }
            }
            Button {
                id: openFolder
                objectName: "photoPickerOpenFolder"
                anchors.right: parent.right
                anchors.rightMargin: Theme.padding
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Open Folder")
                onClicked: picker.controller.openLibraryFolder()
            }
        }
    }
}
