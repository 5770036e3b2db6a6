/*
 * Brings media from an address or an item provider into the app's temporary folder and describes
 * it with a thumbnail. download() streams through curl into a uniquely named part file, then
 * renames it; load() copies the provider's file or writes out the still of a live photo. Both end
 * in describe(). error() gives failures the downloader's own domain and attaches the lower error
 * that caused them.
 */
#include "Services/Media/MediaDownloader.h"

#include "Platform/ImageIO/ImageFileType.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Media/ImageGenerator.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Uuid.h"

#include <curl/curl.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string_view>

namespace velisto {

namespace fs = std::filesystem;

namespace {

// Indexed by the numeric value of a DownloaderError, so the order here must match the enum's.
constexpr std::array<std::string_view, 5> kDescriptions{
    "Failed to download the media.", "Failed to save the media to local storage.",
    "The provided item is invalid.", "The media type is not supported.", "Failed to generate a thumbnail."};

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
// unique_ptr does not call its deleter for a null pointer, so fclose is never given one.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The state that curl hands back to receive() through its context pointer. The file is borrowed;
// download() owns it.
struct Receiver {
    std::FILE* file = nullptr;
    std::int64_t received = 0;
    std::int64_t maxBytes = 0;
    bool tooLarge = false;
};

// Curl's write callback. Returning any count other than the bytes offered makes curl stop with a
// write error, so a short fwrite, as on a full disk, ends the transfer as well.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* context) {
    auto* receiver = static_cast<Receiver*>(context);
    const std::size_t bytes = size * count;
    // Counts the bytes that really arrive, so a body of unannounced length is limited too. With a
    // limit of 100 and 90 received, 10 more bytes pass, while 11 are refused before any of them is
    // written.
    if (receiver->received + static_cast<std::int64_t>(bytes) > receiver->maxBytes) {
        receiver->tooLarge = true;
        return 0; // aborts the transfer
    }
    receiver->received += static_cast<std::int64_t>(bytes);
    return std::fwrite(data, 1, bytes, receiver->file);
}

// The scheme (lower case) and the decoded last path component of an address.
struct AddressParts {
    std::string scheme;
    std::string lastComponent;
};

std::optional<AddressParts> addressParts(const std::string& url) {
    std::unique_ptr<CURLU, CurlUrlDeleter> handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    char* scheme = nullptr;
    char* path = nullptr;
    AddressParts parts;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme)
        parts.scheme = scheme;
    if (curl_url_get(handle.get(), CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK && path) {
        const std::string_view text(path);
        // The path is decoded before it is split: "/a/My%20Clip.mov" gives "My Clip.mov". A path
        // that ends in a slash gives an empty name, for which moveToStorage() has a fallback.
        // Without any slash, npos + 1 wraps to 0 and the whole text is kept.
        parts.lastComponent = std::string(text.substr(text.find_last_of('/') + 1));
    }
    // curl_url_get allocates both strings for the caller. parts holds copies by now, and curl_free
    // accepts null.
    curl_free(scheme);
    curl_free(path);
    return parts;
}

} // namespace

Error MediaDownloader::error(DownloaderError kind, std::optional<Error> underlying) {
    Error error{kMediaDownloaderErrorDomain, static_cast<int>(kind),
                std::string(kDescriptions[static_cast<std::size_t>(kind)])};
    if (underlying)
        error = withUnderlying(std::move(error), std::move(*underlying));
    return error;
}

