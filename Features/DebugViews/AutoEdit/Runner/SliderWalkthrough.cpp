#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

namespace velisto {

MainTask<> LiveAutoEditRunner::runSliderWalkthrough(AutoEditConfiguration, AutoEditPreset, bool) {
    co_return;
}

} // namespace velisto
