#pragma once

// RemoteLutLoader: the one service that reads and writes the LUT library in
// the documents folder:
//   LutsStorage/                     the LUT files (cube text or PNG)
//   LutsMetadata/luts.json           the stored LUTs (LutInfo array)
//   LutsMetadata/linked_sources.json the linked folders
//   Favorites/favorites.json         the favourite LUT file names
//   UserPresets/userFilter.json      the user's presets (compact JSON)
//   UserPresets/masks/<preset id>/   the drawn-mask PNGs of one preset
// It keeps no state between operations: each one reads the files it needs,
// changes them and writes them back. Folders are created when first used.
//
// Rules that hold for every operation:
// - Every file is written atomically (temporary file, flush, rename), so a
//   crash leaves the old or the new content, never a torn file.
// - A missing metadata file reads as empty. One that exists but cannot be
//   read or decoded is reported (an Error naming the file) and kept as it
//   is: no operation writes over it until it is repaired or removed.
// - In "luts.json" and "favorites.json" each record stands alone: one that
//   does not decode is skipped, the others load, and every write keeps it
//   as it was read (readProblems() names them). A write also keeps, byte
//   for byte, the records it did not change, the keys of a record this
//   version does not know and the other keys of "favorites.json".
// - Record paths, preset ids and mask ids that come from the files are used
//   as path components only when they are safe components
//   (TuCommon/PathComponent.h), and every delete checks that its target lies
//   inside its folder.
// - A write cut short (the process killed) leaves a temporary file; each
//   folder drops its stale ones when the loader first opens it.
// - Names typed by users must be valid UTF-8 (refused otherwise); names read
//   from linked folders are bytes, kept exactly and shown with U+FFFD.
// - An operation that writes several files checks first that each can be
//   encoded, and takes back what it added when a later write fails.
// - Operations are serialised by one lock, so overlapping calls from
//   several threads (preset deletion and duplication run off the main
//   thread) never lose each other's changes.

#include "Services/Luts/LutLoader.h"
#include "TuCommon/Json/RecordList.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>

namespace velisto {

struct RemoteLutLoaderOptions {
    // The built-in looks that loadPresets() lists after the user's presets
    // (called at each load).
    std::function<std::vector<SavedPresetsValue>()> builtInPresets;
    // Called after each successful preset save, deletion and duplication
    // (from the calling thread; the app store hops to the main thread).
    std::function<void()> onReload;
    // Linked files larger than this are skipped by a sync (counted as failed).
    std::uintmax_t maxLinkedFileBytes = 64ull << 20;
};

inline constexpr const char* kLutLibraryErrorDomain = "Velisto.LutLibrary";
enum class LutLibraryErrorCode {
    unreadableFile = 1, // a metadata file exists but cannot be read or decoded
    unsafeName = 2,     // a name that cannot be a path component
    notInLibrary = 3,   // a file outside "LutsStorage"
    folderOfTheApp = 4, // a folder to link that is, holds or lies in the app's own folder
    presetNotFound = 5, // an update of a preset that is not stored
};

// Category of loaded user presets (in memory only).
inline constexpr const char* kUserPresetsCategory = "0User Filters";

class RemoteLutLoader : public LutLoader {
public:
    explicit RemoteLutLoader(RemoteLutLoaderOptions options = {});

    // ---- Stored LUTs -----------------------------------------------------
    // The stored LUTs, newest first; records whose file is gone are skipped
    // (and kept in "luts.json"). Migrates an older library that has no
    // "luts.json" first.
    Expected<std::vector<LUTValue>> loadLuts() override;
    // Stores `lut` as "<fileName>.cube" or ".png" (the name sanitised); a
    // taken name gets "_<n>" with the first free n. Never replaces a file.
    Expected<std::filesystem::path> store(std::string_view lut, std::string_view fileName,
                                          LUTType type) override;
    // Removes the file first, then its records and its favourite entry; a
    // file that cannot be removed keeps its records.
    Expected<void> deleteLut(const std::filesystem::path& path) override;
    // Sets (or, with an empty or blank name, clears) the display name of
    // the stored LUT with this file name; fails, writing nothing, when no
    // record has it.
    Expected<void> renameLut(const std::string& path, const std::optional<std::string>& name) override;
    Expected<Favorites> readFavorites() override;
    Expected<void> writeFavorites(const Favorites& favorites) override;

    // ---- User presets ----------------------------------------------------
    Expected<std::vector<SavedPresetsValue>> loadPresets() override;
    // An update (`isNew` false) of an id that no stored preset has fails
    // with presetNotFound, writing nothing and sending no reload.
    Expected<void> savePreset(const SavedPresetsValue& value, bool isNew,
                              const std::optional<DrawMaskAssets>& drawMaskAssets) override;
    // Refused, changing nothing, when "userFilter.json" cannot be read.
    Expected<void> deletePreset(const std::string& id) override;
    Expected<void> duplicatePreset(const SavedPresetsValue& preset) override;

