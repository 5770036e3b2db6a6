// Placeholder definition of the staggered export; its own implementation
// replaces this file.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

namespace velisto {

MainTask<> LiveAutoEditRunner::runStaggeredExport([[maybe_unused]] AutoEditConfiguration configuration) {
    co_return;
}

} // namespace velisto
