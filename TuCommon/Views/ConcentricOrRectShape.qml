import QtQuick
import Velisto.TuCommon

// A rounded rectangle of `radius` with continuous corners (the curvature
// eases into the edges instead of meeting them at a kink), filled or
// stroked: the shape that follows its container on systems with concentric
// rectangles. `uniform` is kept for the callers that pass it; a plain
// rounded rectangle has uniform corners anyway. Radius 0 is a rectangle.
RoundedCornerShape {
    id: shape
    property bool uniform: false

    corners: CornerPaths.AllCorners
    outline: continuousOutline(width, height, radius)

    // A continuous corner reaches this many radii along each edge; the
    // radius shrinks so that two corners never overlap on an edge.
    readonly property real reach: 1.52866483

    function continuousOutline(w, h, radius) {
        const r = Math.max(0, Math.min(radius, Math.min(w, h) / 2 / reach))
        if (r <= 0)
            return "M 0 0 L " + w + " 0 L " + w + " " + h + " L 0 " + h + " Z"
        // Each corner, clockwise from the top right: its point, the way back
        // along the edge coming in, and the way along the edge going out.
        const corners = [[w, 0, -1, 0, 0, 1], [w, h, 0, -1, -1, 0], [0, h, 1, 0, 0, -1], [0, 0, 0, 1, 1, 0]]
        // A point p radii back along the edge in and q radii along the edge out.
        const at = (c, p, q) => (c[0] + (p * c[2] + q * c[4]) * r) + " " + (c[1] + (p * c[3] + q * c[5]) * r)
        let path = "M " + at(corners[3], 0, reach)
        for (const c of corners) {
            path += " L " + at(c, reach, 0)
                  + " C " + at(c, 1.08849323, 0) + " " + at(c, 0.86840689, 0) + " " + at(c, 0.66993427, 0.06549600)
                  + " L " + at(c, 0.63149399, 0.07491100)
                  + " C " + at(c, 0.37282392, 0.16905899) + " " + at(c, 0.16905899, 0.37282392) + " "
                  + at(c, 0.07491100, 0.63149399)
                  + " L " + at(c, 0.06549600, 0.66993427)
                  + " C " + at(c, 0, 0.86840689) + " " + at(c, 0, 1.08849323) + " " + at(c, 0, reach)
        }
        return path + " Z"
    }
}
