#pragma once

// A coroutine that runs on the main thread: long sequences of main-thread
// steps with waits between them (animations, demonstrations) written as
// straight-line code.
//
//   MainTask<> step(Thing& thing) {
//       thing.write(1);
//       co_await sleepFor(std::chrono::milliseconds(400));   // postAfter
//       int value = co_await child();                        // a MainTask<int>
//       bool done = co_await resumeWith<bool>([](auto resume) { start(resume); });
//   }
//   std::shared_ptr<MainTaskRun> run =
//       MainTaskRun::start(step(thing), {.keepGoing = [&] { return alive; }});
//
// Rules:
// - A task is lazy: it starts when it is awaited or handed to
//   MainTaskRun::start, which runs it at once up to its first wait.
// - Every wait resumes through the run's dispatcher (the main thread), never
//   inside the call that completes it, also when the completion comes from
//   another thread. resumeWith's `resume` may be called from any thread;
//   only its first call counts.
// - Waits cannot be cancelled: a started run always goes on to its end,
//   unless its keepGoing predicate says otherwise at a resumption. Then the
//   run ends there: the suspended chain of coroutines is destroyed (their
//   locals' destructors run, on the main thread) without running further.
// - The caller of start() owns the run: dropping the returned pointer ends a
//   suspended run the same way (pending waits hold it weakly and then do
//   nothing). Drop it on the main thread (from onEnd is fine).
// - An exception escaping a task reaches the task awaiting it; one escaping
//   the run is logged and ends the run.
//
// Main thread only, apart from the `resume` functions of resumeWith.

#include "TuCommon/MainDispatcher.h"

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace velisto {

template <class T = void>
class MainTask;

struct MainTaskOptions {
    // Asked at every resumption; false ends the run there.
    std::function<bool()> keepGoing;
    // Runs once when the run has ended, finished or not.
    std::function<void()> onEnd;
    // Default: the process-wide main dispatcher.
    MainDispatcher* dispatcher = nullptr;
};

// One started top-level task with the coroutines it awaits.
class MainTaskRun : public std::enable_shared_from_this<MainTaskRun> {
public:
    using Options = MainTaskOptions;

    // Starts `task` now and runs it to its first wait. The result owns the
    // run (see the rules above).
    static std::shared_ptr<MainTaskRun> start(MainTask<> task, Options options = {});

    ~MainTaskRun();
    MainTaskRun(const MainTaskRun&) = delete;
    MainTaskRun& operator=(const MainTaskRun&) = delete;

    bool isRunning() const { return m_running; }
    MainDispatcher& dispatcher() const { return *m_dispatcher; }

    // Used by the waits: resumes `handle` unless the run has ended or
    // keepGoing says no (which ends it).
    void resume(std::coroutine_handle<> handle);
    // Used by the top-level task when it completes.
    void finished(std::exception_ptr exception);

    MainTaskRun(std::coroutine_handle<> root, Options options);

private:
    void end();

    std::coroutine_handle<> m_root;
    Options m_options;
    MainDispatcher* m_dispatcher;
    bool m_running = true;
};

namespace detail {

struct MainPromiseBase {
    std::coroutine_handle<> continuation;
    MainTaskRun* run = nullptr;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            MainPromiseBase& promise = handle.promise();
            if (promise.continuation)
                return promise.continuation;
            if (promise.run)
                promise.run->finished(promise.exception);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
};

template <class T>
struct MainPromise : MainPromiseBase {
    std::optional<T> value;
    MainTask<T> get_return_object();
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
};

template <>
struct MainPromise<void> : MainPromiseBase {
    MainTask<void> get_return_object();
    void return_void() {}
};

// The run of the coroutine that is suspending; null outside a started run.
template <class Promise>
MainTaskRun* runOf(std::coroutine_handle<Promise> handle) {
    return handle.promise().run;
}

// Awaiting a task starts it with the awaiting coroutine's run and resumes
// the awaiter when the task returns.
template <class T>
struct TaskAwaiter {
    std::coroutine_handle<MainPromise<T>> handle;

    bool await_ready() const noexcept { return !handle || handle.done(); }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> awaiting) noexcept {
        handle.promise().continuation = awaiting;
        handle.promise().run = awaiting.promise().run;
        return handle;
    }
    T await_resume() {
        if (!handle)
            throw std::logic_error("awaited an empty MainTask");
        if (handle.promise().exception)
            std::rethrow_exception(handle.promise().exception);
        if constexpr (!std::is_void_v<T>)
            return std::move(*handle.promise().value);
    }
};

// Resumes `handle` through the run after `delay`, unless the run is gone.
void resumeOnMain(MainTaskRun& run, std::coroutine_handle<> handle, std::chrono::milliseconds delay);
// The run of a suspending coroutine; every task runs inside a started run.
MainTaskRun& requireRun(MainTaskRun* run);

} // namespace detail

