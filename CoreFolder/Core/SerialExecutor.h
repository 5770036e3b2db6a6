#pragma once

// One worker thread that runs submitted tasks one at a time, in submission
// order: the owner of work that must never overlap (the LUT-only renders).
// submit() may be called from any thread and returns a future of the task's
// result. What the destructor does with the tasks not yet started is the
// owner's choice (WhenDestroyed): run them (work that must land, a save) or
// drop them (previews nobody will see; their futures report a broken
// promise), so that an owner on the main thread waits for one task at most.
// Either way it waits for the task under way, which may use the owner. When
// the last owner lets go from inside one of the tasks (a task that held the
// executor's owner), the destructor cannot join its own thread: the worker
// then finishes the queue on its own and ends.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

namespace velisto {

class SerialExecutor {
public:
    enum class WhenDestroyed { runQueued, dropQueued };

    // `name` labels the thread for debuggers and profilers (at most 15 characters show).
    explicit SerialExecutor(std::string name, WhenDestroyed whenDestroyed = WhenDestroyed::runQueued);
    ~SerialExecutor();
    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    template <class F>
    auto submit(F&& task) -> std::future<std::invoke_result_t<std::decay_t<F>>> {
        using Result = std::invoke_result_t<std::decay_t<F>>;
        auto packaged = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(task));
        std::future<Result> future = packaged->get_future();
        enqueue([packaged] { (*packaged)(); });
        return future;
    }

    // Whether the calling thread is this executor's worker.
    bool isCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }
    const std::string& name() const { return m_name; }

private:
    // Shared by the executor and its worker, so the worker can outlive an
    // executor destroyed on the worker itself.
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> jobs;
        bool stopping = false;
    };

    void enqueue(std::function<void()> job);
    static void run(const std::shared_ptr<Queue>& queue, const std::string& name);

    std::string m_name;
    WhenDestroyed m_whenDestroyed;
    std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();
    std::thread m_thread;
};

} // namespace velisto
