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

    ShapePath {
        fillColor: shape.fillColor
        strokeColor: shape.strokeColor
        strokeWidth: shape.strokeWidth
        fillRule: ShapePath.WindingFill
        PathSvg { path: CornerPaths.svgPath(shape.width, shape.height, shape.radius, shape.corners) }
    }
}
