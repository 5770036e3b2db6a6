/*
 * Renders the current grade once and uses that same still both beyond the divider and as the final
 * edited image, so nothing jumps when the split goes off.
 */
#include "Features/DebugViews/AutoEdit/Walk/RevealSweep.h"

namespace velisto {

MainTask<> sweepInCurrentGrade(LiveAutoEditRunner& runner, double holdDuration, bool pauseFirst) {
    AutoEditHost& host = runner.host();
    const ImagePtr source = host.inputOriginalImage();
    const ImagePtr rendered = host.render(source ? source : Image::empty(), false);
    host.setFutureEditImageForSlider(rendered);
    runner.prepareSplitReveal(true);
    if (pauseFirst)
        co_await sleepSeconds(0.1);
    co_await runner.animateSplitPosition(0, 1, holdDuration);
    host.setInputEdited(rendered);
    co_await sleepSeconds(0.1);
    // Read after the sweep, so only the enabled flag differs from the latest split settings.
    SplitMaskConfiguration split = host.renderController().splitMaskConfig();
    split.enabled = false;
    host.setSplitMaskConfig(split);
}

} // namespace velisto
