/*
 * Keeps a folder of pictures and videos in step with an index file that lists them as assets.
 * Reads and changes of the assets go through loadAndAdopt, which reads the index afresh, drops
 * assets whose original is gone, takes in new media files and saves the index if that altered it.
 * performChanges then copies files first, writes the index second and removes replaced edits last,
 * so the index on disk does not name a file that has yet to be copied. The mutex covers each such
 * pass, along with the lists of damaged files and skipped entries that one pass leaves for the
 * next. The fetch calls filter by the user's authorization, while allAssets does not.
 */
#include "Platform/Photos/PhotoLibrary.h"

#include "Platform/ImageIO/CaptureDate.h"
#include "Platform/ImageIO/ImageFileType.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Photos/ContentEditing.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/Photos/PhotoLibraryIndex.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <map>
#include <set>

namespace velisto {

namespace fs = std::filesystem;

// The index file in memory for the length of one call. It is not cached between calls, so a change
// made to the file or the folder by hand is seen by the next call.
struct PhotoLibrary::Index {
    std::vector<PhotoAsset> assets;
    // Entries that are no asset, written back as they were read.
    std::vector<json::SkippedRecord> kept;
    // The index file's top-level members as read, written back around the assets.
    json::Json members = json::Json::object();
};

namespace {

// Returns the unexpected wrapper, so a method with any Expected result can return it directly;
// performChanges takes the Error out with error() to pass it through its own clean-up.
std::unexpected<Error> photosError(PhotosErrorCode code, std::string description, std::string detail = {}) {
    return makeError(kPhotosErrorDomain, static_cast<int>(code), std::move(description), std::move(detail),
                     "Check the photo library folder and try again.");
}

// An index that is there but does not read, said as the app's other stores
// say theirs: the file, why, and that it stays as it is.
std::unexpected<Error> unreadableIndexError(const fs::path& file, const std::string& reason) {
    Error error{kPhotosErrorDomain, static_cast<int>(PhotosErrorCode::indexUnreadable),
                localized("Photo index unreadable"),
                "\u201c" + file.filename().string() + "\u201d: " + reason + "\n" +
                    localized("It is kept as it is, and nothing is added to the photo library until it reads "
                              "again. Restore it from a backup or remove it to start afresh.")};
    error.detail = file.string() + ": " + reason;
    return std::unexpected(std::move(error));
}

// ---- Adoption ---------------------------------------------------------------

bool conformsByName(const fs::path& file, std::string_view parent) {
    // Judges by the extension alone and does not open the file. A name whose extension has no
    // known type conforms to nothing.
    const auto type = typeIdentifierForExtension(fileExtension(file));
    return type && typeConforms(*type, parent);
}

std::optional<std::chrono::system_clock::time_point> fileCaptureDate(const fs::path& file) {
    if (auto date = mediaCaptureDate(file))
        return std::chrono::system_clock::time_point(date->time);
    return std::nullopt;
}

void readImageMetadata(const fs::path& file, PhotoAsset& asset) {
    // Sources are tried in order: the date in the image's metadata first, then fileCaptureDate,
    // which also serves a file that does not open as an image. A position without an altitude gets
    // altitude 0.
    if (auto source = ImageSource::open(file)) {
        const ImageMetadata& metadata = source->info().metadata;
        if (auto date = captureDate(metadata))
            asset.creationDate = std::chrono::system_clock::time_point(date->time);
        if (metadata.gps)
            asset.location = GeoLocation{metadata.gps->latitude, metadata.gps->longitude,
                                         metadata.gps->altitude.value_or(0)};
    }
    if (!asset.creationDate)
        asset.creationDate = fileCaptureDate(file);
}

void readVideoMetadata(const fs::path& file, PhotoAsset& asset) {
    // Both fields are overwritten by what the probe finds, even by nothing, so a caller's own date
    // or place has to be set after this call, as performChanges does.
    if (auto info = probeAsset(file)) {
        asset.creationDate = info->creationDate;
        asset.location = info->location;
    }
    if (!asset.creationDate)
        asset.creationDate = fileCaptureDate(file);
}

// A free name in `folder` for `wanted`: the name itself, else with a short
// unique suffix before the extension.
std::string freeName(const fs::path& folder, const std::string& wanted) {
    std::error_code ec;
    if (!fs::exists(folder / wanted, ec))
        return wanted;
    const fs::path asPath(wanted);
    const std::string ext = asPath.has_extension() ? asPath.extension().string() : std::string();
    const std::string stem = ext.empty() ? wanted : asPath.stem().string();
    // Only the last extension is split off: with "trip.day1.jpg" taken, the candidates are
    // "trip.day1-" plus eight characters of a new UUID plus ".jpg". The answer holds only while no
    // one else adds files, so the copy should follow at once under the library's lock.
    for (;;) {
        std::string candidate = stem + "-" + makeUUIDString().substr(0, 8) + ext;
        if (!fs::exists(folder / candidate, ec))
            return candidate;
    }
}

// Copied whole or not at all: a copy cut short (a kill, a full disk) leaves
// only a temporary, which the next read of the folder removes.
Expected<void> copyInto(const fs::path& source, const fs::path& destination) {
    if (auto copied = copyFileAtomically(source, destination); !copied)
        return photosError(PhotosErrorCode::writeFailed, "A file could not be copied into the photo library.",
                           copied.error().detail);
    return {};
}

// Whether a file found in the folder is a whole picture or video: its header
// opens and, for a picture, its pixels decode (a small thumbnail reads every
// row of a JPEG, PNG or TIFF, so a file cut short fails).
bool opensAsMedia(const fs::path& file, PhotoMediaType type) {
    if (type == PhotoMediaType::video)
        return probeAsset(file).has_value();
    auto source = ImageSource::open(file);
    return source && source->thumbnail(64).has_value();
}

// A file a change no longer needs: one that cannot be removed stays as an
// unlisted file, which costs only space.
void removeLeftover(const fs::path& file, const fs::path& folder) {
    if (auto removed = removeItemInside(file, folder); !removed)
        VELISTO_LOG_WARNING("Photo library file not removed: ", removed.error().detail);
}

} // namespace

// ---- Changes ----------------------------------------------------------------

AssetCreationRequest& PhotoLibraryChanges::creationRequestForAsset(PhotoMediaType type, fs::path file) {
    m_creations.push_back(AssetCreationRequest{type, std::move(file)});
    return m_creations.back();
}

AssetChangeRequest& PhotoLibraryChanges::changeRequestForAsset(const PhotoAsset& asset) {
    // The editing output starts as null and is set through the returned reference. performChanges
    // refuses the whole batch if it is still null by then.
    m_changes.push_back(AssetChangeRequest{asset.localIdentifier, nullptr});
    return m_changes.back();
}

// ---- Library ----------------------------------------------------------------

PhotoLibrary::PhotoLibrary(fs::path folder) : m_folder(std::move(folder)) {}

Expected<fs::path> PhotoLibrary::defaultFolder() {
    auto root = appRootDirectory();
    if (!root)
        return std::unexpected(root.error());
    return *root / "Photo Library";
}

PhotoLibrary& PhotoLibrary::shared() {
    // The folder is chosen once, at the first call; a later change of the setting has no effect
    // until the process starts again. A relative path in the setting is ignored in favour of the
    // default folder.
    static PhotoLibrary library([] {
        const auto setting = DefaultsStore::standard().value<std::string>(kFolderSettingKey);
        if (setting && fs::path(*setting).is_absolute())
            return fs::path(*setting);
        return defaultFolder().value_or(fs::path("Photo Library"));
    }());
    return library;
}

// Names come from the index, which may have been edited by hand, so each is checked as a single
// path component before it is joined to the folder. A refused name gives an error instead of a
// path.
Expected<fs::path> PhotoLibrary::fileInFolder(const std::string& name) const {
    auto checked = checkedPathComponent(name);
    if (!checked)
        return std::unexpected(checked.error());
    return m_folder / *checked;
}

Expected<fs::path> PhotoLibrary::fileInEdits(const std::string& name) const {
    auto checked = checkedPathComponent(name);
    if (!checked)
        return std::unexpected(checked.error());
    return m_folder / kEditsFolderName / *checked;
}

// Takes no lock itself: callers hold m_mutex.
Expected<PhotoLibrary::Index> PhotoLibrary::readIndex() const {
    const fs::path file = m_folder / kIndexFileName;
    Index index;
    // A pipe, a folder or a link loop in its place is unreadable, never an
    // empty index that the next write would replace.
    auto text = readFileIfPresent(file);
    if (!text)
        return unreadableIndexError(file, text.error().detail);
    // No file at all is the one case that counts as an empty library, as on the first run. Every
    // failure above and below returns an error instead, and loadAndAdopt stops on it before
    // anything is written.
    if (!*text)
        return index;
    auto contents = parseLibraryIndex(**text);
    if (!contents) {
        VELISTO_LOG_ERROR("The photo library's index is damaged and was kept as it is: ",
                          contents.error().detail);
        return unreadableIndexError(file, contents.error().detail);
    }
    index.assets = std::move(contents->assets);
    index.kept = std::move(contents->skipped);
    index.members = std::move(contents->members);
    return index;
}

// Replaces the whole file, so the index passed in must be the one just read, with its kept entries
// and members; an Index built from the assets alone would drop both from the file.
Expected<void> PhotoLibrary::writeIndex(const Index& index) const {
    auto written = writeFileAtomically(m_folder / kIndexFileName, libraryIndexText(index.assets, index.kept, index.members));
    if (!written)
        return photosError(PhotosErrorCode::writeFailed, "The photo library's index could not be saved.",
                           written.error().detail);
    return {};
}

// Must be called with m_mutex held, since it replaces m_damaged and m_skipped and may write the
// index. A failed write fails the whole call, as the identifiers just made would not be found
// again by the next read.
Expected<PhotoLibrary::Index> PhotoLibrary::loadAndAdopt() {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec)
        return photosError(PhotosErrorCode::libraryUnavailable, "The photo library folder could not be made.",
                           m_folder.string() + ": " + ec.message());
    auto index = readIndex();
    if (!index)
        return index;

