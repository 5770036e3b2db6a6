#pragma once

// Brings one medium into the app's temporary folder, from an address or
// from a picked item, and describes it with a thumbnail. Nothing in the app
// calls it yet; the dashboard imports through PhotoPickerDownloader.
//
// Addresses: only http, https and file URLs are fetched, redirects only to
// http and https; a body larger than the size cap fails while it is still
// arriving. The file is named after the address's last path component,
// passed through the path sanitiser, inside the app's "tmp/".
//
// Stateless; every operation blocks (network and file I/O): call it on a worker.

#include "Platform/ImageCore/Image.h"
#include "Platform/Photos/ItemProvider.h"
#include "TuCommon/Error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velisto {

inline constexpr const char* kMediaDownloaderErrorDomain = "Velisto.MediaDownloader";

class MediaDownloader {
public:
    enum class MediaType { photo, video };
    // The error codes, in this order, with their descriptions.
    enum class DownloaderError {
        downloadFailed,
        storageFailed,
        invalidItemProvider,
        unsupportedType,
        thumbnailFailed
    };

    struct DownloadedMedia {
        std::string id; // a new UUID string
        ImagePtr thumbnail;
        std::filesystem::path localURL;
        MediaType mediaType = MediaType::photo;
        std::string fileExtension;
    };

    inline static constexpr std::int64_t kDefaultMaxBytes = 4'294'967'296; // 4 GiB
    inline static constexpr int kThumbnailSize = 800;

    explicit MediaDownloader(std::int64_t maxBytes = kDefaultMaxBytes) : m_maxBytes(maxBytes) {}

    static Error error(DownloaderError kind, std::optional<Error> underlying = std::nullopt);

    Expected<DownloadedMedia> download(const std::string& url, MediaType mediaType) const;
    Expected<DownloadedMedia> load(const ItemProvider& provider) const;
    // The Live Photo's still written to "tmp/<UUID>.jpg".
    Expected<std::filesystem::path> loadLivePhoto(const ItemProvider& provider) const;
    // The provider's file for the type, copied into the temporary folder.
    Expected<std::filesystem::path> loadFile(const ItemProvider& provider,
                                             const std::string& typeIdentifier) const;

private:
    Expected<std::filesystem::path> moveToStorage(const std::filesystem::path& source,
                                                  std::optional<std::string> fileName, bool copy) const;
    Expected<ImagePtr> thumbnail(const std::filesystem::path& file, MediaType mediaType) const;
    Expected<DownloadedMedia> describe(const std::filesystem::path& file, MediaType mediaType) const;

    std::int64_t m_maxBytes;
};

} // namespace velisto
