/*
 * Saves exports to the photo library, finds the capture date and place of media, and resolves
 * library videos and Live Photo stills to files. Library access goes through the one library
 * pointer set at construction. Date and place lookups share an order: the library asset first,
 * then the two files as given, with the first usable answer winning. Lookups treat a failure as
 * "not found" and move on, whereas saving, video requests and still export return errors.
 * Exporting a still also clears aged leftovers from the temporary folder.
 */
#include "Services/Media/PhotoAssetsService.h"

#include "Platform/ImageIO/CaptureDate.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Uuid.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace velisto {

namespace fs = std::filesystem;

namespace {

// Limited access is enough, as it is in editOriginals.
bool isGranted(PhotoAuthorizationStatus status) {
    return status == PhotoAuthorizationStatus::authorized || status == PhotoAuthorizationStatus::limited;
}

// The limits themselves are allowed, so a pole or the 180th meridian passes; NaN and infinity do
// not.
bool isValidCoordinate(double latitude, double longitude) {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
           std::abs(longitude) <= 180;
}

// Keeps the order and drops missing entries, so callers can loop without testing each one.
std::vector<fs::path> givenURLs(const std::optional<fs::path>& first, const std::optional<fs::path>& second) {
    std::vector<fs::path> urls;
    for (const auto& url : {first, second})
        if (url)
            urls.push_back(*url);
    return urls;
}

// Returns a view into the caller's text, which must outlive it. For " ab " the start is 1 and the
// last kept index 2, so the length is 2 - 1 + 1 = 2. All-blank text returns early, since there is
// no last character to measure to.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// Removes entries of the temporary Live Photo bundle folder older than 5 s.
void pruneLivePhotoBundles() {
    auto temporary = appDirectory(AppDirectory::Temporary);
    if (!temporary)
        return;
    const fs::path bundles = *temporary / "live-photo-bundle";
    // An entry modified 3 s ago stays and one of 6 s goes, which spares bundles that another
    // request may still be using.
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::seconds(5);
    std::error_code ec;
    std::vector<fs::path> aged;
    for (const auto& entry : folderEntries(bundles, ec)) {
        // Each entry has its own error, so one whose time cannot be read is kept and the others
        // are still judged.
        std::error_code timeError;
        const auto modified = fs::last_write_time(entry.path(), timeError);
        if (!timeError && modified < cutoff)
            aged.push_back(entry.path());
    }
    // Removal starts once the listing is finished, so the folder does not change while it is
    // walked. A failed removal is logged and does not stop the rest.
    for (const fs::path& entry : aged)
        VELISTO_LOG_IF_FAILED(removeItemInside(entry, bundles), "A leftover could not be removed");
}

} // namespace

PhotoAssetsService::PhotoAssetsService(PhotoLibrary& library) : m_library(&library) {}

PhotoAssetsService& PhotoAssetsService::shared() {
    static PhotoAssetsService service;
    return service;
}

// Creates one library asset per file within a single change request. Dates and locations are
// matched to files by index and may be shorter lists: with three files and one date, only the
// first can receive it. Files without a matching entry are saved without that detail.
Expected<void>
PhotoAssetsService::saveExports(const std::vector<fs::path>& urls, bool isVideo,
                                const std::vector<OptionalDate>& originalCreationDates,
                                const std::vector<std::optional<GeoLocation>>& locations) const {
    // Read once up front, so the whole batch follows the same setting even if it changes while the
    // permission prompt is open.
    const bool preserveTimestamp = AppSettings::preserveOriginalTimestamp().value();
    if (!isGranted(PhotoAuthorization::requestBlocking(PhotoAccessLevel::addOnly)))
        return unexpected(PhotoAssetsServiceError::photoLibraryAddAccessDenied);
    auto created = m_library->performChanges([&](PhotoLibraryChanges& changes) {
        for (std::size_t i = 0; i < urls.size(); ++i) {
            AssetCreationRequest& request = changes.creationRequestForAsset(
                isVideo ? PhotoMediaType::video : PhotoMediaType::image, urls[i]);
            if (preserveTimestamp && i < originalCreationDates.size() && originalCreationDates[i])
                request.creationDate = originalCreationDates[i];
            if (i < locations.size() && locations[i])
                request.location = locations[i];
        }
    });
    if (!created)
        return std::unexpected(created.error());
    return {};
}

