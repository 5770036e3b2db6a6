#include "TuCommon/SmoothCurve.h"

namespace velisto {

namespace {

PathPoint offset(PathPoint from, PathPoint a, PathPoint b, double factor) {
    return {from.x + factor * (b.x - a.x) / 2.0, from.y + factor * (b.y - a.y) / 2.0};
}

} // namespace

void addSmoothCurve(BezierPath& path, std::span<const PathPoint> points, double tension) {
    if (points.empty())
        return;
    path.moveTo(points[0]);
    const std::size_t count = points.size();
    // Segment i runs from points[i] to points[i + 1]; the neighbour before
    // the first point and after the last one is that point itself.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const PathPoint& previous = points[i == 0 ? 0 : i - 1];
        const PathPoint& start = points[i];
        const PathPoint& end = points[i + 1];
        const PathPoint& after = points[i + 2 < count ? i + 2 : i + 1];
        path.curveTo(end, offset(start, previous, end, tension), offset(end, start, after, -tension));
    }
}

} // namespace velisto
