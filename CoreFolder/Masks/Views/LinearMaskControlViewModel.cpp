/*
 * Turns drags and taps on a linear gradient's handles into calls on LinearMaskControl and
 * publishes the result as Qt properties and a draw list. The handle positions live in the control;
 * the lines, guides and preview stops are derived from them on each read. Inversion and visibility
 * are also cached here, so that storedDataChanged can tell which signal to send. On the photo
 * surface the touches arrive through the base class's gestures, while the other surface calls the
 * drag and tap methods directly.
 */
#include "CoreFolder/Masks/Views/LinearMaskControlViewModel.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// The distance is in points only if u has length 1; a negative distance steps backwards.
PointF along(PointF p, PointF u, double distance) {
    return {p.x + distance * u.x, p.y + distance * u.y};
}

} // namespace

// With the centre at (0, 0) and the end at (100, 0), u is (1, 0) and the normal is (0, 1). The
// dashed line then runs from (6, 0) to (94, 0), from rim to rim of the handles, and the centre
// guide from (0, -5000) to (0, 5000).
LinearControlGeometry LinearControlGeometry::of(PointF center, PointF end, PointF rotationHandle) {
    // The lower limit avoids a division by zero. When both points coincide, u and the normal
    // become (0, 0) and each guide shrinks to a point.
    const double length = std::max(std::hypot(end.x - center.x, end.y - center.y), 0.001);
    const PointF u{(end.x - center.x) / length, (end.y - center.y) / length};
    const PointF normal{-u.y, u.x};
    constexpr double kHalfGuide = kGuideLength / 2;
    LinearControlGeometry geometry;
    geometry.lineStart = along(center, u, kHandleRadius);
    geometry.lineEnd = along(end, u, -kHandleRadius);
    geometry.centerGuideStart = along(center, normal, -kHalfGuide);
    geometry.centerGuideEnd = along(center, normal, kHalfGuide);
    geometry.endGuideStart = along(end, normal, -kHalfGuide);
    geometry.endGuideEnd = along(end, normal, kHalfGuide);
    geometry.stemStart = along(end, u, kHandleRadius);
    geometry.stemEnd = along(rotationHandle, u, -LinearMaskControl::kRotationHandleRadius);
    return geometry;
}

QVariantList linearPreviewStops(PointF center, PointF end, bool isInverted) {
    QVariantList stops;
    if (center == end)
        return stops;
    constexpr int kStops = 9;
    for (int i = 0; i < kStops; ++i) {
        const double t = double(i) / (kStops - 1);
        // At the third stop t is 0.25, so s is 0.0625 * 2.5 = 0.15625: the opacity is about 0.84,
        // or about 0.16 when inverted.
        const double s = t * t * (3 - 2 * t);
        // Wrapping the pair in a QVariant keeps it as one nested entry; appending the list itself
        // would add its two numbers as separate stops.
        stops.append(QVariant::fromValue(QVariantList{t, isInverted ? s : 1 - s}));
    }
    return stops;
}

LinearMaskControlViewModel::LinearMaskControlViewModel(ValueBinding<ImageMaskItem::LinearData> data,
                                                       QObject* parent)
    : LinearMaskControlViewModel(std::move(data), LinearMaskControl::Surface::declarative, parent) {}

// The initialisers rely on the member order: m_data is copied before the binding is moved, and the
// two cached values are read from it. Starting from the stored values keeps the first
// storedDataChanged from reporting a change that did not happen.
LinearMaskControlViewModel::LinearMaskControlViewModel(ValueBinding<ImageMaskItem::LinearData> data,
                                                       LinearMaskControl::Surface surface, QObject* parent)
    : MaskControlFace(parent), m_data(data),
      m_control(std::make_unique<LinearMaskControl>(std::move(data), surface)),
      m_isInverted(m_data.get().points.isInverted), m_visibility(m_data.get().settings.visibility) {
    m_control->onControlStateChanged = [this](bool dragging) { emit controlStateChanged(dragging); };
    // Two kinds of reader are served: geometryChanged refreshes the bound properties, redraw the
    // draw list.
    m_control->onDragUpdate = [this] {
        emit geometryChanged();
        redraw();
        emit dragUpdated();
    };
    m_control->onEditingReloaded = [this] {
        emit geometryChanged();
        redraw();
    };
    if (surface != LinearMaskControl::Surface::photo)
        return;
    // Without this call the base class ignores touches, which is why the other surface returns
    // above. After a tap storedDataChanged signals only what differs from the cache, so the draw
    // list gets its own redraw.
    installGestures({
        .onTouchDown = [this](PointF p) { m_control->touchDown(p); },
        .onPanBegan = [this] { m_control->panBegan(); },
        .onPanChanged = [this](PointF p) { m_control->panChanged(p); },
        .onPanEnded = [this] { m_control->panEnded(); },
        .onTap =
            [this] {
                m_control->tapped();
                storedDataChanged();
                redraw();
            },
        .onDoubleTap =
            [this] {
                m_control->doubleTapped();
                storedDataChanged();
                redraw();
            },
    });
}

