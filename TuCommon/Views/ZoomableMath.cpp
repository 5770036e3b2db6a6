/*
 * Composes affine transforms and builds the pan, pinch, double-tap and settle steps from them. Pan
 * and pinch start from the transform at the gesture's beginning and take its total movement, so
 * repeated updates do not add up. Their results may leave the bounds until the settle step pulls
 * them back.
 */
#include "TuCommon/Views/ZoomableMath.h"

#include <algorithm>
#include <cmath>

namespace velisto {

double ZoomTransform::scaleX() const {
    return std::hypot(a, c);
}

double ZoomTransform::scaleY() const {
    return std::hypot(b, d);
}

// Order matters: a translation by 10 followed by a doubling about the origin shifts by 20, the
// reverse by 10.
ZoomTransform ZoomTransform::followedBy(const ZoomTransform& next) const {
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            tx * next.a + ty * next.c + next.tx,
            tx * next.b + ty * next.d + next.ty};
}

ZoomTransform pannedTransform(const ZoomTransform& last, const ZoomTransform& current, double dx, double dy) {
    const double sx = current.scaleX();
    const double sy = current.scaleY();
    // A collapsed transform cannot be panned (the shift would be infinite).
    if (!(sx > 0) || !(sy > 0))
        return current;
    // The shift goes first and is then scaled by `last`: at scale 2 a drag of 30 becomes 15, which
    // ends up as 30 in the view.
    return ZoomTransform::translation(dx / sx, dy / sy).followedBy(last);
}

ZoomTransform pinchedTransform(const ZoomTransform& last, double magnification, ViewPoint unitAnchor,
                               ViewSize contentSize) {
    const ViewPoint anchor{unitAnchor.x * contentSize.width, unitAnchor.y * contentSize.height};
    return last.followedBy(ZoomTransform::scaling(magnification, anchor));
}

ZoomTransform doubleTappedTransform(const ZoomTransform& current, ViewPoint location,
                                    double doubleTapZoomScale) {
    if (!current.isIdentity())
        return {};
    return ZoomTransform::scaling(doubleTapZoomScale, location);
}

ZoomTransform settledTransform(const ZoomTransform& transform, double minZoomScale, ViewSize contentSize) {
    const double sx = transform.scaleX();
    const double sy = transform.scaleY();
    // Written so that a scale that is not a number also returns to the identity.
    if (!(sx >= minZoomScale) || !(sy >= minZoomScale))
        return {};
    return boundedTransform(transform, contentSize);
}

ZoomTransform boundedTransform(const ZoomTransform& transform, ViewSize contentSize) {
    // At scale 2 and width 300, tx is held within -300 to 0. Below scale 1 the lower limit turns
    // positive, and the outer min still yields 0.
    const double minX = -(transform.scaleX() - 1) * contentSize.width;
    const double minY = -(transform.scaleY() - 1) * contentSize.height;
    ZoomTransform bounded = transform;
    bounded.tx = std::min(0.0, std::max(transform.tx, minX));
    bounded.ty = std::min(0.0, std::max(transform.ty, minY));
    return bounded;
}

} // namespace velisto
