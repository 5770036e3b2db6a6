#pragma once

#include "TuCommon/ViewGeometry.h"

// The transform arithmetic of the zoomable container: pinch to zoom about
// the point where the pinch began, pan while zoomed, double tap to zoom in
// or back out, and the settle step that ends a pinch or a pan. Points and
// sizes are in view points of the untransformed content, origin top-left,
// y down. Every transform made here is a scaling plus a translation.

namespace velisto {

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct ZoomTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static ZoomTransform translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    // Scales by `s` about `p`: p stays where it is.
    static ZoomTransform scaling(double s, ViewPoint p) { return {s, 0, 0, s, p.x - s * p.x, p.y - s * p.y}; }

    // All six numbers exactly those of the identity.
    bool isIdentity() const { return *this == ZoomTransform{}; }
    double scaleX() const;
    double scaleY() const;
    ViewPoint apply(ViewPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform, then `next`.
    ZoomTransform followedBy(const ZoomTransform& next) const;

    bool operator==(const ZoomTransform&) const = default;
};

// A pan step: the content follows the finger point for point, so the shift
// (the drag's translation over the current scale) goes before `last`. A
// current scale that is not positive leaves `current` as it is.
ZoomTransform pannedTransform(const ZoomTransform& last, const ZoomTransform& current, double dx, double dy);

// A pinch step: `last` followed by a scaling by `magnification` about the
// pinch's start anchor (`unitAnchor`, fractions of the content's size).
ZoomTransform pinchedTransform(const ZoomTransform& last, double magnification, ViewPoint unitAnchor,
                               ViewSize contentSize);

// A double tap: from the identity, a zoom to `doubleTapZoomScale` about the
// tapped point; from any other transform, back to the identity.
ZoomTransform doubleTappedTransform(const ZoomTransform& current, ViewPoint location,
                                    double doubleTapZoomScale);

// The end of a pinch or a pan: below `minZoomScale` on either axis the
// identity; otherwise the offset pulled back so that no empty space shows
// at the content's edges.
ZoomTransform settledTransform(const ZoomTransform& transform, double minZoomScale, ViewSize contentSize);

// The second half of the settle step: the scale kept, the offset pulled
// back inside the content's edges (also after the content was resized).
ZoomTransform boundedTransform(const ZoomTransform& transform, ViewSize contentSize);

} // namespace velisto