Expected<MediaDownloader::DownloadedMedia> MediaDownloader::download(const std::string& url,
                                                                     MediaType mediaType) const {
    const auto parts = addressParts(url);
    // Checked before anything is created on disk. A text that curl cannot parse as an address is
    // refused with the same error.
    if (!parts || (parts->scheme != "http" && parts->scheme != "https" && parts->scheme != "file"))
        return std::unexpected(
            error(DownloaderError::downloadFailed,
                  Error{kMediaDownloaderErrorDomain, 0, "Only http, https and file addresses are fetched."}));
    auto temporary = ensureContainerDirectory("", AppDirectory::Temporary);
    if (!temporary)
        return std::unexpected(error(DownloaderError::storageFailed, temporary.error()));
    // The random name keeps downloads that run at the same time from writing to one file.
    const fs::path part = *temporary / ("download-" + makeUUIDString() + ".part");

    Receiver receiver;
    receiver.maxBytes = m_maxBytes;
    CURLcode result = CURLE_OK;
    long status = 0;
    {
        // The enclosing block closes the file before it is moved or removed. The curl handle is
        // declared second and so destroyed first, while the file its callback writes to is still
        // open.
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(part.c_str(), "wb"));
        std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
        if (!file || !curl)
            return std::unexpected(error(DownloaderError::storageFailed));
        receiver.file = file.get();
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Narrower than the list above: a file address may be requested directly, but a redirect
        // cannot lead to one.
        curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
        // Turns HTTP statuses of 400 and above into a failed result; otherwise the server's error
        // page would be stored as the media.
        curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
        // Keeps curl from using signals for its timeouts, which matters in a program with several
        // threads.
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
        // Lets curl refuse a file whose announced size is over the limit before its body is
        // fetched.
        curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxBytes));
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, receive);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &receiver);
        result = curl_easy_perform(curl.get());
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        // fwrite buffers, so a write failure may first show here, and the file's deleter ignores
        // what fclose returns. An earlier curl error is kept.
        if (std::fflush(file.get()) != 0 && result == CURLE_OK)
            result = CURLE_WRITE_ERROR;
    }
    if (result != CURLE_OK) {
        std::error_code ec;
        // The error code is ignored on purpose here: a part file that cannot be removed must not
        // hide why the download failed.
        fs::remove(part, ec);
        // When receive() stops the transfer, curl itself reports just a write error, so the flag
        // supplies the real reason.
        const std::string detail = receiver.tooLarge ? std::string("the media is larger than the size limit")
                                                     : std::string(curl_easy_strerror(result));
        return std::unexpected(error(DownloaderError::downloadFailed,
                                     Error{kMediaDownloaderErrorDomain, static_cast<int>(result), detail}));
    }
    auto stored = moveToStorage(part, parts->lastComponent, false);
    if (!stored)
        return std::unexpected(stored.error());
    return describe(*stored, mediaType);
}

Expected<MediaDownloader::DownloadedMedia> MediaDownloader::load(const ItemProvider& provider) const {
    const auto& types = provider.registeredTypeIdentifiers();
    // Only the first registered type counts; it decides both the media type and the representation
    // that is loaded.
    if (types.empty() || !isKnownType(types.front()))
        return std::unexpected(error(DownloaderError::invalidItemProvider));
    const MediaType mediaType =
        typeConforms(types.front(), UTType::movie) ? MediaType::video : MediaType::photo;
    // A live photo is reduced to its still picture, so it does not go through the general file
    // path.
    auto file = provider.canLoadLivePhoto() ? loadLivePhoto(provider) : loadFile(provider, types.front());
    if (!file)
        return std::unexpected(file.error());
    return describe(*file, mediaType);
}

Expected<fs::path> MediaDownloader::loadLivePhoto(const ItemProvider& provider) const {
    auto livePhoto = provider.loadLivePhoto();
    if (!livePhoto)
        return std::unexpected(livePhoto.error());
    for (const AssetResource& resource : livePhoto->resources) {
        // The first photo resource is used and resources of other types are skipped. If there is
        // none, the loop ends and the provider is reported as invalid.
        if (resource.type != AssetResourceType::photo)
            continue;
        auto temporary = ensureContainerDirectory("", AppDirectory::Temporary);
        if (!temporary)
            return std::unexpected(error(DownloaderError::storageFailed, temporary.error()));
        const fs::path file = *temporary / (makeUUIDString() + ".jpg");
        if (auto written = writeResourceData(resource, file); !written)
            return std::unexpected(error(DownloaderError::downloadFailed, written.error()));
        return file;
    }
    return std::unexpected(error(DownloaderError::invalidItemProvider));
}