// The base class stores the state and the bounds before calling this, so overlayBounds() already
// matches the new state.
void LinearMaskControlViewModel::sharedStateChanged(const MaskDrawing::ControlState&) {
    const MaskDrawing::ControlState& state = sharedState();
    m_control->isActiveMask = state.isActiveMask;
    m_control->isOverlayHidden = state.isOverlayHidden;
    m_control->layout(overlayBounds(), state.mediaCoordinateSize);
}

// The control re-reads the mask first, since storedDataChanged compares the control's visibility
// with the cached one.
void LinearMaskControlViewModel::refreshFromModel() {
    m_control->refreshFromModel();
    storedDataChanged();
    redraw();
}

MaskDrawing::DrawList LinearMaskControlViewModel::drawList() const {
    return MaskDrawing::linearControl(sharedState(), m_control->center(), m_control->end(),
                                      m_control->visibility(), m_control->isInverted());
}

QPointF LinearMaskControlViewModel::center() const {
    return toQt(m_control->center());
}

QPointF LinearMaskControlViewModel::end() const {
    return toQt(m_control->end());
}

QPointF LinearMaskControlViewModel::rotationHandle() const {
    return toQt(m_control->rotationHandle());
}

LinearControlGeometry LinearMaskControlViewModel::geometry() const {
    return LinearControlGeometry::of(m_control->center(), m_control->end(), m_control->rotationHandle());
}

// Uses the cached inversion, so the stops turn round only once storedDataChanged has noticed the
// flip.
QVariantList LinearMaskControlViewModel::previewStops() const {
    return linearPreviewStops(m_control->center(), m_control->end(), m_isInverted);
}

bool LinearMaskControlViewModel::showsPreview() const {
    return !m_control->temporarilyHidden && m_control->visibility() == MaskVisibility::full;
}

void LinearMaskControlViewModel::setTemporarilyHidden(bool hidden) {
    if (hidden == m_control->temporarilyHidden)
        return;
    m_control->temporarilyHidden = hidden;
    emit visibilityChanged();
}

void LinearMaskControlViewModel::storedDataChanged() {
    const bool inverted = m_data.get().points.isInverted;
    // The cache is updated before the control is told, so a nested call would find nothing left to
    // do. The geometry signal is needed because previewStops depends on the inversion, even though
    // the handles stay put.
    if (inverted != m_isInverted) {
        m_isInverted = inverted;
        m_control->storedInversionChanged();
        emit geometryChanged();
    }
    const MaskVisibility visibility = m_control->visibility();
    if (visibility != m_visibility) {
        m_visibility = visibility;
        emit visibilityChanged();
    }
}

void LinearMaskControlViewModel::appear(double width, double height) {
    m_control->appear({width, height});
}

void LinearMaskControlViewModel::setViewSize(double width, double height) {
    m_control->setViewSize({width, height});
}

// Each call passes the drag's start along with the current point. The signal is sent here whether
// or not the control reports a drag update of its own.
void LinearMaskControlViewModel::dragChanged(double startX, double startY, double x, double y) {
    m_control->dragChanged({startX, startY}, {x, y});
    emit geometryChanged();
}

void LinearMaskControlViewModel::dragEnded() {
    m_control->dragEnded();
}

void LinearMaskControlViewModel::tap() {
    m_control->singleTap();
    storedDataChanged();
}

void LinearMaskControlViewModel::doubleTap() {
    m_control->doubleTap();
    storedDataChanged();
}

} // namespace velisto
