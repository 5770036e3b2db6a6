// One tool of the live grade brought to its value in a target grade, at once
// or animated.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"
#include "Features/DebugViews/AutoEdit/Runner/StepLoop.h"

#include "GradingTools/Values/Interpolation.h"
#include "TuCommon/Logger.h"

#include <cmath>

namespace velisto {

MainTask<> LiveAutoEditRunner::updateTool(EditorFilterTypes tool, std::shared_ptr<const EditorFilters> target,
                                          bool refresh, double duration) {
    VELISTO_LOG_INFO("Auto Edit: Updating ", rawValue(tool));
    const FilterSliderConfig goal = target->config(tool);
    // Chosen once: a selection change during the step does not move the writes.
    const FilterBinding binding = EditorFilters::binding(tool, m_host->renderController().currentFilters());
    const FilterSliderConfig start = binding.get();
    const auto write = [&](double fraction) { binding.set(interpolated(start, goal, fraction)); };
    if (!std::isfinite(duration) || duration <= 0) {
        write(1.0);
        if (refresh)
            m_host->refreshPreview(false);
        co_return;
    }
    co_await runSteps(duration, [&](double fraction) {
        write(fraction);
        if (refresh)
            refreshAfterWrite();
    });
}

} // namespace velisto
