#pragma once

#include "Platform/Photos/PhotoLibrary.h"

#include <QQuickAsyncImageProvider>
#include <QThreadPool>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace velisto {

// Serves "image://photolibrary/<local identifier>": the displayed still of
// a photo or the first frame of a video, at most 400 pixels on the longer
// side, decoded on Qt's thread pool. Identifiers are looked up in a table of
// the library's assets (the picker's view: every asset), read again when
// the index changed or an identifier is not in it.
class PhotoThumbnailProvider : public QQuickAsyncImageProvider {
public:
    inline static constexpr const char* kProviderId = "photolibrary";

    explicit PhotoThumbnailProvider(PhotoLibrary& library) : m_library(library) {
        m_pool.setMaxThreadCount(2);
    }
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

    // The asset with the identifier; thread-safe.
    std::optional<PhotoAsset> asset(const std::string& id);
    PhotoLibrary& library() { return m_library; }

private:
    PhotoLibrary& m_library;
    std::mutex m_mutex;
    std::map<std::string, PhotoAsset> m_assets;
    std::filesystem::file_time_type m_indexTime{};
    // Last, so it is destroyed first: its destructor waits for the decodes,
    // which use the members above.
    QThreadPool m_pool;
};

// Installs the provider on an engine (which owns it), once per engine.
void installPhotoThumbnailProvider(QQmlEngine& engine, PhotoLibrary& library);

} // namespace velisto
