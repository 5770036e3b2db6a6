// The two reveal animations: the editor's own before/after divider swept
// across the preview, and a wipe between two finished stills.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"
#include "Features/DebugViews/AutoEdit/Runner/StepLoop.h"

#include "GradingTools/Kernels/SplitScreenFilter.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// The divider's position for a progress value; NaN rests at the start edge.
double splitPosition(double progress) {
    const double position = 1 - progress;
    return std::isnan(position) ? 1.0 : std::clamp(position, 0.0, 1.0);
}

} // namespace

// Drives the host's live split mask through one sweep: hide, move to the start, show, hold, step,
// hide. The position runs against the progress, so from 0.2 to 0.8 at fraction 0.5 gives progress
// 0.5 and position 0.5, and at fraction 1 position 0.2. The last position stays in the
// configuration after the divider is hidden.
MainTask<> LiveAutoEditRunner::animateSplitPosition(double from, double to, double duration) {
    const auto write = [this](auto&& change) {
        // Changes go through a fresh copy of the whole configuration, so orientation, colour and
        // other fields set meanwhile survive the write.
        SplitMaskConfiguration config = m_host->renderController().splitMaskConfig();
        change(config);
        m_host->setSplitMaskConfig(config);
    };
    // Hidden before it is moved, so a divider left on by the user does not visibly jump to the
    // start.
    write([](SplitMaskConfiguration& c) { c.enabled = false; });
    write([from](SplitMaskConfiguration& c) { c.position = splitPosition(from); });
    write([](SplitMaskConfiguration& c) { c.enabled = true; });
    co_await sleepSeconds(0.2);
    co_await runSteps(duration, [&](double fraction) {
        write([&](SplitMaskConfiguration& c) { c.position = splitPosition(from + (to - from) * fraction); });
    });
    write([](SplitMaskConfiguration& c) { c.enabled = false; });
}

MainTask<> LiveAutoEditRunner::wipeImages(ImagePtr from, ImagePtr to, double duration) {
    // Read once, so orientation and colour stay the same for the whole wipe.
    const SplitMaskConfiguration split = m_host->renderController().splitMaskConfig();
    SplitScreenFilter filter;
    filter.inputImage = from;
    filter.processedImage = to;
    filter.orientation = split.orientation;
    filter.showDivider = true;
    filter.dividerWidth = 1.0f;
    filter.dividerColor = split.dividerColor;
    filter.position = 1.0f;
    m_host->setInputEdited(filter.outputImage());
    co_await sleepSeconds(0.2);
    co_await runSteps(duration, [&](double fraction) {
        filter.position = static_cast<float>(std::clamp(1 - fraction, 0.0, 1.0));
        m_host->setInputEdited(filter.outputImage());
    });
    // Ends on the plain image, so neither the divider nor the filter stays in the preview.
    m_host->setInputEdited(to);
}

} // namespace velisto
