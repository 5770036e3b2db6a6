import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI

// The mail that was just written: recipient, subject and attachment, with
// buttons that open the message file in the mail program and show it in its
// folder. Presented by MailComposer over the top-most presentation; it
// closes itself (the composer keeps no flag for it).
BottomSheet {
    id: mailSheet
    required property MailComposer composer

    objectName: "mailComposerSheet"
    fitsContent: true
    resizeDuration: 250
    onDismissRequested: presented = false

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: Theme.spacing

        Label {
            Layout.fillWidth: true
            Layout.margins: Theme.padding
            text: qsTr("Mail ready to send")
            font.bold: true
            font.pixelSize: 20
            color: Theme.text
        }
        GridLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.padding
            Layout.rightMargin: Theme.padding
            columns: 2
            columnSpacing: Theme.spacing
            Label { text: qsTr("To:"); color: Theme.secondaryText }
            Label {
                objectName: "mailRecipient"
                Layout.fillWidth: true
                text: mailSheet.composer.recipient
                color: Theme.text
                elide: Text.ElideRight
            }
            Label { text: qsTr("Subject:"); color: Theme.secondaryText }
            Label {
                objectName: "mailSubject"
                Layout.fillWidth: true
                text: mailSheet.composer.subject.length > 0 ? mailSheet.composer.subject : qsTr("(no subject)")
                color: Theme.text
                elide: Text.ElideRight
            }
            Label {
                visible: mailSheet.composer.attachmentName.length > 0
                text: qsTr("Attached:")
                color: Theme.secondaryText
            }
            Label {
                objectName: "mailAttachment"
                visible: mailSheet.composer.attachmentName.length > 0
                Layout.fillWidth: true
                text: mailSheet.composer.attachmentName
                color: Theme.text
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.padding
            Layout.rightMargin: Theme.padding
            text: qsTr("Saved as %1 in Documents/Mail. Open it in your mail program to send it.")
                  .arg(mailSheet.composer.fileName)
            wrapMode: Text.Wrap
            color: Theme.secondaryText
            font.pixelSize: Theme.captionPixelSize
        }
        ItemDelegate {
            objectName: "mailOpenInMailProgram"
            Layout.fillWidth: true
            text: qsTr("Open in Mail Program")
            onClicked: if (mailSheet.composer.openInMailProgram()) mailSheet.presented = false
        }
        ItemDelegate {
            objectName: "mailShowInFolder"
            Layout.fillWidth: true
            text: qsTr("Show in Folder")
            onClicked: mailSheet.composer.showInFolder()
        }
        ItemDelegate {
            objectName: "mailClose"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.padding
            text: qsTr("Close")
            onClicked: mailSheet.presented = false
        }
    }
}
