#include "CoreFolder/Playback/Geometry.h"

#include <cmath>

// These helpers have no caller in the app yet: they are the video subsystem's
// stand-alone size arithmetic, kept with their tests.

namespace velisto::Geometry {

namespace {

ViewSize ceilSize(ViewSize size) {
    return {std::ceil(size.width), std::ceil(size.height)};
}

} // namespace

ViewSize limitSize(ViewSize size, double maxDimension) {
    const double w = size.width, h = size.height, m = maxDimension;
    if (m > w && m > h)
        return size;
    if (h >= w)
        return {std::round(w * m / h), std::round(m)};
    return {std::round(m), std::round(h * m / w)};
}

ViewSize aspectFitSize(ViewSize size, ViewSize bounds) {
    const double w = size.width, h = size.height, W = bounds.width, H = bounds.height;
    if (W / w < H / h)
        return ceilSize({W, h * W / w});
    if (W / w > H / h)
        return ceilSize({w * H / h, H});
    return ceilSize(bounds);
}

ViewSize aspectFillSize(ViewSize size, ViewSize bounds) {
    const double w = size.width, h = size.height, W = bounds.width, H = bounds.height;
    if (H / h < W / w)
        return ceilSize({W, h * W / w});
    if (H / h > W / w)
        return ceilSize({w * H / h, H});
    return ceilSize(bounds);
}

ViewRect aspectFitRect(ViewSize size, ViewRect rect) {
    const ViewSize fitted = aspectFitSize(size, {rect.width, rect.height});
    return {rect.x + (rect.width - fitted.width) / 2, rect.y + (rect.height - fitted.height) / 2,
            fitted.width, fitted.height};
}

ViewRect aspectFillRect(ViewSize size, ViewRect rect) {
    const ViewSize filled = aspectFillSize(size, {rect.width, rect.height});
    return {(rect.width - filled.width) / 2, (rect.height - filled.height) / 2, filled.width, filled.height};
}

double diagonalRatio(ViewSize a, ViewSize b) {
    return std::hypot(a.width, a.height) / std::hypot(b.width, b.height);
}

} // namespace velisto::Geometry
