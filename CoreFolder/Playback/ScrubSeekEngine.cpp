#include "CoreFolder/Playback/ScrubSeekEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace velisto {

ScrubSeekEngine::ScrubSeekEngine(MainDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

double ScrubSeekEngine::onTimescale(double seconds) {
    return std::round(seconds * kPreferredTimescale) / kPreferredTimescale;
}

double ScrubSeekEngine::mediaClock() const {
    return std::chrono::duration<double>(m_dispatcher.now().time_since_epoch()).count();
}

void ScrubSeekEngine::setPendingTarget(double seconds) {
    m_pendingTargetSeconds = seconds;
    m_pendingTargetTime = onTimescale(seconds);
}

void ScrubSeekEngine::setFastSeekTolerance(double seconds) {
    m_fastSeekTolerance = onTimescale(seconds);
}

bool ScrubSeekEngine::shouldSeek(double seconds) const {
    const double elapsed = mediaClock() - m_lastFastSeekDispatchTimestamp;
    if (!(kMinimumDispatchInterval <= elapsed))
        return false;
    if (!m_inFlightTargetSeconds)
        return true;
    if (!(seconds > *m_inFlightTargetSeconds))
        return false;
    const double threshold = std::max(m_fastSeekTolerance / 2, 1.0 / 240);
    return seconds - *m_inFlightTargetSeconds >= threshold;
}

void ScrubSeekEngine::dispatchPendingSeek(bool invalidatingInFlight) {
    if (!m_pendingTargetTime)
        return;
    const double target = *m_pendingTargetTime;
    m_pendingTargetTime.reset();
    m_pendingTargetSeconds.reset();
    if (invalidatingInFlight)
        ++m_generation;
    m_isSeekInFlight = true;
    m_inFlightTargetSeconds = target;
    m_lastFastSeekDispatchTimestamp = mediaClock();
    const std::uint64_t generation = m_generation;
    if (!delegate)
        return; // stays in flight until invalidated
    // The seek still in flight ends here; its completion carries the old generation.
    delegate->cancelPendingSeeks();
    std::weak_ptr<ScrubSeekEngine*> alive = m_alive;
    delegate->performSeek(target, m_fastSeekTolerance, m_fastSeekTolerance, [alive, generation] {
        if (auto engine = alive.lock())
            (*engine)->seekDidComplete(generation);
    });
}

void ScrubSeekEngine::seekDidComplete(std::uint64_t generation) {
    if (generation != m_generation)
        return;
    m_isSeekInFlight = false;
    m_inFlightTargetSeconds.reset();
    dispatchPendingSeek(false);
}

void ScrubSeekEngine::invalidate() {
    ++m_generation;
    m_isSeekInFlight = false;
    m_pendingTargetSeconds.reset();
    m_pendingTargetTime.reset();
    m_inFlightTargetSeconds.reset();
}

} // namespace velisto
