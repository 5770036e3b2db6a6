#pragma once

// A player as the main thread sees it: the same operations, with every
// callback (seek completions, periodic and boundary ticks, the end and
// status handlers, frame taps) posted through the dispatcher instead of
// running on the decode thread. A frame tap keeps one post pending at a
// time and delivers the newest frame, so a slow main thread drops frames
// rather than queueing them.
//
// The player is held weakly: operations on a player that is gone do
// nothing (a seek completes false, through the dispatcher). Nothing is
// delivered once the wrapper is gone; its destructor removes what it added
// to the player. Main thread only.

#include "Platform/Media/Player.h"
#include "TuCommon/MainDispatcher.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velisto {

class MainThreadPlayer {
public:
    explicit MainThreadPlayer(std::weak_ptr<Player> player, MainDispatcher& dispatcher = mainDispatcher());
    ~MainThreadPlayer();
    MainThreadPlayer(const MainThreadPlayer&) = delete;
    MainThreadPlayer& operator=(const MainThreadPlayer&) = delete;

    std::shared_ptr<Player> player() const { return m_player.lock(); }
    MainDispatcher& dispatcher() const { return m_dispatcher; }

    void seek(double seconds, SeekTolerance tolerance, std::function<void(bool finished)> completion);
    TimeObserverId addPeriodicTimeObserver(double interval, std::function<void(double seconds)> observer);
    TimeObserverId addBoundaryTimeObserver(std::vector<double> times, std::function<void()> observer);
    void removeTimeObserver(TimeObserverId id);
    // The player has one end and one status handler: these replace them.
    void setEndHandler(std::function<void()> handler);
    void setStatusHandler(std::function<void(PlayerStatus)> handler);
    FrameTapId addFrameTap(FrameTap tap);

private:
    // Runs `task` on the main thread, unless the wrapper is gone by then.
    std::function<void(std::function<void()>)> poster() const;

    std::weak_ptr<Player> m_player;
    MainDispatcher& m_dispatcher;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<TimeObserverId> m_observers;
    std::vector<FrameTapId> m_taps;
    bool m_ownsEndHandler = false;
    bool m_ownsStatusHandler = false;
};

} // namespace velisto