Expected<fs::path> MediaDownloader::loadFile(const ItemProvider& provider,
                                             const std::string& typeIdentifier) const {
    // Starts as a failure, so a provider that never calls back is reported as invalid. The
    // callback writes to this local by reference and therefore has to run before
    // loadFileRepresentation returns.
    Expected<fs::path> stored = std::unexpected(error(DownloaderError::invalidItemProvider));
    provider.loadFileRepresentation(typeIdentifier, [&](Expected<fs::path> file) {
        if (!file)
            stored = std::unexpected(error(DownloaderError::downloadFailed, file.error()));
        else // the provider's file lives only during this call
            stored = moveToStorage(*file, std::nullopt, true);
    });
    return stored;
}

Expected<fs::path> MediaDownloader::moveToStorage(const fs::path& source, std::optional<std::string> fileName,
                                                  bool copy) const {
    auto temporary = ensureContainerDirectory("", AppDirectory::Temporary);
    if (!temporary)
        return std::unexpected(error(DownloaderError::storageFailed, temporary.error()));
    // A missing or empty name falls back to the source's own, so a download without a usable name
    // keeps its unique part name.
    const std::string wanted = fileName && !fileName->empty() ? *fileName : source.filename().string();
    // If nothing usable is left of the name after sanitizing, a random one takes its place.
    const fs::path destination = *temporary / sanitizedPathComponent(wanted).value_or(makeUUIDString());
    auto failed = [&](const std::error_code& ec) {
        return std::unexpected(
            error(DownloaderError::storageFailed,
                  Error{"Velisto.FileSystem", ec.value(), ec.message(), destination.string()}));
    };
    // Runs before the removal below, so a name that leads out of the folder can neither delete nor
    // replace anything there.
    if (!isInsideFolder(destination, *temporary))
        return failed(std::make_error_code(std::errc::invalid_argument));
    std::error_code ec;
    // Makes room for the new file, as copy_file without options fails when the destination exists.
    // A destination that is not there is no error.
    fs::remove(destination, ec);
    if (ec)
        return failed(ec);
    // A provider's file is borrowed and must be copied. A finished part already lies in this
    // folder, so a rename is enough.
    if (copy)
        fs::copy_file(source, destination, ec);
    else
        fs::rename(source, destination, ec);
    if (ec)
        return failed(ec);
    return destination;
}

Expected<ImagePtr> MediaDownloader::thumbnail(const fs::path& file, MediaType mediaType) const {
    if (mediaType == MediaType::video) {
        auto frame = copyStillFrame(file, 0,
                                    {.appliesPreferredTrackTransform = true,
                                     .maximumWidth = kThumbnailSize,
                                     .maximumHeight = kThumbnailSize});
        if (!frame)
            return std::unexpected(error(DownloaderError::thumbnailFailed, frame.error()));
        // Video frames are marked opaque, whereas the pictures below may have transparency and are
        // passed on as not premultiplied.
        return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(frame->image)),
                                 BufferImageOptions{.opaque = true});
    }
    auto source = ImageSource::open(file);
    // Carries an open error over into the pixel result, so the one check below covers both opening
    // and decoding.
    auto pixels =
        source ? source->thumbnail(kThumbnailSize) : Expected<PixelBuffer>(std::unexpected(source.error()));
    if (!pixels)
        return std::unexpected(error(DownloaderError::thumbnailFailed, pixels.error()));
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)),
                             BufferImageOptions{.alphaPremultiplied = false});
}

// The last step of download() and load(): a medium for which no thumbnail can be made is returned
// as an error, not as media without a picture.
Expected<MediaDownloader::DownloadedMedia> MediaDownloader::describe(const fs::path& file,
                                                                     MediaType mediaType) const {
    auto image = thumbnail(file, mediaType);
    if (!image)
        return std::unexpected(image.error());
    return DownloadedMedia{makeUUIDString(), *image, file, mediaType, fileExtension(file)};
}

} // namespace velisto
