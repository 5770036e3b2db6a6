import QtQuick
import QtQuick.Shapes

// Rounds the corners of what lies under it (an image, which Qt Quick
// cannot clip round, and the software scene graph has no shader to mask
// with) by covering the four corners outside `radius` with `color`, the
// colour of the surface around it.
//
//     Item { GpuImageViewView { anchors.fill: parent } CornerCaps { anchors.fill: parent; radius: 8; color: Theme.surface } }
Shape {
    id: caps
    property real radius: 8
    property color color: "black"

    readonly property real r: Math.min(radius, width / 2, height / 2)
    // Smooth arcs: drawn multisampled into its own bounds.
    layer.enabled: true
    layer.samples: 4

    ShapePath {
        fillColor: caps.color
        strokeColor: "transparent"
        PathSvg {
            readonly property real w: caps.width
            readonly property real h: caps.height
            readonly property real r: caps.r
            path: "M 0 0 L " + r + " 0 A " + r + " " + r + " 0 0 0 0 " + r + " Z "
                  + "M " + w + " 0 L " + w + " " + r + " A " + r + " " + r + " 0 0 0 " + (w - r) + " 0 Z "
                  + "M " + w + " " + h + " L " + (w - r) + " " + h + " A " + r + " " + r + " 0 0 0 " + w + " " + (h - r) + " Z "
                  + "M 0 " + h + " L 0 " + (h - r) + " A " + r + " " + r + " 0 0 0 " + r + " " + h + " Z"
        }
    }
}
