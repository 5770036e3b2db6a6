/*
 * Wraps a Player so that its callbacks run as tasks on the MainDispatcher instead of wherever the
 * player calls them. Callbacks are handed over through poster(), which drops a task once this
 * object is gone. The player is held weakly and locked anew in each method, so the wrapper does
 * not keep it alive between calls. The ids and ownership flags recorded on registration tell the
 * destructor what to undo.
 */
#include "CoreFolder/Editor/MainThreadPlayer.h"

#include <algorithm>
#include <mutex>

namespace velisto {

namespace {

// The newest frame a tap has not delivered yet; shared by the decode
// thread (which fills it) and the main thread (which empties it).
struct PendingFrame {
    // Guards the three fields below.
    std::mutex mutex;
    std::shared_ptr<const PixelBuffer> frame;
    double seconds = 0;
    // True from the moment a delivery task is posted until that task collects the frame.
    bool posted = false;
};

} // namespace

MainThreadPlayer::MainThreadPlayer(std::weak_ptr<Player> player, MainDispatcher& dispatcher)
    : m_player(std::move(player)), m_dispatcher(dispatcher) {}

// The flag is cleared first, so tasks still queued do nothing. It is a plain bool that those tasks
// read, so destruction belongs on the thread that runs them.
MainThreadPlayer::~MainThreadPlayer() {
    *m_alive = false;
    auto player = m_player.lock();
    if (!player)
        return;
    for (TimeObserverId id : m_observers)
        player->removeTimeObserver(id);
    for (FrameTapId id : m_taps)
        player->removeFrameTap(id);
    if (m_ownsEndHandler)
        player->setEndHandler({});
    if (m_ownsStatusHandler)
        player->setStatusHandler({});
}

// The returned function captures no `this` and may outlive the wrapper, but the dispatcher must
// outlive them both. The flag is tested when the task runs, not when it is posted.
std::function<void(std::function<void()>)> MainThreadPlayer::poster() const {
    MainDispatcher* dispatcher = &m_dispatcher;
    std::weak_ptr<bool> alive = m_alive;
    return [dispatcher, alive](std::function<void()> task) {
        dispatcher->post([alive, task = std::move(task)] {
            if (auto flag = alive.lock(); flag && *flag)
                task();
        });
    };
}

void MainThreadPlayer::seek(double seconds, SeekTolerance tolerance, std::function<void(bool)> completion) {
    auto post = poster();
    auto player = m_player.lock();
    if (!player) {
        // Failure is reported through the dispatcher too, just like a finished seek.
        if (completion)
            post([completion] { completion(false); });
        return;
    }
    player->seek(seconds, tolerance, [post, completion](bool finished) {
        if (completion)
            post([completion, finished] { completion(finished); });
    });
}

TimeObserverId MainThreadPlayer::addPeriodicTimeObserver(double interval,
                                                         std::function<void(double)> observer) {
    auto player = m_player.lock();
    if (!player)
        return 0;
    auto post = poster();
    const TimeObserverId id = player->addPeriodicTimeObserver(
        interval, [post, observer](double seconds) { post([observer, seconds] { observer(seconds); }); });
    m_observers.push_back(id);
    return id;
}

TimeObserverId MainThreadPlayer::addBoundaryTimeObserver(std::vector<double> times,
                                                         std::function<void()> observer) {
    auto player = m_player.lock();
    if (!player)
        return 0;
    auto post = poster();
    const TimeObserverId id =
        player->addBoundaryTimeObserver(std::move(times), [post, observer] { post(observer); });
    m_observers.push_back(id);
    return id;
}

void MainThreadPlayer::removeTimeObserver(TimeObserverId id) {
    // Forgotten even when the player is gone, so the destructor does not remove it again.
    std::erase(m_observers, id);
    if (auto player = m_player.lock())
        player->removeTimeObserver(id);
}

void MainThreadPlayer::setEndHandler(std::function<void()> handler) {
    auto player = m_player.lock();
    if (!player)
        return;
    m_ownsEndHandler = static_cast<bool>(handler);
    // An empty handler is passed on as empty; wrapped, it would look set and throw when called.
    if (!handler) {
        player->setEndHandler({});
        return;
    }
    auto post = poster();
    player->setEndHandler([post, handler] { post(handler); });
}

void MainThreadPlayer::setStatusHandler(std::function<void(PlayerStatus)> handler) {
    auto player = m_player.lock();
    if (!player)
        return;
    m_ownsStatusHandler = static_cast<bool>(handler);
    if (!handler) {
        player->setStatusHandler({});
        return;
    }
    auto post = poster();
    player->setStatusHandler(
        [post, handler](PlayerStatus status) { post([handler, status] { handler(status); }); });
}

FrameTapId MainThreadPlayer::addFrameTap(FrameTap tap) {
    auto player = m_player.lock();
    if (!player || !tap)
        return 0;
    auto post = poster();
    auto pending = std::make_shared<PendingFrame>();
    const FrameTapId id = player->addFrameTap(
        [post, pending, tap](const std::shared_ptr<const PixelBuffer>& frame, double seconds) {
            {
                std::lock_guard lock(pending->mutex);
                pending->frame = frame;
                pending->seconds = seconds;
                // A queued task will pick up this newer frame. If frames at 1.00, 1.04 and 1.08
                // arrive before it runs, the tap is called once, with 1.08.
                if (pending->posted)
                    return;
                pending->posted = true;
            }
            // Posted after the lock is released, because the task takes the same mutex.
            post([pending, tap] {
                std::shared_ptr<const PixelBuffer> newest;
                double at = 0;
                {
                    // Taking the frame and clearing `posted` under one lock means a later frame
                    // posts a new task. The tap itself runs unlocked, so a slow one does not hold
                    // up the decode thread.
                    std::lock_guard lock(pending->mutex);
                    newest = std::move(pending->frame);
                    at = pending->seconds;
                    pending->posted = false;
                }
                if (newest)
                    tap(newest, at);
            });
        });
    m_taps.push_back(id);
    return id;
}

} // namespace velisto