    bool changed = false;
    // Collects the names that already belong to an asset or a skipped entry; the scan below passes
    // over them. It has to be complete before the scan, or a listed file would be taken in a
    // second time under a new identifier.
    std::set<std::string> known;
    std::vector<PhotoAsset> kept;
    for (PhotoAsset& asset : index->assets) {
        // A dropped asset does not add its names to known. If IMG_1.HEIC was deleted but IMG_1.MOV
        // is still there, the scan below takes the movie in as a video asset of its own.
        auto original = fileInFolder(asset.originalFile);
        if (!original || !fileExists(*original)) {
            changed = true; // removed by hand: the asset goes with it
            continue;
        }
        known.insert(asset.originalFile);
        if (asset.pairedVideoFile)
            known.insert(*asset.pairedVideoFile);
        kept.push_back(std::move(asset));
    }
    index->assets = std::move(kept);
    // The files a skipped entry names stay its own: never taken in as new.
    for (const json::SkippedRecord& entry : index->kept)
        for (const char* key : {"originalFile", "pairedVideoFile"})
            if (entry.raw.is_object() && entry.raw.contains(key) && entry.raw[key].is_string())
                known.insert(entry.raw[key].get<std::string>());
    reportSkippedEntries(index->kept);

    // Comes before the listing, so that what an interrupted copy left behind is gone when the
    // folder is scanned.
    removeStaleTemporaries(m_folder);
    removeStaleTemporaries(m_folder / kEditsFolderName);
    std::map<std::string, std::string> newImages; // stem -> name
    std::map<std::string, std::string> newMovies;
    // Damaged files stay in the folder; each is checked again only once it
    // changes, since a check may decode the whole file.
    std::map<std::string, fs::file_time_type> damaged;
    std::error_code listError;
    for (const auto& entry : folderEntries(m_folder, listError)) {
        const std::string name = entry.path().filename().string();
        // Through links; a link loop or one that leads nowhere has no type.
        std::error_code typeError;
        const fs::file_type type = entry.status(typeError).type();
        // The index file and dot names are not media to take in. A name that checkedPathComponent
        // refuses is passed over as well, because fileInFolder would refuse it on the next read
        // and the asset would be dropped again.
        if (type == fs::file_type::directory || name.starts_with(".") || name == kIndexFileName ||
            known.contains(name) || !checkedPathComponent(name))
            continue;
        const bool image = conformsByName(entry.path(), UTType::image);
        if (!image && !conformsByName(entry.path(), UTType::movie))
            continue;
        // A media name on anything but a regular file (a pipe would block
        // the check) is left out as damaged too.
        const bool regular = type == fs::file_type::regular && !typeError;
        std::error_code timeError;
        const auto changed = entry.last_write_time(timeError);
        const auto earlier = m_damaged.find(name);
        // The order of the tests matters: a file that is not regular never reaches opensAsMedia,
        // and one found damaged before with the same write time is not decoded again. A repaired
        // file has a new write time, is checked afresh and leaves the damaged list if it opens.
        if (!regular || (earlier != m_damaged.end() && earlier->second == changed) ||
            !opensAsMedia(entry.path(), image ? PhotoMediaType::image : PhotoMediaType::video)) {
            damaged.emplace(name, changed);
            // Warns only when the name was not on the list from the last pass, so a damaged file
            // does not fill the log on every read.
            if (earlier == m_damaged.end())
                VELISTO_LOG_WARNING("A photo library file does not open and was left out: ", name);
        } else {
            (image ? newImages : newMovies).emplace(entry.path().stem().string(), name);
        }
    }
    if (listError)
        VELISTO_LOG_WARNING("The photo library folder could not be listed to its end: ", m_folder.string(),
                            ": ", listError.message());
    // Replaced rather than merged, so files that were deleted or now open drop off the list.
    m_damaged = std::move(damaged);
    for (const auto& [stem, name] : newImages) {
        PhotoAsset asset;
        asset.localIdentifier = makeUUIDString();
        asset.originalFile = name;
        // A picture and a movie with the same stem become one Live Photo: IMG_7.HEIC and IMG_7.MOV
        // give a single asset. The movie is erased from the map so that the loop below does not
        // add it again as a video. Stems are compared exactly, so img_7.MOV would stay separate.
        if (auto movie = newMovies.find(stem); movie != newMovies.end()) {
            asset.pairedVideoFile = movie->second;
            newMovies.erase(movie);
        }
        readImageMetadata(m_folder / name, asset);
        index->assets.push_back(std::move(asset));
        changed = true;
    }
    for (const auto& [stem, name] : newMovies) {
        PhotoAsset asset;
        asset.localIdentifier = makeUUIDString();
        asset.mediaType = PhotoMediaType::video;
        asset.originalFile = name;
        readVideoMetadata(m_folder / name, asset);
        index->assets.push_back(std::move(asset));
        changed = true;
    }
    if (changed)
        if (auto written = writeIndex(*index); !written)
            return std::unexpected(written.error());
    return index;
}

