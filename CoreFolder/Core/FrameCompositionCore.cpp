/*
 * Composes video frames: a copy of each source buffer goes into a request, the frame filter
 * answers with an image recipe, and that is rendered into a new buffer shaped like the source.
 * Render size and colour tags sit behind one mutex and the set of running requests behind another,
 * so frames can be composed and cancelled from different threads. The editor's filter takes the
 * latest published snapshot, renders it under a lock of its own and fits the result to the source
 * frame.
 */
#include "CoreFolder/Core/FrameCompositionCore.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "Platform/Media/AssetProbe.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

Error compositionError(FrameCompositionErrorCode code, std::string description, std::string detail = {}) {
    return Error{
        kFrameCompositionErrorDomain, static_cast<int>(code), std::move(description), {}, std::move(detail)};
}

bool isYCbCr420(PixelFormat format) {
    return format == PixelFormat::NV12 || format == PixelFormat::P010;
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

// Geometry comes first, then colour. The second colour conversion reads the output-space values as
// though they were in the frame's space, so the render's own encoding into that space cancels it.
// A null picture is handed on, and compose() reports it as a render error.
ImagePtr encoderReadyFrame(const ImagePtr& picture, const FrameCompositionRequest& request) {
    if (!picture)
        return picture;
    ImagePtr frame = picture;
    const Rect extent = frame->extent();
    if (request.sourceImage) {
        const Rect area = request.sourceImage->extent();
        // An infinite or empty extent gives no usable scale, so such a picture keeps its geometry.
        // A 960 x 540 crop over a 1920 x 1080 source is scaled by 2 each way; width and height
        // scale separately, so the aspect ratio may change.
        if (extent.isFinite() && area.isFinite() && extent.width > 0 && extent.height > 0 && area.width > 0 &&
            area.height > 0 && !sameRect(extent, area))
            // Clamped first so the edge pixels sample the picture, not what lies beyond it.
            frame =
                frame->clampedToExtent()->transformed(AffineTransform::mapping(extent, area))->cropped(area);
    }
    // Rendered into a buffer of the frame's space, these values come out as
    // the output space's.
    if (request.outputColorSpace != request.frameColorSpace)
        frame = frame->convertingWorkingSpaceTo(request.outputColorSpace)
                    ->convertingToWorkingSpaceFrom(request.frameColorSpace);
    return frame;
}

PixelFormat compositionPixelFormat(std::optional<PixelFormat> workingFormat, bool supportsYCbCr) {
    if (!workingFormat)
        return PixelFormat::BGRA8;
    switch (*workingFormat) {
    case PixelFormat::RGBA16:
    case PixelFormat::P010:
        return supportsYCbCr ? PixelFormat::P010 : PixelFormat::RGBAHalf;
    case PixelFormat::RGBAHalf:
    case PixelFormat::RGBAFloat:
        return PixelFormat::RGBAHalf;
    default:
        return PixelFormat::BGRA8;
    }
}

RenderSize evenRenderSize(RenderSize size, PixelFormat format) {
    const auto finitePositive = [](double v) { return std::isfinite(v) && v > 0; };
    if (!isYCbCr420(format) || !finitePositive(size.width) || !finitePositive(size.height))
        return size;
    // Rounds up, never down: 1081 x 719.5 becomes 1082 x 720.
    return {std::ceil(size.width / 2) * 2, std::ceil(size.height / 2) * 2};
}

Expected<std::unique_ptr<FrameCompositionCore>>
FrameCompositionCore::make(const std::filesystem::path& asset, FrameFilter filter,
                           std::shared_ptr<RenderContext> context) {
    auto info = probeAsset(asset);
    if (!info)
        return std::unexpected(info.error());
    return std::make_unique<FrameCompositionCore>(std::move(*info), std::move(filter), std::move(context));
}

FrameCompositionCore::FrameCompositionCore(AssetInfo asset, FrameFilter filter,
                                           std::shared_ptr<RenderContext> context)
    : m_asset(std::move(asset)), m_filter(std::move(filter)),
      m_context(context ? std::move(context) : RenderContextManager::createOptimizedContext()) {
    RenderSize size;
    // Width and height are maximised separately: tracks of 1920 x 1080 and 1080 x 1920 give 1920 x
    // 1920.
    for (const VideoTrackInfo& track : m_asset.videoTracks) {
        size.width = std::max(size.width, static_cast<double>(std::abs(track.presentationWidth())));
        size.height = std::max(size.height, static_cast<double>(std::abs(track.presentationHeight())));
    }
    setRenderSize(size);
}

FrameCompositionCore::~FrameCompositionCore() = default;

RenderSize FrameCompositionCore::renderSize() const {
    std::lock_guard lock(m_stateMutex);
    return m_renderSize;
}

void FrameCompositionCore::setRenderSize(RenderSize size) {
    // Worked out before the lock is taken, because the format lookup takes the context manager's
    // mutex; this way the two locks don't nest.
    const RenderSize even = evenRenderSize(size, renderPixelFormat());
    std::lock_guard lock(m_stateMutex);
    m_renderSize = even;
}

PixelFormat FrameCompositionCore::renderPixelFormat() const {
    // The engine reads and writes every buffer format, YCbCr included.
    return compositionPixelFormat(RenderContextManager::shared().workingPixelFormat(), true);
}

std::optional<ColorTags> FrameCompositionCore::colorTags() const {
    std::lock_guard lock(m_stateMutex);
    return m_colorTags;
}

void FrameCompositionCore::setColorTags(std::optional<ColorTags> tags) {
    std::lock_guard lock(m_stateMutex);
    m_colorTags = tags;
}

Expected<PixelBuffer> FrameCompositionCore::compose(const PixelBuffer& source, double seconds) {
    auto pending = std::make_shared<Pending>();
    {
        // Registered before any work, so a cancel call from here on reaches this frame.
        std::lock_guard lock(m_pendingMutex);
        m_pending.insert(pending);
    }
    struct Finish {
        FrameCompositionCore* core;
        std::shared_ptr<Pending> pending;
        // Runs on every return path. If cancelAllPendingRequests() has already emptied the set,
        // the erase finds nothing and does nothing.
        ~Finish() {
            std::lock_guard lock(core->m_pendingMutex);
            core->m_pending.erase(pending);
        }
    } finish{this, pending};

    const auto cancelled = [&]() -> Expected<PixelBuffer> {
        return std::unexpected(
            compositionError(FrameCompositionErrorCode::cancelled, "The frame was cancelled."));
    };
    if (source.empty())
        return std::unexpected(
            compositionError(FrameCompositionErrorCode::renderFailed, "The frame has no pixels."));
    // The image gets pixels of its own, so it doesn't depend on what the caller does with the
    // source buffer later.
    const auto shared = std::make_shared<const PixelBuffer>(source.clone());
    // Read once, so the whole frame uses the same tags even if they change meanwhile. Without tags
    // the output space equals the source's, and encoderReadyFrame() converts no colours.
    const std::optional<ColorTags> tags = colorTags();
    FrameCompositionRequest request{Image::fromBuffer(shared), seconds, renderSize(), source.colorSpace(),
                                    tags ? colorSpaceForTags(*tags) : source.colorSpace()};
    auto output = m_filter ? m_filter(request) : Expected<ImagePtr>(request.sourceImage);
    // Checked ahead of the filter's result, so a cancelled frame reports cancellation even when
    // the filter failed too.
    if (pending->cancelled)
        return cancelled();
    if (!output)
        return std::unexpected(output.error());
    if (!*output)
        return std::unexpected(compositionError(FrameCompositionErrorCode::renderFailed,
                                                "The frame could not be rendered.",
                                                "the frame filter returned no image"));
    // The render sets every pixel of the region: nothing of the source needs copying.
    auto made =
        PixelBuffer::makeForOverwrite(source.format(), source.width(), source.height(), source.colorSpace());
    if (!made)
        return std::unexpected(made.error());
    PixelBuffer composed = std::move(*made);
    RenderRequest renderRequest;
    // Points into the pending entry, which this call keeps alive through its own shared_ptr even
    // after the set is cleared.
    renderRequest.cancel = &pending->cancelled;
    const Rect region{0, 0, static_cast<double>(source.width()), static_cast<double>(source.height())};
    auto rendered = m_context->render(*output, region, composed, renderRequest);
    if (pending->cancelled)
        return cancelled();
    if (!rendered)
        return std::unexpected(rendered.error());
    return composed;
}

ExportFrameHook FrameCompositionCore::exportHook() {
    return [this](const PixelBuffer& frame, double seconds) { return compose(frame, seconds); };
}

void FrameCompositionCore::cancelAllPendingRequests() {
    std::lock_guard lock(m_pendingMutex);
    // Each compose() call holds its entry too and still sees the flag after the set is cleared.
    // The pending count drops to 0 at once, though those calls may still be running.
    for (const auto& pending : m_pending)
        pending->cancelled = true;
    m_pending.clear();
}

std::size_t FrameCompositionCore::pendingRequestCount() const {
    std::lock_guard lock(m_pendingMutex);
    return m_pending.size();
}

FrameFilter makeEditFrameFilter(std::shared_ptr<const EditSnapshotChannel> channel,
                                EditRenderEngineFactory engines) {
    // std::function needs a copyable callable and a mutex can't be copied. Behind a shared_ptr,
    // copies of the filter also use the same renderer and lock.
    struct Shared {
        explicit Shared(std::unique_ptr<EditRenderEngine> engine) : renderer(std::move(engine)) {}
        std::mutex mutex;
        EditRenderer renderer;
    };
    auto shared = std::make_shared<Shared>(engines ? engines() : nullptr);
    return
        [channel = std::move(channel), shared](const FrameCompositionRequest& request) -> Expected<ImagePtr> {
            // Loaded once per frame: a snapshot published during the render counts only for frames
            // that start later.
            const auto snapshot = channel ? channel->latest() : nullptr;
            if (!snapshot)
                return encoderReadyFrame(request.sourceImage, request);
            ImagePtr graded;
            {
                // One renderer per filter; concurrent callers take turns.
                std::lock_guard lock(shared->mutex);
                graded = shared->renderer.render(*snapshot, request.sourceImage, request.compositionTime);
            }
            return encoderReadyFrame(graded, request);
        };
}

} // namespace velisto
