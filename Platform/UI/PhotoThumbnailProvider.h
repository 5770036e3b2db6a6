#pragma once

#include "Platform/Photos/PhotoLibrary.h"

#include <QQuickAsyncImageProvider>

namespace velisto {

// Serves "image://photolibrary/<local identifier>": the displayed still of
// a photo or the first frame of a video, at most 400 pixels on the longer
// side, decoded on Qt's thread pool. Looks the identifier up in the
// library (the picker's view: every asset).
class PhotoThumbnailProvider : public QQuickAsyncImageProvider {
public:
    inline static constexpr const char* kProviderId = "photolibrary";

    explicit PhotoThumbnailProvider(PhotoLibrary& library) : m_library(library) {}
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    PhotoLibrary& m_library;
};

// Installs the provider on an engine (which owns it), once per engine.
void installPhotoThumbnailProvider(QQmlEngine& engine, PhotoLibrary& library);

} // namespace velisto
