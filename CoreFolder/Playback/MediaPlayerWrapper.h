#pragma once

// A periodic time observer on one player, every 1/30 s of item time, that
// republishes each tick on the main thread as a time in seconds and, while
// the item's duration is known (above 0), as the fraction time / duration
// (not clamped). The player is held weakly and never kept alive.
//
// Main thread only: ticks arrive through MainThreadPlayer, and none arrive
// after removePeriodicObserver() or the wrapper's end.

#include "CoreFolder/Editor/MainThreadPlayer.h"
#include "TuCommon/Signal.h"

#include <memory>
#include <optional>

namespace velisto {

class MediaPlayerWrapper {
public:
    static constexpr double kTickInterval = 1.0 / 30;

    explicit MediaPlayerWrapper(std::weak_ptr<Player> player, MainDispatcher& dispatcher = mainDispatcher());
    ~MediaPlayerWrapper();
    MediaPlayerWrapper(const MediaPlayerWrapper&) = delete;
    MediaPlayerWrapper& operator=(const MediaPlayerWrapper&) = delete;

    std::shared_ptr<Player> player() const { return m_player.lock(); }
    Signal<double>& currentTimePublisher() { return m_currentTime; }
    Signal<float>& currentProgressPublisher() { return m_currentProgress; }
    bool hasPeriodicObserver() const { return m_playerPeriodicObserver.has_value(); }

    // Does nothing once the player is gone; does not remove an earlier observer.
    void addPeriodicObserver();
    // Removes the observer while the player exists, then lets go of the player.
    void removePeriodicObserver();
    // One tick of the observer, at item time `seconds`.
    void tick(double seconds);

private:
    MainDispatcher& m_dispatcher;
    std::weak_ptr<Player> m_player;
    std::unique_ptr<MainThreadPlayer> m_mainThreadPlayer;
    std::optional<TimeObserverId> m_playerPeriodicObserver;
    Signal<double> m_currentTime;
    Signal<float> m_currentProgress;
};

} // namespace velisto
