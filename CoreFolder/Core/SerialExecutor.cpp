/*
 * Runs queued jobs one at a time, in the order they were added, on a single named worker thread.
 * The executor and the worker share the queue; destruction sets its stop flag, wakes the worker
 * and waits for it, unless one of the jobs is the destroyer.
 */
#include "CoreFolder/Core/SerialExecutor.h"

#include <pthread.h>

namespace velisto {

SerialExecutor::SerialExecutor(std::string name, WhenDestroyed whenDestroyed)
    : m_name(std::move(name)), m_whenDestroyed(whenDestroyed) {
    // Captures the queue and the name, not the executor, because a detached worker outlives it.
    m_thread = std::thread([queue = m_queue, name = m_name] { run(queue, name); });
}

SerialExecutor::~SerialExecutor() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->stopping = true;
        if (m_whenDestroyed == WhenDestroyed::dropQueued)
            dropped.swap(m_queue->jobs);
    }
    m_queue->wake.notify_one();
    dropped.clear(); // outside the lock, before the wait: their futures break now
    if (isCurrent())
        m_thread.detach(); // destroyed by one of its own tasks: the worker ends after the queue
    else
        m_thread.join();
}

void SerialExecutor::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->jobs.push_back(std::move(job));
    }
    m_queue->wake.notify_one();
}

void SerialExecutor::run(const std::shared_ptr<Queue>& queue, const std::string& name) {
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(queue->mutex);
            queue->wake.wait(lock, [&] { return queue->stopping || !queue->jobs.empty(); });
            // Stopping alone doesn't end the loop: jobs still queued run first.
            if (queue->jobs.empty())
                return;
            // Moved out so that the job runs unlocked and may enqueue more.
            job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
        }
        job();
    }
}

} // namespace velisto
