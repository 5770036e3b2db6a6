import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI

// The desktop share sheet: save a copy of the service's file where the user
// picks, or show it in its folder. Bound like every sheet. The service may
// go before the sheet while a screen is torn down.
BottomSheet {
    id: shareSheet
    required property ShareService service

    objectName: "shareSheet"
    fitsContent: true
    resizeDuration: 250

    ColumnLayout {
        spacing: 0
        width: parent ? parent.width : implicitWidth

        Image {
            objectName: "shareIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.padding
            Layout.preferredWidth: 60
            Layout.preferredHeight: 60
            visible: source.toString().length > 0
            source: shareSheet.service ? shareSheet.service.icon : ""
            sourceSize: Qt.size(120, 120)
            fillMode: Image.PreserveAspectFit
        }
        Label {
            objectName: "shareTitle"
            Layout.fillWidth: true
            Layout.topMargin: Theme.padding
            Layout.leftMargin: Theme.padding
            Layout.rightMargin: Theme.padding
            visible: text.length > 0
            text: shareSheet.service ? shareSheet.service.title : ""
            wrapMode: Text.Wrap
            color: Theme.text
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "shareFileName"
            Layout.fillWidth: true
            Layout.margins: Theme.padding
            text: shareSheet.service ? shareSheet.service.fileName : ""
            elide: Text.ElideMiddle
            color: Theme.secondaryText
            horizontalAlignment: Text.AlignHCenter
        }
        ItemDelegate {
            objectName: "shareSaveCopy"
            Layout.fillWidth: true
            text: qsTr("Save a Copy…")
            icon.source: ""
            onClicked: saveDialog.open()
        }
        ItemDelegate {
            objectName: "shareShowInFolder"
            Layout.fillWidth: true
            text: qsTr("Show in Folder")
            onClicked: if (shareSheet.service && shareSheet.service.openContainingFolder()) shareSheet.dismissRequested()
        }
        Item { Layout.preferredHeight: Theme.padding }
    }

    FilePicker {
        id: saveDialog
        kind: "export"
        title: qsTr("Save a Copy")
        mode: FilePicker.SaveFile
        selectedFile: shareSheet.service ? shareSheet.service.fileName : ""
        onAccepted: if (shareSheet.service && shareSheet.service.saveCopy(selectedFile)) shareSheet.dismissRequested()
    }

    ErrorAlert { model: shareSheet.service ? shareSheet.service.alert : null }
    AnnouncementToast { source: shareSheet.service; anchor: shareSheet.contentItem }
}
