// Placeholder definitions of the tool walk, tool scrolling, wheel animation
// and mask replay; their own implementation replaces this file.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include <cmath>

namespace velisto {

// Starts at the player's position when at least 3 seconds of video remain there, else at 0. With a
// duration of 10, a position of 6.5 leaves 3.5 and is kept, while 8 leaves 2 and gives 0. Photos,
// a missing medium and a missing player also give 0.
double LiveAutoEditRunner::autoEditStartTime() const {
    const AutoEditHost::Medium* medium = m_host->currentMedium();
    if (!medium || medium->mediaType != AutoEditHost::Medium::MediaType::video || !m_host->hasVideoPlayer())
        return 0;
    const double time = m_host->playerTime();
    const double duration = m_host->duration();
    // The finite checks matter for the subtraction: an infinite duration would pass the 3-second
    // test for any position, and a NaN would make the result meaningless.
    if (std::isfinite(time) && time > 0 && std::isfinite(duration) && duration > 0 && duration - time >= 3)
        return time;
    return 0;
}

MainTask<> LiveAutoEditRunner::walkTools(std::shared_ptr<const EditorFilters>, AutoEditWalkOptions,
                                         std::optional<std::string>, double, double) {
    co_return;
}

MainTask<> LiveAutoEditRunner::scrollToTool(EditorFilterTypes, SliderGroup, bool) {
    co_return;
}

MainTask<> LiveAutoEditRunner::animateColorSeparation(std::shared_ptr<const EditorFilters>,
                                                      AutoEditWalkOptions, double, double) {
    co_return;
}

MainTask<> LiveAutoEditRunner::animateColorGradeComponent(SliderKeyPath<payload::ColorGrading>,
                                                          std::shared_ptr<const EditorFilters>, bool, double,
                                                          double) {
    co_return;
}

MainTask<> LiveAutoEditRunner::animatePrimariesWheels(std::shared_ptr<const EditorFilters>, bool, double,
                                                      double) {
    co_return;
}

MainTask<> LiveAutoEditRunner::replayMaskLayers(const AutoEditPreset&, AutoEditWalkOptions, double, double) {
    co_return;
}

} // namespace velisto
