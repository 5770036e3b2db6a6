/*
 * Does the rectangle and affine arithmetic from which the engine works out what an image covers
 * and which pixels a render needs. The Rect methods deal with empty and infinite operands before
 * computing edges, and give back null() when no area is left. Top-left rectangles are flipped to
 * y-up here, and pixelRectCovering() takes a finite Rect to whole pixels by way of integral().
 */
#include "Platform/ImageCore/Geometry.h"

#include <limits>

namespace velisto {

bool Rect::contains(const Rect& r) const {
    // Tested before isEmpty() so that an empty rectangle lies inside any other, even another empty
    // one.
    if (r.isEmpty())
        return true;
    if (isEmpty())
        return false;
    return r.x >= x && r.y >= y && r.maxX() <= maxX() && r.maxY() <= maxY();
}

Rect Rect::intersection(const Rect& r) const {
    if (isEmpty() || r.isEmpty())
        return null();
    if (isInfinite() && r.isInfinite())
        return infinite();
    // When one side is infinite, its edges near -5e299 and 5e299 lose to ordinary coordinates, so
    // the finite rectangle comes through.
    const double x0 = std::max(x, r.x);
    const double y0 = std::max(y, r.y);
    const double x1 = std::min(maxX(), r.maxX());
    const double y1 = std::min(maxY(), r.maxY());
    // Rectangles that only touch give null: x from 0 to 2 against 2 to 4 makes x0 = x1 = 2. The
    // negated form also rejects a NaN edge.
    if (!(x1 > x0) || !(y1 > y0))
        return null();
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unionWith(const Rect& r) const {
    if (isEmpty())
        return r.isEmpty() ? null() : r;
    if (r.isEmpty())
        return *this;
    if (isInfinite() || r.isInfinite())
        return infinite();
    const double x0 = std::min(x, r.x);
    const double y0 = std::min(y, r.y);
    return {x0, y0, std::max(maxX(), r.maxX()) - x0, std::max(maxY(), r.maxY()) - y0};
}

Rect Rect::insetBy(double dx, double dy) const {
    if (isEmpty())
        return null();
    if (isInfinite())
        return infinite();
    // Positive values move the sides inward and negative ones outward: width 10 becomes 6 with dx
    // = 2, and 12 with dx = -1.
    Rect out{x + dx, y + dy, width - 2 * dx, height - 2 * dy};
    return out.isEmpty() ? null() : out;
}

Rect Rect::offsetBy(double dx, double dy) const {
    if (isEmpty() || isInfinite())
        return *this;
    return {x + dx, y + dy, width, height};
}

Rect Rect::integral() const {
    if (isEmpty())
        return null();
    if (isInfinite())
        return infinite();
    const double x0 = std::floor(x);
    const double y0 = std::floor(y);
    // The size comes from the rounded edges, not the rounded width: x = 0.5 with width 1 ends at
    // 1.5, so two pixels are needed.
    return {x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0};
}

PixelRect PixelRect::intersection(const PixelRect& r) const {
    const std::int64_t x0 = std::max(x, r.x);
    const std::int64_t y0 = std::max(y, r.y);
    const std::int64_t x1 = std::min(maxX(), r.maxX());
    const std::int64_t y1 = std::min(maxY(), r.maxY());
    // Empty operands need no test of their own, since a width of zero or less already makes x1 <=
    // x0.
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<PixelRect> pixelRectCovering(const Rect& r) {
    if (!r.isFinite())
        return std::nullopt;
    constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    const Rect i = r.integral();
    // With both sizes at most 2^31 - 1, the casts are exact and area() stays below the 64-bit
    // limit.
    if (std::abs(i.x) > kLimit || std::abs(i.y) > kLimit || i.width > kLimit || i.height > kLimit)
        return std::nullopt;
    return PixelRect{static_cast<std::int64_t>(i.x), static_cast<std::int64_t>(i.y),
                     static_cast<std::int64_t>(i.width), static_cast<std::int64_t>(i.height)};
}

Rect rectFromTopLeft(const Rect& topLeftRect, double imageHeight) {
    if (topLeftRect.isEmpty() || topLeftRect.isInfinite())
        return topLeftRect.isEmpty() ? Rect::null() : Rect::infinite();
    // The lower edge becomes the origin: in a height of 100, y = 10 with height 20 gives 70.
    return {topLeftRect.x, imageHeight - topLeftRect.y - topLeftRect.height, topLeftRect.width,
            topLeftRect.height};
}

Point pointFromTopLeft(Point topLeftPoint, double imageHeight) {
    return {topLeftPoint.x, imageHeight - topLeftPoint.y};
}

AffineTransform AffineTransform::rotation(double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::concatenating(const AffineTransform& t) const {
    // Order matters: moving by 10 and then scaling by 2 gives tx = 20, while the reverse gives 10.
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

std::optional<AffineTransform> AffineTransform::inverted() const {
    const double det = determinant();
    // The threshold is on area scale, so a uniform scale of 1e-7 (determinant 1e-14) counts as not
    // invertible.
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return std::nullopt;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone after the inverse linear part: scale 2 with tx = 10 inverts to scale
    // 0.5 with tx = -5.
    return AffineTransform{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect AffineTransform::apply(const Rect& r) const {
    if (r.isEmpty())
        return Rect::null();
    if (r.isInfinite())
        return Rect::infinite();
    // All four corners are needed, because a rotation or mirror can make any of them the extreme
    // one.
    const Point corners[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                              apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace velisto