template <class T>
class [[nodiscard]] MainTask {
public:
    using promise_type = detail::MainPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    MainTask() = default;
    explicit MainTask(Handle handle) : m_handle(handle) {}
    MainTask(MainTask&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    MainTask& operator=(MainTask&& other) noexcept {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~MainTask() { reset(); }

    // Awaiting starts the task with the awaiting coroutine's run and resumes
    // the awaiter when the task returns.
    auto operator co_await() && noexcept { return detail::TaskAwaiter<T>{m_handle}; }

    // Gives up ownership of the coroutine (MainTaskRun::start takes it).
    Handle release() { return std::exchange(m_handle, {}); }

private:
    void reset() {
        if (m_handle)
            std::exchange(m_handle, {}).destroy();
    }

    Handle m_handle;
};

namespace detail {

template <class T>
MainTask<T> MainPromise<T>::get_return_object() {
    return MainTask<T>(std::coroutine_handle<MainPromise<T>>::from_promise(*this));
}

inline MainTask<void> MainPromise<void>::get_return_object() {
    return MainTask<void>(std::coroutine_handle<MainPromise<void>>::from_promise(*this));
}

} // namespace detail

// ---- Waits ------------------------------------------------------------------

// Resumes no sooner than `due` on the run's dispatcher clock (postAfter;
// whole milliseconds, rounded up). A due time already past resumes on the
// next turn of the dispatcher.
struct SleepUntil {
    Clock::time_point due;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const {
        MainTaskRun& run = detail::requireRun(detail::runOf(handle));
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - run.dispatcher().now());
        detail::resumeOnMain(run, handle, std::max(left, std::chrono::milliseconds(0)));
    }
    void await_resume() const noexcept {}
};

// The run's dispatcher clock.
struct CurrentTime {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        now = detail::requireRun(detail::runOf(handle)).dispatcher().now();
        return false;
    }
    Clock::time_point await_resume() const noexcept { return now; }
    Clock::time_point now{};
};

// `co_await currentTime()`: the dispatcher's now(), without suspending.
inline CurrentTime currentTime() {
    return {};
}

// Pauses for `duration`; a negative or zero duration still waits one turn.
template <class Rep, class Period>
MainTask<> sleepFor(std::chrono::duration<Rep, Period> duration) {
    const Clock::time_point now = co_await currentTime();
    co_await SleepUntil{now + std::chrono::duration_cast<Clock::duration>(duration)};
}

// A pause of `seconds`; NaN, infinite and negative values count as 0.
MainTask<> sleepSeconds(double seconds);

// Calls `start` with a function `resume(T)` and suspends until it is called
// (from any thread); the value it was called with is the result. `resume`
// holds the run weakly: once the run is gone it does nothing.
template <class T>
struct ResumeWith {
    std::function<void(std::function<void(T)>)> start;
    std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        MainTaskRun& run = detail::requireRun(detail::runOf(handle));
        std::weak_ptr<MainTaskRun> weak = run.weak_from_this();
        MainDispatcher* onMain = &run.dispatcher();
        auto result = this->result;
        std::coroutine_handle<> resumed = handle;
        start([weak, result, resumed, onMain](T value) mutable {
            onMain->post([weak, result, resumed, value = std::move(value)]() mutable {
                const std::shared_ptr<MainTaskRun> run = weak.lock();
                if (!run || !run->isRunning() || result->has_value())
                    return;
                result->emplace(std::move(value));
                run->resume(resumed);
            });
        });
    }
    T await_resume() { return std::move(**result); }
};

// resumeWith<void>: `resume()` takes no value.
template <>
struct ResumeWith<void> : ResumeWith<bool> {
    explicit ResumeWith(std::function<void(std::function<void()>)> begin)
        : ResumeWith<bool>{[begin = std::move(begin)](std::function<void(bool)> resume) {
              begin([resume = std::move(resume)] { resume(true); });
          }} {}
    void await_resume() const noexcept {}
};

template <class T, class Start>
ResumeWith<T> resumeWith(Start&& start) {
    if constexpr (std::is_void_v<T>)
        return ResumeWith<void>(std::function<void(std::function<void()>)>(std::forward<Start>(start)));
    else
        return ResumeWith<T>{std::function<void(std::function<void(T)>)>(std::forward<Start>(start))};
}

} // namespace velisto
