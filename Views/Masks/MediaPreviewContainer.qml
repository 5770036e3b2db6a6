import QtQuick
import Velisto.UI
import Velisto.Preview
import Velisto.MaskUI

// The editor's preview surface: the medium aspect-fitted at zoom 1 and
// zoomed as a whole (1 to 10), with the before/after split and the mask
// overlay on it in unzoomed content coordinates. Touches go first to the
// split while it is on, then to the overlay's routing (the selected mask's
// control, other masks' handles); the rest reach the container's own
// gestures underneath: a pan (when switched on), a double tap that zooms
// and a single tap that shows or hides the video controls. Pinch and
// Ctrl+wheel zoom, a plain wheel scrolls the zoomed medium, and with
// `zoomShortcuts` Ctrl+1 shows the actual size and Ctrl+0 the whole medium.
// A zoomed photo at rest gets its sharp picture over the enlarged one.
// Only a double tap's zoom animates (0.3 s); nothing animates implicitly.
Item {
    id: container
    required property MediaPreviewContainerModel model
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): a
    // double tap then shows the new zoom at once and fades the medium in.
    property bool reduceMotion: Window.window && Window.window.deviceTraits ? Window.window.deviceTraits.reduceMotion : false
    // 0 ... 1 from the zoom before a double tap to the model's.
    property real zoomBlend: 1
    property real zoomFromX: 0
    property real zoomFromY: 0
    property real zoomFromScale: 1
    function blended(from, to) { return zoomBlend >= 1 ? to : from + (to - from) * zoomBlend }
    NumberAnimation {
        id: zoomAnimation
        target: container; property: "zoomBlend"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic
    }
    NumberAnimation { id: zoomFade; target: content; property: "opacity"; from: 0; to: 1; duration: 250 }
    Connections {
        target: container.model
        function onZoomAnimationRequested(fromX, fromY, fromScale) {
            if (container.reduceMotion) {
                zoomFade.restart()
                return
            }
            container.zoomFromX = fromX
            container.zoomFromY = fromY
            container.zoomFromScale = fromScale
            zoomAnimation.restart()
        }
    }
    readonly property rect overlayRect: model.overlayRect
    // Only the editor's own preview takes the keys (a second preview, in a
    // sheet over it, would make them ambiguous).
    property bool zoomShortcuts: false
    clip: true

    onWidthChanged: model.layout(width, height)
    onHeightChanged: model.layout(width, height)
    Component.onCompleted: model.layout(width, height)
    Binding {
        target: container.model
        property: "devicePixelRatio"
        value: Screen.devicePixelRatio
    }

    GestureArea {
        objectName: "previewContainerGestures"
        anchors.fill: parent
        gestures: container.model.gestures
    }

    Item {
        id: content
        objectName: "previewContent"
        x: container.blended(container.zoomFromX, container.model.contentX)
        y: container.blended(container.zoomFromY, container.model.contentY)
        width: container.model.contentSize.width
        height: container.model.contentSize.height
        scale: container.blended(container.zoomFromScale, container.model.zoomScale)
        transformOrigin: Item.TopLeft

        GpuImageViewView {
            objectName: "previewMedium"
            visible: !container.model.isVideo
            anchors.fill: parent
            image: container.model.player.inputEdited.isNull ? container.model.player.inputOriginalImage
                                                             : container.model.player.inputEdited
            imageFeed: container.model.player.inputEditedFeed
            resizeMode: 1
        }
        // The part in view rendered at the screen's pixels; in content
        // coordinates, so it lies exactly over the medium at this zoom.
        BufferImage {
            objectName: "previewDetail"
            z: 10
            visible: container.model.detailShown
            x: container.model.detailRect.x
            y: container.model.detailRect.y
            width: container.model.detailRect.width
            height: container.model.detailRect.height
            buffer: container.model.detailBuffer
            fillMode: BufferImage.Stretch
        }
        Loader {
            anchors.fill: parent
            active: container.model.isVideo
            sourceComponent: LutVideoPreviewView { videoPlayer: container.model.player.videoPlayer }
        }

        MaskLayerView {
            objectName: "previewMaskOverlay"
            z: 20
            x: container.overlayRect.x
            y: container.overlayRect.y
            width: container.overlayRect.width
            height: container.overlayRect.height
            mediaRect: Qt.rect(-container.overlayRect.x, -container.overlayRect.y, content.width, content.height)
            maskLayers: container.model.overlay
            zoomScale: container.model.zoomScale
        }

        // The split takes every touch on the medium while it is on; its
        // line comes from the rendered image (this layer is all but clear).
        // Only a drag moves the divider, from where the drag has got to once
        // it is one; a tap shows or hides the controls, a double tap puts
        // the divider back in the middle.
        Item {
            objectName: "previewSplit"
            z: 30
            anchors.fill: parent
            visible: container.model.splitEnabled
            Rectangle {
                objectName: "splitDividerLayer"
                x: container.model.dividerRect.x
                y: container.model.dividerRect.y
                width: container.model.dividerRect.width
                height: container.model.dividerRect.height
                color: Qt.rgba(1, 1, 1, container.model.dividerAlpha)
            }
            MouseArea {
                objectName: "splitDragArea"
                anchors.fill: parent
                property point pressedAt
                property bool dragging: false
                onPressed: mouse => {
                    pressedAt = Qt.point(mouse.x, mouse.y)
                    dragging = false
                }
                onPositionChanged: mouse => {
                    // The press points are the medium's unzoomed ones: the
                    // threshold is taken on screen.
                    const moved = Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) * container.model.zoomScale
                    if (!dragging && moved < Qt.styleHints.startDragDistance)
                        return
                    const began = !dragging
                    dragging = true
                    container.model.splitPan(mouse.x, mouse.y, began)
                }
                onReleased: mouse => {
                    if (dragging)
                        container.model.splitPan(mouse.x, mouse.y, false)
                }
                onCanceled: dragging = false
                onClicked: if (!dragging) container.model.player.isShowingControls = !container.model.player.isShowingControls
                onDoubleClicked: container.model.splitDoubleTap()
            }
        }
    }

    PinchHandler {
        id: pinch
        target: null
        property real startZoom: 1
        onActiveChanged: if (active) startZoom = container.model.zoomScale
        onActiveScaleChanged: if (active) container.model.zoomAround(startZoom * activeScale, centroid.position.x,
                                                                     centroid.position.y)
    }
    WheelHandler {
        objectName: "previewWheelZoom"
        acceptedModifiers: Qt.ControlModifier
        target: null
        onWheel: event => container.model.wheelZoom(event.angleDelta.y, point.position.x, point.position.y)
    }
    // Off at the fit, where there is nothing to scroll: the turn goes on.
    WheelHandler {
        objectName: "previewWheelPan"
        acceptedModifiers: Qt.NoModifier
        enabled: container.model.zoomScale > 1 && container.model.scrollPanEnabled
        target: null
        onWheel: event => container.model.wheelPan(event.angleDelta.x, event.angleDelta.y, event.pixelDelta.x,
                                                   event.pixelDelta.y)
    }
    Shortcut {
        objectName: "zoomActualSizeShortcut"
        sequence: "Ctrl+1"
        enabled: container.zoomShortcuts && container.visible
        onActivated: container.model.zoomToActualSize()
    }
    Shortcut {
        objectName: "zoomToFitShortcut"
        sequence: "Ctrl+0"
        enabled: container.zoomShortcuts && container.visible
        onActivated: container.model.zoomToFit()
    }
}
