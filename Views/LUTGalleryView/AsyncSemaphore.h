#pragma once

// A counting semaphore for main-thread work that waits without blocking:
// wait() takes a continuation that runs once the caller holds a permit.
// Permits are handed out first come, first served. Main thread only.
//
// A continuation runs at once inside wait() when a permit is free;
// otherwise it is queued and, when signal() hands it the permit, posted to
// the main dispatcher (never run inside signal(), so a holder that gives its
// permit back from inside a continuation does not recurse through the
// queue). A queued waiter is not woken by anything but signal().

#include <deque>
#include <functional>

namespace velisto {

class AsyncSemaphore {
public:
    // A limit below 1 counts as 1.
    explicit AsyncSemaphore(int limit);

    void wait(std::function<void()> onPermit);
    // Gives one permit back: to the oldest waiter when there is one,
    // otherwise to the pool, which never grows above the limit.
    void signal();

    int limit() const { return m_limit; }
    int available() const { return m_available; }
    std::size_t waiterCount() const { return m_waiters.size(); }

private:
    const int m_limit;
    int m_available;
    std::deque<std::function<void()>> m_waiters;
};

} // namespace velisto
