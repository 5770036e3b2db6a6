// Placeholder definitions of the phased recording and the phased render;
// their own implementation replaces this file.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

namespace velisto {

MainTask<> LiveAutoEditRunner::runPhasedVideoSequence(AutoEditConfiguration) {
    co_return;
}

MainTask<> LiveAutoEditRunner::runPhasedVideoRender(AutoEditConfiguration) {
    co_return;
}

} // namespace velisto
