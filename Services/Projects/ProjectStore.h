#pragma once

#include "Services/Projects/ProjectRecords.h"
#include "TuCommon/Error.h"
#include "TuCommon/Json/RecordList.h"
#include "TuCommon/SerialExecutor.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velisto {

class BookmarkStore;
class PhotoLibrary;

// The saved projects on disk: one folder per project under
// "Documents/UserProjects/" ("project.json", "thumbnail.jpg", "preview.jpg",
// "masks/<drawId>.png", "source.bookmark", a copy of the medium) and the
// index "UserProjects/projects.json".
//
// The store keeps no state but the disk. Its operations block on file I/O and
// are called from workers, never the main thread; all may run concurrently,
// except that every read-modify-write of the index runs on the store's own
// serial executor, so overlapping saves and deletes never drop each other's
// entries.
//
// Safety rules every operation keeps:
// - a project id becomes a folder name only when it already is a safe path
//   component (checkedPathComponent); "", ".", ".." and names with
//   separators are refused, so no operation acts on "UserProjects/" itself
//   or outside it, and every removal is checked to lie inside its folder;
// - a relative "sandboxFile" path is read below the app home and refused
//   when it leaves it; an absolute one is only read or copied, never written.
// - an index that exists but cannot be read (no regular file, an I/O error,
//   not a JSON list) is never treated as empty: it is reported as an error
//   naming the file and the reason, and saves and deletes are refused,
//   changing nothing on disk, until it reads again;
// - an entry of the index that does not decode is skipped (its project is
//   still listed from its folder when that reads) and kept as it was read
//   whenever the index is written again, until a save or delete of its id
//   replaces it; an entry a write did not change goes back byte for byte,
//   and a saved project's entry keeps the keys this version does not know.
class ProjectStore {
public:
    static constexpr const char* kRootFolderName = "UserProjects/";
    static constexpr const char* kIndexFileName = "projects.json";
    static constexpr const char* kProjectFileName = "project.json";
    static constexpr const char* kThumbnailFileName = "thumbnail.jpg";
    static constexpr const char* kPreviewFileName = "preview.jpg";
    static constexpr const char* kMasksFolderName = "masks";
    static constexpr const char* kSourceBookmarkFileName = "source.bookmark";

    // Codes of the store's errors in its domain that callers tell apart.
    static constexpr const char* kErrorDomain = "Velisto.ProjectStore";
    enum class ErrorCode { unreadableIndex = 3 };

    explicit ProjectStore(PhotoLibrary& library, BookmarkStore& bookmarks);
    // Over the shared photo library and bookmark store.
    ProjectStore();

    PhotoLibrary& library() const { return *m_library; }
    BookmarkStore& bookmarks() const { return *m_bookmarks; }

    // --- Locations -----------------------------------------------------
    // These never create anything.
    std::optional<std::filesystem::path> previewURL(const std::string& id) const;
    std::optional<std::filesystem::path> thumbnailURL(const std::string& relativePath) const;
    std::optional<std::filesystem::path> existingMasksFolderURL(const std::string& id) const;
    // The folder of a project, without creating it; an error for a bad id.
    Expected<std::filesystem::path> projectFolder(const std::string& id) const;
    // "project.json" of an existing project, read without creating anything.
    Expected<SavedProjectValue> readProject(const std::string& id) const;
    // These create the project folder when it is missing.
    Expected<std::filesystem::path> projectFileURL(const std::string& id) const;
    Expected<std::filesystem::path> sourceBookmarkURL(const std::string& id) const;
    Expected<std::filesystem::path> masksFolderURL(const std::string& id) const;

    static std::string thumbnailRelativePath(const std::string& id);
    // The stored form of a file: relative to the app home without leading or
    // trailing "/" when the file lies below it, its whole path otherwise.
    static std::string homeRelativePath(const std::filesystem::path& file);
    // A stored path as a file: absolute paths as they stand, others below
    // the app home (an error when they would leave it).
    static Expected<std::filesystem::path> resolvedMediaPath(const std::string& relativePath);

    // --- Project files -------------------------------------------------
    // Writes "project.json" atomically, then puts the entry into the index
    // (replaced in place, or first when new). A folder made by a first save
    // that then fails is removed.
    Expected<void> save(const SavedProjectValue& project);
    // A copy with a new id, the name plus " Copy" and new dates, its own
    // thumbnail, preview, masks, bookmark and medium copy. A copy that fails
    // leaves no folder behind.
    Expected<ProjectIndexEntry> duplicateProject(const std::string& id);
    // Removes the folder (when there is one) and every index entry of the id.
    Expected<void> deleteProject(const std::string& id);
    // Removes "UserProjects/" with everything in it; a missing folder is no error.
    Expected<void> deleteAllProjects();
    void deletePreview(const std::string& id);
    // Removes the "<id>.png" mask images whose id is not kept; other files stay.
    void pruneMasks(const std::string& id, const std::set<std::string>& keeping);

    // --- Source media --------------------------------------------------
    MediaAvailability mediaAvailability(const ProjectIndexEntry& entry) const;
    bool isMediaMissing(const ProjectIndexEntry& entry) const {
        return mediaAvailability(entry) == MediaAvailability::missing;
    }
    // Copies a medium into the project folder (nothing when it already lies
    // there) and returns the stored path of the copy. A name that would
    // collide with one of the project's own files gets a "media-" prefix.
    Expected<std::string> copySourceFile(const std::filesystem::path& source, const std::string& projectID);

    // --- Index ---------------------------------------------------------
    // The listed entries, newest `updatedAt` first, equal times in file
    // order, and the stored entries that were skipped. A missing file is an
    // empty index; see the class comment for unreadable ones.
    struct IndexListing {
        std::vector<ProjectIndexEntry> entries;
        std::vector<json::SkippedRecord> skipped;
    };
    Expected<IndexListing> listIndex() const;
    Expected<std::vector<ProjectIndexEntry>> loadIndex() const;
    // The error of an index that exists but cannot be read; nothing otherwise.
    Expected<void> checkIndexWritable() const;
    // Replaces the readable entries; skipped ones stay.
    Expected<void> writeIndex(const std::vector<ProjectIndexEntry>& entries) const;
    static void upsertIndexEntry(const ProjectIndexEntry& entry, std::vector<ProjectIndexEntry>& entries);
    static void removeIndexEntries(const std::string& id, std::vector<ProjectIndexEntry>& entries);

private:
    Expected<std::filesystem::path> rootFolder() const;
    Expected<std::filesystem::path> ensureProjectFolder(const std::string& id) const;
    // The index as stored (file order), as described above.
    Expected<json::RecordList<ProjectIndexEntry>> readStoredIndex(const std::filesystem::path& root) const;
    Expected<void> writeStoredIndex(const std::filesystem::path& root,
                                    const json::RecordList<ProjectIndexEntry>& list) const;
    // Runs one read-modify-write of the index, changing the entries of `id`,
    // on the index executor.
    Expected<void> updateIndex(const std::string& id,
                               const std::function<void(std::vector<ProjectIndexEntry>&)>& change);
    Expected<MediaRef> duplicateMediaRef(const MediaRef& ref, const std::string& from, const std::string& to);
    void removeProjectFolder(const std::string& id) const;

    PhotoLibrary* m_library;
    BookmarkStore* m_bookmarks;
    std::unique_ptr<SerialExecutor> m_indexExecutor;
    // The first open of the root folder removes what writes cut short by an
    // earlier process left there and in the project folders.
    mutable std::once_flag m_tidied;
};

} // namespace velisto
