#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace velisto {

// The handle of a piece of work that runs elsewhere and ends on the main
// thread: its owner keeps it to chain later work after it (whenFinished) or
// to drop it (cancel). Finishing runs the waiting continuations once, in
// the order they came; a continuation added later runs at once. A cancelled
// handle runs none and counts as finished; finishing it afterwards does
// nothing. Main thread only.
class TaskHandle {
public:
    static std::shared_ptr<TaskHandle> make() { return std::make_shared<TaskHandle>(); }

    bool isFinished() const { return m_finished; }
    bool isCancelled() const { return m_cancelled; }

    void finish() {
        if (m_finished)
            return;
        m_finished = true;
        auto waiting = std::move(m_waiting);
        for (auto& continuation : waiting)
            continuation();
    }
    void whenFinished(std::function<void()> continuation) {
        if (m_cancelled)
            return;
        if (m_finished)
            continuation();
        else
            m_waiting.push_back(std::move(continuation));
    }
    void cancel() {
        if (m_finished)
            return;
        m_cancelled = true;
        m_finished = true;
        m_waiting.clear();
    }

private:
    bool m_finished = false;
    bool m_cancelled = false;
    std::vector<std::function<void()>> m_waiting;
};

} // namespace velisto
