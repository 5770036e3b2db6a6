#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include "GradingTools/Values/RawValueTable.h"
#include "TuCommon/Logger.h"

namespace velisto {

// Brings one filter of one panel into view before a step animates it: the
// compact bottom bar (while its screen lives) opens the panel, the long
// filter list scrolls to the filter, then a 0.1 s pause. With showSliders
// off nothing is shown, so it returns at once without a pause.
MainTask<> LiveAutoEditRunner::scrollToTool(EditorFilterTypes tool, SliderGroup group, bool showSliders) {
    if (!showSliders)
        co_return;
    const std::string raw(rawValue(tool));
    if (auto bar = host().bottomBar())
        bar->openSliderGroup(group);
    else
        VELISTO_LOG_INFO("Auto Edit: Scrolling to ", raw);
    host().scrollToFilterType(raw);
    co_await sleepSeconds(0.1);
}

} // namespace velisto
