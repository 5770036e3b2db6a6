#include "Platform/UI/GestureRecognizers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velisto {
namespace {

double distance(GesturePoint a, GesturePoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

void GestureRecognizer::requireToFail(GestureRecognizer& other) {
    m_awaited.push_back(&other);
    other.m_waiters.push_back(this);
}

std::function<bool()> GestureRecognizer::isCurrent(std::uint64_t generation) const {
    std::weak_ptr<std::uint64_t> weak = m_generation;
    return [weak, generation] {
        const auto current = weak.lock();
        return current && *current == generation;
    };
}

void GestureRecognizer::recognize(std::function<void()> report) {
    if (m_state != State::possible)
        return;
    const bool waiting = std::any_of(m_awaited.begin(), m_awaited.end(), [](const GestureRecognizer* other) {
        return other->state() != State::failed;
    });
    if (waiting) {
        m_pendingReport = std::move(report);
        return;
    }
    m_state = State::recognized;
    for (GestureRecognizer* waiter : m_waiters)
        waiter->otherRecognized();
    report();
}

void GestureRecognizer::fail() {
    if (m_state == State::failed)
        return;
    m_state = State::failed;
    m_pendingReport = nullptr;
    for (GestureRecognizer* waiter : m_waiters)
        waiter->otherFailed();
}

void GestureRecognizer::resetState() {
    m_state = State::possible;
    m_pendingReport = nullptr;
}

void GestureRecognizer::otherFailed() {
    if (!m_pendingReport)
        return;
    auto report = std::exchange(m_pendingReport, nullptr);
    recognize(std::move(report));
}

void GestureRecognizer::otherRecognized() {
    if (m_state == State::possible)
        fail();
}

// ---- Tap -----------------------------------------------------------------

TapRecognizer::TapRecognizer(Options options, std::function<void(GesturePoint)> onTap,
                             MainDispatcher& dispatcher)
    : GestureRecognizer(dispatcher), m_options(options), m_onTap(std::move(onTap)) {}

void TapRecognizer::armTimeout() {
    const auto current = isCurrent(renewGeneration());
    dispatcher().postAfter(m_options.interval, [this, current] {
        if (current() && state() == State::possible) {
            m_taps = 0;
            fail();
        }
    });
}

void TapRecognizer::touchDown(GesturePoint point) {
    if (m_taps == 0)
        resetState();
    if (state() != State::possible)
        return;
    m_start = point;
    armTimeout();
}

void TapRecognizer::touchMoved(GesturePoint point) {
    if (state() == State::possible && distance(point, m_start) > m_options.distance)
        fail();
}

void TapRecognizer::touchUp(GesturePoint point) {
    if (state() != State::possible) {
        m_taps = 0;
        return;
    }
    if (distance(point, m_start) > m_options.distance) {
        m_taps = 0;
        fail();
        return;
    }
    if (++m_taps < m_options.count) {
        armTimeout(); // the next tap must begin within the interval
        return;
    }
    m_taps = 0;
    renewGeneration();
    recognize([this, point] {
        if (m_onTap)
            m_onTap(point);
    });
}

void TapRecognizer::touchCancelled() {
    m_taps = 0;
    renewGeneration();
    fail();
}

// ---- Pan -----------------------------------------------------------------

PanRecognizer::PanRecognizer(double minimumDistance, std::function<void(const Event&)> onPan,
                             MainDispatcher& dispatcher)
    : GestureRecognizer(dispatcher), m_minimumDistance(std::max(0.0, minimumDistance)),
      m_onPan(std::move(onPan)) {}

void PanRecognizer::send(GesturePhase phase, GesturePoint at) {
    if (m_onPan)
        m_onPan({phase, at, m_start, {at.x - m_start.x, at.y - m_start.y}});
}

void PanRecognizer::touchDown(GesturePoint point) {
    resetState();
    m_start = point;
    m_down = true;
    m_began = false;
    if (m_minimumDistance == 0)
        touchMoved(point);
}

void PanRecognizer::touchMoved(GesturePoint point) {
    if (!m_down || state() == State::failed)
        return;
    if (!m_began) {
        if (distance(point, m_start) < m_minimumDistance)
            return;
        recognize([this, point] {
            m_began = true;
            send(GesturePhase::began, point);
        });
        return;
    }
    send(GesturePhase::changed, point);
}

void PanRecognizer::touchUp(GesturePoint point) {
    m_down = false;
    if (m_began)
        send(GesturePhase::ended, point);
    else
        fail();
    m_began = false;
}

void PanRecognizer::touchCancelled() {
    m_down = false;
    if (m_began)
        send(GesturePhase::cancelled, m_start);
    else
        fail();
    m_began = false;
}

// ---- Long press ------------------------------------------------------------

LongPressRecognizer::LongPressRecognizer(std::chrono::milliseconds duration, double movement,
                                         std::function<void(GesturePhase, GesturePoint)> onLongPress,
                                         MainDispatcher& dispatcher)
    : GestureRecognizer(dispatcher), m_duration(duration), m_movement(movement),
      m_onLongPress(std::move(onLongPress)) {}

void LongPressRecognizer::touchDown(GesturePoint point) {
    resetState();
    m_start = point;
    m_began = false;
    const auto current = isCurrent(renewGeneration());
    dispatcher().postAfter(m_duration, [this, current] {
        if (!current() || state() != State::possible)
            return;
        recognize([this] {
            m_began = true;
            if (m_onLongPress)
                m_onLongPress(GesturePhase::began, m_start);
        });
    });
}

void LongPressRecognizer::touchMoved(GesturePoint point) {
    if (m_began) {
        if (m_onLongPress)
            m_onLongPress(GesturePhase::changed, point);
        return;
    }
    if (state() == State::possible && distance(point, m_start) > m_movement) {
        renewGeneration();
        fail();
    }
}

void LongPressRecognizer::touchUp(GesturePoint point) {
    renewGeneration();
    if (m_began && m_onLongPress)
        m_onLongPress(GesturePhase::ended, point);
    else
        fail();
    m_began = false;
}

void LongPressRecognizer::touchCancelled() {
    renewGeneration();
    if (m_began && m_onLongPress)
        m_onLongPress(GesturePhase::cancelled, m_start);
    else
        fail();
    m_began = false;
}

// ---- Set -------------------------------------------------------------------

void GestureSet::touchDown(int touchID, GesturePoint point) {
    if (m_touch)
        return;
    m_touch = touchID;
    for (GestureRecognizer* recognizer : m_recognizers)
        recognizer->touchDown(point);
}

void GestureSet::touchMoved(int touchID, GesturePoint point) {
    if (m_touch != touchID)
        return;
    for (GestureRecognizer* recognizer : m_recognizers)
        recognizer->touchMoved(point);
}

void GestureSet::touchUp(int touchID, GesturePoint point) {
    if (m_touch != touchID)
        return;
    m_touch.reset();
    for (GestureRecognizer* recognizer : m_recognizers)
        recognizer->touchUp(point);
}

void GestureSet::touchCancelled(int touchID) {
    if (m_touch != touchID)
        return;
    cancelAll();
}

void GestureSet::cancelAll() {
    if (!m_touch)
        return;
    m_touch.reset();
    for (GestureRecognizer* recognizer : m_recognizers)
        recognizer->touchCancelled();
}

} // namespace velisto
