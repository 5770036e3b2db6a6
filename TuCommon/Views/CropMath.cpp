/*
 * Reduces a reported crop to one rectangle in 0...1 image units, and moves or reshapes such a
 * rectangle for an editor. The functions keep no state: each works on the values passed in and
 * returns a new rectangle. Dragging and aspect fitting both run their input through
 * sanitizedCropRect() first, and the later clamps rely on this, because their limits are in order
 * only for a box already inside the image. A drag then goes one of three ways: moving the body,
 * resizing at a fixed aspect, or moving sides freely.
 */
#include "TuCommon/Views/CropMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velisto {

namespace {

// The box as four positions, so that a drag can change one side while the opposite one stays put.
struct Edges {
    double left;
    double top;
    double right;
    double bottom;
};

Edges edgesOf(const ViewRect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}
ViewRect rectOf(const Edges& e) {
    return {e.left, e.top, e.right - e.left, e.bottom - e.top};
}

// Normalised width over height of a box with pixel aspect `aspect`.
double normalizedAspect(double aspect, ViewSize imageSize) {
    if (!(imageSize.width > 0) || !(imageSize.height > 0))
        return aspect;
    // Normalised units differ in length across and down unless the image is square. A square crop
    // (aspect 1) of a 2000 x 1000 image gives 1 * 1000 / 2000 = 0.5: half the width by the full
    // height, 1000 pixels each way.
    return aspect * imageSize.height / imageSize.width;
}

std::optional<ViewRect> fromRegion(const CropRegion& region) {
    const double xs[] = {region.topLeft.x, region.topRight.x, region.bottomLeft.x, region.bottomRight.x};
    const double ys[] = {region.topLeft.y, region.topRight.y, region.bottomLeft.y, region.bottomRight.y};
    const auto [minX, maxX] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [minY, maxY] = std::minmax_element(std::begin(ys), std::end(ys));
    // The corners of a turned or mirrored region come in no fixed order, so the extremes are taken
    // over all four.
    if (!(*minX < *maxX) || !(*minY < *maxY))
        return std::nullopt;
    // Clamp both edges first: taking the width from the unclamped edges would
    // let a region that starts outside the image grow past its far edge.
    const double left = std::clamp(*minX, 0.0, 1.0);
    const double right = std::clamp(*maxX, 0.0, 1.0);
    const double top = std::clamp(*minY, 0.0, 1.0);
    const double bottom = std::clamp(*maxY, 0.0, 1.0);
    // A region wholly outside has both edges clamped to the same side: 1.2 to 1.5 becomes 1 to 1
    // and is rejected here.
    if (!(right - left > 0) || !(bottom - top > 0))
        return std::nullopt;
    return ViewRect{left, top, right - left, bottom - top};
}

std::optional<ViewRect> fromCropSize(const CropInfo& info, ViewSize imageSize) {
    const ViewSize view = info.imageViewSize;
    if (!(view.width > 0) || !(view.height > 0) || info.scaleX == 0 || info.scaleY == 0)
        return std::nullopt;
    const double imageWidth = imageSize.width;
    const double imageHeight = imageSize.height;
    if (!(imageWidth > 0) || !(imageHeight > 0))
        return std::nullopt;
    // A flipped image has a negative scale; its size on screen is the magnitude.
    const double sx = imageWidth / (std::abs(info.scaleX) * view.width);
    // sx and sy are image pixels per view point. With an image 4000 wide, a view of 400 and a
    // scale of 2, sx is 4000 / 800 = 5, so a crop 200 points wide covers 1000 pixels.
    const double sy = imageHeight / (std::abs(info.scaleY) * view.height);
    double w = info.cropSize.width * sx;
    double h = info.cropSize.height * sy;
    // The translation is subtracted because sliding the picture right brings a part further left
    // under the box. In the same example a translation of 40 gives 2000 - 500 - 200 = 1300.
    double x = imageWidth / 2 - w / 2 - info.translation.x * sx;
    double y = imageHeight / 2 - h / 2 - info.translation.y * sy;
    // A negative size describes the same span from its other end; it is turned round so that the
    // intersection below sees left before right.
    if (w < 0)
        x += w, w = -w;
    if (h < 0)
        y += h, h = -h;
    const double left = std::max(x, 0.0);
    const double top = std::max(y, 0.0);
    const double right = std::min(x + w, imageWidth);
    const double bottom = std::min(y + h, imageHeight);
    // Written as a negated test so that NaN from the input is rejected too.
    if (!(right - left > 0) || !(bottom - top > 0))
        return std::nullopt;
    return ViewRect{left / imageWidth, top / imageHeight, (right - left) / imageWidth,
                    (bottom - top) / imageHeight};
}

// A corner handle answers true to one of the left/right tests and one of the top/bottom tests; a
// side handle to just one of the four.
bool movesLeft(CropHandle h) {
    return h == CropHandle::TopLeft || h == CropHandle::Left || h == CropHandle::BottomLeft;
}
bool movesRight(CropHandle h) {
    return h == CropHandle::TopRight || h == CropHandle::Right || h == CropHandle::BottomRight;
}
bool movesTop(CropHandle h) {
    return h == CropHandle::TopLeft || h == CropHandle::Top || h == CropHandle::TopRight;
}
bool movesBottom(CropHandle h) {
    return h == CropHandle::BottomLeft || h == CropHandle::Bottom || h == CropHandle::BottomRight;
}

// A box of normalised aspect `a` grown from an anchor corner towards
// (dirX, dirY), as wide as `width` allows within the image and the minimum.
ViewRect fromAnchor(double anchorX, double anchorY, int dirX, int dirY, double width, double a) {
    const double roomX = dirX > 0 ? 1 - anchorX : anchorX;
    const double roomY = dirY > 0 ? 1 - anchorY : anchorY;
    // Height is width / a, so a wide box needs more width to keep its height at the minimum: with
    // a = 2 the least width is 0.1, for a height of 0.05.
    const double minWidth = std::max(kMinCropSide, kMinCropSide * a);
    // The room is applied last and wins over the minimum, so a box anchored close to the image's
    // edge can end up smaller than kMinCropSide. roomY * a is the vertical room expressed as a
    // width.
    width = std::min({std::max(width, minWidth), roomX, roomY * a});
    const double height = width / a;
    return {dirX > 0 ? anchorX : anchorX - width, dirY > 0 ? anchorY : anchorY - height, width, height};
}

ViewRect dragLocked(const Edges& e, CropHandle handle, double dx, double dy, double a) {
    const double cx = (e.left + e.right) / 2;
    const double cy = (e.top + e.bottom) / 2;
    const double minWidth = std::max(kMinCropSide, kMinCropSide * a);
    switch (handle) {
    case CropHandle::Top:
    case CropHandle::Bottom: {
        const bool top = handle == CropHandle::Top;
        const double anchor = top ? e.bottom : e.top;
        const double height = (e.bottom - e.top) + (top ? -dy : dy);
        const double roomY = top ? anchor : 1 - anchor;
        // The width changes evenly about the centre line, so the nearer image edge sets the limit:
        // with cx at 0.3 the box can be at most 0.6 wide.
        const double roomX = 2 * std::min(cx, 1 - cx);
        const double h = std::min({std::max(height, minWidth / a), roomY, roomX / a});
        const double w = h * a;
        return {cx - w / 2, top ? anchor - h : anchor, w, h};
    }
    case CropHandle::Left:
    case CropHandle::Right: {
        const bool left = handle == CropHandle::Left;
        const double anchor = left ? e.right : e.left;
        const double width = (e.right - e.left) + (left ? -dx : dx);
        const double roomX = left ? anchor : 1 - anchor;
        const double roomY = 2 * std::min(cy, 1 - cy);
        const double w = std::min({std::max(width, minWidth), roomX, roomY * a});
        const double h = w / a;
        return {left ? anchor - w : anchor, cy - h / 2, w, h};
    }
    // Corners only: dragCropHandle() returns for Body before it gets here.
    default: {
        const int dirX = movesLeft(handle) ? -1 : 1;
        const int dirY = movesTop(handle) ? -1 : 1;
        const double anchorX = dirX > 0 ? e.left : e.right;
        const double anchorY = dirY > 0 ? e.top : e.bottom;
        const double cornerX = (dirX > 0 ? e.right : e.left) + dx;
        const double cornerY = (dirY > 0 ? e.bottom : e.top) + dy;
        // The larger pointer movement decides which side follows the pointer.
        const double byWidth = std::max(0.0, (cornerX - anchorX) * dirX);
        // Multiplying by a turns the height into the width it implies, so both candidates are in
        // the same unit. A pointer dragged past the anchor gives 0, which fromAnchor() raises to
        // the minimum; the box never turns inside out.
        const double byHeight = std::max(0.0, (cornerY - anchorY) * dirY) * a;
        const double width = std::abs(dx) >= std::abs(dy) * a ? byWidth : byHeight;
        return fromAnchor(anchorX, anchorY, dirX, dirY, width, a);
    }
    }
}

} // namespace

