#pragma once

#include "TuCommon/MainDispatcher.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace velisto {

// A clock that moves only when told to; its time starts at an arbitrary
// fixed point. Thread-safe.
class ManualClock {
public:
    Clock::time_point now() const { return Clock::time_point(Clock::duration(m_ticks.load())); }
    void advance(Clock::duration by) { m_ticks += by.count(); }

private:
    std::atomic<Clock::rep> m_ticks{
        std::chrono::duration_cast<Clock::duration>(std::chrono::hours(1)).count()};
};

// A dispatcher driven by hand, for plain tests and for headless tools that run
// their own loop. post() and postAfter() may be called from any thread; the
// tasks run on whichever thread calls runReady() or advance().
class ManualDispatcher : public MainDispatcher {
public:
    explicit ManualDispatcher(std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>());

    void post(std::function<void()> task) override;
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
    Clock::time_point now() const override { return m_clock->now(); }

    // Runs every task that is due now, including tasks those tasks post for
    // now; returns how many ran.
    std::size_t runReady();
    // Moves the clock forward by `by`, stopping at each due time on the way
    // to run what is due then, so timers fire in order and at their time.
    void advance(std::chrono::milliseconds by);
    std::size_t pendingCount() const;
    ManualClock& clock() { return *m_clock; }

private:
    struct Task {
        Clock::time_point due;
        std::uint64_t sequence = 0;
        std::function<void()> run;
    };
    bool takeNextDue(Clock::time_point limit, Task& out);

    std::shared_ptr<ManualClock> m_clock;
    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
    std::uint64_t m_nextSequence = 0;
};

} // namespace velisto
