import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Export

// The row of round export actions: Photos, Edit Original (only when every
// export has its source photo), Files and Share. Everything it does is the
// model's; the dialogs here only show the model's state.
Item {
    id: actionsFooter
    required property ExportActionsModel model

    objectName: "exportActionsFooter"
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 4

    component RoundAction: Column {
        id: action
        property string title
        property string symbol
        property color tint
        signal triggered()
        spacing: 6
        enabled: actionsFooter.model.count > 0
        opacity: enabled ? 1 : 0.45
        AbstractButton {
            objectName: action.objectName + "Button"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            Accessible.name: action.title
            onClicked: action.triggered()
            background: Rectangle {
                radius: width / 2
                color: Qt.rgba(action.tint.r, action.tint.g, action.tint.b, 0.25)
                border.color: Qt.rgba(action.tint.r, action.tint.g, action.tint.b, 0.8)
                border.width: 1
            }
            contentItem: Icon { name: action.symbol; size: 22; color: "white" }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 76
            text: action.title
            color: "white"
            font.pixelSize: Theme.bodyPixelSize
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: actionsFooter.model.showsEditOriginal ? 20 : 32
        RoundAction {
            objectName: "actionPhotos"
            title: qsTr("Photos")
            symbol: "photo.on.rectangle.angled"
            tint: Theme.appAccentColor
            onTriggered: actionsFooter.model.saveToPhotos()
        }
        RoundAction {
            objectName: "actionEditOriginal"
            visible: actionsFooter.model.showsEditOriginal
            title: actionsFooter.model.editOriginalTitle
            symbol: "square.and.pencil"
            tint: Theme.orange
            onTriggered: actionsFooter.model.requestEditOriginal()
        }
        RoundAction {
            objectName: "actionFiles"
            title: qsTr("Files")
            symbol: "folder"
            tint: Theme.secondaryText
            onTriggered: folderDialog.open()
        }
        RoundAction {
            objectName: "actionShare"
            title: qsTr("Share")
            symbol: "square.and.arrow.up"
            tint: Theme.secondaryText
            onTriggered: actionsFooter.model.share()
        }
    }

    FilePicker {
        id: folderDialog
        kind: "export"
        title: qsTr("Save to Folder")
        mode: FilePicker.Folder
        onAccepted: actionsFooter.model.saveToFolder(selectedFolder)
    }

    Dialog {
        id: confirmation
        objectName: "editOriginalConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(300, parent ? parent.width - 32 : 300)
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: actionsFooter.model.confirmationPresented
        title: actionsFooter.model.confirmationTitle
        onOpened: PresentationTracker.opened(confirmation)
        onClosed: PresentationTracker.closed(confirmation)
        // The title wraps inside the content: a wrapped header's height
        // feeds back into the dialog's own size.
        Column {
            width: confirmation.availableWidth
            spacing: 12
            Label {
                width: parent.width
                text: confirmation.title
                color: Theme.text
                font.pixelSize: Theme.headlinePixelSize
                font.bold: true
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "editOriginalConfirmationMessage"
                width: parent.width
                text: actionsFooter.model.confirmationMessage
                wrapMode: Text.Wrap
            }
        }
        background: Rectangle { color: Theme.raisedSurface; radius: 14 }
        header: null
        Overlay.modal: Rectangle { color: Theme.dim }
        footer: DialogButtonBox {
            background: null
            Button {
                flat: true
                objectName: "editOriginalCancel"
                property bool closesOnEscape: true
                text: qsTr("Cancel")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: actionsFooter.model.cancelEditOriginal()
            }
            Button {
                flat: true
                objectName: "editOriginalConfirm"
                text: qsTr("Edit")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                onClicked: actionsFooter.model.confirmEditOriginal()
            }
        }
    }

    Dialog {
        id: alert
        objectName: "exportActionsAlert"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(300, parent ? parent.width - 32 : 300)
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: actionsFooter.model.alertPresented
        title: actionsFooter.model.alertTitle
        onOpened: PresentationTracker.opened(alert)
        onClosed: PresentationTracker.closed(alert)
        Label {
            objectName: "exportActionsAlertMessage"
            width: alert.availableWidth
            text: actionsFooter.model.alertMessage
            wrapMode: Text.Wrap
        }
        background: Rectangle { color: Theme.raisedSurface; radius: 14 }
        header: Label {
            text: alert.title
            padding: 24
            bottomPadding: 0
            color: Theme.text
            font.pixelSize: Theme.headlinePixelSize
            font.bold: true
            wrapMode: Text.Wrap
        }
        Overlay.modal: Rectangle { color: Theme.dim }
        footer: DialogButtonBox {
            background: null
            Button {
                flat: true
                objectName: "exportActionsAlertOK"
                property bool closesOnEscape: true
                text: qsTr("OK")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                onClicked: actionsFooter.model.dismissAlert()
            }
        }
    }

    AnnouncementToast { source: actionsFooter.model; anchor: actionsFooter }

    ShareSheet {
        service: actionsFooter.model.shareService
        presented: actionsFooter.model.sharePresented
        onDismissRequested: actionsFooter.model.dismissShare()
    }
}