std::optional<ViewRect> normalizedCropRect(const CropInfo& info, ViewSize imageSize) {
    if (info.cropRegion) {
        if (auto rect = fromRegion(*info.cropRegion))
            return rect;
    }
    return fromCropSize(info, imageSize);
}

ViewRect dragCropHandle(ViewRect rect, CropHandle handle, double dx, double dy, double aspect,
                        ViewSize imageSize) {
    rect = sanitizedCropRect(rect);
    Edges e = edgesOf(rect);
    if (!std::isfinite(dx))
        dx = 0;
    if (!std::isfinite(dy))
        dy = 0;
    // The limits keep the whole box inside, and the size is passed on untouched, so repeated moves
    // cannot change it through rounding.
    if (handle == CropHandle::Body) {
        dx = std::clamp(dx, -e.left, 1 - e.right);
        dy = std::clamp(dy, -e.top, 1 - e.bottom);
        return {rect.x + dx, rect.y + dy, rect.width, rect.height};
    }
    // Zero and negative aspects continue to the free drag below, so the image's own aspect has to
    // arrive as its actual ratio, not as the preset's -1.
    if (aspect > 0)
        return dragLocked(e, handle, dx, dy, normalizedAspect(aspect, imageSize));
    // The inner max and min keep the clamp limits in order for a box already below the minimum
    // near an edge. With right at 0.03 the upper limit is 0 rather than -0.02, and left goes to 0.
    if (movesLeft(handle))
        e.left = std::clamp(e.left + dx, 0.0, std::max(0.0, e.right - kMinCropSide));
    if (movesRight(handle))
        e.right = std::clamp(e.right + dx, std::min(1.0, e.left + kMinCropSide), 1.0);
    if (movesTop(handle))
        e.top = std::clamp(e.top + dy, 0.0, std::max(0.0, e.bottom - kMinCropSide));
    if (movesBottom(handle))
        e.bottom = std::clamp(e.bottom + dy, std::min(1.0, e.top + kMinCropSide), 1.0);
    return rectOf(e);
}

