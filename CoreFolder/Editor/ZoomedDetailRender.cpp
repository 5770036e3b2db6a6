#include "CoreFolder/Editor/ZoomedDetailRender.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/Editor/OriginalImageLoader.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Platform/ImageCore/Filter.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/Logger.h"
#include "TuCommon/SerialExecutor.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// A zoom this close to the fit draws the preview's own pixels.
constexpr double kEnlargedEpsilon = 1e-6;

} // namespace

std::optional<DetailRegion> detailRegion(ViewSize viewSize, ViewRect shown, ViewSize contentSize,
                                         double devicePixelRatio) {
    if (!(viewSize.width > 0) || !(viewSize.height > 0) || !(contentSize.width > 0) ||
        !(contentSize.height > 0) || !(shown.width > 0) || !(shown.height > 0) || !(devicePixelRatio > 0))
        return std::nullopt;
    if (shown.width <= contentSize.width * (1 + kEnlargedEpsilon) &&
        shown.height <= contentSize.height * (1 + kEnlargedEpsilon))
        return std::nullopt;
    // The shown medium inside the view, shrunk to whole device pixels: a
    // sliver at an edge keeps the enlarged picture rather than a half
    // transparent one.
    const double r = devicePixelRatio;
    const double left = std::ceil(std::max(shown.x, 0.0) * r - 1e-9);
    const double top = std::ceil(std::max(shown.y, 0.0) * r - 1e-9);
    const double right = std::floor(std::min(shown.x + shown.width, viewSize.width) * r + 1e-9);
    const double bottom = std::floor(std::min(shown.y + shown.height, viewSize.height) * r + 1e-9);
    if (!(right > left) || !(bottom > top))
        return std::nullopt;

    DetailRegion region;
    region.pixelWidth = static_cast<int>(right - left);
    region.pixelHeight = static_cast<int>(bottom - top);
    region.view = {left / r, top / r, (right - left) / r, (bottom - top) / r};
    const double sx = shown.width / contentSize.width;
    const double sy = shown.height / contentSize.height;
    region.content = {(region.view.x - shown.x) / sx, (region.view.y - shown.y) / sy, region.view.width / sx,
                      region.view.height / sy};
    region.unit = {region.content.x / contentSize.width, region.content.y / contentSize.height,
                   region.content.width / contentSize.width, region.content.height / contentSize.height};
    return region;
}

Expected<PixelBuffer> renderDetail(const ImagePtr& image, ViewRect unit, int pixelWidth, int pixelHeight,
                                   RenderContext& context, const std::atomic<bool>* cancel) {
    if (!image || !image->extent().isFinite() || pixelWidth <= 0 || pixelHeight <= 0 || !(unit.width > 0) ||
        !(unit.height > 0))
        return VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
    const Rect extent = image->extent();
    // Output pixels per image pixel on each axis.
    const double kx = pixelWidth / (unit.width * extent.width);
    const double ky = pixelHeight / (unit.height * extent.height);
    ImagePtr source = image;
    if (std::abs(kx - 1) > 1e-6 || std::abs(ky - 1) > 1e-6) {
        auto scaled = image->applyingFilter("CILanczosScaleTransform",
                                            FilterInputs{{"inputScale", ky}, {"inputAspectRatio", kx / ky}});
        if (!scaled)
            return std::unexpected(scaled.error());
        source = *scaled;
    }
    // The part on whole pixels of the scaled image (y up in the engine).
    const Rect e = source->extent();
    const double x = std::round(e.x + unit.x * e.width);
    const double y = std::round(e.maxY() - unit.y * e.height - pixelHeight);
    RenderRequest request;
    request.cancel = cancel;
    request.straightAlpha = true;
    return context.render(source, Rect{x, y, double(pixelWidth), double(pixelHeight)}, PixelFormat::RGBA8,
                          ColorSpaceId::SRGB, request);
}

std::optional<DetailJob> editorDetailJob(VideoControllerViewModel& editor, const ImagePtr& still,
                                         const DetailRegion& region) {
    const ImageDetails& details = editor.imageDetails();
    if (!details.originalPath || !still)
        return std::nullopt;
    DetailJob job;
    job.file = *details.originalPath;
    // A still as large as its file needs no second read.
    if (!details.originalWidth || *details.originalWidth <= details.width)
        job.fullSizeSource = still;
    job.edit = editor.renderController().makeRenderSnapshot(false);
    job.engines = editor.renderController().engineFactory();
    job.context = editor.renderContext() ? editor.renderContext() : RenderContextManager::shared().context();
    job.region = region;
    return job;
}

