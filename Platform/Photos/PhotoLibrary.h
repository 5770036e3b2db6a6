#pragma once

// The photo library: a folder of ordinary media files plus one index,
// "library-index.json", written atomically. By default the folder is
// "Photo Library/" under the app's root folder; the setting
// "photoLibraryFolder" (an absolute path) moves it.
//
// - Files dropped into the folder by hand are adopted on the next read: an
//   image and a movie of the same name form a Live Photo; dates and
//   locations come from the files' metadata. Files that do not open as a
//   picture or a video (empty, cut short, damaged) are not adopted but
//   listed as damaged; temporaries of copies cut short are removed.
// - Files are copied in whole or not at all (temporary, then rename).
// - An index that exists but cannot be read is reported on every call and
//   kept as it is; nothing is adopted or written until it reads again.
// - File names from the index become paths only through
//   checkedPathComponent; every delete goes through removeItemInside.
// - Fetches made for the app honour the read-write authorisation (limited
//   access sees its selection only); the picker lists every asset.
//
// Thread-safe: one lock around each call; calls block on file I/O, so run
// them off the main thread.

#include "Platform/Photos/PhotoTypes.h"
#include "TuCommon/Error.h"
#include "TuCommon/Json/RecordList.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class ContentEditingOutput;

// A new asset made from a file, as one change adds it.
struct AssetCreationRequest {
    PhotoMediaType resourceType = PhotoMediaType::image;
    std::filesystem::path file;
    // Left empty, the library takes the file's capture date, else now.
    std::optional<std::chrono::system_clock::time_point> creationDate;
    std::optional<GeoLocation> location;
    // A Live Photo's motion file, when the new asset is one.
    std::optional<std::filesystem::path> pairedVideo;
};

// The new content of an existing asset.
struct AssetChangeRequest {
    std::string localIdentifier;
    std::shared_ptr<const ContentEditingOutput> contentEditingOutput;
};

// The requests of one change, carried out all or nothing.
class PhotoLibraryChanges {
public:
    AssetCreationRequest& creationRequestForAsset(PhotoMediaType type, std::filesystem::path file);
    AssetChangeRequest& changeRequestForAsset(const PhotoAsset& asset);

    const std::vector<AssetCreationRequest>& creations() const { return m_creations; }
    const std::vector<AssetChangeRequest>& changes() const { return m_changes; }

private:
    std::vector<AssetCreationRequest> m_creations;
    std::vector<AssetChangeRequest> m_changes;
};

class PhotoLibrary {
public:
    inline static constexpr const char* kIndexFileName = "library-index.json";
    inline static constexpr const char* kEditsFolderName = "Edits";
    inline static constexpr const char* kFolderSettingKey = "photoLibraryFolder";

    explicit PhotoLibrary(std::filesystem::path folder);

    // The library at the folder the settings name; made on first use. A
    // changed setting takes effect at the next launch.
    static PhotoLibrary& shared();
    static Expected<std::filesystem::path> defaultFolder();

    const std::filesystem::path& folder() const { return m_folder; }

    // The assets the app may see, newest first.
    Expected<std::vector<PhotoAsset>> fetchAssets();
    // The first asset with each identifier that the app may see, in the order asked.
    Expected<std::vector<PhotoAsset>> fetchAssets(const std::vector<std::string>& localIdentifiers);
    Expected<std::optional<PhotoAsset>> fetchAsset(const std::string& localIdentifier);
    // Every asset, newest first, whatever the authorisation (the picker's view).
    Expected<std::vector<PhotoAsset>> allAssets();
    // The media files of the folder that the last read left out because they
    // do not open, by name.
    std::vector<std::string> damagedFiles();
    // The entries of the index that the last read skipped (they are kept in
    // the file as they were): an error naming the file and each reason,
    // none when every entry read.
    std::optional<Error> skippedIndexEntries();
    // Why the index does not read (it is kept as it is), none when it reads
    // or is not there yet. Reads the index only: nothing is adopted or written.
    std::optional<Error> indexProblem();

    // Paths of an asset's files; errors for names that are not plain file names.
    Expected<std::filesystem::path> originalURL(const PhotoAsset& asset) const;
    Expected<std::optional<std::filesystem::path>> pairedVideoURL(const PhotoAsset& asset) const;
    // The file the library shows: the rendered edit when there is one.
    Expected<std::filesystem::path> displayedURL(const PhotoAsset& asset) const;
    Expected<std::optional<std::filesystem::path>> displayedVideoURL(const PhotoAsset& asset) const;
    // The stored files of an asset, still (or video) first. Nothing in the
    // app calls it yet: kept as the documented resource listing of an asset.
    Expected<std::vector<AssetResource>> assetResources(const PhotoAsset& asset) const;

    // Runs `body` to collect requests, then carries them out: every file is
    // copied in and the index written once, or, on any failure, the copies
    // are removed and the library stays as it was. Returns the identifiers
    // of the new assets in request order.
    Expected<std::vector<std::string>> performChanges(const std::function<void(PhotoLibraryChanges&)>& body);

private:
    struct Index;
    Expected<Index> loadAndAdopt();
    Expected<Index> readIndex() const;
    Expected<void> writeIndex(const Index& index) const;
    Expected<std::filesystem::path> fileInFolder(const std::string& name) const;
    Expected<std::filesystem::path> fileInEdits(const std::string& name) const;
    // Logs the skipped entries of a read when they differ from the last.
    void reportSkippedEntries(const std::vector<json::SkippedRecord>& skipped);

    std::filesystem::path m_folder;
    std::mutex m_mutex;
    // The damaged files of the last read, by name, with when they changed.
    std::map<std::string, std::filesystem::file_time_type> m_damaged;
    std::vector<json::SkippedRecord> m_skipped;
};

} // namespace velisto
