/*
 * Edits one radial mask over two separate working copies, one for each surface. The declarative
 * path changes the pixel-space editing copy in dragChanged() and lets a debounce write it back,
 * while the photo path changes the view geometry in panChanged() and writes it at once. Both take
 * the mask data through one binding and share the held handle and the drag offset, which stay set
 * from the first grab until the end call clears them. Reloads from the stored data go the other
 * way, converting normalised points to the current size and telling the view through
 * onEditingReloaded.
 */
#include "CoreFolder/Masks/RadialMaskControl.h"

#include "CoreFolder/Masks/GradientGenerator.h"

#include "TuCommon/Uuid.h"

#include <cmath>

namespace velisto {

namespace {

double distance(PointF a, PointF b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

RadialMaskControl::RadialMaskControl(ValueBinding<ImageMaskItem::RadialData> data, MainDispatcher& dispatcher)
    : RadialMaskControl(std::move(data), Surface::declarative, dispatcher) {}

// Until appear() supplies a size, the editing copy holds the stored normalised points as they are,
// not pixels. Both debounce callbacks capture this.
RadialMaskControl::RadialMaskControl(ValueBinding<ImageMaskItem::RadialData> data, Surface surface,
                                     MainDispatcher& dispatcher)
    : m_data(std::move(data)), m_editing(m_data.get()),
      m_commit(
          std::chrono::milliseconds(10), [this](const bool&) { commit(); }, dispatcher),
      m_resize(
          std::chrono::milliseconds(4),
          [this](const SizeF& size) {
              // The size is recorded together with the reload because commit() later divides the
              // editing copy by it.
              m_currentSize = size;
              rebuild(size);
          },
          dispatcher),
      m_surface(surface) {}

// ---- Photo surface ----------------------------------------------------------

void RadialMaskControl::layout(RectF bounds, SizeF mediaCoordinateSize) {
    // The layout update is the first operand so that it runs even while a handle is held; only the
    // reload is skipped then, as it would overwrite the geometry being dragged.
    if (m_layout.update(bounds, mediaCoordinateSize) && m_held == Handle::none)
        syncFromValue();
}

void RadialMaskControl::refreshFromModel() {
    if (m_held == Handle::none)
        syncFromValue();
}

void RadialMaskControl::syncFromValue() {
    const SizeF size = effectiveMediaSize();
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(size.width > 0) || !(size.height > 0))
        return;
    m_geometry = RadialMaskRules::viewGeometry(m_data.get().points, size);
    if (onEditingReloaded)
        onEditingReloaded();
}

// Starts from the stored data so that its other fields survive, and replaces only the id, centre
// and radii. The centre is divided per axis but both radii by the width: in a 400 by 200 medium, a
// centre y of 100 becomes 0.5 and a vertical radius of 100 becomes 0.25.
void RadialMaskControl::commitPhoto() {
    const SizeF size = effectiveMediaSize();
    if (!(size.width > 0) || !(size.height > 0))
        return;
    ImageMaskItem::RadialData data = m_data.get();
    data.points.id = makeUUIDString();
    data.points.center = {m_geometry.center.x / size.width, m_geometry.center.y / size.height};
    data.points.radiusX = static_cast<float>(m_geometry.radiusX / size.width);
    data.points.radiusY = static_cast<float>(m_geometry.radiusY / size.width);
    m_data.set(data);
}

void RadialMaskControl::panBegan() {
    if (!isActiveMask) {
        if (onSelectRequested)
            onSelectRequested();
        // With no handle held, the following panChanged() and panEnded() return early, so a pan on
        // an inactive mask only requests selection.
        m_held = Handle::none;
        return;
    }
    const bool edgeHandles = !isOverlayHidden && visibility() != MaskVisibility::dotOnly;
    // Picks from the recorded touch-down point, so touchDown() has to be called before this.
    m_held = RadialMaskRules::pickHandle(m_geometry, m_touchDown, edgeHandles);
    if (m_held == Handle::none)
        return; // a touch outside the ellipse and its handles does nothing
    m_dragOffset = {};
    if (m_held == Handle::center || m_held == Handle::ellipse)
        m_dragOffset = {m_touchDown.x - m_geometry.center.x, m_touchDown.y - m_geometry.center.y};
    if (onControlStateChanged)
        onControlStateChanged(true);
}

void RadialMaskControl::panChanged(PointF location) {
    if (m_held == Handle::none)
        return;
    m_geometry = RadialMaskRules::dragHandle(m_geometry, m_held, location, m_dragOffset);
    commitPhoto();
    if (onEditingReloaded)
        onEditingReloaded();
    if (onDragUpdate)
        onDragUpdate();
}

void RadialMaskControl::panEnded() {
    // Read before the reset, so that the final commit and the end report happen only for a pan
    // that held something.
    const bool held = m_held != Handle::none;
    m_held = Handle::none;
    m_dragOffset = {};
    if (!held)
        return;
    commitPhoto();
    if (onControlStateChanged)
        onControlStateChanged(false);
}

void RadialMaskControl::tapped() {
    if (!isActiveMask) {
        if (onSelectRequested)
            onSelectRequested();
        return;
    }
    // full -> linesOnly -> dotOnly -> full, as the linear control.
    const MaskVisibility v = visibility();
    setVisibility(v == MaskVisibility::full        ? MaskVisibility::linesOnly
                  : v == MaskVisibility::linesOnly ? MaskVisibility::dotOnly
                                                   : MaskVisibility::full);
}

void RadialMaskControl::doubleTapped() {
    if (!isActiveMask) {
        if (onSelectRequested)
            onSelectRequested();
        return;
    }
    setVisibility(MaskVisibility::full);
}

bool RadialMaskControl::isHandleHit(PointF point) const {
    return RadialMaskRules::isHandleHit(m_geometry, point);
}

bool RadialMaskControl::acceptsTouch(PointF point) const {
    return RadialMaskRules::acceptsTouch(m_geometry, point, isActiveMask);
}

void RadialMaskControl::appear(SizeF viewSize) {
    m_currentSize = viewSize;
    rebuild(viewSize);
}

// The current size stays unchanged until the debounce fires, so commits before that still
// normalise with the size the editing copy was built for.
void RadialMaskControl::setViewSize(SizeF viewSize) {
    m_resize.push(viewSize);
}

void RadialMaskControl::storedDataChanged() {
    // Copied separately because rebuild() returns early while the size is empty; with a valid size
    // the whole set of points is replaced anyway.
    m_editing.points.isInverted = m_data.get().points.isInverted;
    rebuild(m_currentSize);
}

void RadialMaskControl::rebuild(SizeF size) {
    if (!(size.width > 0) || !(size.height > 0))
        return;
    const NormalizedRadialGradientData stored = m_data.get().points;
    m_editing.points = GradientGenerator::radialInPixels(stored, size);
    if (onEditingReloaded)
        onEditingReloaded();
}

void RadialMaskControl::commit() {
    // Read again at write time, so a visibility set while the debounce was pending is kept and
    // only the points are replaced.
    ImageMaskItem::RadialData data = m_data.get();
    data.points = m_editing.points.normalized(m_currentSize);
    m_data.set(data);
}

void RadialMaskControl::pointsChanged() {
    m_commit.push(true);
}

void RadialMaskControl::setVisibility(MaskVisibility visibility) {
    ImageMaskItem::RadialData data = m_data.get();
    data.settings.visibility = visibility;
    m_data.set(data);
    if (onVisibilityChanged)
        onVisibilityChanged(visibility);
}

// There is no begin call: while no handle is held, each call tries to pick one from the start
// point. Edge handles win over the centre, and the centre over the ellipse body. With centre (100,
// 100), radii 60 and 40 and start (130, 110), no handle is near enough, but 0.25 + 0.0625 is at
// most 1, so the ellipse is held with offset (30, 10). A location of (150, 130) then moves the
// centre to (120, 120).
void RadialMaskControl::dragChanged(PointF start, PointF location) {
    auto& p = m_editing.points;
    const PointF c = p.center;
    const double rx = p.radiusX, ry = p.radiusY;
    if (m_held == Handle::none) {
        // About 13.8 points, wider than the handle radius of about 9.2.
        const double hit = 1.5 * kHandleRadius;
        const struct {
            Handle handle;
            PointF at;
        } radii[] = {{Handle::top, {c.x, c.y - ry}},
                     {Handle::bottom, {c.x, c.y + ry}},
                     {Handle::left, {c.x - rx, c.y}},
                     {Handle::right, {c.x + rx, c.y}}};
        for (const auto& candidate : radii) {
            if (distance(start, candidate.at) <= hit) {
                m_held = candidate.handle;
                break;
            }
        }
        if (m_held == Handle::none && distance(start, c) <= hit) {
            m_held = Handle::center;
        } else if (m_held == Handle::none && rx > 0 && ry > 0 &&
                   std::pow((start.x - c.x) / rx, 2) + std::pow((start.y - c.y) / ry, 2) <= 1) {
            m_held = Handle::ellipse;
        }
        // The grabbed point stays under the finger.
        if (m_held == Handle::center || m_held == Handle::ellipse)
            m_dragOffset = {start.x - c.x, start.y - c.y};
    }
    bool moved = true;
    switch (m_held) {
    case Handle::center:
    case Handle::ellipse:
        p.center = {location.x - m_dragOffset.x, location.y - m_dragOffset.y};
        break;
    case Handle::top:
        // Measured from the centre to the finger, not added up over moves. The minimum also covers
        // a finger that crosses the centre: with the centre at y 100, a location at y 90 gives 10,
        // which becomes 24.
        p.radiusY = static_cast<float>(std::max(c.y - location.y, kMinimumRadius));
        break;
    case Handle::bottom:
        p.radiusY = static_cast<float>(std::max(location.y - c.y, kMinimumRadius));
        break;
    case Handle::left:
        p.radiusX = static_cast<float>(std::max(c.x - location.x, kMinimumRadius));
        break;
    case Handle::right:
        p.radiusX = static_cast<float>(std::max(location.x - c.x, kMinimumRadius));
        break;
    case Handle::none:
        moved = false;
        break;
    }
    if (moved)
        pointsChanged();
    // Reports the start once per drag, even when the drag hit no handle; dragEnded() clears the
    // flag.
    if (!m_previousControlState) {
        m_previousControlState = true;
        if (onControlStateChanged)
            onControlStateChanged(true);
    }
    if (onDragUpdate)
        onDragUpdate();
}

// Writes nothing itself: the last move has already queued its commit.
void RadialMaskControl::dragEnded() {
    m_held = Handle::none;
    m_dragOffset = {};
    if (m_previousControlState) {
        m_previousControlState = false;
        if (onControlStateChanged)
            onControlStateChanged(false);
    }
}

void RadialMaskControl::singleTap() {
    setVisibility(MaskVisibility::dotOnly);
}

void RadialMaskControl::doubleTap() {
    setVisibility(MaskVisibility::full);
}

} // namespace velisto
