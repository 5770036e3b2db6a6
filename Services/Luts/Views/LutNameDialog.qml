import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon

// The LUT name alert both galleries show: a name field of at most 50
// characters, Cancel and a confirm button. Shown while `presented`; closing
// it without a button (Escape, the window going) is a cancel.
Dialog {
    id: dialog
    property bool presented: false
    property string text: ""
    property string message: ""
    property string confirmTitle: qsTr("Save")
    property bool confirmEnabled: true
    signal textEdited(string text)
    signal confirmed()
    signal cancelled()

    objectName: "lutRenameDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(300, parent ? parent.width - 40 : 300)
    modal: true
    title: qsTr("Rename LUT")
    visible: presented
    closePolicy: Popup.CloseOnEscape
    onClosed: if (presented) cancelled()

    background: Rectangle { color: Theme.raisedSurface; radius: 14 }
    Overlay.modal: Rectangle { color: Theme.dim }
    header: Label {
        text: dialog.title
        font.bold: true
        color: Theme.text
        horizontalAlignment: Text.AlignHCenter
        topPadding: Theme.padding
    }

    contentItem: Column {
        spacing: 12
        Label {
            width: parent.width
            visible: dialog.message.length > 0
            text: dialog.message
            wrapMode: Text.WordWrap
        }
        TextField {
            id: field
            objectName: "lutRenameField"
            width: parent.width
            placeholderText: qsTr("LUT Name")
            text: dialog.text
            // The name is kept exactly as typed, letter case and all.
            onTextChanged: if (text !== dialog.text) dialog.textEdited(text)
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
                onClicked: dialog.cancelled()
            }
            Button {
                objectName: "lutRenameConfirm"
                text: dialog.confirmTitle
                highlighted: true
                enabled: dialog.confirmEnabled
                onClicked: dialog.confirmed()
            }
        }
    }
}