namespace {
// Assets without a date count as the earliest possible time and come last: 2021, none, 2024
// becomes 2024, 2021, none. The sort is stable, so equal dates keep their order in the index.
void sortNewestFirst(std::vector<PhotoAsset>& assets) {
    std::ranges::stable_sort(assets, [](const PhotoAsset& a, const PhotoAsset& b) {
        const auto ta = a.creationDate.value_or(std::chrono::system_clock::time_point::min());
        const auto tb = b.creationDate.value_or(std::chrono::system_clock::time_point::min());
        return ta > tb;
    });
}
} // namespace

Expected<std::vector<PhotoAsset>> PhotoLibrary::allAssets() {
    std::lock_guard lock(m_mutex);
    auto index = loadAndAdopt();
    if (!index)
        return std::unexpected(index.error());
    sortNewestFirst(index->assets);
    return std::move(index->assets);
}

// Runs on every load and logs only when the list differs from the last one. An empty list logs
// nothing but still clears m_skipped, so skippedIndexEntries stops reporting once the index is
// mended. Needs m_mutex held.
void PhotoLibrary::reportSkippedEntries(const std::vector<json::SkippedRecord>& skipped) {
    if (skipped == m_skipped)
        return;
    // Entry indexes count from 0 and the log counts from 1, so index 0 is reported as entry 1.
    for (const json::SkippedRecord& entry : skipped)
        VELISTO_LOG_ERROR("The photo library's index: skipped entry ", entry.index + 1,
                          ", kept as it is: ", entry.reason);
    m_skipped = skipped;
}

