#include "TuCommon/ManualDispatcher.h"

#include <algorithm>

namespace velisto {

ManualDispatcher::ManualDispatcher(std::shared_ptr<ManualClock> clock) : m_clock(std::move(clock)) {}

void ManualDispatcher::post(std::function<void()> task) {
    postAfter(std::chrono::milliseconds(0), std::move(task));
}

void ManualDispatcher::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    const auto due = m_clock->now() + std::max(delay, std::chrono::milliseconds(0));
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(Task{due, m_nextSequence++, std::move(task)});
}

bool ManualDispatcher::takeNextDue(Clock::time_point limit, Task& out) {
    std::lock_guard lock(m_mutex);
    auto next = std::min_element(m_tasks.begin(), m_tasks.end(), [](const Task& a, const Task& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    if (next == m_tasks.end() || next->due > limit)
        return false;
    out = std::move(*next);
    m_tasks.erase(next);
    return true;
}

std::size_t ManualDispatcher::runReady() {
    std::size_t count = 0;
    Task task;
    while (takeNextDue(m_clock->now(), task)) {
        task.run();
        ++count;
    }
    return count;
}

void ManualDispatcher::advance(std::chrono::milliseconds by) {
    const auto target = m_clock->now() + by;
    Task task;
    while (takeNextDue(target, task)) {
        if (task.due > m_clock->now())
            m_clock->advance(task.due - m_clock->now());
        task.run();
    }
    if (target > m_clock->now())
        m_clock->advance(target - m_clock->now());
}

std::size_t ManualDispatcher::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

} // namespace velisto
