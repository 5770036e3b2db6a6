import QtQuick
import Velisto.TuCommon

// A rounded rectangle of `radius` with continuous corners, filled or
// stroked: the shape that follows its container on systems with concentric
// rectangles. `uniform` is kept for the callers that pass it; a plain
// rounded rectangle has uniform corners anyway. Radius 0 is a rectangle.
RoundedCornerShape {
    property bool uniform: false
    corners: CornerPaths.AllCorners
}
