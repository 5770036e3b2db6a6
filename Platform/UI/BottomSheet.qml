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
// With a `zoomSource` (the rectangle, in window coordinates, of the button
// that opened it) the sheet grows out of that rectangle on opening and
// shrinks back into it on closing; with `reduceMotion` it fades instead.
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
    // No swipe down or tap outside dismisses the sheet; Escape still does
    // while `closesOnEscape`.
    property bool interactiveDismissDisabled: false
    property bool closesOnEscape: !interactiveDismissDisabled
    property rect zoomSource: Qt.rect(0, 0, 0, 0)
    property bool reduceMotion: false
    readonly property bool zoomsFromSource: zoomSource.width > 0 && zoomSource.height > 0
    // 0: the sheet lies over `zoomSource`; 1: at rest. Only the zoom moves it.
    property real zoomProgress: 1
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
    closePolicy: (closesOnEscape ? Popup.CloseOnEscape : Popup.NoAutoClose)
                 | (interactiveDismissDisabled ? Popup.NoAutoClose : Popup.CloseOnPressOutside)
    // Escape reaches a popup only while it holds the keyboard focus; the
    // newest one takes it on opening, so Escape closes the top one first.
    focus: true
    padding: 0
    topPadding: grabberHeight
    readonly property real fullWidth: parent ? parent.width : 0
    readonly property real shownHeight: dragging ? dragHeight : restingHeight
    readonly property bool zooming: zoomsFromSource && zoomProgress < 1
    function zoomed(from, to) { return from + (to - from) * zoomProgress }
    x: zooming ? zoomed(zoomSource.x, 0) : 0
    width: zooming ? zoomed(zoomSource.width, fullWidth) : fullWidth
    y: zooming ? zoomed(zoomSource.y, (parent ? parent.height : 0) - shownHeight)
               : (parent ? parent.height : 0) - height
    height: zooming ? zoomed(zoomSource.height, shownHeight) : shownHeight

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

    // The style's own transitions, kept from the first zoom on for the
    // openings without a source; a sheet that never zooms keeps them as
    // they are.
    property Transition styleEnter: null
    property Transition styleExit: null
    property bool styleKept: false
    function chooseTransitions() {
        if (!styleKept) {
            if (!zoomsFromSource)
                return
            styleEnter = enter
            styleExit = exit
            styleKept = true
        }
        if (!zoomsFromSource) {
            enter = styleEnter
            exit = styleExit
        } else if (reduceMotion) {
            enter = fadeIn
            exit = fadeOut
        } else {
            enter = zoomIn
            exit = zoomOut
        }
    }
    function show() {
        chooseTransitions()
        zoomProgress = zoomsFromSource && !reduceMotion ? 0 : 1
        open()
    }
    Transition {
        id: zoomIn
        NumberAnimation { target: sheet; property: "zoomProgress"; from: 0; to: 1; duration: 380; easing.type: Easing.OutCubic }
    }
    Transition {
        id: zoomOut
        NumberAnimation { target: sheet; property: "zoomProgress"; from: 1; to: 0; duration: 300; easing.type: Easing.InOutCubic }
    }
    Transition {
        id: fadeIn
        NumberAnimation { target: sheet; property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    Transition {
        id: fadeOut
        NumberAnimation { target: sheet; property: "opacity"; from: 1; to: 0; duration: 150 }
    }
    // While it zooms the content fades in late and out early, so its rows
    // are not seen squeezed into the button's width.
    Binding {
        target: sheet.contentItem
        property: "opacity"
        when: sheet.zooming
        value: Math.max(0, (sheet.zoomProgress - 0.5) * 2)
    }
    Binding {
        target: sheet.contentItem
        property: "clip"
        when: sheet.zooming
        value: true
    }

    onPresentedChanged: presented ? show() : close()
    Component.onCompleted: if (presented) show()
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
