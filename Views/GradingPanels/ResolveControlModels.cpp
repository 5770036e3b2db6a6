/*
 * Wires the touch rules to QML: each control gives its rules handlers that re-emit their reports
 * as signals, with the drag phase reduced to a bool, and adds the rules' recognizer to the set its
 * view feeds. Property setters return early on an unchanged value and notify last, so whoever
 * answers the signal finds the rules already updated.
 */
#include "Views/GradingPanels/ResolveControlModels.h"

namespace velisto {
namespace {

bool isEnded(ResolveWheelDragPhase phase) {
    return phase == ResolveWheelDragPhase::ended;
}

} // namespace

TrackballWheelControl::TrackballWheelControl(QObject* parent) : QObject(parent) {
    // Capturing `this` is sound here because m_rules is a member and its handlers die with the
    // control.
    m_rules.setHandlers({
        .onWheelDrag = [this](double dx, double dy,
                              ResolveWheelDragPhase phase) { emit wheelDrag(dx, dy, isEnded(phase)); },
        .onRingDrag = [this](double distance,
                             ResolveWheelDragPhase phase) { emit ringDrag(distance, isEnded(phase)); },
        .onWheelDoubleTap = [this] { emit wheelDoubleTap(); },
        .onRingDoubleTap = [this] { emit ringDoubleTap(); },
    });
    m_rules.addTo(m_gestures.set());
}

void TrackballWheelControl::setShowsKnob(bool shows) {
    if (m_showsKnob == shows)
        return;
    m_showsKnob = shows;
    m_rules.setShowsKnob(shows);
    emit showsKnobChanged();
}

void TrackballWheelControl::setSize(QSizeF size) {
    // QSizeF compares with a small tolerance, so rounding noise from layout neither recomputes the
    // geometry nor notifies.
    if (m_size == size)
        return;
    m_size = size;
    m_rules.setSize(size.width(), size.height());
    emit sizeChanged();
}

bool TrackballWheelControl::contains(const QPointF& point) const {
    return m_rules.contains({point.x(), point.y()});
}

RibbedDialControl::RibbedDialControl(QObject* parent) : QObject(parent) {
    m_rules.setHandlers({
        .onDrag = [this](double dx, ResolveWheelDragPhase phase) { emit drag(dx, isEnded(phase)); },
        .onDoubleTap = [this] { emit doubleTap(); },
    });
    m_rules.addTo(m_gestures.set());
}

ValueFieldControl::ValueFieldControl(QObject* parent) : QObject(parent) {
    m_rules.addTo(m_gestures.set());
}

void ValueFieldControl::setDraggable(bool draggable) {
    // The installed handler is itself the draggable state: isEnabled() tests for it, so no
    // separate flag can drift from the rules.
    if (draggable == m_rules.isEnabled())
        return;
    if (draggable)
        m_rules.setOnDrag([this](double dx, ResolveWheelDragPhase phase) { emit drag(dx, isEnded(phase)); });
    else
        m_rules.setOnDrag({});
    emit draggableChanged();
}

void ValueFieldControl::setVertical(bool vertical) {
    if (m_vertical == vertical)
        return;
    m_vertical = vertical;
    m_rules.setVertical(vertical);
    emit verticalChanged();
}

} // namespace velisto