// Stamps files on disk with their original dates, by index. A missing date skips that file, and a
// failure is logged without stopping the others or reaching the caller.
void PhotoAssetsService::applyOriginalTimestampsIfNeeded(
    const std::vector<fs::path>& urls, const std::vector<OptionalDate>& originalCreationDates,
    bool preserveTimestamp) {
    if (!preserveTimestamp)
        return;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        if (i >= originalCreationDates.size() || !originalCreationDates[i])
            continue;
        const auto since = originalCreationDates[i]->time_since_epoch();
        // Rounding down keeps the nanoseconds from going negative for dates before 1970, which
        // utimensat would reject: -0.25 s becomes -1 s plus 750,000,000 ns.
        const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
        const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
        const timespec stamp{static_cast<time_t>(seconds.count()), static_cast<long>(nanos.count())};
        const timespec times[2]{stamp, stamp}; // access and modification
        if (::utimensat(AT_FDCWD, urls[i].c_str(), times, 0) != 0)
            VELISTO_LOG_WARNING("Failed to apply original timestamp to ", urls[i].filename().string(), ": ",
                                std::strerror(errno));
    }
}

// Prefers the library's creation date, then tries each file in turn, so a second file is read only
// when the first yields nothing. A failed fetch, an absent asset and an asset without a date all
// lead on to the files.
OptionalDate PhotoAssetsService::captureDate(const std::optional<std::string>& assetIdentifier,
                                             const std::optional<fs::path>& firstURL,
                                             const std::optional<fs::path>& secondURL, bool isVideo) const {
    if (assetIdentifier)
        if (auto asset = m_library->fetchAsset(*assetIdentifier); asset && *asset && (*asset)->creationDate)
            return (*asset)->creationDate;
    for (const fs::path& url : givenURLs(firstURL, secondURL)) {
        // A video is probed first; when the probe fails or carries no date, the general reader
        // below still gets its turn on the same file.
        if (isVideo)
            if (auto info = probeAsset(url); info && info->creationDate)
                return info->creationDate;
        if (auto date = mediaCaptureDate(url))
            return std::chrono::system_clock::time_point(date->time);
    }
    return std::nullopt;
}

// Follows the order of captureDate, but isVideo picks a single reader for both files, with no
// second reader to fall back on.
std::optional<GeoLocation> PhotoAssetsService::location(const std::optional<std::string>& assetIdentifier,
                                                        const std::optional<fs::path>& firstURL,
                                                        const std::optional<fs::path>& secondURL,
                                                        bool isVideo) const {
    if (assetIdentifier)
        if (auto asset = m_library->fetchAsset(*assetIdentifier); asset && *asset && (*asset)->location)
            return (*asset)->location;
    for (const fs::path& url : givenURLs(firstURL, secondURL))
        if (auto found = isVideo ? videoLocation(url) : imageLocation(url))
            return found;
    return std::nullopt;
}

// Blanks are trimmed before parsing, and the range is checked afterwards: "+48.8577+002.2950/"
// gives latitude 48.8577 and longitude 2.295, while a latitude of 95 ends as none.
std::optional<GeoLocation> PhotoAssetsService::readIso6709(std::string_view text) {
    const std::string_view value = trimmed(text);
    auto parsed = parseIso6709(value);
    if (!parsed || !isValidCoordinate(parsed->latitude, parsed->longitude))
        return std::nullopt;
    return parsed;
}

// Takes the first entry that both has a location key and parses to a valid place, so a malformed
// value does not hide a good one further on. The ISO 6709 name may stand anywhere within a key,
// but plain "location" must match exactly.
std::optional<GeoLocation> PhotoAssetsService::videoLocation(const AssetInfo& asset) {
    for (const auto& [key, value] : asset.metadata) {
        const bool qualifies = key == "location" || key.find("location.ISO6709") != std::string::npos;
        if (qualifies)
            if (auto parsed = readIso6709(value))
                return parsed;
    }
    return std::nullopt;
}

