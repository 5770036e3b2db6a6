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

QImage toQImage(const PixelBuffer& buffer) {
    QImage image(buffer.width(), buffer.height(), QImage::Format_RGBA8888);
    for (int y = 0; y < buffer.height(); ++y)
        std::copy_n(buffer.row<std::uint8_t>(y), 4 * buffer.width(), image.scanLine(y));
    return image;
}

QImage thumbnailOf(PhotoLibrary& library, const std::string& id) {
    auto assets = library.allAssets();
    if (!assets)
        return {};
    auto it = std::ranges::find(*assets, id, &PhotoAsset::localIdentifier);
    if (it == assets->end())
        return {};
    auto file = library.displayedURL(*it);
    if (!file)
        return {};
    if (it->mediaType == PhotoMediaType::video) {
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
    ThumbnailResponse(PhotoLibrary& library, QString id) : m_library(library), m_id(std::move(id)) {
        setAutoDelete(false);
    }
    void run() override {
        m_image = thumbnailOf(m_library, m_id.toStdString());
        emit finished();
    }
    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

private:
    PhotoLibrary& m_library;
    QString m_id;
    QImage m_image;
};

} // namespace

QQuickImageResponse* PhotoThumbnailProvider::requestImageResponse(const QString& id, const QSize&) {
    auto* response = new ThumbnailResponse(m_library, id);
    QThreadPool::globalInstance()->start(response);
    return response;
}

void installPhotoThumbnailProvider(QQmlEngine& engine, PhotoLibrary& library) {
    if (!engine.imageProvider(QString::fromLatin1(PhotoThumbnailProvider::kProviderId)))
        engine.addImageProvider(QString::fromLatin1(PhotoThumbnailProvider::kProviderId),
                                new PhotoThumbnailProvider(library));
}

} // namespace velisto
