import QtQuick
import QtQuick.Shapes
import Velisto.UI
import Velisto.Masks

// The on-canvas editor of a radial mask: a red preview of the mask, the
// ellipse, the centre handle and four radius handles. Hiding the mask
// (dotOnly) hides the preview only. Gestures go to the
// view model as drags (start and current point) and taps; it holds the
// geometry. The item is sized to the image as shown (zoom included).
Item {
    id: control
    required property RadialMaskControlViewModel viewModel
    readonly property real rx: viewModel.radiusX
    readonly property real ry: viewModel.radiusY
    readonly property point c: viewModel.center
    readonly property color shadowColor: "#54000000"

    Component.onCompleted: if (!viewModel.isPhotoSurface) viewModel.appear(width, height)
    // Geometry changes also arrive while the item is torn down, its model gone.
    onWidthChanged: if (viewModel && !viewModel.isPhotoSurface) viewModel.setViewSize(width, height)
    onHeightChanged: if (viewModel && !viewModel.isPhotoSurface) viewModel.setViewSize(width, height)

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

        // The mask preview: solid red out to the feathering fraction, fading to
        // clear at the ellipse (inverted: clear inside, red outside).
        Canvas {
            id: preview
            objectName: "radialPreview"
            visible: control.viewModel.showsPreview && control.rx > 0 && control.ry > 0
            anchors.fill: parent
            readonly property var state: [control.c.x, control.c.y, control.rx, control.ry,
                                          control.viewModel.feathering, control.viewModel.isInverted]
            onStateChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                if (control.rx <= 0 || control.ry <= 0)
                    return
                const red = "rgba(255, 0, 0, 0.5)", clear = "rgba(255, 0, 0, 0)"
                const inverted = control.viewModel.isInverted
                const solid = Math.min(Math.max(control.viewModel.feathering, 0), inverted ? 0.995 : 1)
                ctx.translate(control.c.x, control.c.y)
                ctx.scale(1, control.ry / control.rx)
                const g = ctx.createRadialGradient(0, 0, 0, 0, 0, control.rx)
                g.addColorStop(0, inverted ? clear : red)
                g.addColorStop(solid, inverted ? clear : red)
                g.addColorStop(1, inverted ? red : clear)
                ctx.fillStyle = g
                ctx.beginPath()
                // Inverted: red everywhere outside, so cover the whole view.
                const reach = inverted ? (Math.hypot(width, height) + Math.hypot(control.c.x - width / 2, control.c.y - height / 2))
                                         * Math.max(control.rx / control.ry, 1) : control.rx
                ctx.arc(0, 0, reach, 0, 2 * Math.PI)
                ctx.fill()
            }
        }

        // Everything is drawn over a drop shadow, black at a third, as on the
        // photo surface: the ellipse's half a point down, the handles' one.
        component Ellipse: Shape {
            id: ellipse
            property color ink
            anchors.fill: parent
            visible: control.rx > 0 && control.ry > 0
            ShapePath {
                strokeColor: ellipse.ink
                strokeWidth: 1
                fillColor: "transparent"
                PathAngleArc {
                    centerX: control.c.x; centerY: control.c.y
                    radiusX: control.rx; radiusY: control.ry
                    startAngle: 0; sweepAngle: 360
                }
            }
        }
        Ellipse { ink: control.shadowColor; transform: Translate { y: 0.5 } }
        Ellipse { ink: "#ccffffff" }

        // The radius handles carry a dark dot; the centre handle has none.
        component Handle: Rectangle {
            id: handle
            property point at
            property color ring: "white"
            property bool dotted: true
            x: at.x - width / 2; y: at.y - height / 2
            width: 2 * control.viewModel.handleRadius; height: width; radius: width / 2
            color: "white"
            border.color: ring; border.width: 1.5
            Rectangle { z: -1; y: 1; width: handle.width; height: handle.height; radius: handle.radius; color: control.shadowColor }
            Rectangle {
                objectName: handle.objectName + "Dot"
                visible: handle.dotted
                anchors.centerIn: parent; width: 4; height: 4; radius: 2; color: "#e6000000"
            }
        }

        Handle { objectName: "radialCenterHandle"; at: control.c; ring: "#3dacf7"; dotted: false }
        Repeater {
            model: 4
            Handle {
                required property int index
                objectName: ["radialTopHandle", "radialBottomHandle", "radialLeftHandle", "radialRightHandle"][index]
                at: [Qt.point(control.c.x, control.c.y - control.ry), Qt.point(control.c.x, control.c.y + control.ry),
                     Qt.point(control.c.x - control.rx, control.c.y), Qt.point(control.c.x + control.rx, control.c.y)][index]
            }
        }

        MaskHandleGestureArea {
            objectName: "radialGestureArea"
            anchors.fill: parent
            onDragMoved: (startX, startY, x, y) => control.viewModel.dragChanged(startX, startY, x, y)
            onDragFinished: control.viewModel.dragEnded()
            onTapped: control.viewModel.tap()
            onDoubleTapped: control.viewModel.doubleTap()
        }
    }
}
