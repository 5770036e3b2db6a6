#include "CoreFolder/Preview/Views/GpuImageViewModel.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "Platform/ImageCore/Filter.h"
#include "TuCommon/Logger.h"
#include "TuCommon/SerialExecutor.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// The Lanczos filter scales down to 5 % at most; smaller views get a larger
// picture that the texture scales the rest of the way.
constexpr double kMinimumRenderScale = 0.05;

Expected<PixelBuffer> renderForDisplay(const ImagePtr& image, double scale, RenderContext& context,
                                       const std::atomic<bool>* cancel) {
    ImagePtr source = image;
    if (scale < 0.999) {
        auto scaled = image->applyingFilter(
            "CILanczosScaleTransform", FilterInputs{{"inputScale", std::max(scale, kMinimumRenderScale)}});
        if (!scaled)
            return std::unexpected(scaled.error());
        source = *scaled;
    }
    // Whole pixels only: a fractional edge would draw half transparent.
    const Rect extent = source->extent();
    source = source->cropped(Rect{extent.x, extent.y, std::floor(extent.width), std::floor(extent.height)});
    RenderRequest request;
    request.cancel = cancel;
    // QImage's RGBA8888 holds straight colour.
    request.straightAlpha = true;
    return context.render(source, source->extent(), PixelFormat::RGBA8, ColorSpaceId::SRGB, request);
}

} // namespace

GpuImageViewModel::GpuImageViewModel(QObject* parent)
    : QObject(parent),
      m_renders([this](RenderJob job, std::uint64_t ticket) { startRender(std::move(job), ticket); }),
      m_self(std::make_shared<GpuImageViewModel*>(this)),
      m_worker(std::make_unique<SerialExecutor>("GpuImageView", SerialExecutor::WhenDestroyed::dropQueued)) {}

GpuImageViewModel::~GpuImageViewModel() {
    if (m_cancelRunning)
        m_cancelRunning->store(true);
    m_self.reset();
    // m_worker goes first (declared last): it drops what is queued and waits for the cancelled task under
    // way.
}

void GpuImageViewModel::setImage(const EngineImageHandle& image) {
    if (image == m_image)
        return;
    m_image = image;
    emit imageChanged();
    show(image);
}

void GpuImageViewModel::setImageFeed(ImageFeed* feed) {
    if (feed == m_imageFeed)
        return;
    disconnect(m_feedConnection);
    m_imageFeed = feed;
    if (feed)
        m_feedConnection = connect(feed, &ImageFeed::delivered, this, &GpuImageViewModel::show);
    emit imageFeedChanged();
}

void GpuImageViewModel::setResizeMode(int mode) {
    mode = std::clamp(mode, 0, 2);
    if (mode == m_resizeMode)
        return;
    m_resizeMode = mode;
    emit resizeModeChanged();
    scheduleRender();
}

BufferImage::FillMode GpuImageViewModel::fillMode() const {
    switch (m_resizeMode) {
    case 0:
        return BufferImage::FillMode::Stretch;
    case 2:
        return BufferImage::FillMode::PreserveAspectCrop;
    default:
        return BufferImage::FillMode::PreserveAspectFit;
    }
}

void GpuImageViewModel::setViewSize(QSizeF size) {
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    emit viewSizeChanged();
    if (m_shown.isNull())
        reportSizing();
    scheduleRender();
}

void GpuImageViewModel::setDevicePixelRatio(double ratio) {
    if (!(ratio > 0) || ratio == m_devicePixelRatio)
        return;
    m_devicePixelRatio = ratio;
    emit devicePixelRatioChanged();
    scheduleRender();
}

double GpuImageViewModel::renderScale(QSizeF imageSize, QSizeF viewPixels, int resizeMode) {
    if (!(imageSize.width() > 0) || !(imageSize.height() > 0) || !(viewPixels.width() > 0) ||
        !(viewPixels.height() > 0))
        return 0;
    const double sx = viewPixels.width() / imageSize.width();
    const double sy = viewPixels.height() / imageSize.height();
    // Aspect fit needs the smaller factor; fill and stretch must cover both axes.
    const double scale = resizeMode == 1 ? std::min(sx, sy) : std::max(sx, sy);
    return std::min(scale, 1.0);
}

void GpuImageViewModel::show(const EngineImageHandle& image) {
    if (image == m_shown)
        return;
    m_shown = image;
    emit shownImageChanged();
    reportSizing();
    // Nothing to draw for no image (or one without a finite extent).
    if (!m_shown.size()) {
        if (m_cancelRunning)
            m_cancelRunning->store(true);
        m_renders.drop();
        m_requestedImage = {};
        if (!m_buffer.isNull()) {
            m_buffer = {};
            emit bufferChanged();
        }
        return;
    }
    scheduleRender();
}

void GpuImageViewModel::reportSizing() {
    emit sizingUpdate(m_shown.size().value_or(m_viewSize));
}

void GpuImageViewModel::scheduleRender() {
    const auto imageSize = m_shown.size();
    if (!imageSize)
        return;
    const double scale = renderScale(*imageSize, m_viewSize * m_devicePixelRatio, m_resizeMode);
    if (!(scale > 0))
        return;
    if (m_shown == m_requestedImage && scale == m_requestedScale)
        return;
    std::shared_ptr<RenderContext> context =
        m_renderContext ? m_renderContext : RenderContextManager::shared().context();
    if (!context)
        return;
    m_requestedImage = m_shown;
    m_requestedScale = scale;
    m_renders.request(RenderJob{m_shown.image(), scale, std::move(context)});
}

void GpuImageViewModel::startRender(RenderJob job, std::uint64_t ticket) {
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancelRunning = cancel;
    std::weak_ptr<GpuImageViewModel*> weak = m_self;
    QCoreApplication* app = QCoreApplication::instance();
    m_worker->submit([job = std::move(job), cancel, ticket, weak, app] {
        PixelBufferHandle buffer;
        if (!cancel->load()) {
            Expected<PixelBuffer> rendered =
                renderForDisplay(job.image, job.scale, *job.context, cancel.get());
            if (rendered)
                buffer = PixelBufferHandle(std::make_shared<const PixelBuffer>(std::move(*rendered)));
            else if (!cancel->load())
                VELISTO_LOG_WARNING("⚠️ [GpuImageView] render failed: ", rendered.error().description);
        }
        // Every render reports its end, failed or cancelled too: the next one waits for it.
        QMetaObject::invokeMethod(
            app,
            [weak, ticket, buffer] {
                if (auto self = weak.lock())
                    (*self)->finishRender(ticket, buffer);
            },
            Qt::QueuedConnection);
    });
}

void GpuImageViewModel::finishRender(std::uint64_t ticket, PixelBufferHandle buffer) {
    // A failed or cancelled render leaves the last picture on screen.
    if (!m_renders.finished(ticket) || buffer.isNull())
        return;
    m_buffer = std::move(buffer);
    emit bufferChanged();
}

} // namespace velisto
