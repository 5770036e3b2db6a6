/*
 * Plays a list of steps in order, pausing through delayed posts to the main dispatcher. Each pause
 * ends proceed, and the posted callback resumes it from the run's `next` index.
 */
#include "Views/CompactEditor/Controls/TransitionRunner.h"

#include "TuCommon/MainDispatcher.h"

#include <utility>

namespace velisto {

struct TransitionRunner::Run {
    std::vector<TransitionStep> steps;
    TransitionStyle style = TransitionStyle::staggered;
    std::function<void()> after;
    std::size_t next = 0;
    bool finished = false;
};

TransitionRunner::~TransitionRunner() {
    // Callbacks still posted capture `this`; the flag keeps them from using it.
    if (m_current)
        m_current->finished = true;
}

void TransitionRunner::start(std::vector<TransitionStep> steps, TransitionStyle style,
                             std::function<void()> after) {
    cancel();
    auto run = std::make_shared<Run>();
    run->steps = std::move(steps);
    run->style = style;
    run->after = std::move(after);
    m_current = run;
    proceed(run);
}

void TransitionRunner::proceed(const std::shared_ptr<Run>& run) {
    while (!run->finished && run->next < run->steps.size()) {
        // The index advances before the action runs, so an action that calls cancel continues with
        // the following step instead of repeating itself.
        const TransitionStep& step = run->steps[run->next++];
        if (step.action)
            step.action();
        if (run->style == TransitionStyle::staggered && step.delay.count() > 0) {
            std::weak_ptr<Run> weak = run;
            mainDispatcher().postAfter(step.delay, [this, weak] {
                if (auto alive = weak.lock(); alive && !alive->finished)
                    proceed(alive);
            });
            return;
        }
    }
    if (run->finished)
        return;
    run->finished = true;
    // Cleared before `after` runs, so `after` can start another transition without cancelling this
    // one.
    if (m_current == run)
        m_current = nullptr;
    if (run->after)
        run->after();
}

void TransitionRunner::cancel() {
    std::shared_ptr<Run> run = std::exchange(m_current, nullptr);
    if (!run || run->finished)
        return;
    run->style = TransitionStyle::immediate;
    proceed(run);
}

} // namespace velisto
