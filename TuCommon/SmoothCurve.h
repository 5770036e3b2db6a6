#pragma once

// A smooth path through points: the one curve maths of the curve views (the
// tone-curve editor draws its curved shape with it).

#include <span>
#include <vector>

namespace velisto {

struct PathPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PathPoint&) const = default;
};

// One element of a path: a move to `point`, or a cubic segment from the
// current point to `point` with the two control points.
struct PathElement {
    enum class Kind { MoveTo, CurveTo };
    Kind kind = Kind::MoveTo;
    PathPoint point;
    PathPoint control1;
    PathPoint control2;
    bool operator==(const PathElement&) const = default;
};

// A Bézier path as a list of elements; views turn it into their own path type.
struct BezierPath {
    std::vector<PathElement> elements;
    bool operator==(const BezierPath&) const = default;

    void moveTo(PathPoint point) { elements.push_back({PathElement::Kind::MoveTo, point, {}, {}}); }
    void curveTo(PathPoint point, PathPoint control1, PathPoint control2) {
        elements.push_back({PathElement::Kind::CurveTo, point, control1, control2});
    }
};

// Appends one smooth curve through `points` (Catmull-Rom tangents scaled by
// `tension`: 1 gives half the difference of a point's neighbours, 0 puts
// every control point on its segment's end). The end points serve as their
// own missing outer neighbours. No points: nothing is added.
void addSmoothCurve(BezierPath& path, std::span<const PathPoint> points, double tension);

} // namespace velisto
