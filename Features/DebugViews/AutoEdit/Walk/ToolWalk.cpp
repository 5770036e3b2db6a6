// Placeholder definitions of the tool walk, tool scrolling, wheel animation
// and mask replay; their own implementation replaces this file.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include <cmath>

namespace velisto {

double LiveAutoEditRunner::autoEditStartTime() const {
    const AutoEditHost::Medium* medium = m_host->currentMedium();
    if (!medium || medium->mediaType != AutoEditHost::Medium::MediaType::video || !m_host->hasVideoPlayer())
        return 0;
    const double time = m_host->playerTime();
    const double duration = m_host->duration();
    if (std::isfinite(time) && time > 0 && std::isfinite(duration) && duration > 0 && duration - time >= 3)
        return time;
    return 0;
}

// Coroutine parameters are named: g++ 12 mishandles unnamed class-type
// parameters of coroutines (a shared_ptr one is released twice).
MainTask<> LiveAutoEditRunner::walkTools([[maybe_unused]] std::shared_ptr<const EditorFilters> target,
                                         [[maybe_unused]] AutoEditWalkOptions options,
                                         [[maybe_unused]] std::optional<std::string> badgePrefix,
                                         [[maybe_unused]] double holdDuration,
                                         [[maybe_unused]] double animationDuration) {
    co_return;
}

MainTask<> LiveAutoEditRunner::scrollToTool(EditorFilterTypes, SliderGroup, bool) {
    co_return;
}

MainTask<> LiveAutoEditRunner::animateColorSeparation(std::shared_ptr<const EditorFilters>,
                                                      AutoEditWalkOptions, double, double) {
    co_return;
}

MainTask<> LiveAutoEditRunner::animateColorGradeComponent(
    [[maybe_unused]] SliderKeyPath<payload::ColorGrading> component,
    [[maybe_unused]] std::shared_ptr<const EditorFilters> target, [[maybe_unused]] bool showSliders,
    [[maybe_unused]] double holdDuration, [[maybe_unused]] double animationDuration) {
    co_return;
}

MainTask<> LiveAutoEditRunner::animatePrimariesWheels(
    [[maybe_unused]] std::shared_ptr<const EditorFilters> target, [[maybe_unused]] bool showSliders,
    [[maybe_unused]] double holdDuration, [[maybe_unused]] double animationDuration) {
    co_return;
}

MainTask<> LiveAutoEditRunner::replayMaskLayers([[maybe_unused]] const AutoEditPreset& preset,
                                                [[maybe_unused]] AutoEditWalkOptions options,
                                                [[maybe_unused]] double holdDuration,
                                                [[maybe_unused]] double animationDuration) {
    co_return;
}

} // namespace velisto