// Answers from the last load and does not read the index itself, so before the first load there is
// nothing to report.
std::optional<Error> PhotoLibrary::skippedIndexEntries() {
    std::lock_guard lock(m_mutex);
    if (m_skipped.empty())
        return std::nullopt;
    return json::skippedRecordsError(kPhotosErrorDomain, kIndexFileName, m_skipped);
}

// Reads the index afresh but neither adopts nor writes, so it can be asked without changing the
// library.
std::optional<Error> PhotoLibrary::indexProblem() {
    std::lock_guard lock(m_mutex);
    if (auto index = readIndex(); !index)
        return index.error();
    return std::nullopt;
}

// The result of the last scan, in name order because m_damaged is a map.
std::vector<std::string> PhotoLibrary::damagedFiles() {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (const auto& [name, changed] : m_damaged)
        names.push_back(name);
    return names;
}

Expected<std::vector<PhotoAsset>> PhotoLibrary::fetchAssets() {
    auto all = allAssets();
    if (!all)
        return all;
    // Visibility is looked up for each asset from the stored settings, so a new status or
    // selection applies to the next fetch without a reload.
    std::erase_if(*all,
                  [](const PhotoAsset& a) { return !PhotoAuthorization::isVisibleToApp(a.localIdentifier); });
    return all;
}