std::optional<GeoLocation> PhotoAssetsService::videoLocation(const fs::path& video) {
    auto info = probeAsset(video);
    return info ? videoLocation(*info) : std::nullopt;
}

std::optional<GeoLocation> PhotoAssetsService::imageLocation(const fs::path& image) {
    auto source = ImageSource::open(image);
    if (!source || !source->info().metadata.gps)
        return std::nullopt;
    const GpsLocation& gps = *source->info().metadata.gps;
    if (!isValidCoordinate(gps.latitude, gps.longitude))
        return std::nullopt;
    // A missing altitude becomes 0, so callers cannot tell it from sea level.
    return GeoLocation{gps.latitude, gps.longitude, gps.altitude.value_or(0)};
}

// Has three kinds of answer: an error when the asset cannot be fetched, found or located; an empty
// optional when it is not a video; otherwise a result.
Expected<std::optional<PhotoAssetsService::PlayableVideoAssetResult>>
PhotoAssetsService::requestPlayableVideoAsset(const std::string& identifier) const {
    auto asset = m_library->fetchAsset(identifier);
    if (!asset)
        return std::unexpected(asset.error());
    if (!*asset)
        return unexpected(PhotoAssetsServiceError::assetNotFound);
    if ((*asset)->mediaType != PhotoMediaType::video)
        return std::optional<PlayableVideoAssetResult>();
    // Compositions are answered before any original address is requested, so their result carries
    // an empty path and callers must look at the kind first.
    if ((*asset)->isComposition)
        return std::optional(PlayableVideoAssetResult{PlayableVideoAssetResult::Kind::composition, {}});
    auto url = m_library->originalURL(**asset);
    if (!url)
        return std::unexpected(url.error());
    return std::optional(PlayableVideoAssetResult{PlayableVideoAssetResult::Kind::directAsset, *url});
}

// Copies a Live Photo's still into the temporary folder under a new name and returns that path;
// the caller is left with the file. The first photo or full-size photo resource in list order is
// used.
Expected<fs::path> PhotoAssetsService::livePhotoStillResourceURL(const ItemProvider& provider) const {
    auto livePhoto = provider.loadLivePhoto();
    if (!livePhoto)
        return std::unexpected(livePhoto.error());
    // Points into livePhoto's resource list, so livePhoto must stay alive and unchanged until the
    // copy is done.
    const AssetResource* still = nullptr;
    for (const AssetResource& resource : livePhoto->resources)
        if (resource.type == AssetResourceType::photo || resource.type == AssetResourceType::fullSizePhoto) {
            still = &resource;
            break;
        }
    if (!still)
        return unexpected(PhotoAssetsServiceError::livePhotoResourceUnavailable);

    // Wrapping the write in a lambda brings its early returns back here, so the pruning below runs
    // after a failed write as well as a successful one.
    auto written = [&]() -> Expected<fs::path> {
        auto temporary = ensureContainerDirectory("", AppDirectory::Temporary);
        if (!temporary)
            return std::unexpected(temporary.error());
        std::string extension = fileExtension(still->originalFilename);
        if (extension.empty())
            extension = "jpg";
        // The extension comes from the picked file's name: it may only name a file in tmp/.
        const auto name = sanitizedPathComponent("live_export_" + makeUUIDString() + "." + extension);
        // When the sanitiser gives no name, a plain .jpg name with a new UUID is used. The folder
        // check that follows covers both cases before anything is removed or written.
        const fs::path file = *temporary / name.value_or("live_export_" + makeUUIDString() + ".jpg");
        if (!isInsideFolder(file, *temporary))
            return unexpected(PhotoAssetsServiceError::livePhotoResourceUnavailable);
        std::error_code ec;
        fs::remove(file, ec);
        if (auto copied = writeResourceData(*still, file); !copied)
            return std::unexpected(copied.error());
        return file;
    }();
    pruneLivePhotoBundles();
    return written;
}

} // namespace velisto
