#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

namespace velisto {

MainTask<> LiveAutoEditRunner::runPresetSequence(AutoEditConfiguration, std::vector<AutoEditPreset>) {
    co_return;
}

} // namespace velisto
