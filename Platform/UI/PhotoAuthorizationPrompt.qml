import QtQuick
import QtQuick.Controls
import Velisto.UI

// Asks the user for access to the photo library, one request at a time.
Dialog {
    id: prompt
    required property PhotoAuthorizationPromptModel model

    objectName: "photoAuthorizationPrompt"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(290, parent ? parent.width - 2 * Theme.padding : 290)
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: model.presented
    header: Label {
        objectName: "photoAuthorizationTitle"
        text: prompt.model.title
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        topPadding: 20
        leftPadding: Theme.padding
        rightPadding: Theme.padding
        color: Theme.text
        font.pixelSize: Theme.headlinePixelSize
        font.weight: Font.DemiBold
    }

    Label {
        objectName: "photoAuthorizationMessage"
        width: parent.width
        text: prompt.model.message
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.text
    }

    background: Rectangle { color: Theme.raisedSurface; radius: 14 }
    Overlay.modal: Rectangle { color: Theme.dim }

    footer: Column {
        width: prompt.width
        Button {
            objectName: "photoAuthorizationLimited"
            width: parent.width
            flat: true
            visible: prompt.model.offersLimitedAccess
            text: qsTr("Limit Access…")
            onClicked: prompt.model.allowLimitedAccess()
        }
        Button {
            objectName: "photoAuthorizationFull"
            width: parent.width
            flat: true
            text: prompt.model.offersLimitedAccess ? qsTr("Allow Full Access") : qsTr("Allow")
            onClicked: prompt.model.allowFullAccess()
        }
        Button {
            objectName: "photoAuthorizationDeny"
            width: parent.width
            flat: true
            text: qsTr("Don't Allow")
            onClicked: prompt.model.deny()
        }
    }
}
