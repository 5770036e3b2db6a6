#include "TuCommon/Views/CropLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace velisto {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

ViewPoint centreOf(const ViewRect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool mirrorsTurn(const CropLayout& layout) {
    return layout.flipHorizontal != layout.flipVertical;
}

// A normalised offset turned clockwise by `degrees`, in pixels. Level, it
// is the offset itself, exactly.
ViewPoint turned(ViewPoint offset, double degrees, ViewSize imageSize) {
    const double a = degrees * kRadiansPerDegree;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double k = std::max(imageSize.height, 1.0) / std::max(imageSize.width, 1.0);
    return {offset.x * c - offset.y * k * s, offset.x * s / k + offset.y * c};
}

// The handle at the mirrored place across the flipped axes. Handles sit on
// the box at (column, row) in -1...1, in CropHandle order; the body is the centre.
CropHandle mirrored(CropHandle handle, bool horizontal, bool vertical) {
    constexpr int kPlaces[][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1},
                                  {0, 1},   {-1, 1}, {-1, 0}, {0, 0}};
    const auto [column, row] = kPlaces[static_cast<int>(handle)];
    const int wantColumn = horizontal ? -column : column;
    const int wantRow = vertical ? -row : row;
    for (int i = 0; i < static_cast<int>(std::size(kPlaces)); ++i) {
        if (kPlaces[i][0] == wantColumn && kPlaces[i][1] == wantRow)
            return static_cast<CropHandle>(i);
    }
    return handle;
}

ViewRect lerp(const ViewRect& from, const ViewRect& to, double t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
            from.width + (to.width - from.width) * t, from.height + (to.height - from.height) * t};
}

// The box moved from `from` (on the picture) towards `to` as far as the
// picture allows. Every corner moves along a line and the picture is
// convex, so the boxes on the way that lie on it are one stretch from
// `from`; it ends where the first corner reaches the picture's edge.
ViewRect towardsCovered(const ViewRect& from, const ViewRect& to, const CropPlacement& picture,
                        ViewSize imageSize) {
    if (to == from)
        return to;
    double t = 1;
    auto limit = [&t](double start, double end) {
        if (end > 1 + kCoverTolerance && end > start)
            t = std::min(t, std::max(0.0, (1 + kCoverTolerance - start) / (end - start)));
        else if (end < -kCoverTolerance && end < start)
            t = std::min(t, std::max(0.0, (-kCoverTolerance - start) / (end - start)));
    };
    for (const double cx : {0.0, 1.0}) {
        for (const double cy : {0.0, 1.0}) {
            const ViewPoint a =
                pictureAt(picture, {from.x + cx * from.width, from.y + cy * from.height}, imageSize);
            const ViewPoint b = pictureAt(picture, {to.x + cx * to.width, to.y + cy * to.height}, imageSize);
            limit(a.x, b.x);
            limit(a.y, b.y);
        }
    }
    return t >= 1 ? to : lerp(from, to, t);
}

ViewPoint clampedToImage(ViewPoint p) {
    return {std::clamp(p.x, 0.0, 1.0), std::clamp(p.y, 0.0, 1.0)};
}

bool isFinite(const ViewRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

} // namespace

ViewPoint pictureAt(const CropPlacement& picture, ViewPoint viewPoint, ViewSize imageSize) {
    if (viewPoint == picture.pivot)
        return picture.anchor;
    // anchor + turned back (point - pivot) / zoom, as a linear map of the
    // point plus an offset: level, unzoomed and anchored at the pivot, the
    // map is the identity and the offset exactly 0.
    const double zoom = picture.zoom;
    const ViewPoint p = turned(viewPoint, -picture.rotationDegrees, imageSize);
    const ViewPoint pivot = turned(picture.pivot, -picture.rotationDegrees, imageSize);
    return {p.x / zoom + (picture.anchor.x - pivot.x / zoom),
            p.y / zoom + (picture.anchor.y - pivot.y / zoom)};
}

ViewPoint viewAt(const CropPlacement& picture, ViewPoint picturePoint, ViewSize imageSize) {
    const ViewPoint d = turned({picturePoint.x - picture.anchor.x, picturePoint.y - picture.anchor.y},
                               picture.rotationDegrees, imageSize);
    return {picture.pivot.x + d.x * picture.zoom, picture.pivot.y + d.y * picture.zoom};
}

