import QtQuick
import QtQuick.Controls
import Velisto.UI

// A small panel next to the control that opened it (`anchorItem`), below it
// when there is room, else above; kept inside the window. A tap outside or
// Escape emits `dismissRequested`.
Popup {
    id: popover

    property bool presented: false
    property Item anchorItem: null

    signal dismissRequested()

    objectName: "popover"
    parent: Overlay.overlay
    modal: false
    dim: false
    padding: Theme.padding / 2
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Escape reaches a popup only while it holds the keyboard focus; the
    // newest one takes it on opening, so Escape closes the top one first.
    focus: true

    // A mapped point does not follow later layout by itself: it is taken
    // again when the popover opens and whenever the anchor moves.
    property int placementRevision: 0
    readonly property point anchorPosition: placementRevision >= 0 && anchorItem && parent
        ? anchorItem.mapToItem(parent, 0, 0) : Qt.point(0, 0)
    onAboutToShow: placementRevision++
    Connections {
        target: popover.anchorItem
        function onXChanged() { popover.placementRevision++ }
        function onYChanged() { popover.placementRevision++ }
    }
    // An ancestor that moves (a panel rising in stages, a sheet sliding in, a
    // scroll) moves the anchor without a signal of the anchor's own. Whatever
    // moves on screen draws a frame, so while shown the place is looked at
    // again after each frame's animations, before the frame is drawn, and
    // taken when it moved; a still window draws no frames and costs nothing.
    Connections {
        target: popover.visible && popover.anchorItem && popover.parent ? popover.parent.Window.window : null
        function onAfterAnimating() {
            const now = popover.anchorItem.mapToItem(popover.parent, 0, 0)
            if (now.x !== popover.anchorPosition.x || now.y !== popover.anchorPosition.y)
                popover.placementRevision++
        }
    }
    readonly property real spaceBelow: parent && anchorItem
        ? parent.height - anchorPosition.y - anchorItem.height : 0
    x: Math.max(Theme.spacing, Math.min(anchorPosition.x + (anchorItem ? anchorItem.width : 0) / 2 - width / 2,
                                        (parent ? parent.width : 0) - width - Theme.spacing))
    y: spaceBelow >= height + Theme.spacing || !anchorItem
        ? anchorPosition.y + (anchorItem ? anchorItem.height : 0) + Theme.spacing / 2
        : anchorPosition.y - height - Theme.spacing / 2

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onOpened: PresentationTracker.opened(popover)
    // The screen hears of the dismissal before the stack does.
    onClosed: {
        if (presented)
            dismissRequested()
        PresentationTracker.closed(popover)
    }

    background: Rectangle {
        color: Theme.raisedSurface
        radius: Theme.cornerRadius
        border.color: Theme.separator
    }
}
