import QtQuick
import QtQuick.Controls
import Velisto.UI

// The one alert of a screen: shown while its model holds an error with a
// user-facing text; the only button clears the error. Put one in every
// screen that can fail and bind it to the view model's ErrorAlertViewModel.
// The model may go before the alert while a screen is torn down: nothing
// is shown then.
Dialog {
    id: alert
    required property ErrorAlertViewModel model

    objectName: "errorAlert"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(270, parent ? parent.width - 2 * Theme.padding : 270)
    modal: true
    // Only the button dismisses (Escape presses it): the bound error
    // decides what is shown.
    closePolicy: Popup.NoAutoClose
    // An alert inside a screen that is not shown yet (a closed sheet's
    // content) has no window to open in yet: it opens once there is one.
    visible: model ? model.presented && Overlay.overlay !== null : false
    title: model ? model.title : ""
    onOpened: PresentationTracker.opened(alert)
    onClosed: PresentationTracker.closed(alert)

    Label {
        objectName: "errorAlertMessage"
        width: parent.width
        text: alert.model ? alert.model.message : ""
        visible: text.length > 0
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.text
    }

    background: Rectangle {
        color: Theme.raisedSurface
        radius: 14
    }
    Overlay.modal: Rectangle { color: Theme.dim }

    footer: DialogButtonBox {
        background: null
        Button {
            objectName: "errorAlertButton"
            property bool closesOnEscape: true
            text: alert.model ? alert.model.buttonTitle : ""
            flat: true
            onClicked: if (alert.model) alert.model.acknowledge()
        }
    }
}
