#include "Views/Masks/ZoomPanController.h"

#include <algorithm>
#include <cmath>

namespace velisto {

bool ZoomPanController::layout(ViewSize bounds, std::optional<ViewSize> mediaSize) {
    if (!(bounds.width > 0) || !(bounds.height > 0))
        return false;
    // The medium's point in the middle of the view as it was shown.
    const ViewPoint shownCentre = visibleCenterUnitPoint();
    m_bounds = bounds;
    ViewSize fitted = bounds;
    if (mediaSize && mediaSize->width > 0 && mediaSize->height > 0)
        fitted = aspectFit(*mediaSize, bounds);
    if (fitted == m_lastFitted) {
        if (bounds == m_lastBounds)
            return false;
        m_lastBounds = bounds;
        centerContent();
        clampOffset();
        return true;
    }
    const bool restore = !m_lastFitted.isZero() && m_zoom > kMinZoom + 0.001;
    const double zoom = m_zoom;
    const ViewPoint unit = shownCentre;
    m_lastBounds = bounds;
    m_lastFitted = fitted;
    m_fitted = fitted;
    m_zoom = kMinZoom;
    m_offset = {};
    centerContent();
    m_offset = {-m_inset.left, -m_inset.top};
    if (restore) {
        m_zoom = zoom;
        centerContent();
        restoreVisibleCenter(unit);
    }
    return true;
}

void ZoomPanController::setZoom(double scale) {
    m_zoom = std::clamp(scale, kMinZoom, maxZoom());
    centerContent();
}

void ZoomPanController::zoom(double scale, ViewPoint anchor) {
    const ViewPoint under = contentPoint(anchor);
    setZoom(scale);
    m_offset = {under.x * m_zoom - anchor.x, under.y * m_zoom - anchor.y};
    clampOffset();
}

void ZoomPanController::wheelZoom(double notches, ViewPoint anchor) {
    double target = m_zoom * std::pow(kWheelNotchScale, notches);
    const double actual = m_actualSizeZoom;
    // Passing the actual size (from either side) stops on it; from it, the
    // next turn moves on.
    const bool onActual = std::abs(m_zoom - actual) <= 1e-9 * actual;
    if (actual > kMinZoom && !onActual && std::min(m_zoom, target) < actual &&
        actual < std::max(m_zoom, target))
        target = actual;
    zoom(target, anchor);
}

void ZoomPanController::zoomToActualSize(ViewPoint anchor) {
    if (m_actualSizeZoom > 0)
        zoom(m_actualSizeZoom, anchor);
}

void ZoomPanController::zoomToFit() {
    setZoom(kMinZoom);
    m_offset = {-m_inset.left, -m_inset.top};
}

void ZoomPanController::pan(double dx, double dy) {
    m_offset = {m_offset.x - dx, m_offset.y - dy};
    clampOffset();
}

void ZoomPanController::doubleTap(ViewPoint p) {
    if (m_zoom > kMinZoom + 0.01) {
        zoomToFit();
        return;
    }
    // The rectangle of a third of the view around the point fills the view.
    setZoom(kDoubleTapZoom);
    m_offset = {p.x * m_zoom - m_bounds.width / 2, p.y * m_zoom - m_bounds.height / 2};
    clampOffset();
}

void ZoomPanController::centerContent() {
    const double s = m_zoom;
    const double y = std::max((m_bounds.height - m_fitted.height * s) / 2, 0.0);
    const double x = std::max((m_bounds.width - m_fitted.width * s) / 2, 0.0);
    m_inset = {y, x, y, x};
}

void ZoomPanController::clampOffset() {
    const double w = m_fitted.width * m_zoom, h = m_fitted.height * m_zoom;
    const double maxX = std::max(w - m_bounds.width + m_inset.right, -m_inset.left);
    const double maxY = std::max(h - m_bounds.height + m_inset.bottom, -m_inset.top);
    m_offset = {std::clamp(m_offset.x, -m_inset.left, maxX), std::clamp(m_offset.y, -m_inset.top, maxY)};
}

ViewRect ZoomPanController::overlayFrame(ViewRect r) const {
    const double s = m_zoom;
    if (!(s > 0))
        return r;
    const double dx = std::max((m_bounds.width / s - r.width) / 2, 0.0);
    const double dy = std::max((m_bounds.height / s - r.height) / 2, 0.0);
    return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

ViewPoint ZoomPanController::visibleCenterUnitPoint() const {
    const double w = m_fitted.width * m_zoom, h = m_fitted.height * m_zoom;
    if (!(w > 0) || !(h > 0))
        return {0.5, 0.5};
    return {(m_offset.x + m_bounds.width / 2) / w, (m_offset.y + m_bounds.height / 2) / h};
}

void ZoomPanController::restoreVisibleCenter(ViewPoint u) {
    const double w = m_fitted.width * m_zoom, h = m_fitted.height * m_zoom;
    if (!(w > 0) || !(h > 0))
        return;
    m_offset = {u.x * w - m_bounds.width / 2, u.y * h - m_bounds.height / 2};
    clampOffset();
}

ViewPoint ZoomPanController::contentPoint(ViewPoint v) const {
    return {(m_offset.x + v.x) / m_zoom, (m_offset.y + v.y) / m_zoom};
}

bool singleTapMayReceive(bool hitsMaskControl) {
    return !hitsMaskControl;
}

bool doubleTapMayReceive(bool hitsMaskControl, bool inSplit) {
    return !hitsMaskControl && !inSplit;
}

bool scrollPanEnabled(bool selectedMaskHasControl, bool splitEnabled) {
    return !selectedMaskHasControl && !splitEnabled;
}

} // namespace velisto
