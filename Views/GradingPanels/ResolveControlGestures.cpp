/*
 * Turns pan events into drags and double taps for the trackball wheel, the ribbed dial and the
 * value field, and computes the geometry for drawing them. On the wheel and the dial a touch stays
 * undecided until it has moved kResolveDragThreshold; from then on it is a drag, and if lifted
 * earlier it counts as a tap. The value field has no threshold and no taps, so its first event
 * already reports a drag. A cancelled touch ends a running drag with the last position known.
 */
#include "Views/GradingPanels/ResolveControlGestures.h"

#include <algorithm>
#include <cmath>

namespace velisto {
namespace {

double length(GesturePoint p) {
    return std::hypot(p.x, p.y);
}

} // namespace

TrackballGeometry trackballGeometry(double width, double height) {
    TrackballGeometry geometry;
    // Negative sizes count as 0. A view of 196 by 240 gives the centre (98, 120), an outer radius
    // of 98 and an inner one of 87; the band between them is the ring.
    const double side = std::max(0.0, std::min(width, height));
    geometry.centre = {std::max(0.0, width) / 2, std::max(0.0, height) / 2};
    geometry.outerRadius = side / 2;
    geometry.innerRadius = geometry.outerRadius * 87 / 98;
    return geometry;
}

double ringArcSpanDegrees(double progress) {
    // NaN would pass through std::clamp, so non-finite progress counts as 0. Full progress spans
    // 309.6 degrees, and 0 still leaves 0.36 so that the arc does not vanish.
    const double p = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    return 360 * std::max(0.86 * p, 0.001);
}

double hueRampHue(double location) {
    // The hue falls from 240 as the location grows, and fmod keeps the sign: 0.5 gives 60, while
    // 0.75 gives -30 and so 330.
    double hue = std::fmod(240 - 360 * location, 360.0);
    if (hue < 0)
        hue += 360;
    return hue;
}

std::vector<double> dialRibPositions(double patternOffset, double width) {
    std::vector<double> ribs;
    // With an infinite width the loop below would have no end.
    if (!std::isfinite(patternOffset) || !std::isfinite(width))
        return ribs;
    const double m = std::fmod(patternOffset, 4.0); // keeps the sign, like truncation
    // Starts one rib to the left, so a positive remainder leaves no gap at the edge: offset 10
    // gives ribs at -2, 2, 6, and offset -10 gives -6, -2, 2.
    for (double x = m - 4; x < width; x += 4)
        ribs.push_back(x);
    return ribs;
}

// ---- Trackball wheel -------------------------------------------------------

TrackballWheelGestures::TrackballWheelGestures(Handlers handlers, MainDispatcher& dispatcher)
    : m_dispatcher(dispatcher), m_handlers(std::move(handlers)),
      m_pan(
          0, [this](const PanRecognizer::Event& event) { pan(event); }, dispatcher) {}

bool TrackballWheelGestures::contains(GesturePoint point) const {
    const GesturePoint offset{point.x - m_geometry.centre.x, point.y - m_geometry.centre.y};
    // Without the radius test a wheel of no size would still contain its own centre.
    return m_geometry.outerRadius > 0 && length(offset) <= m_geometry.outerRadius;
}

bool TrackballWheelGestures::isRing(GesturePoint start) const {
    const GesturePoint offset{start.x - m_geometry.centre.x, start.y - m_geometry.centre.y};
    // Callers pass the touch's start, so a drag keeps its kind when the finger crosses the inner
    // radius. With no knob shown, the whole disc acts as the wheel.
    return m_showsKnob && length(offset) > m_geometry.innerRadius;
}

void TrackballWheelGestures::pan(const PanRecognizer::Event& event) {
    switch (event.phase) {
    case GesturePhase::began:
        // A wheel of no size has no radius to measure drags in; touches
        // beyond the disc are not the wheel's.
        m_tracking = m_geometry.innerRadius > 0 && contains(event.startLocation);
        m_dragMoved = false;
        m_last = event.location;
        return;
    case GesturePhase::changed:
        break;
    case GesturePhase::ended:
        if (m_tracking)
            lift(event.startLocation, event.location);
        m_tracking = false;
        return;
    case GesturePhase::cancelled:
        // A lost touch still closes its drag, so the caller's edit ends; it is
        // never a tap.
        if (m_tracking && m_dragMoved)
            lift(event.startLocation, m_last);
        m_tracking = false;
        m_dragMoved = false;
        return;
    }
    if (!m_tracking)
        return;
    m_last = event.location;
    if (!m_dragMoved) {
        // Tested only until it is passed once, so a drag may later return to its start and report
        // distances below the threshold.
        if (length(event.translation) < kResolveDragThreshold)
            return;
        m_dragMoved = true;
    }
    if (isRing(event.startLocation)) {
        // Screen y grows downwards, so moving up from 100 to 80 reports 20.
        if (m_handlers.onRingDrag)
            m_handlers.onRingDrag(event.startLocation.y - event.location.y, ResolveWheelDragPhase::changed);
    } else if (m_handlers.onWheelDrag) {
        // Distances in inner radii make a drag independent of the wheel's size: 43.5 on a radius
        // of 87 reports 0.5. The began case tracks only radii above 0, which keeps this division
        // valid.
        const double r = m_geometry.innerRadius;
        m_handlers.onWheelDrag(event.translation.x / r, event.translation.y / r,
                               ResolveWheelDragPhase::changed);
    }
}

void TrackballWheelGestures::lift(GesturePoint start, GesturePoint at) {
    const bool ring = isRing(start);
    if (m_dragMoved) {
        m_dragMoved = false;
        // A drag between two taps breaks the pair.
        m_lastTap.reset();
        if (ring) {
            if (m_handlers.onRingDrag)
                m_handlers.onRingDrag(start.y - at.y, ResolveWheelDragPhase::ended);
        } else if (m_handlers.onWheelDrag) {
            // Unlike the ring's end, this one carries no distance; a receiver must not take the
            // zeros for a move back to the start.
            m_handlers.onWheelDrag(0, 0, ResolveWheelDragPhase::ended);
        }
        return;
    }
    const auto now = m_dispatcher.now();
    // Both taps must fall in the same zone, as ring and wheel have separate handlers. The distance
    // is checked per axis, so the second tap may land within a square around the first.
    const bool isDouble = m_lastTap && m_lastTap->onRing == ring &&
                          now - m_lastTap->time <= kResolveDoubleTapInterval &&
                          std::abs(at.x - m_lastTap->location.x) <= kResolveDoubleTapDistance &&
                          std::abs(at.y - m_lastTap->location.y) <= kResolveDoubleTapDistance;
    if (!isDouble) {
        // A second tap that comes too late or too far away becomes the first of a new pair.
        m_lastTap = Tap{now, at, ring};
        return;
    }
    // Forgotten here so that three quick taps make one double tap and not two.
    m_lastTap.reset();
    const auto& handler = ring ? m_handlers.onRingDoubleTap : m_handlers.onWheelDoubleTap;
    if (handler)
        handler();
}

// ---- Ribbed dial -----------------------------------------------------------

RibbedDialGestures::RibbedDialGestures(Handlers handlers, MainDispatcher& dispatcher)
    : m_dispatcher(dispatcher), m_handlers(std::move(handlers)),
      m_pan(
          0, [this](const PanRecognizer::Event& event) { pan(event); }, dispatcher) {}

void RibbedDialGestures::pan(const PanRecognizer::Event& event) {
    switch (event.phase) {
    case GesturePhase::began:
        m_dragMoved = false;
        m_lastDx = 0;
        return;
    case GesturePhase::changed:
        break;
    case GesturePhase::ended:
        lift(event.translation.x);
        return;
    case GesturePhase::cancelled:
        if (m_dragMoved)
            lift(m_lastDx);
        m_dragMoved = false;
        return;
    }
    const double dx = event.translation.x;
    // Only sideways movement starts a dial drag; a purely vertical one remains a tap.
    if (!m_dragMoved && std::abs(dx) < kResolveDragThreshold)
        return;
    m_dragMoved = true;
    m_lastDx = dx;
    if (m_handlers.onDrag)
        m_handlers.onDrag(dx, ResolveWheelDragPhase::changed);
}

void RibbedDialGestures::lift(double dx) {
    if (m_dragMoved) {
        m_dragMoved = false;
        m_lastTapTime.reset();
        if (m_handlers.onDrag)
            m_handlers.onDrag(dx, ResolveWheelDragPhase::ended);
        return;
    }
    const auto now = m_dispatcher.now();
    // Dial taps are paired by time alone, wherever they land.
    if (m_lastTapTime && now - *m_lastTapTime <= kResolveDoubleTapInterval) {
        m_lastTapTime.reset();
        if (m_handlers.onDoubleTap)
            m_handlers.onDoubleTap();
        return;
    }
    m_lastTapTime = now;
}

// ---- Value field -----------------------------------------------------------

ValueFieldGestures::ValueFieldGestures(OnDrag onDrag, MainDispatcher& dispatcher)
    : m_onDrag(std::move(onDrag)),
      m_pan(
          0, [this](const PanRecognizer::Event& event) { pan(event); }, dispatcher) {}

void ValueFieldGestures::pan(const PanRecognizer::Event& event) {
    if (!m_onDrag)
        return;
    // The vertical distance keeps its sign, so moving down is positive here, the reverse of the
    // ring.
    const double translation = m_vertical ? event.translation.y : event.translation.x;
    switch (event.phase) {
    // The began event reports too, so a touch that does not move still gives a changed and an
    // ended report.
    case GesturePhase::began:
    case GesturePhase::changed:
        m_lastDx = translation;
        m_onDrag(m_lastDx, ResolveWheelDragPhase::changed);
        return;
    case GesturePhase::ended:
        m_onDrag(translation, ResolveWheelDragPhase::ended);
        return;
    case GesturePhase::cancelled:
        // Repeats the last reported distance, so a lost touch ends the drag without a jump.
        m_onDrag(m_lastDx, ResolveWheelDragPhase::ended);
        return;
    }
}

} // namespace velisto