ViewRect fitCropAspect(ViewRect rect, double aspect, ViewSize imageSize) {
    rect = sanitizedCropRect(rect);
    if (!(aspect > 0))
        return rect;
    // Only the centre of `rect` matters from here on. With a = 0.5 the box is 0.5 x 1, and a
    // centre at x = 0.1 would put its left edge at -0.15, which is clamped to 0.
    const double a = normalizedAspect(aspect, imageSize);
    const double width = a >= 1 ? 1.0 : a;
    const double height = a >= 1 ? 1.0 / a : 1.0;
    const double cx = rect.x + rect.width / 2;
    const double cy = rect.y + rect.height / 2;
    return {std::clamp(cx - width / 2, 0.0, 1 - width), std::clamp(cy - height / 2, 0.0, 1 - height), width,
            height};
}

ViewRect sanitizedCropRect(const ViewRect& rect) {
    const Edges e = edgesOf(rect);
    // A box already inside comes back as it is, not rebuilt from its edges.
    if (e.left >= 0 && e.top >= 0 && e.right <= 1 && e.bottom <= 1 && rect.width > 0 && rect.height > 0)
        return rect;
    const double left = std::clamp(e.left, 0.0, 1.0);
    const double right = std::clamp(e.right, 0.0, 1.0);
    const double top = std::clamp(e.top, 0.0, 1.0);
    const double bottom = std::clamp(e.bottom, 0.0, 1.0);
    // Also catches a negative width or height, whose right or bottom edge comes before the left or
    // top one, and NaN, which fails every comparison.
    if (!(right - left > 0) || !(bottom - top > 0))
        return {0, 0, 1, 1};
    return {left, top, right - left, bottom - top};
}

} // namespace velisto
