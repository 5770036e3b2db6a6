// The linked-folder operations of RemoteLutLoader: preview, link, sync and
// unlink. Each reads "linked_sources.json" and "luts.json", works on the
// folder and writes both back.

#include "Services/Luts/FolderBookmark.h"
#include "Services/Luts/LibraryFiles.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Utf8.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <system_error>

namespace velisto {

namespace {

// Previews, copies in and forgets linked LUT folders. Preview and sync share one path: findSource
// picks the record, resolveLinkedFolder turns it into a folder, and the record goes back into the
// list with its stale mark cleared on success or set when the folder step fails. Linking saves its
// record first and then runs the same sync, which looks that record up by id. Unlinking leaves the
// linked folder itself alone and works on the stored copies, their records and the favourites. The
// public operations here hold m_mutex across their read, change and write, so two of them on one
// loader cannot overwrite each other's list.
constexpr const char* kStorageFolder = "LutsStorage";

// The whole list travels with the position of the match, because saving one changed record means
// writing the complete list again. The index fits only this list, and only until elements are
// inserted or erased.
struct FoundSource {
    std::vector<LinkedLutSource> list;
    std::size_t index = 0;
};

// The folder of a record: its bookmark first, then its path hint. Updates
// the record's path hint to the folder found.
Expected<std::filesystem::path> resolveLinkedFolder(LinkedLutSource& source) {
    auto resolved = resolveFolderBookmark(source.bookmarkData);
    if (resolved) {
        source.pathHint = resolved->lexically_normal().string();
        return resolved->lexically_normal();
    }
    if (source.pathHint.empty())
        return std::unexpected(resolved.error());
    const std::filesystem::path hint = std::filesystem::path(source.pathHint).lexically_normal();
    std::error_code ec;
    // A relative hint would be looked up from the process's working directory, so it does not
    // count. When the hint fails too, the caller gets the bookmark's error. The new hint lives
    // only in the caller's copy of the record until the caller writes the list.
    if (!hint.is_absolute() || !std::filesystem::exists(hint, ec))
        return std::unexpected(resolved.error());
    source.pathHint = hint.string();
    return hint;
}

Expected<FoundSource> findSource(RemoteLutLoader& loader, const std::string& sourceID) {
    auto list = loader.readLinkedSources();
    if (!list)
        return std::unexpected(list.error());
    const auto found =
        std::find_if(list->begin(), list->end(), [&](const LinkedLutSource& s) { return s.id == sourceID; });
    if (found == list->end())
        return std::unexpected(
            makeRemoteLutLoaderError(RemoteLutLoaderError::linkedSourceNotFound, sourceID));
    const auto index = static_cast<std::size_t>(found - list->begin());
    return FoundSource{std::move(*list), index};
}

// The app's folder, a folder inside it, or one that holds it: linking any of
// them would copy the library into itself on every sync.
Expected<void> checkNotTheAppsFolder(const std::filesystem::path& folder) {
    auto root = appRootDirectory();
    if (!root)
        return std::unexpected(root.error());
    std::error_code ec;
    // Symbolic links are resolved on both sides before comparing, so a link that points at the app
    // folder is recognised. With the app in /home/a/app, the folders /home/a/app,
    // /home/a/app/LutsStorage and /home/a are all refused, while /home/a/luts passes.
    const auto canonicalRoot = std::filesystem::weakly_canonical(*root, ec);
    const auto canonicalFolder = std::filesystem::weakly_canonical(folder, ec);
    if (ec || canonicalRoot == canonicalFolder || isInsideFolder(canonicalFolder, canonicalRoot) ||
        isInsideFolder(canonicalRoot, canonicalFolder))
        return makeError(kLutLibraryErrorDomain, static_cast<int>(LutLibraryErrorCode::folderOfTheApp),
                         "This folder holds the app\u2019s own files and cannot be linked.",
                         folder.string() + " is, holds or lies inside the app folder " + root->string(),
                         "Choose a folder of your own LUT files outside the app\u2019s folder.");
    return {};
}

} // namespace

Expected<FolderSyncPreview> RemoteLutLoader::previewLinkedLutFolderSync(const std::string& sourceID) {
    std::lock_guard lock(m_mutex);
    auto found = findSource(*this, sourceID);
    if (!found)
        return std::unexpected(found.error());
    LinkedLutSource source = found->list[found->index];
    // Both folder failures below end here: the stale mark is saved with the record, and the
    // original error is returned even if that save fails, which is only logged.
    const auto markFailure = [&](Error error) -> Expected<FolderSyncPreview> {
        source.isPermissionStale = true;
        found->list[found->index] = source;
        VELISTO_LOG_IF_FAILED(writeLinkedSources(found->list), "The linked folders could not be saved");
        return std::unexpected(std::move(error));
    };
    auto folder = resolveLinkedFolder(source);
    if (!folder)
        return markFailure(folder.error());
    auto scanned = scanLinkedFolder(*folder, source.displayName);
    if (!scanned)
        return markFailure(scanned.error());
    // Unreadable LUT records say nothing about the folder, so this failure returns without marking
    // the source stale.
    auto stored = readLuts();
    if (!stored)
        return std::unexpected(stored.error());
    FolderSyncPreview preview = makeSyncPreview(source.id, *stored, *scanned);
    // The folder was just reached, so its bookmark is renewed; if none can be made, the record
    // keeps the old one. lastSyncedAt stays as it is, because a preview copies nothing.
    if (auto bookmark = makeFolderBookmark(*folder))
        source.bookmarkData = std::move(*bookmark);
    source.isPermissionStale = false;
    found->list[found->index] = source;
    VELISTO_LOG_IF_FAILED(writeLinkedSources(found->list), "The linked folders could not be saved");
    return preview;
}

Expected<FolderSyncResult>
RemoteLutLoader::syncLinkedLutFolder(const std::string& sourceID,
                                     const std::optional<FolderSyncSelection>& selection) {
    std::lock_guard lock(m_mutex);
    return syncLinkedLutFolderLocked(sourceID, selection);
}

// The body of a sync, for callers that already hold m_mutex: syncLinkedLutFolder and
// linkLutFolder. It takes no lock itself, so calling it without the mutex would leave the read and
// the later write of the list unprotected.
Expected<FolderSyncResult>
RemoteLutLoader::syncLinkedLutFolderLocked(const std::string& sourceID,
                                           const std::optional<FolderSyncSelection>& selection) {
    auto found = findSource(*this, sourceID);
    if (!found)
        return std::unexpected(found.error());
    LinkedLutSource source = found->list[found->index];
    const auto markFailure = [&](Error error) -> Expected<FolderSyncResult> {
        source.isPermissionStale = true;
        found->list[found->index] = source;
        VELISTO_LOG_IF_FAILED(writeLinkedSources(found->list), "The linked folders could not be saved");
        return std::unexpected(std::move(error));
    };
    auto folder = resolveLinkedFolder(source);
    if (!folder)
        return markFailure(folder.error());
    // A failed sync marks the source stale whatever its error was, and lastSyncedAt below moves
    // only after a sync that succeeded.
    auto result = applyLinkedFolderSync(*folder, source.displayName, source.id, selection);
    if (!result)
        return markFailure(result.error());
    if (auto bookmark = makeFolderBookmark(*folder))
        source.bookmarkData = std::move(*bookmark);
    source.lastSyncedAt = std::chrono::system_clock::now();
    source.isPermissionStale = false;
    found->list[found->index] = source;
    // The copies are already in place at this point, so a list that cannot be saved is logged and
    // the sync still counts as done.
    VELISTO_LOG_IF_FAILED(writeLinkedSources(found->list), "The linked folders could not be saved");
    return result;
}

Expected<FolderSyncResult> RemoteLutLoader::linkLutFolder(const std::filesystem::path& url) {
    std::lock_guard lock(m_mutex);
    std::error_code ec;
    // A missing path, a plain file and a path that cannot be examined all give false here and end
    // in the same error.
    if (!std::filesystem::is_directory(url, ec))
        return std::unexpected(makeRemoteLutLoaderError(RemoteLutLoaderError::invalidFolderSelection));
    const std::filesystem::path folder = std::filesystem::absolute(url, ec).lexically_normal();
    std::string folderPath = folder.string();
    // Normalising keeps a trailing slash, and the filename of "/home/a/luts/" is empty. Without
    // the slash the display name becomes "luts", and the path matches the pathHint of an earlier
    // link to that folder. The size check leaves "/" whole.
    while (folderPath.size() > 1 && folderPath.ends_with("/"))
        folderPath.pop_back();
    if (auto outside = checkNotTheAppsFolder(folderPath); !outside)
        return std::unexpected(outside.error());
    auto bookmark = makeFolderBookmark(folderPath);
    if (!bookmark)
        return std::unexpected(bookmark.error());
    auto list = readLinkedSources();
    if (!list)
        return std::unexpected(list.error());
    // Copied before any edit, so a failed first sync can put back the former name, bookmark and
    // stale mark of a folder that was already linked, or drop a newly added record.
    const std::vector<LinkedLutSource> previous = *list;
    const std::string displayName = utf8ForDisplay(std::filesystem::path(folderPath).filename().string());
    std::string id;
    // Linking a folder again refreshes its record instead of adding a second one. The id stays the
    // same, so LUT records that carry it as their sourceID still belong to this link.
    if (auto existing = std::find_if(list->begin(), list->end(),
                                     [&](const LinkedLutSource& s) { return s.pathHint == folderPath; });
        existing != list->end()) {
        existing->displayName = displayName;
        existing->pathHint = folderPath;
        existing->bookmarkData = std::move(*bookmark);
        existing->isPermissionStale = false;
        id = existing->id;
    } else {
        LinkedLutSource source;
        source.id = makeUUIDString();
        source.displayName = displayName;
        source.bookmarkData = std::move(*bookmark);
        source.pathHint = folderPath;
        source.createdAt = std::chrono::system_clock::now();
        source.lastSyncedAt = std::chrono::system_clock::now();
        id = source.id;
        list->push_back(std::move(source));
    }
    // Must come before the sync, which reads the list again and would otherwise answer
    // linkedSourceNotFound for a new id.
    if (auto written = writeLinkedSources(*list); !written)
        return std::unexpected(written.error());
    auto synced = syncLinkedLutFolderLocked(id, std::nullopt);
    // A link whose first sync fails leaves the list as it was: the sync has
    // already taken back its copies.
    if (!synced)
        VELISTO_LOG_IF_FAILED(writeLinkedSources(previous), "The linked folders could not be put back");
    return synced;
}

Expected<void> RemoteLutLoader::removeLinkedLutFolder(const std::string& sourceID) {
    std::lock_guard lock(m_mutex);
    auto found = findSource(*this, sourceID);
    if (!found)
        return std::unexpected(found.error());
    // Read before anything is changed, so unreadable LUT records stop the unlink while the link is
    // still intact.
    auto records = readLuts();
    if (!records)
        return std::unexpected(records.error());
    std::erase_if(found->list, [&](const LinkedLutSource& s) { return s.id == sourceID; });
    if (auto written = writeLinkedSources(found->list); !written)
        return written;
    auto storage = fileURL(kStorageFolder);
    if (!storage)
        return std::unexpected(storage.error());
    // A set, so a file named by several records is removed once.
    std::set<std::string> paths;
    for (const auto& info : *records) {
        if (info.sourceID == sourceID)
            paths.insert(info.path);
    }
    std::set<std::string> kept;
    for (const auto& path : paths) {
        // A stored path that does not pass as a single path component is never joined to the
        // storage folder. It does not enter `kept` either, so its record is still dropped below.
        if (!checkedPathComponent(path))
            continue;
        if (auto removed = removeItemInside(*storage / path, *storage); !removed) {
            VELISTO_LOG_INFO("Failed removing linked LUT file ", path, ": ", removed.error().description);
            kept.insert(path);
        }
    }
    // A copy whose file could not be removed keeps its record (without the
    // folder it came from), so it stays listed and can be deleted by hand.
    for (auto& info : *records) {
        if (info.sourceID == sourceID && kept.contains(info.path)) {
            // Clearing sourceID is what saves the record from the erase that follows, so this loop
            // has to run first. If a.cube was removed and b.cube was not, `kept` is {b.cube}: the
            // record of a.cube goes, and that of b.cube stays as an ordinary stored LUT.
            info.sourceID.reset();
            info.sourceRelativePath.reset();
            info.sourceFingerprint.reset();
        }
    }
    std::erase_if(*records, [&](const LutInfo& info) { return info.sourceID == sourceID; });
    // The outcome is held while the favourites are updated and returned at the end. Favourites of
    // kept files stay, and trouble with the favourites does not change what the caller gets.
    auto written = writeLuts(*records);
    if (!paths.empty()) {
        if (auto favorites = readFavorites()) {
            for (const auto& path : paths)
                if (!kept.contains(path))
                    favorites->paths.erase(path);
            VELISTO_LOG_IF_FAILED(writeFavorites(*favorites), "The favourites could not be saved");
        }
    }
    return written;
}

} // namespace velisto
