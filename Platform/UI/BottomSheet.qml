import QtQuick
import QtQuick.Controls
import Velisto.UI

// A sheet that slides up from the bottom of the window and rests at one of
// its detents (see SheetDetents: <= 1 a share of the window, > 1 points).
//
// Presentation is bound, never toggled from inside: `presented` comes from
// the screen's view model, and a swipe down, a tap outside or Escape only
// emits `dismissRequested`, which the screen answers by clearing its flag.
//
//     BottomSheet {
//         presented: viewModel.showingOptions
//         detents: [0.5, 1.0]
//         onDismissRequested: viewModel.closeOptions()
//         OptionsPanel { viewModel: root.viewModel.options }
//     }
Popup {
    id: sheet

    property bool presented: false
    property var detents: [0.5, 1.0]
    property alias currentDetent: detentMath.currentIndex
    // When true the sheet has one detent: the height of its content.
    property bool fitsContent: false
    // Caps the fitted height (content-fitted sheets); 0 is no cap.
    property real maxHeight: 0
    // Linear animation of height changes (content-fitted sheets), in ms.
    property int resizeDuration: 0
    property bool interactiveDismissDisabled: false
    // When false the screen behind the sheet keeps taking touches.
    property bool backgroundInteractionDisabled: true
    property bool showsGrabber: !fitsContent
    readonly property real grabberHeight: showsGrabber ? 20 : 0
    readonly property bool dragging: grabberDrag.active

    signal dismissRequested()

    objectName: "bottomSheet"
    parent: Overlay.overlay
    modal: backgroundInteractionDisabled
    dim: backgroundInteractionDisabled
    closePolicy: interactiveDismissDisabled ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)
    // Escape reaches a popup only while it holds the keyboard focus; the
    // newest one takes it on opening, so Escape closes the top one first.
    focus: true
    padding: 0
    topPadding: grabberHeight
    x: 0
    width: parent ? parent.width : 0
    y: (parent ? parent.height : 0) - height
    height: dragging ? dragHeight : restingHeight

    property real dragHeight: 0
    readonly property real restingHeight: fitsContent
        ? Math.min(contentHeight + topPadding + bottomPadding, parent ? parent.height : 0,
                   maxHeight > 0 ? maxHeight : Infinity)
        : detentMath.currentHeight

    Behavior on height {
        enabled: sheet.resizeDuration > 0 && !sheet.dragging
        NumberAnimation { duration: sheet.resizeDuration; easing.type: Easing.Linear }
    }

    SheetDetents {
        id: detentMath
        detents: sheet.detents
        containerHeight: sheet.parent ? sheet.parent.height : 0
    }

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    // Closed by the close policy: ask the screen to clear its flag.
    onOpened: PresentationTracker.opened(sheet)
    // The screen hears of the dismissal before the stack does.
    onClosed: {
        if (presented)
            dismissRequested()
        PresentationTracker.closed(sheet)
    }

    background: Rectangle {
        color: Theme.surface
        radius: Theme.sheetCornerRadius
        // Square off the bottom corners.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Theme.sheetCornerRadius
            color: parent.color
        }
        Rectangle {
            visible: sheet.showsGrabber
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: 36
            height: 5
            radius: 2.5
            color: Theme.separator
        }
        Item {
            objectName: "bottomSheetGrabber"
            visible: sheet.showsGrabber
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 28
            DragHandler {
                id: grabberDrag
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startHeight: 0
                onActiveChanged: {
                    if (active) {
                        startHeight = sheet.height
                        sheet.dragHeight = startHeight
                    } else {
                        const index = detentMath.release(sheet.dragHeight, centroid.velocity.y,
                                                         !sheet.interactiveDismissDisabled)
                        if (index < 0)
                            sheet.dismissRequested()
                    }
                }
                onTranslationChanged: if (active) sheet.dragHeight = Math.max(0, startHeight - translation.y)
            }
        }
    }

    Overlay.modal: Rectangle { color: Theme.dim }
}
