#pragma once

// Runs submitted tasks one at a time, in submission order: the owner of work
// that must never overlap (the LUT-only renders, a store's file writes).
// There is no thread per executor: the tasks run on the background workers
// (BackgroundJobs), one task of an executor at a time, so an idle app keeps
// no thread per owner. submit() may be called from any thread and returns a
// future of the task's result. What the destructor does with the tasks not
// yet started is the owner's choice (WhenDestroyed): run them (work that must
// land, a save) or drop them (previews nobody will see; their futures report
// a broken promise), so that an owner on the main thread waits for one task
// at most. Either way it waits for the task under way, which may use the
// owner. When the last owner lets go from inside one of the tasks (a task
// that held the executor's owner), the destructor cannot wait for itself:
// the queue then finishes on its own.

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <type_traits>

namespace velisto {

class SerialExecutor {
public:
    enum class WhenDestroyed { runQueued, dropQueued };

    // `name` labels the executor's work in logs and tests.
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

    // Whether the calling thread is running one of this executor's tasks.
    bool isCurrent() const;
    const std::string& name() const { return m_name; }

    // The queue of tasks, shared with the background job that runs them, so
    // that job can outlive an executor destroyed inside one of its tasks.
    struct Queue;

private:
    void enqueue(std::function<void()> job);

    std::string m_name;
    WhenDestroyed m_whenDestroyed;
    std::shared_ptr<Queue> m_queue;
};

} // namespace velisto