Expected<std::vector<PhotoAsset>>
PhotoLibrary::fetchAssets(const std::vector<std::string>& localIdentifiers) {
    std::vector<PhotoAsset> found;
    // Returns early so that an empty request does not touch the folder or the index.
    if (localIdentifiers.empty())
        return found;
    auto all = allAssets();
    if (!all)
        return std::unexpected(all.error());
    // The result follows the order of the request, not the date order. Unknown and hidden
    // identifiers are left out without an error, and a repeated one is returned again: asking for
    // B, X, B with X unknown gives B, B.
    for (const std::string& id : localIdentifiers) {
        auto it = std::ranges::find(*all, id, &PhotoAsset::localIdentifier);
        if (it != all->end() && PhotoAuthorization::isVisibleToApp(id))
            found.push_back(*it);
    }
    return found;
}

// An error means that the library could not be read; an empty optional means that the asset does
// not exist or may not be seen, without telling which.
Expected<std::optional<PhotoAsset>> PhotoLibrary::fetchAsset(const std::string& localIdentifier) {
    auto found = fetchAssets(std::vector<std::string>{localIdentifier});
    if (!found)
        return std::unexpected(found.error());
    if (found->empty())
        return std::optional<PhotoAsset>();
    return std::optional<PhotoAsset>(found->front());
}

Expected<fs::path> PhotoLibrary::originalURL(const PhotoAsset& asset) const {
    return fileInFolder(asset.originalFile);
}

Expected<std::optional<fs::path>> PhotoLibrary::pairedVideoURL(const PhotoAsset& asset) const {
    if (!asset.pairedVideoFile)
        return std::optional<fs::path>();
    auto file = fileInFolder(*asset.pairedVideoFile);
    if (!file)
        return std::unexpected(file.error());
    return std::optional<fs::path>(*file);
}

Expected<fs::path> PhotoLibrary::displayedURL(const PhotoAsset& asset) const {
    return asset.renderedFile ? fileInEdits(*asset.renderedFile) : originalURL(asset);
}