double coveringZoom(const ViewRect& box, ViewPoint anchor, double rotationDegrees, ViewSize imageSize) {
    // A box corner lies at anchor + offset / zoom on the picture, the offset
    // being the corner's from the box centre turned back. Each offset that
    // points towards an edge needs the zoom that brings it within the room
    // the anchor leaves there.
    double zoom = 0;
    auto need = [&zoom](double at, double offset) {
        if (offset == 0)
            return;
        const double room = offset > 0 ? 1 - at + kCoverTolerance : at + kCoverTolerance;
        zoom = room > 0 ? std::max(zoom, std::abs(offset) / room) : kInfinity;
    };
    for (const double sx : {-0.5, 0.5}) {
        for (const double sy : {-0.5, 0.5}) {
            const ViewPoint d = turned({sx * box.width, sy * box.height}, -rotationDegrees, imageSize);
            need(anchor.x, d.x);
            need(anchor.y, d.y);
        }
    }
    return std::isnan(zoom) ? kInfinity : zoom;
}

ViewRect coveredDrag(const ViewRect& box, CropHandle handle, double dx, double dy, double aspect,
                     const CropPlacement& picture, ViewSize imageSize) {
    auto step = [&](const ViewRect& from, double x, double y) {
        return towardsCovered(from, dragCropHandle(from, handle, x, y, aspect, imageSize), picture,
                              imageSize);
    };
    const ViewRect start = sanitizedCropRect(box);
    if (aspect > 0 && handle != CropHandle::Body)
        return step(start, dx, dy);
    return step(step(start, dx, 0), 0, dy);
}

ViewRect displayedBox(const CropLayout& layout) {
    const ViewRect& b = layout.box;
    return {layout.flipHorizontal ? 1 - b.x - b.width : b.x, layout.flipVertical ? 1 - b.y - b.height : b.y,
            b.width, b.height};
}

ViewPoint displayedPictureCentre(const CropLayout& layout, ViewSize imageSize) {
    const ViewPoint c = viewAt(layout.picture, {0.5, 0.5}, imageSize);
    return {layout.flipHorizontal ? 1 - c.x : c.x, layout.flipVertical ? 1 - c.y : c.y};
}

double displayedRotationDegrees(const CropLayout& layout) {
    return mirrorsTurn(layout) ? -layout.picture.rotationDegrees : layout.picture.rotationDegrees;
}

CropRegion cropRegion(const CropLayout& layout, ViewSize imageSize) {
    const ViewRect& b = layout.box;
    const double left = layout.flipHorizontal ? b.x + b.width : b.x;
    const double right = layout.flipHorizontal ? b.x : b.x + b.width;
    const double top = layout.flipVertical ? b.y + b.height : b.y;
    const double bottom = layout.flipVertical ? b.y : b.y + b.height;
    auto at = [&](double x, double y) { return pictureAt(layout.picture, {x, y}, imageSize); };
    return {at(left, top), at(right, top), at(left, bottom), at(right, bottom)};
}

ViewRect unturnedCrop(const CropLayout& layout, ViewSize imageSize) {
    const ViewRect& box = layout.box;
    const double zoom = layout.picture.zoom;
    const ViewPoint b = centreOf(box);
    const ViewPoint c = pictureAt(layout.picture, b, imageSize);
    // The box scaled about its centre and moved there, written so that it
    // is the box itself, exactly, when the picture is level and unmoved.
    return {box.x / zoom + (c.x - b.x / zoom), box.y / zoom + (c.y - b.y / zoom), box.width / zoom,
            box.height / zoom};
}

double restZoomForTurn(const CropLayout& layout, ViewSize imageSize) {
    const double zoom = layout.picture.zoom;
    const ViewPoint anchor = pictureAt(layout.picture, centreOf(layout.box), imageSize);
    const double needed = coveringZoom(layout.box, anchor, layout.picture.rotationDegrees, imageSize);
    const bool forced = zoom <= needed * (1 + 1e-6);
    return forced && zoom > 1 ? 1.0 : zoom;
}

CropLayout turnedLayout(CropLayout layout, double displayedDegrees, double restZoom, ViewSize imageSize) {
    const ViewPoint b = centreOf(layout.box);
    // The pivot shows the anchor exactly, so turns about an unmoved box keep it as it is.
    const ViewPoint anchor = pictureAt(layout.picture, b, imageSize);
    const double degrees = mirrorsTurn(layout) ? -displayedDegrees : displayedDegrees;
    const double needed = coveringZoom(layout.box, anchor, degrees, imageSize);
    if (!std::isfinite(needed))
        return layout;
    layout.picture = CropPlacement{b, anchor, degrees, std::max(restZoom, needed)};
    return layout;
}

namespace {

// The picture zoomed about the box centre to the larger of `least` and what
// covering the box needs; the layout itself when that is its zoom.
CropLayout zoomedAtLeast(CropLayout layout, double least, ViewSize imageSize) {
    const ViewPoint b = centreOf(layout.box);
    const ViewPoint anchor = pictureAt(layout.picture, b, imageSize);
    const double needed = coveringZoom(layout.box, anchor, layout.picture.rotationDegrees, imageSize);
    const double zoom = std::max(least, needed);
    if (zoom == layout.picture.zoom || !std::isfinite(zoom))
        return layout;
    layout.picture = CropPlacement{b, anchor, layout.picture.rotationDegrees, zoom};
    return layout;
}

} // namespace

