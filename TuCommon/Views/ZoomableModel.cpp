/*
 * Turns pinch, pan, wheel and double-tap input into a target transform and animates the shown
 * scales and offsets towards it. One transform is the base a gesture starts from, the other the
 * current target; updates derive the target from the base, and the gesture's end stores the
 * settled result as the new base. Each new target goes through show(), which starts a frame timer,
 * and advance() moves the shown values until they settle. With reduced motion they jump there
 * directly.
 */
#include "TuCommon/Views/ZoomableModel.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// Linear motion is handled apart in advance(), so the second spring serves Follow.
Spring springOf(ZoomableModel::Motion motion) {
    return motion == ZoomableModel::Motion::Settle ? Spring{0.1, 0.85} : Spring{0.15, 0.85};
}

} // namespace

ZoomableModel::ZoomableModel(QObject* parent) : QObject(parent) {
    m_frames.setInterval(16);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, [this] {
        // Uses the time really elapsed, so a tick that comes after 40 ms advances by 0.04 s and a
        // late frame does not slow the motion.
        const double seconds = m_clock.restart() / 1000.0;
        advance(seconds);
    });
}

void ZoomableModel::setMinZoomScale(double scale) {
    if (scale == m_minZoomScale)
        return;
    m_minZoomScale = scale;
    emit scalesChanged();
}

void ZoomableModel::setDoubleTapZoomScale(double scale) {
    if (scale == m_doubleTapZoomScale)
        return;
    m_doubleTapZoomScale = scale;
    emit scalesChanged();
}

void ZoomableModel::setReduceMotion(bool reduce) {
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged();
}

void ZoomableModel::contentAppeared(double width, double height) {
    const ViewSize size{width, height};
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    emit contentSizeChanged();
}

void ZoomableModel::contentResized(double width, double height) {
    const ViewSize size{width, height};
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    emit contentSizeChanged();
    // The base is bounded too, otherwise the next gesture would start from an offset that belongs
    // to the old size.
    m_lastTransform = boundedTransform(m_lastTransform, m_contentSize);
    show(boundedTransform(m_transform, m_contentSize), Motion::Settle);
}

void ZoomableModel::wheelZoom(double angleDeltaY, double x, double y, double viewWidth, double viewHeight) {
    if (angleDeltaY == 0)
        return;
    // A delta of 120 zooms by one notch factor, 60 by its square root and -120 by its inverse.
    // Ending the gesture right away makes this result the base of the next wheel event.
    pinchChanged(std::pow(kWheelNotchScale, angleDeltaY / 120.0), x, y, viewWidth, viewHeight);
    gestureEnded();
}

void ZoomableModel::wheelPan(double dx, double dy) {
    // At the identity the pan is off, as for a drag.
    if (m_transform.isIdentity() || (dx == 0 && dy == 0))
        return;
    panChanged(dx, dy);
    gestureEnded();
}

void ZoomableModel::panChanged(double dx, double dy) {
    show(pannedTransform(m_lastTransform, m_transform, dx, dy), Motion::Follow);
}

void ZoomableModel::pinchChanged(double magnification, double startX, double startY, double viewWidth,
                                 double viewHeight) {
    // The start anchor as a unit point of the view, placed on the measured content.
    const ViewPoint unit{viewWidth > 0 ? startX / viewWidth : 0, viewHeight > 0 ? startY / viewHeight : 0};
    show(pinchedTransform(m_lastTransform, magnification, unit, m_contentSize), Motion::Follow);
}

void ZoomableModel::gestureEnded() {
    const ZoomTransform settled = settledTransform(m_transform, m_minZoomScale, m_contentSize);
    // Base and target become equal here even while the animation still runs, so a new gesture
    // builds on the final place, not on a frame in between.
    m_lastTransform = settled;
    show(settled, Motion::Settle);
}

void ZoomableModel::doubleTapped(double x, double y) {
    const ZoomTransform next = doubleTappedTransform(m_transform, {x, y}, m_doubleTapZoomScale);
    m_lastTransform = next;
    show(next, Motion::Linear);
}

void ZoomableModel::show(const ZoomTransform& transform, Motion motion) {
    // The motion is compared as well: a pan that ends inside the bounds keeps its transform but
    // must still change from Follow to Settle.
    if (transform == m_transform && motion == m_motion)
        return;
    m_transform = transform;
    m_motion = motion;
    if (m_reduceMotion) {
        m_frames.stop();
        const std::array<double, 4> to = targets();
        for (std::size_t i = 0; i < m_shown.size(); ++i)
            m_shown[i] = {to[i], 0};
        emit transformChanged();
        emit shownChanged();
        if (motion != Motion::Follow)
            emit jumped();
        return;
    }
    if (motion == Motion::Linear) {
        // Starts from the values on show, so a double tap during another animation does not jump.
        // The velocity is cleared because the linear path does not update it, and a later spring
        // would pick up a stale one.
        for (std::size_t i = 0; i < m_shown.size(); ++i) {
            m_linearFrom[i] = m_shown[i].value;
            m_shown[i].velocity = 0;
        }
        m_linearElapsed = 0;
    }
    // A running clock is left alone, since restarting it would lose the time since the last tick.
    if (!m_frames.isActive()) {
        m_clock.start();
        m_frames.start();
    }
    emit transformChanged();
}

std::array<double, 4> ZoomableModel::targets() const {
    // Scales come first, offsets second; advance() picks its tolerances by this order.
    return {m_transform.scaleX(), m_transform.scaleY(), m_transform.tx, m_transform.ty};
}

void ZoomableModel::advance(double seconds) {
    const std::array<double, 4> to = targets();
    bool settled = true;
    if (m_motion == Motion::Linear) {
        m_linearElapsed += seconds;
        // Capped at 1 so a late tick cannot overshoot the target.
        const double f = std::min(1.0, m_linearElapsed / kLinearSeconds);
        for (std::size_t i = 0; i < m_shown.size(); ++i)
            m_shown[i].value = m_linearFrom[i] + (to[i] - m_linearFrom[i]) * f;
        settled = f >= 1;
    } else {
        const Spring spring = springOf(m_motion);
        for (std::size_t i = 0; i < m_shown.size(); ++i) {
            m_shown[i].advance(to[i], spring, seconds);
            // Scales settle to a ten-thousandth, offsets to a hundredth of a point.
            const double tolerance = i < 2 ? 1e-4 : 1e-2;
            settled = settled && m_shown[i].isSettled(to[i], tolerance);
        }
    }
    if (settled) {
        // Removes the remainder within the tolerance, so the last frame shows the exact target and
        // the next motion starts at rest.
        for (std::size_t i = 0; i < m_shown.size(); ++i)
            m_shown[i] = {to[i], 0};
        m_frames.stop();
    }
    emit shownChanged();
}

} // namespace velisto
