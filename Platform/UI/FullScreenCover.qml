import QtQuick
import QtQuick.Controls
import Velisto.UI

// A screen presented over the whole window (the crop editor, galleries).
// Bound like BottomSheet: `presented` from the view model; Escape emits
// `dismissRequested` unless `interactiveDismissDisabled`.
Popup {
    id: cover

    property bool presented: false
    property bool interactiveDismissDisabled: true

    signal dismissRequested()

    objectName: "fullScreenCover"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    closePolicy: interactiveDismissDisabled ? Popup.NoAutoClose : Popup.CloseOnEscape
    // Escape reaches a popup only while it holds the keyboard focus; the
    // newest one takes it on opening, so Escape closes the top one first.
    focus: true

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onOpened: PresentationTracker.opened(cover)
    // The screen hears of the dismissal before the stack does.
    onClosed: {
        if (presented)
            dismissRequested()
        PresentationTracker.closed(cover)
    }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }

    background: Rectangle { color: Theme.background }
}
