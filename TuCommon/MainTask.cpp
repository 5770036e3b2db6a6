#include "TuCommon/MainTask.h"

#include "TuCommon/Logger.h"

#include <cmath>

namespace velisto {

std::shared_ptr<MainTaskRun> MainTaskRun::start(MainTask<> task, Options options) {
    auto handle = task.release();
    auto run = std::make_shared<MainTaskRun>(handle, std::move(options));
    if (!handle) {
        run->end();
        return run;
    }
    handle.promise().run = run.get();
    run->resume(handle);
    return run;
}

MainTaskRun::MainTaskRun(std::coroutine_handle<> root, Options options)
    : m_root(root), m_options(std::move(options)),
      m_dispatcher(m_options.dispatcher ? m_options.dispatcher : &mainDispatcher()) {}

MainTaskRun::~MainTaskRun() {
    // A suspended run whose owner let go: its chain goes now.
    if (m_root)
        std::exchange(m_root, {}).destroy();
    end();
}

void MainTaskRun::resume(std::coroutine_handle<> handle) {
    if (!m_running)
        return;
    if (m_options.keepGoing && !m_options.keepGoing()) {
        // Destroying the root destroys the task it awaits, and so on down
        // to the suspended one: nothing of the run runs any more.
        if (m_root)
            std::exchange(m_root, {}).destroy();
        end();
        return;
    }
    handle.resume();
}

void MainTaskRun::finished(std::exception_ptr exception) {
    if (exception) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& error) {
            VELISTO_LOG(LogLevel::Error, "A main-thread task ended with an exception: ", error.what());
        } catch (...) {
            VELISTO_LOG(LogLevel::Error, "A main-thread task ended with an unknown exception");
        }
    }
    end();
}

void MainTaskRun::end() {
    if (!m_running)
        return;
    m_running = false;
    if (auto onEnd = std::exchange(m_options.onEnd, {}))
        onEnd();
}

namespace detail {

void resumeOnMain(MainTaskRun& run, std::coroutine_handle<> handle, std::chrono::milliseconds delay) {
    run.dispatcher().postAfter(delay, [weak = run.weak_from_this(), handle] {
        if (const std::shared_ptr<MainTaskRun> held = weak.lock())
            held->resume(handle);
    });
}

MainTaskRun& requireRun(MainTaskRun* run) {
    if (!run)
        throw std::logic_error("a MainTask waited outside a started run");
    return *run;
}

} // namespace detail

MainTask<> sleepSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    co_await sleepFor(std::chrono::duration<double>(seconds));
}

} // namespace velisto
