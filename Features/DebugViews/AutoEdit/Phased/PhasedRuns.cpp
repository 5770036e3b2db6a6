// Placeholder definitions of the phased recording and the phased render;
// their own implementation replaces this file.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

namespace velisto {

MainTask<> LiveAutoEditRunner::runPhasedVideoSequence([[maybe_unused]] AutoEditConfiguration configuration) {
    co_return;
}

MainTask<> LiveAutoEditRunner::runPhasedVideoRender([[maybe_unused]] AutoEditConfiguration configuration) {
    co_return;
}

} // namespace velisto
