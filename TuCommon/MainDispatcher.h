#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace velisto {

// The clock every main-thread timer reads. Monotonic, so wall-clock changes
// never fire or stall a debounce.
using Clock = std::chrono::steady_clock;

// Runs closures on the main thread (the Qt GUI thread in the app).
//
// post() may be called from any thread; the closure runs later on the main
// thread, never inside post() itself. postAfter() schedules a closure no
// sooner than `delay` from now(). Closures posted with equal due times run
// in posting order. now() is the clock the dispatcher's timers use, so code
// that measures elapsed time (debouncers, throttles) agrees with the timers.
//
// A Qt implementation is QMetaObject::invokeMethod(context, fn,
// Qt::QueuedConnection) for post() and QTimer::singleShot(delay, context, fn)
// for postAfter(); plain tests use ManualDispatcher.
class MainDispatcher {
public:
    virtual ~MainDispatcher() = default;

    virtual void post(std::function<void()> task) = 0;
    virtual void postAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;
    virtual Clock::time_point now() const { return Clock::now(); }
};

// The process-wide dispatcher. Set once at start-up, before any component
// posts (the app installs the Qt one; tests may install a ManualDispatcher).
// Passing nullptr restores the fallback. The fallback, used when none was
// set, is a ManualDispatcher that nothing drains: it keeps plain C++ code
// from crashing but runs nothing, so every real program must install one.
void setMainDispatcher(std::shared_ptr<MainDispatcher> dispatcher);
MainDispatcher& mainDispatcher();

} // namespace velisto
