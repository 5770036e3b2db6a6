/*
 * Keeps the centre and end point of a linear mask in view units while they are dragged, and writes
 * them back to the bound value in normalised form. There are two ways in: layout, refreshFromModel
 * and the pan methods rely on LinearMaskRules, while appear, setViewSize and the drag methods do
 * their own hit testing and geometry. Both share m_center, m_end, m_held and m_currentSize.
 * m_currentSize must be the size the points were scaled with, since commit divides by it.
 */
#include "CoreFolder/Masks/LinearMaskControl.h"

#include "TuCommon/Uuid.h"

#include <cmath>
#include <limits>

namespace velisto {

namespace {

double distance(PointF a, PointF b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

LinearMaskControl::LinearMaskControl(ValueBinding<ImageMaskItem::LinearData> data, MainDispatcher& dispatcher)
    : LinearMaskControl(std::move(data), Surface::declarative, dispatcher) {}

LinearMaskControl::LinearMaskControl(ValueBinding<ImageMaskItem::LinearData> data, Surface surface,
                                     MainDispatcher& dispatcher)
    : m_data(std::move(data)),
      m_commit(
          std::chrono::milliseconds(10), [this](const bool&) { commit(); }, dispatcher),
      m_resize(
          std::chrono::milliseconds(10),
          [this](const SizeF& size) {
              m_currentSize = size;
              load(size);
          },
          dispatcher),
      m_surface(surface) {
    // These points are still normalised; they become view units once load or syncFromValue scales
    // them.
    const auto points = m_data.get().points;
    m_center = points.center;
    m_end = points.end;
}

// ---- Photo surface ----------------------------------------------------------

void LinearMaskControl::layout(RectF bounds, SizeF mediaCoordinateSize) {
    // The layout is updated first, even during a drag. Only the reload waits, as it would pull the
    // geometry from under the finger.
    if (m_layout.update(bounds, mediaCoordinateSize) && m_held == Handle::none)
        syncFromValue();
}

void LinearMaskControl::refreshFromModel() {
    if (m_held == Handle::none)
        syncFromValue();
}

void LinearMaskControl::syncFromValue() {
    const SizeF size = effectiveMediaSize();
    // The size is stored before the test, so with no area commit also refuses to write and the old
    // points stay as they are.
    m_currentSize = size;
    if (!(size.width > 0) || !(size.height > 0))
        return;
    const auto points = m_data.get().points;
    // Clamping affects only the geometry shown here. The bound value keeps its own points until
    // the next commit.
    const LinearMaskRules::Geometry clamped =
        LinearMaskRules::clampToBounds({{points.center.x * size.width, points.center.y * size.height},
                                        {points.end.x * size.width, points.end.y * size.height}},
                                       LinearMaskRules::draggableRect(m_layout.bounds));
    m_center = clamped.center;
    m_end = clamped.end;
    if (onEditingReloaded)
        onEditingReloaded();
}

void LinearMaskControl::panBegan() {
    // A pan on an inactive mask only asks for selection. Clearing m_held makes the rest of that
    // pan do nothing.
    if (!isActiveMask) {
        if (onSelectRequested)
            onSelectRequested();
        m_held = Handle::none;
        return;
    }
    const LinearMaskRules::Geometry g{m_center, m_end};
    m_held = LinearMaskRules::pickHandle(g, m_touchDown, visibility(), isOverlayHidden);
    const PointF at = m_held == Handle::end        ? m_end
                      : m_held == Handle::rotation ? LinearMaskRules::rotationHandle(g)
                                                   : m_center;
    // Remembering where inside the handle the finger landed keeps the handle from jumping to the
    // finger on the first move.
    m_dragOffset = {m_touchDown.x - at.x, m_touchDown.y - at.y};
    if (onControlStateChanged)
        onControlStateChanged(true);
}

void LinearMaskControl::panChanged(PointF location) {
    // A pan that picked no handle (it only asked for a selection) edits nothing.
    if (m_held == Handle::none)
        return;
    const PointF middle{m_layout.bounds.origin.x + m_layout.bounds.size.width / 2,
                        m_layout.bounds.origin.y + m_layout.bounds.size.height / 2};
    const auto result =
        LinearMaskRules::dragHandle({m_center, m_end}, {m_held, m_dragOffset, m_isSnapped}, location,
                                    LinearMaskRules::draggableRect(m_layout.bounds), middle);
    // An impact is counted on entering the snap, not while resting in it, and only when the lines
    // are on show.
    if (result.snapEntered && isActiveMask && !isOverlayHidden && visibility() != MaskVisibility::dotOnly)
        ++m_impacts;
    m_isSnapped = result.isSnapped;
    m_center = result.geometry.center;
    m_end = result.geometry.end;
    commit();
    if (onDragUpdate)
        onDragUpdate();
}

void LinearMaskControl::panEnded() {
    // The handle is released before the commit, so its earlier state is kept here. A pan that held
    // nothing leaves the bound value untouched.
    const bool held = m_held != Handle::none;
    m_held = Handle::none;
    m_isSnapped = false;
    if (!held)
        return;
    commit();
    if (onControlStateChanged)
        onControlStateChanged(false);
}

void LinearMaskControl::tapped() {
    if (!isActiveMask) {
        if (onSelectRequested)
            onSelectRequested();
        return;
    }
    singleTap();
}

void LinearMaskControl::doubleTapped() {
    if (!isActiveMask) {
        if (onSelectRequested)
            onSelectRequested();
        return;
    }
    doubleTap();
}

bool LinearMaskControl::isHandleHit(PointF point) const {
    return LinearMaskRules::isHandleHit({m_center, m_end}, point);
}

bool LinearMaskControl::acceptsTouch(PointF point) const {
    return LinearMaskRules::acceptsTouch({m_center, m_end}, point, isActiveMask);
}

void LinearMaskControl::appear(SizeF viewSize) {
    m_currentSize = viewSize;
    load(viewSize);
}

void LinearMaskControl::setViewSize(SizeF viewSize) {
    m_resize.push(viewSize);
}

void LinearMaskControl::storedInversionChanged() {
    commit();
}

// Callers set m_currentSize to the same size first. Without an area the points stay normalised,
// and commit's own size test keeps them from being divided and stored.
void LinearMaskControl::load(SizeF size) {
    const auto points = m_data.get().points;
    if (size.width > 0 && size.height > 0) {
        m_center = {points.center.x * size.width, points.center.y * size.height};
        m_end = {points.end.x * size.width, points.end.y * size.height};
    } else {
        m_center = points.center;
        m_end = points.end;
    }
    if (onEditingReloaded)
        onEditingReloaded();
}

void LinearMaskControl::commit() {
    const SizeF size = m_currentSize;
    if (!(size.width > 0) || !(size.height > 0))
        return;
    // Starting from the current value preserves the settings and the other fields. Only the points
    // are replaced, and they get a new id even when the coordinates are equal. A centre at x = 200
    // in a width of 400 is stored as 0.5.
    ImageMaskItem::LinearData data = m_data.get();
    data.points.id = makeUUIDString();
    data.points.center = {m_center.x / size.width, m_center.y / size.height};
    data.points.end = {m_end.x / size.width, m_end.y / size.height};
    m_data.set(data);
}

PointF LinearMaskControl::rotationHandle() const {
    // The handle lies beyond the end point on the line from the centre. For a centre of (0, 0) and
    // an end of (30, 40) the direction is (0.6, 0.8), and the extension is added along it.
    const double theta = std::atan2(m_end.y - m_center.y, m_end.x - m_center.x);
    return {m_end.x + kRotationHandleExtension * std::cos(theta),
            m_end.y + kRotationHandleExtension * std::sin(theta)};
}

bool LinearMaskControl::showsLines() const {
    return !temporarilyHidden && visibility() != MaskVisibility::dotOnly;
}

void LinearMaskControl::setVisibility(MaskVisibility visibility) {
    ImageMaskItem::LinearData data = m_data.get();
    data.settings.visibility = visibility;
    m_data.set(data);
}

void LinearMaskControl::dragChanged(PointF start, PointF location) {
    const bool lines = showsLines();
    // The handle is chosen once, on the first change of a drag, and stays held until dragEnded
    // even if the finger passes over another one.
    if (m_held == Handle::none) {
        // Hidden lines put the end and rotation handles infinitely far away, so every drag then
        // moves the centre.
        constexpr double kFar = std::numeric_limits<double>::infinity();
        const PointF rotation = rotationHandle();
        const double dc = distance(start, m_center);
        const double de = lines ? distance(start, m_end) : kFar;
        const double dr = lines ? distance(start, rotation) : kFar;
        // The nearest handle wins and a tie goes to the centre, then to the end point.
        if (dc <= kHandleHitRadius && dc <= de && dc <= dr) {
            m_held = Handle::center;
            m_dragOffset = {start.x - m_center.x, start.y - m_center.y};
        } else if (lines && de <= kHandleHitRadius && de <= dr) {
            m_held = Handle::end;
            m_dragOffset = {start.x - m_end.x, start.y - m_end.y};
        } else if (lines && dr <= 1.5 * kRotationHandleRadius + 8) {
            m_held = Handle::rotation;
            m_dragOffset = {start.x - rotation.x, start.y - rotation.y};
        } else {
            // A drag anywhere else moves the whole gradient.
            m_held = Handle::center;
            m_dragOffset = {start.x - m_center.x, start.y - m_center.y};
        }
        // The flag makes the start of a drag reported once; dragEnded reports the end only if it
        // is set.
        if (!m_previousControlState) {
            m_previousControlState = true;
            if (onControlStateChanged)
                onControlStateChanged(true);
        }
    }
    const PointF target{location.x - m_dragOffset.x, location.y - m_dragOffset.y};
    // The direction is taken before anything moves. If both points coincide, atan2 gives 0 and the
    // gradient points right.
    const double theta = std::atan2(m_end.y - m_center.y, m_end.x - m_center.x);
    switch (m_held) {
    case Handle::center: {
        PointF p = target;
        const PointF viewCentre{m_currentSize.width / 2, m_currentSize.height / 2};
        if (distance(p, viewCentre) < kSnapThreshold) {
            p = viewCentre;
            // Feedback comes only on the step that enters the snap, so m_isSnapped must be read
            // before it is set.
            if (!m_isSnapped && lines && onSnapFeedback)
                onSnapFeedback();
            m_isSnapped = true;
        } else {
            m_isSnapped = false;
        }
        // The end point moves by the same amount as the centre, keeping length and angle. It must
        // come first, because it needs the old centre.
        m_end = {m_end.x + p.x - m_center.x, m_end.y + p.y - m_center.y};
        m_center = p;
        break;
    }
    case Handle::end: {
        // Along the current direction only.
        const double d =
            (target.x - m_center.x) * std::cos(theta) + (target.y - m_center.y) * std::sin(theta);
        const double length = std::max(d, kMinimumFeatherDistance);
        m_end = {m_center.x + length * std::cos(theta), m_center.y + length * std::sin(theta)};
        break;
    }
    case Handle::rotation: {
        // Only the angle follows the finger; the length stays as it was, raised to the minimum if
        // shorter.
        const double phi = std::atan2(target.y - m_center.y, target.x - m_center.x);
        const double length = std::max(distance(m_end, m_center), kMinimumFeatherDistance);
        m_end = {m_center.x + length * std::cos(phi), m_center.y + length * std::sin(phi)};
        break;
    }
    case Handle::none:
        return;
    }
    m_commit.push(true);
    if (onDragUpdate)
        onDragUpdate();
}

void LinearMaskControl::dragEnded() {
    // The snap state is reset with the handle, so the next drag can give feedback again.
    m_held = Handle::none;
    m_isSnapped = false;
    if (m_previousControlState) {
        m_previousControlState = false;
        if (onControlStateChanged)
            onControlStateChanged(false);
    }
}

void LinearMaskControl::singleTap() {
    // Three taps lead from full through linesOnly and dotOnly back to full.
    switch (visibility()) {
    case MaskVisibility::full:
        setVisibility(MaskVisibility::linesOnly);
        break;
    case MaskVisibility::linesOnly:
        setVisibility(MaskVisibility::dotOnly);
        break;
    case MaskVisibility::dotOnly:
        setVisibility(MaskVisibility::full);
        break;
    }
}

void LinearMaskControl::doubleTap() {
    // The state is set outright, not stepped, so the result is the same from every visibility.
    setVisibility(MaskVisibility::full);
}

} // namespace velisto
