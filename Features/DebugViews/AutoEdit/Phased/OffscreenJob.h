#pragma once

// One blocking job at a time on a thread of its own, for the off-screen
// runs (the phased render, the staggered stills): the work runs on the
// job's SerialExecutor, its progress and result come back on the main
// thread through the dispatcher.
//
// Ownership: the task holds only what `work` captures; the callbacks stay
// in this object on the main thread and are reached only while it lives.
// A result that arrives once the job is gone goes to `orphaned` (on the
// main thread), which deletes what it wrote. The destructor waits for a
// running job: stop it first (the owner cancels its encoder). Main thread
// only.

#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace velisto {

template <class Result>
class OffscreenJob {
public:
    using Progress = std::function<void(double)>;

    OffscreenJob(std::string threadName, MainDispatcher& dispatcher)
        : m_dispatcher(dispatcher), m_executor(std::move(threadName)) {}
    OffscreenJob(const OffscreenJob&) = delete;
    OffscreenJob& operator=(const OffscreenJob&) = delete;

    // `work` gets a progress reporter that may be called from its thread.
    void start(std::function<Result(const Progress& report)> work, Progress progress,
               std::function<void(Result)> done, std::function<void(Result&)> orphaned = {}) {
        m_progress = std::move(progress);
        m_done = std::move(done);
        std::weak_ptr<char> alive = m_alive;
        MainDispatcher* dispatcher = &m_dispatcher;
        m_executor.submit(
            [this, alive, dispatcher, work = std::move(work), orphaned = std::move(orphaned)]() mutable {
                const Progress report = [this, alive, dispatcher](double fraction) {
                    dispatcher->post([this, alive, fraction] {
                        if (alive.lock() && m_progress)
                            m_progress(fraction);
                    });
                };
                Result result = work(report);
                // What the work held goes here, on the job's thread.
                work = nullptr;
                dispatcher->post(
                    [this, alive, orphaned = std::move(orphaned), result = std::move(result)]() mutable {
                        if (!alive.lock()) {
                            if (orphaned)
                                orphaned(result);
                            return;
                        }
                        m_progress = nullptr;
                        if (auto done = std::exchange(m_done, nullptr))
                            done(std::move(result));
                    });
            });
    }

private:
    MainDispatcher& m_dispatcher;
    Progress m_progress;
    std::function<void(Result)> m_done;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    // Declared last: joined first, while everything its task reaches exists.
    SerialExecutor m_executor;
};

} // namespace velisto
