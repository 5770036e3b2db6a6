import QtQuick
import QtQuick.Controls
import Velisto.UI

// "Enjoying Velisto?": offers the review page of a ReviewPrompt request.
Dialog {
    id: dialog
    required property ReviewPrompt prompt

    objectName: "reviewPromptDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(280, parent ? parent.width - 2 * Theme.padding : 280)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    visible: prompt.presented
    title: qsTr("Enjoying Velisto?")

    onOpened: PresentationTracker.opened(dialog)
    onClosed: {
        if (prompt.presented)
            prompt.dismiss()
        PresentationTracker.closed(dialog)
    }

    Label {
        width: parent.width
        text: qsTr("A review helps others find the app.")
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.secondaryText
    }
    // The title on the dialog's own panel: the style's title bar has a
    // panel of another shade.
    header: Label {
        text: dialog.title
        font.bold: true
        color: Theme.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        topPadding: Theme.padding
        leftPadding: Theme.padding
        rightPadding: Theme.padding
    }
    background: Rectangle { color: Theme.raisedSurface; radius: 14 }
    Overlay.modal: Rectangle { color: Theme.dim }
    footer: DialogButtonBox {
        background: null
        Button {
            objectName: "reviewPromptNotNow"
            text: qsTr("Not Now")
            flat: true
            onClicked: dialog.prompt.dismiss()
        }
        Button {
            objectName: "reviewPromptWrite"
            text: qsTr("Write a Review")
            flat: true
            onClicked: dialog.prompt.openReviewPage()
        }
    }
}
