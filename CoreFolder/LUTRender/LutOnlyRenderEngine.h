#pragma once

// The LUT-only render engine: turns an image and one LUT into a graded
// image. Renders run one at a time on the engine's own serial thread
// ("lut-render"); callers get a future or a completion called on that thread.
//
// Shutdown: the destructor lets the render under way finish, answers the
// queued ones with a cancellation error (isCancelledRender) without
// rendering them, and joins the thread. The process-wide objects a render
// uses (filter and kernel registries, the shared render context, the
// logger) are made with the engine, so an engine
// that lives until the process ends is still destroyed before them.

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "GradingTools/Pipeline/RenderPipeline.h"
#include "GradingTools/Values/OptionEnums.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/SerialExecutor.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace velisto {

// One LUT preview to render.
struct LutRenderRequest {
    std::string prefix;
    std::filesystem::path lutPath;
    std::string id;
    LUTType resourceType = LUTType::cube;
    double compression = 0.3; // JPEG quality of the cached file
    bool operator==(const LutRenderRequest&) const = default;
};

// Whether `error` is the answer of a render the engine's shutdown cancelled.
bool isCancelledRender(const Error& error);

class LutOnlyRenderEngine {
public:
    // Longer side of the images the engine grades; larger inputs are scaled down.
    static constexpr int kMaxInputSide = 1600;

    // LUTs are loaded into `store`; the engine's own pipeline finds them there.
    explicit LutOnlyRenderEngine(std::shared_ptr<LoadedLutsStore> store);
    ~LutOnlyRenderEngine();

    using Completion = std::function<void(Expected<PixelBuffer>)>;

    // Queues a render; `completion` runs on the engine's thread with an
    // RGBA8 sRGB image (straight alpha) or the error. Every call gets exactly
    // one completion (a cancellation error at shutdown).
    void render(LutRenderRequest request, std::shared_ptr<const PixelBuffer> image,
                std::optional<ColorSpaceId> colorSpace, Completion completion);
    std::future<Expected<PixelBuffer>> render(LutRenderRequest request,
                                              std::shared_ptr<const PixelBuffer> image,
                                              std::optional<ColorSpaceId> colorSpace = std::nullopt);

private:
    // The render, or the cancellation error once the engine shuts down.
    Expected<PixelBuffer> renderUnlessStopping(const LutRenderRequest& request,
                                               const std::shared_ptr<const PixelBuffer>& image,
                                               std::optional<ColorSpaceId> colorSpace);
    Expected<PixelBuffer> renderNow(const LutRenderRequest& request,
                                    const std::shared_ptr<const PixelBuffer>& image,
                                    std::optional<ColorSpaceId> colorSpace);

    std::shared_ptr<LoadedLutsStore> m_store;
    std::atomic<bool> m_stopping{false};
    RenderPipeline m_pipeline;
    // Declared last: joined first, so no task outlives the members it uses.
    SerialExecutor m_executor{"lut-render"};
};

} // namespace velisto