// The worker's own: the file it last read and the renderer whose caches
// follow that file.
struct ZoomedDetailRender::WorkerState {
    std::filesystem::path file;
    ImagePtr original;
    std::unique_ptr<EditRenderer> renderer;

    Expected<ImagePtr> source(const DetailJob& job) {
        if (job.fullSizeSource)
            return job.fullSizeSource;
        if (original && file == job.file)
            return original;
        // The last file goes first: two full-size photos are not held at once.
        original = nullptr;
        auto loaded = loadOriginalImage(job.file);
        if (!loaded)
            return std::unexpected(loaded.error());
        file = job.file;
        original = loaded->image;
        return original;
    }

    Expected<PixelBuffer> render(const DetailJob& job, const std::atomic<bool>& cancel) {
        if (!job.edit || !job.context)
            return VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
        auto image = source(job);
        if (!image)
            return std::unexpected(image.error());
        if (!renderer)
            renderer = std::make_unique<EditRenderer>(job.engines ? job.engines()
                                                                  : std::make_unique<UngradedRenderEngine>());
        const ImagePtr graded = renderer->render(*job.edit, *image, std::nullopt);
        return renderDetail(graded, job.region.unit, job.region.pixelWidth, job.region.pixelHeight,
                            *job.context, &cancel);
    }
};

ZoomedDetailRender::ZoomedDetailRender(JobSource jobs, Changed changed, MainDispatcher& dispatcher)
    : m_jobs(std::move(jobs)), m_changed(std::move(changed)), m_dispatcher(dispatcher),
      m_settle(
          kSettle, [this](const int&) { settled(); }, dispatcher),
      m_renders([this](Pending pending, std::uint64_t ticket) { start(std::move(pending), ticket); }),
      m_workerState(std::make_shared<WorkerState>()), m_self(std::make_shared<ZoomedDetailRender*>(this)),
      m_worker(std::make_unique<SerialExecutor>("ZoomedDetail", SerialExecutor::WhenDestroyed::dropQueued)) {}

ZoomedDetailRender::~ZoomedDetailRender() {
    if (m_cancelRunning)
        m_cancelRunning->store(true);
    m_self.reset();
}

void ZoomedDetailRender::invalidate() {
    ++m_generation;
    if (m_cancelRunning)
        m_cancelRunning->store(true);
    m_renders.drop();
    m_settle.push(0);
    if (!m_pixels && !m_shownRegion)
        return;
    m_pixels = nullptr;
    m_shownRegion.reset();
    if (m_changed)
        m_changed();
}

void ZoomedDetailRender::settled() {
    std::optional<DetailJob> job = m_jobs ? m_jobs() : std::nullopt;
    if (!job) {
        // At rest with nothing to sharpen (back at the fit): the full-size
        // file and its renderer's caches are let go until the next zoom.
        m_worker->submit([state = m_workerState] {
            state->original = nullptr;
            state->file.clear();
            state->renderer.reset();
        });
        return;
    }
    m_renders.request(Pending{std::move(*job), m_generation});
}

void ZoomedDetailRender::start(Pending pending, std::uint64_t ticket) {
    ++m_renderCount;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancelRunning = cancel;
    std::weak_ptr<ZoomedDetailRender*> weak = m_self;
    MainDispatcher* dispatcher = &m_dispatcher;
    m_worker->submit([pending = std::move(pending), state = m_workerState, cancel, ticket, weak, dispatcher] {
        std::shared_ptr<const PixelBuffer> pixels;
        if (!cancel->load()) {
            auto rendered = state->render(pending.job, *cancel);
            if (rendered)
                pixels = std::make_shared<const PixelBuffer>(std::move(*rendered));
            else if (!cancel->load())
                VELISTO_LOG_WARNING("[ZoomedDetail] render failed: ", rendered.error().description);
        }
        // Every render reports its end, failed or cancelled too: the next one waits for it.
        dispatcher->post(
            [weak, ticket, generation = pending.generation, region = pending.job.region, pixels] {
                if (auto self = weak.lock())
                    (*self)->finish(ticket, generation, region, pixels);
            });
    });
}

void ZoomedDetailRender::finish(std::uint64_t ticket, std::uint64_t generation, const DetailRegion& region,
                                std::shared_ptr<const PixelBuffer> pixels) {
    if (!m_renders.finished(ticket) || generation != m_generation || !pixels)
        return;
    m_pixels = std::move(pixels);
    m_shownRegion = region;
    if (m_changed)
        m_changed();
}

} // namespace velisto