    // ---- Linked folders --------------------------------------------------
    // Sorted by display name, ignoring letter case.
    Expected<std::vector<LinkedLutSource>> loadLinkedSources() override;
    Expected<FolderSyncPreview> previewLinkedLutFolderSync(const std::string& sourceID) override;
    // Refuses the app's own folder, any folder inside it and any folder
    // holding it (each sync would copy the library into itself).
    Expected<FolderSyncResult> linkLutFolder(const std::filesystem::path& url) override;
    Expected<FolderSyncResult>
    syncLinkedLutFolder(const std::string& sourceID,
                        const std::optional<FolderSyncSelection>& selection) override;
    Expected<void> removeLinkedLutFolder(const std::string& sourceID) override;

    // ---- Building blocks (public for the store's own callers and tests) --
    // A folder of the documents folder ("LutsStorage", "LutsMetadata/", ...)
    // or an absolute folder path, created with its parents.
    virtual Expected<std::filesystem::path> fileURL(std::string_view forPath);
    virtual Expected<void> writeLuts(const std::vector<LutInfo>& luts);
    virtual Expected<void> writeLinkedSources(const std::vector<LinkedLutSource>& sources);
    Expected<std::vector<LutInfo>> readLuts() override;
    // "luts.json" and the favourites record by record (none when missing):
    // records that do not decode are skipped and kept by every write.
    Expected<json::RecordList<LutInfo>> readLutRecords();
    Expected<json::RecordList<std::string>> readFavoriteRecords();
    std::vector<Error> readProblems() override;
    Expected<std::vector<LinkedLutSource>> readLinkedSources();
    // Records every ".cube" and ".png" file directly in "LutsStorage".
    Expected<void> migrateLegacyLUTs();

    Expected<std::vector<SavedPresetsValue>> readUserPresets();
    Expected<void> writeUserPresets(const std::vector<SavedPresetsValue>& presets);
    Expected<std::filesystem::path> presetMasksRoot(bool create);
    Expected<std::filesystem::path> presetMasksFolder(const std::string& presetID);
    Expected<std::filesystem::path> stageDrawMaskAssets(const SavedPresetsValue& preset,
                                                        const DrawMaskAssets& assets);
    Expected<void> replacePresetMasks(const std::string& presetID, const std::filesystem::path& staging,
                                      bool hasMasks);

    // One LUT file of a linked folder.
    struct ScannedLutFile {
        std::filesystem::path url;
        std::string relativePath;
        std::string relativePathKey;
        LUTType type = LUTType::cube;
        std::string fingerprint;
        std::uintmax_t size = 0;
        bool operator==(const ScannedLutFile&) const = default;
    };
    Expected<std::vector<ScannedLutFile>> scanLinkedFolder(const std::filesystem::path& folder,
                                                           const std::string& displayName);
    static FolderSyncPreview makeSyncPreview(const std::string& sourceID,
                                             const std::vector<LutInfo>& storedLuts,
                                             const std::vector<ScannedLutFile>& scanned);
    Expected<FolderSyncResult> applyLinkedFolderSync(const std::filesystem::path& folder,
                                                     const std::string& displayName,
                                                     const std::string& sourceID,
                                                     const std::optional<FolderSyncSelection>& selection);

    // Backslashes to "/", empty parts dropped, parts joined by single "/".
    static std::string normalizedRelativePath(std::string_view path);
    // normalizedRelativePath() of each, lower-cased.
    static std::set<std::string> relativePathKeys(const std::set<std::string>& paths);
    // The first 10 bytes of SHA-256 of the lower-cased normalised path, as 20 hex digits.
    static std::string linkedCopyHash(std::string_view relativePath);
    static std::string relativePath(const std::filesystem::path& file, const std::filesystem::path& folder);

private:
    // Encodes first: a value that cannot be written as JSON fails before
    // the file is touched.
    Expected<void> writeMetadata(const std::filesystem::path& file, const json::Json& value,
                                 const char* fileName, int indent = 2);
    Expected<void> recoverInterruptedMaskSaves(const std::vector<SavedPresetsValue>& listed);
    Expected<void> savePresetLocked(const SavedPresetsValue& value, bool isNew,
                                    const std::optional<DrawMaskAssets>& drawMaskAssets);
    Expected<FolderSyncResult> syncLinkedLutFolderLocked(const std::string& sourceID,
                                                         const std::optional<FolderSyncSelection>& selection);
    void sendReload() const;

    RemoteLutLoaderOptions m_options;
    std::recursive_mutex m_mutex;
    // The documents folders whose stale temporaries are already removed.
    std::set<std::string> m_openedFolders;
};

} // namespace velisto
