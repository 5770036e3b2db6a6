/*
 * Lets QML images load through the shared picture cache without blocking the interface.
 * imageCacheUrl() packs a path and the refresh flag into a URL; the engine hands its id to the
 * provider, which queues one response per request on its pool. The response unpacks the id on a
 * worker thread, loads the picture and signals that it is finished.
 */
#include "Platform/UI/ImageCacheProvider.h"

#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageIO/ImageCache.h"
#include "Platform/UI/PixelBufferImage.h"

#include <QQuickAsyncImageProvider>
#include <QRunnable>
#include <QThreadPool>

namespace velisto {

namespace {

constexpr const char* kRefreshSuffix = "?refresh=1";

class CacheResponse : public QQuickImageResponse, public QRunnable {
public:
    CacheResponse(std::shared_ptr<ImageCache> cache, QString id, QSize size)
        : m_cache(std::move(cache)), m_id(std::move(id)), m_size(size) {
        // The QML engine disposes of the response after finished(). With auto-delete on, the pool
        // would delete it as well.
        setAutoDelete(false);
    }
    void run() override {
        QString path = m_id;
        const bool refresh = path.endsWith(QLatin1String(kRefreshSuffix));
        if (refresh)
            path.chop(static_cast<int>(qstrlen(kRefreshSuffix)));
        // An unset side may arrive as -1 and becomes 0: a request of 200 x -1 gives the box 200 x
        // 0.
        const ImageBox box{std::max(m_size.width(), 0), std::max(m_size.height(), 0)};
        if (auto image =
                m_cache->loadNow(QUrl::fromPercentEncoding(path.toUtf8()).toStdString(), box, refresh)) {
            const auto& buffer = *image;
            if (buffer->format() == PixelFormat::RGBA8) {
                m_image = wrapPixelBuffer(buffer);
            } else if (auto converted = convertPixelFormat(*buffer, PixelFormat::RGBA8)) {
                m_image = wrapPixelBuffer(std::make_shared<const PixelBuffer>(std::move(*converted)));
            }
        }
        // Emitted on failure too, with m_image left null; otherwise the Image would stay in its
        // loading state.
        emit finished();
    }
    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

private:
    std::shared_ptr<ImageCache> m_cache;
    QString m_id;
    QSize m_size;
    QImage m_image;
};

class ImageCacheProvider : public QQuickAsyncImageProvider {
public:
    explicit ImageCacheProvider(std::shared_ptr<ImageCache> cache) : m_cache(std::move(cache)) {
        m_pool.setMaxThreadCount(2);
    }
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override {
        auto* response = new CacheResponse(m_cache, id, requestedSize);
        m_pool.start(response);
        return response;
    }

private:
    std::shared_ptr<ImageCache> m_cache;
    // Last, so it is destroyed first: its destructor waits for the decodes.
    QThreadPool m_pool;
};

} // namespace

QUrl imageCacheUrl(const std::filesystem::path& file, bool forceRefresh) {
    // Encoding turns a '?' in a file name into %3F, so it cannot be mistaken for the start of the
    // refresh suffix.
    QString id = QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(file.string())));
    if (forceRefresh)
        id += QLatin1String(kRefreshSuffix);
    // Both values go into one arg() call; in a chained call, a %20 in the encoded path could be
    // taken for a placeholder.
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(kImageCacheProviderId), id));
}

void installImageCacheProvider(QQmlEngine& engine, std::shared_ptr<ImageCache> cache) {
    if (!cache || engine.imageProvider(QString::fromLatin1(kImageCacheProviderId)))
        return;
    engine.addImageProvider(QString::fromLatin1(kImageCacheProviderId),
                            new ImageCacheProvider(std::move(cache)));
}

} // namespace velisto
