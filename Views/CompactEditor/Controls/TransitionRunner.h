#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace velisto {

// One step of a staged transition: its action, then a pause of `delay`
// before the next step (the pause is skipped by the immediate style).
struct TransitionStep {
    std::chrono::milliseconds delay{0};
    std::function<void()> action;
};

enum class TransitionStyle { staggered, immediate };

// Runs one staged transition at a time on the main dispatcher. Starting a
// new one cancels the running one first; a cancelled transition applies its
// remaining steps and its `after` work at once, before the new one begins,
// so the two never interleave. Main thread only.
class TransitionRunner {
public:
    TransitionRunner() = default;
    ~TransitionRunner();
    TransitionRunner(const TransitionRunner&) = delete;
    TransitionRunner& operator=(const TransitionRunner&) = delete;

    void start(std::vector<TransitionStep> steps, TransitionStyle style, std::function<void()> after = {});
    // Fast-forwards the running transition; nothing when none runs.
    void cancel();
    bool isRunning() const { return m_current != nullptr; }

private:
    struct Run;
    void proceed(const std::shared_ptr<Run>& run);

    std::shared_ptr<Run> m_current;
};

} // namespace velisto