CropLayout zoomedToCover(CropLayout layout, ViewSize imageSize) {
    return zoomedAtLeast(layout, layout.picture.zoom, imageSize);
}

CropLayout draggedLayout(CropLayout layout, CropHandle displayedHandle, double dx, double dy, double aspect,
                         ViewSize imageSize) {
    const CropHandle held = mirrored(displayedHandle, layout.flipHorizontal, layout.flipVertical);
    layout.box = coveredDrag(layout.box, held, layout.flipHorizontal ? -dx : dx,
                             layout.flipVertical ? -dy : dy, aspect, layout.picture, imageSize);
    return layout;
}

CropLayout layoutWithAspect(CropLayout layout, double aspect, ViewSize imageSize) {
    layout.box = fitCropAspect(layout.box, aspect, imageSize);
    return zoomedAtLeast(layout, std::min(layout.picture.zoom, 1.0), imageSize);
}

CropLayout restoredLayout(const CropTransformation& transformation, double maxRotationDegrees,
                          ViewSize imageSize) {
    CropLayout layout;
    layout.flipHorizontal = transformation.horizontallyFlipped;
    layout.flipVertical = transformation.verticallyFlipped;
    const double shown =
        std::isfinite(transformation.rotation)
            ? std::clamp(transformation.rotation / kRadiansPerDegree, -maxRotationDegrees, maxRotationDegrees)
            : 0.0;
    const double degrees = mirrorsTurn(layout) ? -shown : shown;

    // Level, the mask frame is the crop itself and is clipped to the
    // picture; turned, its corners are not the crop's and may rightly lie
    // off the picture, as long as its centre is on it.
    ViewRect mask = transformation.maskFrame;
    if (!isFinite(mask) || !(mask.width > 0) || !(mask.height > 0))
        mask = {0, 0, 1, 1};
    else if (degrees == 0)
        mask = sanitizedCropRect(mask);
    ViewPoint centre = centreOf(mask);
    if (!(centre.x > 0 && centre.x < 1 && centre.y > 0 && centre.y < 1)) {
        mask = {0, 0, 1, 1};
        centre = centreOf(mask);
    }

    // The box shows the mask frame at its zoom; a box too large for the
    // view is made smaller together with the zoom, showing the same crop.
    double zoom =
        std::isfinite(transformation.scale) && transformation.scale > 0 ? transformation.scale : 1.0;
    zoom *= std::min({1.0, 1 / (mask.width * zoom), 1 / (mask.height * zoom)});
    ViewRect box{zoom * mask.x + (1 - zoom) * centre.x, zoom * mask.y + (1 - zoom) * centre.y,
                 zoom * mask.width, zoom * mask.height};
    box.x = std::clamp(box.x, 0.0, 1 - box.width);
    box.y = std::clamp(box.y, 0.0, 1 - box.height);
    layout.box = box;
    layout.picture = CropPlacement{centreOf(box), centre, degrees, zoom};
    return zoomedToCover(layout, imageSize);
}

CropInfo makeCropInfo(const CropLayout& layout, ViewSize imageViewSize, ViewSize imageSize) {
    const ViewRect crop = unturnedCrop(layout, imageSize);
    const double zoom = layout.picture.zoom;
    CropInfo info;
    info.translation = {(0.5 - (crop.x + crop.width / 2)) * imageViewSize.width * zoom,
                        (0.5 - (crop.y + crop.height / 2)) * imageViewSize.height * zoom};
    info.rotation = displayedRotationDegrees(layout) * kRadiansPerDegree;
    info.scaleX = layout.flipHorizontal ? -zoom : zoom;
    info.scaleY = layout.flipVertical ? -zoom : zoom;
    info.cropSize = {layout.box.width * imageViewSize.width, layout.box.height * imageViewSize.height};
    info.imageViewSize = imageViewSize;
    const CropRegion r = cropRegion(layout, imageSize);
    info.cropRegion = CropRegion{clampedToImage(r.topLeft), clampedToImage(r.topRight),
                                 clampedToImage(r.bottomLeft), clampedToImage(r.bottomRight)};
    return info;
}

CropTransformation makeCropTransformation(const CropLayout& layout, ViewSize imageViewSize,
                                          ViewSize imageSize) {
    const CropInfo info = makeCropInfo(layout, imageViewSize, imageSize);
    return CropTransformation{info.translation,      info.rotation,
                              layout.picture.zoom,   unturnedCrop(layout, imageSize),
                              layout.flipHorizontal, layout.flipVertical};
}

} // namespace velisto
