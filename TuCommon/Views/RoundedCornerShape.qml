import QtQuick
import QtQuick.Shapes
import Velisto.TuCommon

// A rectangle filled (and optionally stroked) with only `corners` rounded,
// e.g. CornerPaths.TopLeft | CornerPaths.TopRight for a sheet's top.
Shape {
    id: shape
    property real radius: 0
    property int corners: CornerPaths.AllCorners
    property color fillColor: "transparent"
    property color strokeColor: "transparent"
    property real strokeWidth: 0
    // The outline as an SVG path in the item's own coordinates; shapes
    // built on this one may give another.
    property string outline: CornerPaths.svgPath(width, height, radius, corners)

    // Smooth edges: the shape is drawn multisampled into its own bounds,
    // so a stroke keeps only its inner half on the edges.
    layer.enabled: true
    layer.samples: 4

    ShapePath {
        fillColor: shape.fillColor
        strokeColor: shape.strokeColor
        strokeWidth: shape.strokeWidth
        fillRule: ShapePath.WindingFill
        PathSvg { path: shape.outline }
    }
}
