import QtQuick
import QtQuick.Controls
import Velisto.UI

// A confirmation with several buttons, bound to a ConfirmationDialogModel:
// the title (when visible), the message, then one button per action, the
// destructive ones in red. Escape or a tap outside runs the cancel action.
Dialog {
    id: dialog
    required property ConfirmationDialogModel model

    objectName: "confirmationDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(300, parent ? parent.width - 2 * Theme.padding : 300)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    visible: model.presented
    title: model.titleVisible ? model.title : ""
    padding: Theme.padding

    onOpened: PresentationTracker.opened(dialog)
    // Closed by the close policy while still presented: that is a cancel.
    onClosed: {
        if (model.presented)
            model.cancel()
        PresentationTracker.closed(dialog)
    }

    header: Label {
        visible: dialog.model.titleVisible
        text: dialog.model.title
        font.bold: true
        color: Theme.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        topPadding: Theme.padding
        leftPadding: Theme.padding
        rightPadding: Theme.padding
    }

    Column {
        width: parent.width
        spacing: Theme.spacing

        Label {
            objectName: "confirmationMessage"
            width: parent.width
            text: dialog.model.message
            visible: text.length > 0
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.secondaryText
        }
        Repeater {
            model: dialog.model.actionTitles
            Button {
                required property int index
                required property string modelData
                objectName: "confirmationAction" + index
                width: parent.width
                flat: true
                text: modelData
                font.bold: dialog.model.actionRoles[index] === "cancel"
                contentItem: Text {
                    text: parent.text
                    font: parent.font
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: dialog.model.actionRoles[index] === "destructive" ? Theme.destructive : Theme.accent
                }
                onClicked: dialog.model.trigger(index)
            }
        }
    }

    background: Rectangle {
        color: Theme.raisedSurface
        radius: 14
    }
    Overlay.modal: Rectangle { color: Theme.dim }
}
