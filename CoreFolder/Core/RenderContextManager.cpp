/*
 * Holds one render context behind a mutex and builds it on first use. Callers get their own
 * shared_ptr to it, so replacing or dropping the stored context leaves running renders with
 * theirs.
 */
#include "CoreFolder/Core/RenderContextManager.h"

namespace velisto {

RenderContextManager& RenderContextManager::shared() {
    static RenderContextManager manager;
    return manager;
}

std::shared_ptr<RenderContext> RenderContextManager::createOptimizedContext() {
    return std::make_shared<RenderContext>(RenderContextOptions{});
}

std::shared_ptr<RenderContext> RenderContextManager::currentContext() const {
    std::lock_guard lock(m_mutex);
    return m_context;
}

std::shared_ptr<RenderContext> RenderContextManager::context() {
    if (auto existing = currentContext())
        return existing;
    // Built outside the lock; when two users race, the last store wins and
    // the other context serves only the render that built it.
    auto created = createOptimizedContext();
    setContext(created);
    return created;
}

void RenderContextManager::setContext(std::shared_ptr<RenderContext> context) {
    std::lock_guard lock(m_mutex);
    m_context = std::move(context);
}

void RenderContextManager::releaseContext() {
    // Moved out under the lock but reclaimed after it, so other threads asking for a context don't
    // wait for the clean-up.
    std::shared_ptr<RenderContext> released;
    {
        std::lock_guard lock(m_mutex);
        released = std::move(m_context);
    }
    if (released)
        released->reclaim();
}

std::optional<PixelFormat> RenderContextManager::workingPixelFormat() const {
    // Only whether a context exists matters here; asking for the format doesn't build one.
    return currentContext() ? std::optional<PixelFormat>(PixelFormat::RGBAFloat) : std::nullopt;
}

RenderContextManager::~RenderContextManager() {
    if (m_context)
        m_context->reclaim();
}

} // namespace velisto
