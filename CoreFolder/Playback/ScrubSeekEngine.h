#pragma once

// Keeps a scrubbing slider's seeks from flooding the player: at most one
// fast (tolerant) seek in flight, only the newest requested target kept
// while it runs, and that target dispatched when the seek completes. A
// target may supersede the seek in flight only when it lies ahead of it by
// at least max(tolerance / 2, 1/240 s) and at least 1/90 s of the media
// clock passed since the last dispatch; backward moves always wait.
// Generation numbers make the completions of superseded or invalidated
// seeks void.
//
// Main thread only, completions included: the delegate must call them back
// there (VideoPlayerControlsViewModel goes through MainThreadPlayer). The
// media clock is the dispatcher's now(), in seconds.

#include "TuCommon/MainDispatcher.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velisto {

class ScrubSeekEngineDelegate {
public:
    virtual ~ScrubSeekEngineDelegate() = default;
    // Ends the player's pending seeks (they complete as cancelled).
    virtual void cancelPendingSeeks() = 0;
    // Seeks and calls `completion` on the main thread when the seek ends,
    // finished or cancelled.
    virtual void performSeek(double seconds, double toleranceBefore, double toleranceAfter,
                             std::function<void()> completion) = 0;
};

class ScrubSeekEngine {
public:
    static constexpr int kPreferredTimescale = 600;
    static constexpr double kMinimumDispatchInterval = 1.0 / 90;
    static constexpr double kDefaultFastSeekTolerance = 1.0 / 30;

    explicit ScrubSeekEngine(MainDispatcher& dispatcher = mainDispatcher());

    // Not owned; the owner sets itself and outlives the engine.
    ScrubSeekEngineDelegate* delegate = nullptr;

    bool isSeekInFlight() const { return m_isSeekInFlight; }
    std::optional<double> pendingTargetSeconds() const { return m_pendingTargetSeconds; }
    // The pending target on the 1/600 s grid, as dispatched.
    std::optional<double> pendingTargetTime() const { return m_pendingTargetTime; }
    std::optional<double> inFlightTargetSeconds() const { return m_inFlightTargetSeconds; }
    std::uint64_t generation() const { return m_generation; }
    double fastSeekTolerance() const { return m_fastSeekTolerance; }
    double lastFastSeekDispatchTimestamp() const { return m_lastFastSeekDispatchTimestamp; }

    // Replaces the pending target (both fields together).
    void setPendingTarget(double seconds);
    // Stored on the 1/600 s grid.
    void setFastSeekTolerance(double seconds);
    void setLastFastSeekDispatchTimestamp(double seconds) { m_lastFastSeekDispatchTimestamp = seconds; }

    // Whether `seconds` may supersede the seek in flight.
    bool shouldSeek(double seconds) const;
    // Starts a fast seek to the pending target, if there is one.
    void dispatchPendingSeek(bool invalidatingInFlight);
    // The completion of the fast seek of generation `generation`; others are ignored.
    void seekDidComplete(std::uint64_t generation);
    // Back to idle with a new generation; the dispatch timestamp is kept.
    void invalidate();

    double mediaClock() const;
    static double onTimescale(double seconds);

private:
    MainDispatcher& m_dispatcher;
    bool m_isSeekInFlight = false;
    std::optional<double> m_pendingTargetSeconds;
    std::optional<double> m_pendingTargetTime;
    std::optional<double> m_inFlightTargetSeconds;
    std::uint64_t m_generation = 0;
    double m_fastSeekTolerance = onTimescale(kDefaultFastSeekTolerance);
    double m_lastFastSeekDispatchTimestamp = 0;
    // Completions check it, so one arriving after the engine is gone does nothing.
    std::shared_ptr<ScrubSeekEngine*> m_alive = std::make_shared<ScrubSeekEngine*>(this);
};

// Whether playback ran when the current drag began, so its end resumes it.
struct ScrubPlaybackPolicy {
    bool playingBeforeScrub = false;

    bool operator==(const ScrubPlaybackPolicy&) const = default;
};

} // namespace velisto
