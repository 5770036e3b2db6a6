#pragma once

#include "CoreFolder/Core/RenderThrottle.h"
#include "CoreFolder/Preview/Views/EngineImageHandle.h"
#include "CoreFolder/Preview/Views/ImageFeed.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/UI/BufferImage.h"
#include "Platform/UI/PixelBufferHandle.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace velisto {

class SerialExecutor;

// The host of an engine image on screen (GpuImageViewView draws it). It
// shows the last image given, either as `image` or delivered by
// `imageFeed`, rendered at the view's pixel size (never enlarged) on a
// worker of its own; the result comes back to the main thread as `buffer`.
// Renders follow the preview's render loop (RenderThrottle): one at a time,
// never cancelled for a newer image; the newest image waiting starts as soon
// as the running render ends, so a dragged control publishes a frame per
// render. Clearing the image cancels the running render.
//
// `sizingUpdate` reports the image's size whenever the image changes, or
// the view's size while there is no image.
//
// Renders use the context given with setRenderContext(), else the shared
// context of RenderContextManager. A failed render is logged and leaves the
// last picture on screen.
class GpuImageViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::EngineImageHandle image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(velisto::ImageFeed* imageFeed READ imageFeed WRITE setImageFeed NOTIFY imageFeedChanged)
    // 0 scale to fill, 1 aspect fit (letterboxed), 2 aspect fill.
    Q_PROPERTY(int resizeMode READ resizeMode WRITE setResizeMode NOTIFY resizeModeChanged)
    Q_PROPERTY(velisto::BufferImage::FillMode fillMode READ fillMode NOTIFY resizeModeChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY
                   devicePixelRatioChanged)
    // The image on screen now (the given one or the last delivered one).
    Q_PROPERTY(velisto::EngineImageHandle shownImage READ shownImage NOTIFY shownImageChanged)
    Q_PROPERTY(velisto::PixelBufferHandle buffer READ buffer NOTIFY bufferChanged)

public:
    explicit GpuImageViewModel(QObject* parent = nullptr);
    ~GpuImageViewModel() override;

    const EngineImageHandle& image() const { return m_image; }
    void setImage(const EngineImageHandle& image);
    ImageFeed* imageFeed() const { return m_imageFeed; }
    // Drops the earlier feed's deliveries and takes the new one's.
    void setImageFeed(ImageFeed* feed);
    int resizeMode() const { return m_resizeMode; }
    void setResizeMode(int mode);
    BufferImage::FillMode fillMode() const;
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size);
    double devicePixelRatio() const { return m_devicePixelRatio; }
    void setDevicePixelRatio(double ratio);
    const EngineImageHandle& shownImage() const { return m_shown; }
    const PixelBufferHandle& buffer() const { return m_buffer; }

    // The context of this view's renders; none: the shared one.
    void setRenderContext(std::shared_ptr<RenderContext> context) { m_renderContext = std::move(context); }

    // The scale at which an image of `imageSize` pixels is rendered for a
    // view of `viewPixels` (the view's points times the pixel ratio): the
    // resize mode's fit, never above 1; 0 when either has no area.
    static double renderScale(QSizeF imageSize, QSizeF viewPixels, int resizeMode);

signals:
    void imageChanged();
    void imageFeedChanged();
    void resizeModeChanged();
    void viewSizeChanged();
    void devicePixelRatioChanged();
    void shownImageChanged();
    void bufferChanged();
    void sizingUpdate(QSizeF size);

private:
    void show(const EngineImageHandle& image);
    void reportSizing();
    struct RenderJob {
        ImagePtr image;
        double scale = 0;
        std::shared_ptr<RenderContext> context;
    };
    void scheduleRender();
    void startRender(RenderJob job, std::uint64_t ticket);
    void finishRender(std::uint64_t ticket, PixelBufferHandle buffer);

    EngineImageHandle m_image;
    QPointer<ImageFeed> m_imageFeed;
    QMetaObject::Connection m_feedConnection;
    int m_resizeMode = 1;
    QSizeF m_viewSize;
    double m_devicePixelRatio = 1;
    EngineImageHandle m_shown;
    PixelBufferHandle m_buffer;
    std::shared_ptr<RenderContext> m_renderContext;
    // What the last request rendered, so an unchanged request is not repeated.
    EngineImageHandle m_requestedImage;
    double m_requestedScale = 0;
    RenderThrottle<RenderJob> m_renders;
    std::shared_ptr<std::atomic<bool>> m_cancelRunning;
    // Completions hold this weakly and run only while the view model lives.
    std::shared_ptr<GpuImageViewModel*> m_self;
    // Declared last: destroyed first, finishing (cancelled) work while the rest exists.
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
