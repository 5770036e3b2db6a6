#include "TuCommon/MainDispatcher.h"

#include "TuCommon/ManualDispatcher.h"

#include <mutex>

namespace velisto {

namespace {

std::mutex g_mutex;
std::shared_ptr<MainDispatcher> g_dispatcher;

// Never destroyed: workers still running while the process ends may post.
MainDispatcher& fallbackDispatcher() {
    static auto* fallback = new ManualDispatcher;
    return *fallback;
}

} // namespace

void setMainDispatcher(std::shared_ptr<MainDispatcher> dispatcher) {
    std::lock_guard lock(g_mutex);
    g_dispatcher = std::move(dispatcher);
}

MainDispatcher& mainDispatcher() {
    std::lock_guard lock(g_mutex);
    return g_dispatcher ? *g_dispatcher : fallbackDispatcher();
}

} // namespace velisto
