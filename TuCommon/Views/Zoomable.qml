import QtQuick
import Velisto.TuCommon

// Zoom and pan of any content with one transform: pinch to zoom about the
// point where the pinch began, drag to pan while zoomed, double tap to zoom
// in about the tapped point or back out to the whole content. When a pinch
// or pan ends the transform settles (ZoomableModel holds the arithmetic).
// While the content is neither zoomed nor moved, the pan and every gesture
// inside the content stay off. Ctrl+wheel zooms about the cursor; while
// zoomed, a plain wheel turn that the content leaves pans, 50 points a
// notch (a touchpad's own pixels), and settles.
//
//     Zoomable { anchors.fill: parent; minZoomScale: 1; doubleTapZoomScale: 3
//         SomeImage { anchors.fill: parent } }
Item {
    id: zoomable
    property real minZoomScale: 1
    property real doubleTapZoomScale: 3
    default property alias content: holder.data
    readonly property ZoomableModel model: zoom
    // Optional colour drawn behind the content, not transformed.
    property color background: "transparent"

    ZoomableModel {
        id: zoom
        minZoomScale: zoomable.minZoomScale
        doubleTapZoomScale: zoomable.doubleTapZoomScale
        // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1).
        reduceMotion: Window.window && Window.window.deviceTraits
                      ? Window.window.deviceTraits.reduceMotion : false
        onJumped: contentFade.restart()
    }

    Rectangle {
        anchors.fill: parent
        color: zoomable.background
    }

    Item {
        id: holder
        objectName: "zoomableContent"
        width: zoomable.width
        height: zoomable.height
        enabled: !zoom.isIdentity
        // Scaled about the top-leading corner, then moved.
        transform: [
            Scale { xScale: zoom.shownScaleX; yScale: zoom.shownScaleY },
            Translate { x: zoom.shownTranslateX; y: zoom.shownTranslateY }
        ]
        NumberAnimation on opacity {
            id: contentFade
            running: false
            from: 0
            to: 1
            duration: 200
        }
    }

    // The content's size is taken when it comes on screen and followed
    // while it stays there (a window resize moves the settle bounds and the
    // pinch anchor).
    property bool measured: false
    function measure(width, height) {
        if (!visible || !(width > 0) || !(height > 0))
            return
        if (measured) {
            zoom.contentResized(width, height)
            return
        }
        measured = true
        zoom.contentAppeared(width, height)
    }
    onVisibleChanged: {
        measured = false
        measure(holder.width, holder.height)
    }
    SizeReader {
        target: holder
        onSizeRead: size => zoomable.measure(size.width, size.height)
    }

    // The gestures belong to the container itself: the content's own
    // handlers and mouse areas see a touch first (they are on top), and what
    // they leave reaches these.
    DragHandler {
        id: pan
        objectName: "zoomablePan"
        target: null
        enabled: !zoom.isIdentity
        dragThreshold: 10
        onActiveTranslationChanged: if (active) zoom.panChanged(activeTranslation.x, activeTranslation.y)
        onActiveChanged: if (!active) zoom.gestureEnded()
    }

    PinchHandler {
        id: pinch
        objectName: "zoomablePinch"
        target: null
        property point start
        onActiveChanged: {
            if (active)
                start = centroid.position
            else
                zoom.gestureEnded()
        }
        onActiveScaleChanged: {
            if (active)
                zoom.pinchChanged(activeScale, start.x, start.y, zoomable.width, zoomable.height)
        }
    }

    // Ctrl+wheel zooms about the cursor; a plain wheel is the content's
    // first, and pans what it leaves while zoomed.
    WheelHandler {
        objectName: "zoomableWheel"
        target: null
        acceptedModifiers: Qt.ControlModifier
        onWheel: event => zoom.wheelZoom(event.angleDelta.y, point.position.x, point.position.y,
                                         zoomable.width, zoomable.height)
    }

    WheelHandler {
        objectName: "zoomableWheelPan"
        target: null
        acceptedModifiers: Qt.NoModifier
        enabled: !zoom.isIdentity
        onWheel: event => {
            const pixels = event.pixelDelta.x !== 0 || event.pixelDelta.y !== 0
            zoom.wheelPan(pixels ? event.pixelDelta.x : event.angleDelta.x / 120 * 50,
                          pixels ? event.pixelDelta.y : event.angleDelta.y / 120 * 50)
        }
    }

    TapHandler {
        objectName: "zoomableDoubleTap"
        onDoubleTapped: eventPoint => zoom.doubleTapped(eventPoint.position.x, eventPoint.position.y)
    }
}
