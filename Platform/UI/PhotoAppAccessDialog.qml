import QtQuick
import QtQuick.Controls
import Velisto.UI

// The app's photo access, as the system settings would show it: read-write
// access (none, selected photos, full), saving to the library, and the
// selected photos of limited access.
FullScreenCover {
    id: page
    required property PhotoAppAccessModel model

    objectName: "photoAppAccess"
    presented: model.presented
    interactiveDismissDisabled: false
    onDismissRequested: model.close()

    Item {
        width: page.width
        height: page.height

        Item {
            id: header
            width: parent.width
            height: 52
            Label {
                anchors.centerIn: parent
                text: qsTr("Photos")
                color: Theme.text
                font.pixelSize: Theme.headlinePixelSize
                font.weight: Font.DemiBold
            }
            Button {
                objectName: "photoAppAccessDone"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacing
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: qsTr("Done")
                onClicked: page.model.close()
            }
        }

        Column {
            id: options
            anchors.top: header.bottom
            width: parent.width
            padding: Theme.padding
            spacing: Theme.spacing
            Label {
                text: qsTr("ALLOW PHOTOS ACCESS")
                color: Theme.secondaryText
                font.pixelSize: Theme.captionPixelSize
            }
            Repeater {
                model: [{ key: "none", title: qsTr("None") },
                        { key: "limited", title: qsTr("Limited Access") },
                        { key: "full", title: qsTr("Full Access") }]
                delegate: RadioButton {
                    required property var modelData
                    objectName: "photoAppAccess_" + modelData.key
                    text: modelData.title
                    checked: page.model.readWriteAccess === modelData.key
                    onClicked: page.model.setReadWriteAccess(modelData.key)
                }
            }
            Switch {
                objectName: "photoAppAccessAddOnly"
                text: qsTr("Add Photos Only")
                checked: page.model.addOnlyAllowed
                onClicked: page.model.setAddOnlyAllowed(checked)
            }
            Label {
                visible: page.model.readWriteAccess === "limited"
                text: qsTr("%1 photos selected").arg(page.model.selectedCount)
                color: Theme.secondaryText
                font.pixelSize: Theme.captionPixelSize
            }
        }

        GridView {
            id: grid
            objectName: "photoAppAccessGrid"
            visible: page.model.readWriteAccess === "limited"
            anchors.top: options.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            cellWidth: width / 4
            cellHeight: cellWidth
            model: page.model.assets
            delegate: Item {
                id: cell
                required property int index
                required property string thumbnail
                required property bool selected
                objectName: "photoAppAccessCell" + index
                width: grid.cellWidth
                height: grid.cellHeight
                Image {
                    anchors.fill: parent
                    anchors.margins: 1
                    source: cell.thumbnail
                    asynchronous: true
                    fillMode: Image.PreserveAspectCrop
                    sourceSize: Qt.size(300, 300)
                    opacity: cell.selected ? 1 : 0.45
                }
                Icon {
                    visible: cell.selected
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 4
                    name: "checkmark.circle.fill"
                    color: Theme.accent
                }
                TapHandler { onTapped: page.model.toggleSelected(cell.index) }
            }
        }
    }
}