Expected<std::optional<fs::path>> PhotoLibrary::displayedVideoURL(const PhotoAsset& asset) const {
    // An edit may have a rendered still and no rendered motion; the original motion is then shown
    // beside the edited still.
    if (!asset.renderedVideoFile)
        return pairedVideoURL(asset);
    auto file = fileInEdits(*asset.renderedVideoFile);
    if (!file)
        return std::unexpected(file.error());
    return std::optional<fs::path>(*file);
}

Expected<std::vector<AssetResource>> PhotoLibrary::assetResources(const PhotoAsset& asset) const {
    std::vector<AssetResource> resources;
    auto original = originalURL(asset);
    if (!original)
        return std::unexpected(original.error());
    const bool video = asset.mediaType == PhotoMediaType::video;
    resources.push_back(
        {video ? AssetResourceType::video : AssetResourceType::photo, asset.originalFile, *original});
    if (asset.renderedFile) {
        auto rendered = fileInEdits(*asset.renderedFile);
        if (!rendered)
            return std::unexpected(rendered.error());
        // Carries the original's name although the path leads to the edit, whose own name on disk
        // is made of an identifier and a random suffix.
        resources.push_back({AssetResourceType::fullSizePhoto, asset.originalFile, *rendered});
    }
    // A paired name that does not pass the check only leaves this resource out, while a refused
    // name of the original or of an edit fails the whole call.
    if (auto paired = pairedVideoURL(asset); paired && *paired)
        resources.push_back({AssetResourceType::pairedVideo, *asset.pairedVideoFile, **paired});
    if (asset.renderedVideoFile) {
        auto rendered = fileInEdits(*asset.renderedVideoFile);
        if (!rendered)
            return std::unexpected(rendered.error());
        resources.push_back(
            {AssetResourceType::fullSizePairedVideo, asset.pairedVideoFile.value_or(""), *rendered});
    }
    return resources;
}

