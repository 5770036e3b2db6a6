#include "Services/Media/PhotoPickerDownloader.h"

#include "Platform/ImageIO/ImageFileType.h"
#include "Platform/ImageIO/ImageIOError.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Media/AssetAdditions.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/MediaFileChecks.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/SecurityScope.h"
#include "TuCommon/Uuid.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <future>
#include <mutex>

namespace velisto {

namespace fs = std::filesystem;

namespace {

std::unexpected<Error> fileSystemError(const std::error_code& ec, std::string description,
                                       const fs::path& path) {
    return makeError("Velisto.FileSystem", ec.value(), std::move(description),
                     path.string() + ": " + ec.message());
}

// The platform's byte-count text in file style (decimal units).
std::string byteCountText(std::int64_t bytes) {
    if (bytes < 1000)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1000;
    int unit = 0;
    while (value >= 1000 && unit < 3) {
        value /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : (unit == 1 ? "%.1f %s" : "%.2f %s"), value,
                  units[unit]);
    return text;
}

void printSizeLine(const fs::path& file) {
    const std::int64_t size = fileSize(file).value_or(0);
    std::printf("📐 Imported media: %s — %s (%lld bytes)\n", file.filename().c_str(),
                byteCountText(size).c_str(), static_cast<long long>(size));
    std::fflush(stdout);
}

// Files here are never in a cloud store, so the check always passes; it is
// kept at its place in the import so a store that downloads can plug in.
Expected<void> checkICloudDownloaded(const fs::path&) {
    return {};
}

struct ScopedAccess {
    explicit ScopedAccess(fs::path p)
        : path(std::move(p)), started(startAccessingSecurityScopedResource(path)) {}
    ~ScopedAccess() {
        if (started)
            stopAccessingSecurityScopedResource(path);
    }
    fs::path path;
    bool started;
};

Expected<std::vector<std::string>> usableTypes(const ItemProvider& provider) {
    const auto& types = provider.registeredTypeIdentifiers();
    if (types.empty() || !isKnownType(types.front())) {
        std::string list;
        for (const auto& type : types)
            list += (list.empty() ? "" : ", ") + type;
        std::printf("Invalid media type [%s]\n", list.c_str());
        return VelistoError(VelistoError::Kind::CannotLoadVideo).unexpected();
    }
    return types;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

void copyTimes(const struct stat& source, const fs::path& destination) {
    const timespec times[2]{source.st_atim, source.st_mtim};
    if (::utimensat(AT_FDCWD, destination.c_str(), times, 0) != 0) // the copy keeps the time of now
        VELISTO_LOG_WARNING("The times of ", destination.filename().string(),
                            " could not be set: ", std::strerror(errno));
}

} // namespace

PhotoPickerDownloader::PhotoPickerDownloader(TelemetryService& telemetry, BookmarkStore& bookmarks,
                                             PhotoAssetsService photoAssetsService,
                                             MainDispatcher* dispatcher)
    : m_telemetry(telemetry), m_bookmarks(bookmarks), m_photoAssetsService(photoAssetsService),
      m_dispatcher(dispatcher ? dispatcher : &mainDispatcher()) {}

PhotoPickerDownloader::~PhotoPickerDownloader() = default;

std::string PhotoPickerDownloader::sizeBucket(std::int64_t bytes) {
    const std::int64_t gigabytes = bytes / 1'073'741'824;
    if (gigabytes == 0)
        return "under_1gb";
    if (gigabytes >= 1 && gigabytes <= 4)
        return "1_5gb";
    if (gigabytes >= 5 && gigabytes <= 19)
        return "5_20gb";
    if (gigabytes >= 20 && gigabytes <= 49)
        return "20_50gb";
    return "over_50gb";
}

void PhotoPickerDownloader::reportImport(const char* event, const char* source, bool isVideo,
                                         std::optional<bool> externalReference,
                                         const std::optional<fs::path>& sizedFile) {
    TelemetryParameters parameters{{"source", std::string(source)}, {"is_video", isVideo}};
    if (externalReference)
        parameters["external_reference"] = *externalReference;
    if (sizedFile)
        if (auto size = fileSize(*sizedFile)) {
            parameters["size_bucket"] = sizeBucket(*size);
            parameters["size_bytes"] = *size;
        }
    m_telemetry.logEvent(event, parameters);
}

Expected<PhotoPickerDownloader::Medium>
PhotoPickerDownloader::importFile(const fs::path& url, const std::optional<std::string>& outPath) {
    const ScopedAccess access(url);
    const bool isVideo = isVideoFile(url);
    reportImport("media_import_started", "files", isVideo, std::nullopt, url);
    if (isVideo) {
        if (auto downloaded = checkICloudDownloaded(url); !downloaded)
            return std::unexpected(downloaded.error());
        auto direct = tryFilesDirectVideo(url);
        if (!direct)
            return std::unexpected(direct.error());
        if (*direct)
            return std::move(**direct);
    }
    auto photo = loadThumbnailOrImage(url, isVideo);
    if (!photo)
        return std::unexpected(photo.error());
    const auto date = m_photoAssetsService.captureDate(std::nullopt, url, std::nullopt, isVideo);
    auto placed = storeInEditingFolder(url, outPath, true);
    if (!placed)
        return std::unexpected(placed.error());
    printSizeLine(*placed);
    return Medium{makeUUIDString(),
                  *photo,
                  *placed,
                  isVideo ? Medium::MediaType::video : Medium::MediaType::photo,
                  fileExtension(*placed),
                  date,
                  std::nullopt,
                  false};
}

Expected<std::optional<PhotoPickerDownloader::Medium>>
PhotoPickerDownloader::tryFilesDirectVideo(const fs::path& sourceURL) {
    auto bookmark = makeBookmark(sourceURL);
    if (!bookmark) {
        VELISTO_LOG_WARNING("Files direct path failed, falling back to copy: ", bookmark.error().description);
        return std::optional<Medium>();
    }
    const std::string key = makeUUIDString();
    m_bookmarks.store(std::move(*bookmark), key);
    auto photo = loadThumbnailOrImage(sourceURL, true);
    if (!photo)
        return std::unexpected(photo.error());
    const auto date = m_photoAssetsService.captureDate(std::nullopt, sourceURL, std::nullopt, true);
    reportImport("media_import_direct_files", "files", true, true, sourceURL);
    return std::optional(Medium{key, *photo, sourceURL, Medium::MediaType::video, fileExtension(sourceURL),
                                date, std::nullopt, true});
}

void PhotoPickerDownloader::loadMedia(std::shared_ptr<const ItemProvider> itemProvider,
                                      std::optional<std::string> assetIdentifier,
                                      std::optional<std::string> outPath, Completion completion) {
    if (!itemProvider) {
        completion(VelistoError(VelistoError::Kind::CannotLoadVideo).unexpected());
        return;
    }
    if (auto types = usableTypes(*itemProvider); !types) {
        completion(std::unexpected(types.error()));
        return;
    }
    m_worker.submit([this, itemProvider = std::move(itemProvider),
                     assetIdentifier = std::move(assetIdentifier), outPath = std::move(outPath),
                     completion = std::move(completion)]() mutable {
        auto medium = importSelection(*itemProvider, assetIdentifier, outPath);
        m_dispatcher->post([completion = std::move(completion), medium = std::move(medium)]() mutable {
            completion(std::move(medium));
        });
    });
}

Expected<PhotoPickerDownloader::Medium>
PhotoPickerDownloader::importSelection(const ItemProvider& provider,
                                       const std::optional<std::string>& assetIdentifier,
                                       const std::optional<std::string>& outPath) {
    auto types = usableTypes(provider);
    if (!types)
        return std::unexpected(types.error());
    const std::string& first = types->front();
    const bool isVideo = typeConforms(first, UTType::quickTimeMovie) || typeConforms(first, UTType::movie);
    const bool isLivePhoto = provider.canLoadLivePhoto();
    reportImport("media_import_started", "photos", isVideo, std::nullopt, std::nullopt);

    if (isVideo && assetIdentifier) {
        auto direct = tryPhotosLibraryDirectVideo(*assetIdentifier);
        if (!direct)
            return std::unexpected(direct.error());
        if (*direct)
            return std::move(**direct);
    }
    std::optional<fs::path> firstFile;
    Expected<fs::path> placed = fs::path();
    if (isLivePhoto) {
        auto still = m_photoAssetsService.livePhotoStillResourceURL(provider);
        if (!still)
            return std::unexpected(still.error());
        placed = storeInEditingFolder(*still, outPath, false);
        firstFile = *still;
    } else {
        placed = loadMediaUsingProvider(provider, first, outPath);
    }
    if (!placed)
        return std::unexpected(placed.error());
    printSizeLine(*placed);
    auto photo = loadThumbnailOrImage(*placed, isVideo);
    if (!photo)
        return std::unexpected(photo.error());
    const auto date = m_photoAssetsService.captureDate(assetIdentifier, firstFile, *placed, isVideo);
    return Medium{makeUUIDString(),
                  *photo,
                  *placed,
                  isVideo ? Medium::MediaType::video : Medium::MediaType::photo,
                  fileExtension(*placed),
                  date,
                  assetIdentifier,
                  false};
}

Expected<fs::path> PhotoPickerDownloader::loadMediaUsingProvider(const ItemProvider& provider,
                                                                 const std::string& typeIdentifier,
                                                                 const std::optional<std::string>& outPath) {
    if (!outPath) // the callers always name picked items; an unnamed one would take the provider's file name
        return VelistoError(VelistoError::Kind::CannotAddFile).unexpected();
    Expected<fs::path> placed = VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
    provider.loadFileRepresentation(typeIdentifier, [&](Expected<fs::path> file) {
        if (!file)
            placed = std::unexpected(file.error());
        else if (file->empty())
            placed = VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
        else // the provider's copy lives only during this call
            placed = storeInEditingFolder(*file, outPath, false);
    });
    return placed;
}

Expected<std::optional<PhotoPickerDownloader::Medium>>
PhotoPickerDownloader::tryPhotosLibraryDirectVideo(const std::string& assetIdentifier) {
    const PhotoAuthorizationStatus status = PhotoAuthorization::status(PhotoAccessLevel::readWrite);
    if (status == PhotoAuthorizationStatus::restricted || status == PhotoAuthorizationStatus::denied)
        return std::optional<Medium>();
    auto playable = m_photoAssetsService.requestPlayableVideoAsset(assetIdentifier);
    if (!playable) {
        VELISTO_LOG_WARNING("Photos direct path failed, falling back to copy: ",
                            playable.error().description);
        return std::optional<Medium>();
    }
    if (!*playable || (*playable)->kind != PhotoAssetsService::PlayableVideoAssetResult::Kind::directAsset)
        return std::optional<Medium>();
    const fs::path url = (*playable)->url;
    reportImport("media_import_direct_photos", "photos", true, true, url);
    auto photo = loadThumbnailOrImage(url, true);
    if (!photo)
        return std::unexpected(photo.error());
    const auto date = m_photoAssetsService.captureDate(assetIdentifier, url, std::nullopt, true);
    return std::optional(Medium{makeUUIDString(), *photo, url, Medium::MediaType::video, fileExtension(url),
                                date, assetIdentifier, true});
}

Expected<std::vector<PhotoPickerDownloader::Medium>>
PhotoPickerDownloader::download(const std::vector<PhotoPickerSelection>& selections,
                                const std::optional<std::string>& outPath) {
    std::vector<Medium> media;
    for (std::size_t i = 0; i < selections.size(); ++i) {
        const std::string name = (outPath ? *outPath : std::string("batch")) + "_" + std::to_string(i);
        if (!selections[i].itemProvider)
            return VelistoError(VelistoError::Kind::CannotLoadVideo).unexpected();
        auto medium = importSelection(*selections[i].itemProvider, selections[i].assetIdentifier, name);
        if (!medium)
            return std::unexpected(medium.error());
        media.push_back(std::move(*medium));
    }
    return media;
}

Expected<fs::path> PhotoPickerDownloader::editingFolder() {
    auto folder = ensureContainerDirectory(kEditingFolderName, AppDirectory::Documents);
    if (!folder)
        return folder;
    static std::once_flag tidied;
    std::call_once(tidied, [&] { removeStaleTemporaries(*folder); });
    return folder;
}

Expected<fs::path> PhotoPickerDownloader::storeInEditingFolder(const fs::path& sourceURL,
                                                               const std::optional<std::string>& outPath,
                                                               bool copy) {
    auto folder = editingFolder();
    if (!folder)
        return std::unexpected(folder.error());
    struct stat attributes {};
    const bool hasAttributes = ::stat(sourceURL.c_str(), &attributes) == 0;

    // Names from outside (the caller's name, the source's extension or file
    // name) pass the sanitiser and must stay inside the editing folder.
    const std::string wanted =
        outPath ? *outPath + "." + fileExtension(sourceURL) : sourceURL.filename().string();
    const auto name = sanitizedPathComponent(wanted);
    if (!name)
        return VelistoError(VelistoError::Kind::CannotAddFile).unexpected();
    const fs::path destination = *folder / *name;
    if (!isInsideFolder(destination, *folder))
        return VelistoError(VelistoError::Kind::CannotAddFile).unexpected();

    if (sameFile(sourceURL, destination))
        return destination; // picked inside the editing folder: use it where it is
    std::error_code ec;
    if (fs::exists(destination, ec)) {
        fs::remove(destination, ec);
        if (ec)
            return fileSystemError(ec, "The earlier file could not be replaced.", destination);
    }
    if (copy) {
        fs::copy_file(sourceURL, destination, ec);
    } else {
        fs::rename(sourceURL, destination, ec);
        if (ec == std::errc::cross_device_link) {
            ec.clear();
            fs::copy_file(sourceURL, destination, ec);
            if (!ec)
                fs::remove(sourceURL, ec);
        }
    }
    if (ec)
        return fileSystemError(ec, copy ? "The file could not be copied." : "The file could not be moved.",
                               sourceURL);
    if (hasAttributes) // Linux keeps no settable creation time: the access and modification times carry over
        copyTimes(attributes, destination);
    return destination;
}

Expected<ImagePtr> PhotoPickerDownloader::loadThumbnailOrImage(const fs::path& path, bool isVideo) {
    if (isVideo) {
        const ScopedAccess access(path);
        auto promise = std::make_shared<std::promise<std::optional<PixelBuffer>>>();
        auto future = promise->get_future();
        generateThumbnail(
            path, 0, [promise](std::optional<PixelBuffer> image) { promise->set_value(std::move(image)); });
        auto image = future.get();
        if (!image) {
            VELISTO_LOG_WARNING("No thumbnail for ", path.filename().string(), " (.", fileExtension(path),
                                ")");
            return VelistoError(VelistoError::Kind::NoThumbnail).unexpected();
        }
        return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*image)),
                                 BufferImageOptions{.opaque = true});
    }
    // A damaged file says what is wrong with it (a damaged colour profile,
    // a file cut short); other failures are the render's.
    const auto failed = [](const Error& error) {
        if (error.domain == kImageIOErrorDomain &&
            error.code == static_cast<int>(ImageIOErrorCode::CorruptFile))
            return VelistoError::custom(error).unexpected();
        return VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
    };
    auto source = ImageSource::open(path);
    if (!source)
        return failed(source.error());
    auto thumbnail = source->thumbnail(800);
    if (!thumbnail)
        return failed(thumbnail.error());
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*thumbnail)),
                             BufferImageOptions{.alphaPremultiplied = false});
}

} // namespace velisto
