#pragma once

// One worker thread that runs submitted tasks one at a time, in submission
// order: the owner of work that must never overlap (the LUT-only renders).
// submit() may be called from any thread and returns a future of the task's
// result. The destructor runs the tasks already submitted, then joins.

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
    // `name` labels the thread for debuggers and profilers (at most 15 characters show).
    explicit SerialExecutor(std::string name);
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
    void enqueue(std::function<void()> job);
    void run();

    std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace velisto
