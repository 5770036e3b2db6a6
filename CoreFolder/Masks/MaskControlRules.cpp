/*
 * Works out which handle of a linear, radial or drawn mask a touch grabs and what geometry a drag
 * step leaves behind. For linear and radial masks, pickHandle names the handle at touch-down and
 * dragHandle turns a touch location into new geometry, while acceptsTouch decides whether the
 * control takes the touch at all. No state is kept here. The linear snap flag goes in through Drag
 * and comes out in DragResult, so the caller has to carry it from step to step for a snap to be
 * reported once.
 */
#include "CoreFolder/Masks/MaskControlRules.h"

#include "CoreFolder/Masks/MaskControlDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velisto {

namespace {

double distance(PointF a, PointF b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// std::clamp needs its low bound not above its high one, so the rectangle's sides must not be
// negative.
PointF clampInto(PointF p, RectF r) {
    return {std::clamp(p.x, r.origin.x, r.origin.x + r.size.width),
            std::clamp(p.y, r.origin.y, r.origin.y + r.size.height)};
}

// The range [lo, hi] for a move; an empty range gives its upper bound.
double clampMove(double value, double lo, double hi) {
    // Tested first because std::clamp is undefined for an empty range. Dragging a mask longer than
    // its rectangle gives one: with x from 0 to 100, centre 0 and end 120, lo is 0 and hi is -20,
    // and the move of -20 puts the end on the far edge.
    if (lo > hi)
        return hi;
    return std::clamp(value, lo, hi);
}

} // namespace

namespace LinearMaskRules {

RectF draggableRect(RectF bounds) {
    const SizeF s = bounds.size;
    // Both sides must pass the test before either is inset: 200 x 100 at the origin becomes 190 x
    // 90 at (5, 5), but 200 x 10 stays whole.
    if (s.width > 2 * kHandleInset && s.height > 2 * kHandleInset)
        return {{bounds.origin.x + kHandleInset, bounds.origin.y + kHandleInset},
                {s.width - 2 * kHandleInset, s.height - 2 * kHandleInset}};
    return bounds;
}

PointF rotationHandle(const Geometry& g) {
    // atan2(0, 0) is 0, so when centre and end coincide the handle still has a place, 60 points to
    // the right.
    const double theta = std::atan2(g.end.y - g.center.y, g.end.x - g.center.x);
    return {g.end.x + kRotationHandleExtension * std::cos(theta),
            g.end.y + kRotationHandleExtension * std::sin(theta)};
}

Handle pickHandle(const Geometry& g, PointF p, MaskVisibility visibility, bool overlayHidden) {
    if (overlayHidden)
        return Handle::center;
    const bool dotOnly = visibility == MaskVisibility::dotOnly;
    constexpr double far = std::numeric_limits<double>::infinity();
    const double dc = distance(p, g.center);
    // An infinite distance puts the end and rotation handles out of reach while just the dot is
    // shown.
    const double de = dotOnly ? far : distance(p, g.end);
    const double dr = dotOnly ? far : distance(p, rotationHandle(g));
    return pickHandle(dc, de, dr, dotOnly);
}

Handle pickHandle(double dc, double de, double dr, bool dotOnly) {
    // The centre wins ties, and the end wins them over the rotation handle. With dc = 10 and de =
    // 8 the centre is in reach but not nearest, so the end is picked.
    if (dc <= kCenterHitRadius && (dc <= de || dotOnly) && (dc <= dr || dotOnly))
        return Handle::center;
    if (dotOnly)
        return Handle::center;
    if (de <= kEndHitRadius && de <= dr)
        return Handle::end;
    if (dr <= kRotationHitRadius)
        return Handle::rotation;
    // A touch that misses the handles still drags the whole gradient.
    return Handle::center;
}

Geometry clampToBounds(const Geometry& g, RectF rect) {
    Geometry out;
    out.center = clampInto(g.center, rect);
    // The floor keeps the division defined when the two points coincide.
    const double u = std::max(distance(g.end, g.center), 0.001);
    PointF d{(g.end.x - g.center.x) / u, (g.end.y - g.center.y) / u};
    if (distance(g.end, g.center) == 0)
        d = {0, 1}; // coincident points: any direction, kept defined
    const double t = MaskDrawing::rayToEdgeDistance(out.center, d, rect);
    // With the edge 200 away, a stored length of 30 grows to 50 and one of 80 stays. With the edge
    // 60 away, 80 is cut to 60. With no edge ahead the end falls on the centre.
    const double length =
        t <= 0 ? 0 : (u <= kMinimumFeatherDistance ? std::min(t, kMinimumFeatherDistance) : std::min(t, u));
    out.end = clampInto({out.center.x + d.x * length, out.center.y + d.y * length}, rect);
    return out;
}

DragResult dragHandle(const Geometry& g, const Drag& drag, PointF location, RectF rect, PointF middle) {
    // Starting from the incoming snap flag lets end and rotation drags pass it through unchanged.
    DragResult result{g, drag.isSnapped, false};
    const PointF target{location.x - drag.dragOffset.x, location.y - drag.dragOffset.y};
    const double u = distance(g.end, g.center);
    const PointF d = u > 0 ? PointF{(g.end.x - g.center.x) / u, (g.end.y - g.center.y) / u} : PointF{0, 1};
    switch (drag.handle) {
    case Handle::end: {
        // Projecting on the current direction changes the length alone: from centre (0, 0)
        // pointing down, a target of (30, 80) gives the end (0, 80). A target behind the centre
        // projects below 50 and is held at 50, so the end cannot flip over.
        const double proj = (target.x - g.center.x) * d.x + (target.y - g.center.y) * d.y;
        const double t = MaskDrawing::rayToEdgeDistance(g.center, d, rect);
        const double length =
            proj >= kMinimumFeatherDistance ? std::min(t, proj) : std::min(t, kMinimumFeatherDistance);
        result.geometry.end = {g.center.x + d.x * length, g.center.y + d.y * length};
        break;
    }
    case Handle::rotation: {
        const double v = distance(target, g.center);
        // A target on the centre gives no direction, so the geometry is kept.
        if (!(v > 0))
            break;
        const PointF d2{(target.x - g.center.x) / v, (target.y - g.center.y) / v};
        const double t = MaskDrawing::rayToEdgeDistance(g.center, d2, rect);
        // Turning keeps the length, raised to 50 and cut at the edge. If the caller feeds the
        // result back in as `g`, a length cut here does not grow back.
        const double length =
            u <= kMinimumFeatherDistance ? std::min(t, kMinimumFeatherDistance) : std::min(t, u);
        result.geometry.end = {g.center.x + d2.x * length, g.center.y + d2.y * length};
        break;
    }
    case Handle::center: {
        PointF to = target;
        const bool snapped = distance(to, middle) < kSnapThreshold;
        if (snapped)
            to = middle;
        result.snapEntered = snapped && !drag.isSnapped;
        result.isSnapped = snapped;
        const double minX = rect.origin.x, maxX = rect.origin.x + rect.size.width;
        const double minY = rect.origin.y, maxY = rect.origin.y + rect.size.height;
        // The range keeps centre and end inside together. For x from 0 to 100 with centre 40 and
        // end 70, dx may run from -40 to 30. One shared dx and dy preserve length and angle.
        const double dx = clampMove(to.x - g.center.x, std::max(minX - g.center.x, minX - g.end.x),
                                    std::min(maxX - g.center.x, maxX - g.end.x));
        const double dy = clampMove(to.y - g.center.y, std::max(minY - g.center.y, minY - g.end.y),
                                    std::min(maxY - g.center.y, maxY - g.end.y));
        result.geometry.center = {g.center.x + dx, g.center.y + dy};
        result.geometry.end = {g.end.x + dx, g.end.y + dy};
        break;
    }
    case Handle::none:
        break;
    }
    return result;
}

bool isHandleHit(const Geometry& g, PointF point) {
    return distance(point, g.center) <= kCenterHitRadius;
}

bool acceptsTouch(const Geometry& g, PointF point, bool isActiveMask) {
    return isActiveMask || isHandleHit(g, point);
}

} // namespace LinearMaskRules

namespace RadialMaskRules {

bool insideEllipse(const Geometry& g, PointF p) {
    // Written as negated tests so that NaN radii are refused along with zero and negative ones,
    // before the divisions.
    if (!(g.radiusX > 0) || !(g.radiusY > 0))
        return false;
    const double qx = (p.x - g.center.x) / g.radiusX;
    const double qy = (p.y - g.center.y) / g.radiusY;
    return qx * qx + qy * qy <= 1;
}

Handle pickHandle(const Geometry& g, PointF p, bool edgeHandles) {
    const PointF c = g.center;
    if (edgeHandles) {
        // Edges go before the centre and in this order, which matters for small ellipses. From a
        // radius of 24 up, an edge's reach and the centre's (11.25 each, 22.5 together) no longer
        // meet.
        const struct {
            Handle handle;
            PointF at;
        } edges[] = {{Handle::top, {c.x, c.y - g.radiusY}},
                     {Handle::bottom, {c.x, c.y + g.radiusY}},
                     {Handle::left, {c.x - g.radiusX, c.y}},
                     {Handle::right, {c.x + g.radiusX, c.y}}};
        for (const auto& edge : edges)
            if (distance(p, edge.at) <= kHitRadius)
                return edge.handle;
    }
    if (distance(p, c) <= kHitRadius)
        return Handle::center;
    if (insideEllipse(g, p))
        return Handle::ellipse;
    return Handle::none;
}

Geometry dragHandle(const Geometry& g, Handle handle, PointF l, PointF dragOffset) {
    Geometry out = g;
    switch (handle) {
    case Handle::top:
        // The radius is the finger's distance from the fixed centre, so the opposite edge moves as
        // well. With the centre at y = 100, a finger at 40 gives 60; one at 90, or past the
        // centre, gives 24.
        out.radiusY = std::max(g.center.y - l.y, kMinimumRadius);
        break;
    case Handle::bottom:
        out.radiusY = std::max(l.y - g.center.y, kMinimumRadius);
        break;
    case Handle::left:
        out.radiusX = std::max(g.center.x - l.x, kMinimumRadius);
        break;
    case Handle::right:
        out.radiusX = std::max(l.x - g.center.x, kMinimumRadius);
        break;
    case Handle::center:
    case Handle::ellipse:
        out.center = {l.x - dragOffset.x, l.y - dragOffset.y};
        break;
    case Handle::none:
        break;
    }
    return out;
}

bool isHandleHit(const Geometry& g, PointF point) {
    return distance(point, g.center) <= kHitRadius;
}

bool acceptsTouch(const Geometry& g, PointF point, bool isActiveMask) {
    return isActiveMask || isHandleHit(g, point);
}

Geometry viewGeometry(const NormalizedRadialGradientData& data, SizeF size) {
    // Scaling both radii by the width keeps equal radii a circle on any medium: 0.25 and 0.25 on
    // 400 x 300 become 100 and 100, about (200, 150) for a centre of (0.5, 0.5).
    return {{data.center.x * size.width, data.center.y * size.height},
            data.radiusX * size.width,
            data.radiusY * size.width};
}

} // namespace RadialMaskRules

namespace DrawMaskRules {

bool isHandleHit(PointF dot, PointF point) {
    return distance(dot, point) <= kHitRadius;
}

bool acceptsTouch(PointF dot, PointF point, bool isActiveMask, SizeF mediaSize) {
    // The borders count as inside: on a 300 x 200 medium (300, 200) is taken and (301, 200) is
    // not.
    if (isActiveMask)
        return point.x >= 0 && point.y >= 0 && point.x <= mediaSize.width && point.y <= mediaSize.height;
    return isHandleHit(dot, point);
}

} // namespace DrawMaskRules

} // namespace velisto
