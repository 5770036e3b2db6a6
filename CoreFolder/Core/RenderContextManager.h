#pragma once

// The one shared render context of the app: every render that brings no
// context of its own (preview views, LUT previews, the LUT exporter, preset
// previews) uses it. Thread-safe: the context field is read and set under a
// lock, since render threads build and use it too.

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"

#include <memory>
#include <mutex>
#include <optional>

namespace velisto {

class RenderContextManager {
public:
    static RenderContextManager& shared();

    // A new context with the options the app's renders rely on (all cores,
    // cache-sized tiles). Not stored.
    static std::shared_ptr<RenderContext> createOptimizedContext();

    // The context when one is set; never creates one.
    std::shared_ptr<RenderContext> currentContext() const;
    // The lazy-use rule: the current context, or a new one stored first.
    std::shared_ptr<RenderContext> context();
    void setContext(std::shared_ptr<RenderContext> context);
    // Frees the context's scratch memory and drops it; the next user builds a
    // fresh one. Renders still holding the old context finish with it.
    void releaseContext();

    // The format the context works in: float RGBA; nothing without a context.
    std::optional<PixelFormat> workingPixelFormat() const;

    RenderContextManager() = default;
    ~RenderContextManager();
    RenderContextManager(const RenderContextManager&) = delete;
    RenderContextManager& operator=(const RenderContextManager&) = delete;

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<RenderContext> m_context;
};

} // namespace velisto