Expected<std::vector<std::string>>
PhotoLibrary::performChanges(const std::function<void(PhotoLibraryChanges&)>& body) {
    std::lock_guard lock(m_mutex);
    auto index = loadAndAdopt();
    if (!index)
        return std::unexpected(index.error());
    PhotoLibraryChanges changes;
    // Only collects requests, with the lock held and before any file is copied. The identifiers of
    // new assets are made after it returns, so a batch cannot also edit an asset that it creates.
    body(changes);

    std::vector<fs::path> created;  // removed again when the change fails
    std::vector<fs::path> replaced; // old edits, removed once the change holds
    std::vector<std::string> newIdentifiers;
    // Each failure from here to the index write must go through this, or the files copied so far
    // would stay behind. The altered index exists only in memory and is discarded with the call.
    auto fail = [&](Error error) -> Expected<std::vector<std::string>> {
        for (const fs::path& file : created)
            removeLeftover(file, m_folder);
        return std::unexpected(std::move(error));
    };

    for (const AssetCreationRequest& request : changes.creations()) {
        const std::string_view wanted =
            request.resourceType == PhotoMediaType::video ? UTType::movie : UTType::image;
        if (!fileExists(request.file) || !conformsByName(request.file, wanted))
            return fail(photosError(PhotosErrorCode::invalidRequest,
                                    "The file cannot be added to the photo library.", request.file.string())
                            .error());
        PhotoAsset asset;
        asset.localIdentifier = makeUUIDString();
        asset.mediaType = request.resourceType;
        auto name = sanitizedPathComponent(request.file.filename().string());
        if (!name)
            name = asset.localIdentifier + "." + fileExtension(request.file);
        // The source's name is kept where it can be; a name that cannot be sanitized gives way to
        // the asset's identifier with the same extension.
        asset.originalFile = freeName(m_folder, *name);
        if (auto copied = copyInto(request.file, m_folder / asset.originalFile); !copied)
            return fail(copied.error());
        // Recorded right after each copy, so that a failure in any later request of the batch
        // removes this file too.
        created.push_back(m_folder / asset.originalFile);
        if (request.pairedVideo) {
            auto pairedName = sanitizedPathComponent(request.pairedVideo->filename().string());
            // The motion gets its free name independently of the still, so their stems may differ:
            // the still may become IMG_1-xxxxxxxx.HEIC beside IMG_1.MOV. The pair is held together
            // by the index, not by the names.
            asset.pairedVideoFile = freeName(m_folder, pairedName.value_or(asset.localIdentifier + ".mov"));
            if (auto copied = copyInto(*request.pairedVideo, m_folder / *asset.pairedVideoFile); !copied)
                return fail(copied.error());
            created.push_back(m_folder / *asset.pairedVideoFile);
        }
        if (asset.mediaType == PhotoMediaType::video)
            readVideoMetadata(m_folder / asset.originalFile, asset);
        else
            readImageMetadata(m_folder / asset.originalFile, asset);
        // The request wins over the file's metadata, and the present time is the last resort: a
        // file dated 2020 with a request for 2023 is stored as 2023.
        if (request.creationDate)
            asset.creationDate = request.creationDate;
        if (!asset.creationDate)
            asset.creationDate = std::chrono::system_clock::now();
        if (request.location)
            asset.location = request.location;
        newIdentifiers.push_back(asset.localIdentifier);
        index->assets.push_back(std::move(asset));
    }

    const fs::path edits = m_folder / kEditsFolderName;
    for (const AssetChangeRequest& request : changes.changes()) {
        // Searches the index as just loaded, so an asset whose original has disappeared since the
        // caller fetched it is refused here. This loop adds no assets, which keeps the iterator
        // valid.
        auto it = std::ranges::find(index->assets, request.localIdentifier, &PhotoAsset::localIdentifier);
        const auto& output = request.contentEditingOutput;
        if (it == index->assets.end() || !output || !output->adjustmentData)
            return fail(photosError(PhotosErrorCode::invalidRequest,
                                    "The edit cannot be saved to the photo library.", request.localIdentifier)
                            .error());
        const auto rendered = output->writtenRenderedContent();
        if (!rendered)
            return fail(photosError(PhotosErrorCode::invalidRequest, "The edit has no rendered photo.",
                                    request.localIdentifier)
                            .error());
        std::error_code ec;
        fs::create_directories(edits, ec);
        // A new suffix for each edit keeps its files apart from those of the earlier edit, which
        // the index on disk still names until writeIndex succeeds.
        const std::string stamp = it->localIdentifier + "-" + makeUUIDString().substr(0, 8);
        const std::string stillName = stamp + rendered->extension().string();
        if (auto copied = copyInto(*rendered, edits / stillName); !copied)
            return fail(copied.error());
        created.push_back(edits / stillName);
        std::optional<std::string> videoName;
        if (it->isLivePhoto() && fileExists(output->renderedVideoURL())) {
            videoName = stamp + ".mov";
            if (auto copied = copyInto(output->renderedVideoURL(), edits / *videoName); !copied)
                return fail(copied.error());
            created.push_back(edits / *videoName);
        }
        // Old edits are only noted here. Deleting them now would leave the asset without its edit
        // if a later step failed.
        for (const auto& old : {it->renderedFile, it->renderedVideoFile})
            if (old)
                if (auto file = fileInEdits(*old))
                    replaced.push_back(*file);
        it->renderedFile = stillName;
        // Set even when there is no new motion, so that the motion of an earlier edit is not
        // paired with the new still; displayedVideoURL then falls back to the original motion.
        it->renderedVideoFile = videoName;
        it->adjustmentData = output->adjustmentData;
    }

    // The point where the batch takes effect. Before it, a failure removes the new copies and the
    // old index still stands; after it, only files that the index no longer names are deleted.
    if (auto written = writeIndex(*index); !written)
        return fail(written.error());
    for (const fs::path& file : replaced)
        removeLeftover(file, m_folder);
    // Holds the created assets in the order of their requests; edited ones are not listed, since
    // their identifiers do not change.
    return newIdentifiers;
}

} // namespace velisto
