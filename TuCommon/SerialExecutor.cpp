#include "TuCommon/SerialExecutor.h"

#include "TuCommon/BackgroundJobs.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace velisto {

struct SerialExecutor::Queue {
    std::mutex mutex;
    std::condition_variable drained;
    std::deque<std::function<void()>> jobs;
    // A background job is scheduled or running for this queue; it is the
    // only one, which keeps the tasks in order and never overlapping.
    bool scheduled = false;
};

namespace {

// The queue whose task the calling thread runs, if any.
thread_local const SerialExecutor::Queue* t_running = nullptr;

// Runs the task at the front, then hands the rest to a new background job:
// one task per job, so executors with long queues take turns with the rest
// of the background work rather than holding a worker.
void runNext(const std::shared_ptr<SerialExecutor::Queue>& queue) {
    std::function<void()> job;
    {
        std::lock_guard lock(queue->mutex);
        if (queue->jobs.empty()) {
            queue->scheduled = false;
            queue->drained.notify_all();
            return;
        }
        job = std::move(queue->jobs.front());
        queue->jobs.pop_front();
    }
    const SerialExecutor::Queue* outer = std::exchange(t_running, queue.get());
    job();
    job = nullptr; // the task's captures go before the next one starts
    t_running = outer;

    std::lock_guard lock(queue->mutex);
    if (queue->jobs.empty()) {
        queue->scheduled = false;
        queue->drained.notify_all();
    } else {
        runInBackground([queue] { runNext(queue); });
    }
}

} // namespace

SerialExecutor::SerialExecutor(std::string name, WhenDestroyed whenDestroyed)
    : m_name(std::move(name)), m_whenDestroyed(whenDestroyed), m_queue(std::make_shared<Queue>()) {}

SerialExecutor::~SerialExecutor() {
    std::deque<std::function<void()>> dropped;
    std::unique_lock lock(m_queue->mutex);
    if (m_whenDestroyed == WhenDestroyed::dropQueued)
        dropped.swap(m_queue->jobs);
    if (isCurrent())
        return; // destroyed by one of its own tasks: the queue finishes on its own
    // Their futures break now, while the task under way may still run.
    lock.unlock();
    dropped.clear();
    lock.lock();
    m_queue->drained.wait(lock, [&] { return !m_queue->scheduled; });
}

bool SerialExecutor::isCurrent() const {
    return t_running == m_queue.get();
}

void SerialExecutor::enqueue(std::function<void()> job) {
    std::lock_guard lock(m_queue->mutex);
    m_queue->jobs.push_back(std::move(job));
    if (!m_queue->scheduled) {
        m_queue->scheduled = true;
        runInBackground([queue = m_queue] { runNext(queue); });
    }
}

} // namespace velisto
