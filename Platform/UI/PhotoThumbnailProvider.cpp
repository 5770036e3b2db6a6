/*
 * Produces library thumbnails for QML off the main thread. Each request becomes a
 * ThumbnailResponse that runs on the provider's pool, looks up the asset by identifier, decodes a
 * small image and emits finished(). The lookup shares one cached asset table between the requests,
 * guarded by a mutex and renewed when the index file's time changes. A failure at any step ends in
 * a null image.
 */
#include "Platform/UI/PhotoThumbnailProvider.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Media/ImageGenerator.h"

#include <QImage>
#include <QQmlEngine>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>

namespace velisto {

namespace {

constexpr int kThumbnailSize = 400;

// Expects four bytes per pixel. Rows are copied one by one because the two images may pad them
// differently; a width of 400 copies 1600 bytes per row.
QImage toQImage(const PixelBuffer& buffer) {
    QImage image(buffer.width(), buffer.height(), QImage::Format_RGBA8888);
    for (int y = 0; y < buffer.height(); ++y)
        std::copy_n(buffer.row<std::uint8_t>(y), 4 * buffer.width(), image.scanLine(y));
    return image;
}

QImage thumbnailOf(PhotoThumbnailProvider& provider, const std::string& id) {
    const auto asset = provider.asset(id);
    if (!asset)
        return {};
    auto file = provider.library().displayedURL(*asset);
    if (!file)
        return {};
    if (asset->mediaType == PhotoMediaType::video) {
        // Takes the frame at the start of the video. Fast seeking accepts a nearby frame, which is
        // enough for a thumbnail.
        auto frame = copyStillFrame(*file, 0,
                                    {.tolerance = SeekTolerance::fast(),
                                     .maximumWidth = kThumbnailSize,
                                     .maximumHeight = kThumbnailSize});
        return frame ? toQImage(frame->image) : QImage();
    }
    auto source = ImageSource::open(*file);
    if (!source)
        return {};
    auto pixels = source->decode({.maxPixelSize = kThumbnailSize, .format = PixelFormat::RGBA8});
    return pixels ? toQImage(*pixels) : QImage();
}

class ThumbnailResponse : public QQuickImageResponse, public QRunnable {
public:
    ThumbnailResponse(PhotoThumbnailProvider& provider, QString id)
        : m_provider(provider), m_id(std::move(id)) {
        // The QML engine deletes the response after finished(); a pool that deleted it after run()
        // would free it a second time.
        setAutoDelete(false);
    }
    void run() override {
        // The image is stored before finished() is emitted, since the engine then asks
        // textureFactory() for it.
        m_image = thumbnailOf(m_provider, m_id.toStdString());
        emit finished();
    }
    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

private:
    PhotoThumbnailProvider& m_provider;
    QString m_id;
    QImage m_image;
};

} // namespace

// Called from pool threads. The lock is held through the library read, so requests arriving
// together wait and then use the filled table. The result is a copy, usable after the lock is
// released.
std::optional<PhotoAsset> PhotoThumbnailProvider::asset(const std::string& id) {
    std::lock_guard lock(m_mutex);
    std::error_code ec;
    // With the error code, a missing index gives the minimum time instead of throwing.
    const auto indexTime =
        std::filesystem::last_write_time(m_library.folder() / PhotoLibrary::kIndexFileName, ec);
    if (indexTime != m_indexTime) { // the index changed (an edit, a new asset): read the table again
        m_assets.clear();
        m_indexTime = indexTime;
    }
    // An identifier not in the table causes a read even when the index time is unchanged.
    if (!m_assets.contains(id))
        if (auto assets = m_library.allAssets())
            for (PhotoAsset& asset : *assets)
                m_assets[asset.localIdentifier] = std::move(asset);
    // Taken again in case the read itself rewrote the index; the older time would empty the table
    // at the next request.
    m_indexTime = std::filesystem::last_write_time(m_library.folder() / PhotoLibrary::kIndexFileName, ec);
    auto it = m_assets.find(id);
    return it == m_assets.end() ? std::nullopt : std::optional(it->second);
}

// The requested size is ignored; kThumbnailSize bounds the image.
QQuickImageResponse* PhotoThumbnailProvider::requestImageResponse(const QString& id, const QSize&) {
    auto* response = new ThumbnailResponse(*this, id);
    m_pool.start(response);
    return response;
}

void installPhotoThumbnailProvider(QQmlEngine& engine, PhotoLibrary& library) {
    // The engine takes ownership of the provider. A repeated call keeps the first one, together
    // with the library it was given.
    if (!engine.imageProvider(QString::fromLatin1(PhotoThumbnailProvider::kProviderId)))
        engine.addImageProvider(QString::fromLatin1(PhotoThumbnailProvider::kProviderId),
                                new PhotoThumbnailProvider(library));
}

} // namespace velisto
