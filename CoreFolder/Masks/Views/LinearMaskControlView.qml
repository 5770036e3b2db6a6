import QtQuick
import QtQuick.Shapes
import Velisto.UI
import Velisto.Masks

// The on-canvas editor of a linear mask: a red preview of the gradient, the
// centre handle, and (unless the mask shows its dot only) the end and
// rotation handles with their dashed line and guide lines. Gestures go to
// the view model as drags (start and current point) and taps; it holds the
// geometry. The item is sized to the image as shown (zoom included).
Item {
    id: control
    required property LinearMaskControlViewModel viewModel

    Component.onCompleted: if (!viewModel.isPhotoSurface) viewModel.appear(width, height)
    // Geometry changes also arrive while the item is torn down, its model gone.
    onWidthChanged: if (viewModel && !viewModel.isPhotoSurface) viewModel.setViewSize(width, height)
    onHeightChanged: if (viewModel && !viewModel.isPhotoSurface) viewModel.setViewSize(width, height)

    component Line: ShapePath {
        property point from
        property point to
        strokeWidth: 1
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        startX: from.x; startY: from.y
        PathLine { x: to.x; y: to.y }
    }

    // Everything is drawn over a drop shadow one point down, black at a
    // third, as on the photo surface.
    readonly property color shadowColor: "#54000000"

    component Handle: Rectangle {
        id: handle
        property point at
        property real r: control.viewModel.handleRadius
        x: at.x - r; y: at.y - r
        width: 2 * r; height: width; radius: r
        color: "white"
        border.color: "white"; border.width: 2
        Rectangle { z: -1; y: 1; width: handle.width; height: handle.height; radius: handle.radius; color: control.shadowColor }
    }

    // The guide lines run far past the view: keep them on the image.
    component Lines: Shape {
        id: lines
        property color ink
        anchors.fill: parent
        clip: true
        visible: control.viewModel.showsLines
        Line {
            strokeColor: lines.ink
            from: control.viewModel.lineStart; to: control.viewModel.lineEnd
            strokeStyle: ShapePath.DashLine
            dashPattern: [2, 2]
        }
        Line { strokeColor: lines.ink; from: control.viewModel.centerGuideStart; to: control.viewModel.centerGuideEnd; capStyle: ShapePath.FlatCap }
        Line { strokeColor: lines.ink; from: control.viewModel.endGuideStart; to: control.viewModel.endGuideEnd; capStyle: ShapePath.FlatCap }
        Line { strokeColor: lines.ink; from: control.viewModel.stemStart; to: control.viewModel.stemEnd; strokeWidth: 1 / 1.5 }
    }

    // The point of the content drawn at this item's top-left corner (photo
    // surface: the overlay reaches over the margins around the medium).
    property point contentOrigin: Qt.point(0, 0)
    // The zoom the control is shown at (its drawing stays sharp).
    property real renderScale: 1

    // The photo surface draws the control's own draw list; the overlay
    // routes its touches.
    MaskDrawListItem {
        objectName: "photoControlDrawing"
        anchors.fill: parent
        visible: control.viewModel.isPhotoSurface
        source: control.viewModel
        contentOrigin: control.contentOrigin
        renderScale: control.renderScale
    }

    Item {
        anchors.fill: parent
        visible: !control.viewModel.isPhotoSurface
        enabled: !control.viewModel.isPhotoSurface

        // The mask preview: red fading from the centre to the end (inverted:
        // rising), the first and last stops' colours continuing beyond them.
        Canvas {
            id: preview
            objectName: "linearPreview"
            anchors.fill: parent
            opacity: 0.5
            visible: control.viewModel.showsPreview
            readonly property var state: [control.viewModel.center, control.viewModel.end, control.viewModel.previewStops]
            onStateChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const stops = control.viewModel.previewStops
                if (stops.length === 0)
                    return
                const g = ctx.createLinearGradient(control.viewModel.center.x, control.viewModel.center.y,
                                                   control.viewModel.end.x, control.viewModel.end.y)
                for (const stop of stops)
                    g.addColorStop(stop[0], Qt.rgba(1, 0, 0, stop[1]))
                ctx.fillStyle = g
                ctx.fillRect(0, 0, width, height)
            }
        }

        Item {
            anchors.fill: parent
            opacity: control.viewModel.temporarilyHidden ? 0 : 1

            Lines { ink: control.shadowColor; transform: Translate { y: 1 } }
            Lines { ink: "#e6ffffff" }

            Handle { objectName: "linearCenterHandle"; at: control.viewModel.center }
            Handle {
                objectName: "linearEndHandle"
                visible: control.viewModel.showsLines
                at: control.viewModel.end
                Rectangle { anchors.centerIn: parent; width: 4; height: 4; radius: 2; color: "#e6000000" }
            }
            Handle {
                objectName: "linearRotationHandle"
                visible: control.viewModel.showsLines
                at: control.viewModel.rotationHandle
                r: control.viewModel.rotationHandleRadius
            }
        }

        MaskHandleGestureArea {
            objectName: "linearGestureArea"
            anchors.fill: parent
            onDragMoved: (startX, startY, x, y) => control.viewModel.dragChanged(startX, startY, x, y)
            onDragFinished: control.viewModel.dragEnded()
            onTapped: control.viewModel.tap()
            onDoubleTapped: control.viewModel.doubleTap()
        }
    }
}
