import QtQuick
import QtQuick.Controls
import Velisto.TuCommon
import Velisto.Luts

// The gallery's rename alert: a name field of at most 50 characters,
// Cancel, and Rename (disabled while the name is only white space).
Dialog {
    id: dialog
    required property LutGalleryViewModel viewModel

    objectName: "lutRenameDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(300, parent ? parent.width - 40 : 300)
    modal: true
    title: qsTr("Rename LUT")
    visible: viewModel.showRenameAlert
    closePolicy: Popup.CloseOnEscape
    onClosed: viewModel.showRenameAlert = false

    contentItem: Column {
        spacing: 12
        Label {
            width: parent.width
            text: qsTr("Enter a new name for this LUT.")
            wrapMode: Text.WordWrap
        }
        TextField {
            id: field
            objectName: "lutRenameField"
            width: parent.width
            placeholderText: qsTr("LUT Name")
            font.capitalization: Font.Capitalize
            text: dialog.viewModel.renameText
            onTextEdited: dialog.viewModel.renameText = text
        }
        TextLengthLimit {
            target: field
            maxLength: 50
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            Button {
                objectName: "lutRenameCancel"
                text: qsTr("Cancel")
                onClicked: dialog.viewModel.cancelRename()
            }
            Button {
                objectName: "lutRenameConfirm"
                text: qsTr("Rename")
                highlighted: true
                enabled: dialog.viewModel.renameText.trim().length > 0
                onClicked: dialog.viewModel.performRename()
            }
        }
    }
}
