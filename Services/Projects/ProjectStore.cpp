/*
 * Keeps projects on disk as one folder per project plus an index that lists them. Saving and
 * deleting first make sure the index can be read, then change the project's folder, and finally
 * rewrite the index. Index updates for single projects run on one serial executor, so the read,
 * change and write of one update do not mix with those of another. Opening a project reads its
 * folder, while listing reads the index and turns to folders for entries it could not decode.
 * Duplicating copies the files into a new folder and then goes through the ordinary save.
 */
#include "Services/Projects/ProjectStore.h"

#include "Platform/Photos/PhotoLibrary.h"
#include "Services/Media/BookmarkStore.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Json/RecordList.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace velisto {
namespace fs = std::filesystem;

namespace {

constexpr const char* kErrorDomain = ProjectStore::kErrorDomain;

// The system's code becomes the error code, and the path and system message go into the detail,
// apart from the description.
std::unexpected<Error> fileError(std::string description, const fs::path& path, const std::error_code& code) {
    return makeError(kErrorDomain, code.value(), std::move(description),
                     path.string() + ": " + code.message());
}

// The error_code overload does not throw, so a path that cannot be examined counts as no file. A
// link to a regular file counts as a file.
bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Whole or not at all: the copy is renamed over `to` once complete.
Expected<void> copyReplacing(const fs::path& from, const fs::path& to) {
    // Callers get this store's own domain and code; the cause survives in the detail.
    if (auto copied = copyFileAtomically(from, to); !copied)
        return makeError(kErrorDomain, 1, "The file could not be copied.", copied.error().detail);
    return {};
}

// The project's own file names, which a copied medium must not take.
bool isReservedName(std::string name) {
    // The comparison is made in lower case, so "Project.JSON" is reserved too; on a file system
    // that ignores case it would be the project's own file. The cast to unsigned char matters
    // because tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<std::string_view, 7> reserved{ProjectStore::kProjectFileName,
                                                              ProjectStore::kThumbnailFileName,
                                                              ProjectStore::kPreviewFileName,
                                                              ProjectStore::kMasksFolderName,
                                                              ProjectStore::kSourceBookmarkFileName,
                                                              "project.json.tmp",
                                                              ""};
    return std::find(reserved.begin(), reserved.end(), name) != reserved.end();
}

// JSON has no NaN or infinity, so save uses this to refuse such a thumbnail size before it writes.
bool finiteSize(const SizeF& size) {
    return std::isfinite(size.width) && std::isfinite(size.height);
}

// The index (or its folder) exists but cannot be read: said to the user
// with its name and the reason, and nothing writes over it until it reads
// again.
Error unreadableIndexError(const fs::path& file, const std::string& reason, const std::string& detail = {}) {
    // "UserProjects/" names its folder by the part before the slash.
    const std::string shown = (file.has_filename() ? file : file.parent_path()).filename().string();
    Error error{kErrorDomain, static_cast<int>(ProjectStore::ErrorCode::unreadableIndex),
                localized("Project list unreadable"),
                "\u201c" + shown + "\u201d: " + reason + "\n" +
                    localized("It is kept as it is, and no project is saved over it until it reads again. "
                              "Restore it from a backup or remove it to start afresh.")};
    // The message shows just the file or folder name; the full path goes into the detail, with the
    // reason standing in when no detail was given.
    error.detail = file.string() + ": " + (detail.empty() ? reason : detail);
    return error;
}

} // namespace

// The library and the bookmark store are held by pointer and not owned, so both must outlive this
// store. The executor belongs to it.
ProjectStore::ProjectStore(PhotoLibrary& library, BookmarkStore& bookmarks)
    : m_library(&library), m_bookmarks(&bookmarks),
      m_indexExecutor(std::make_unique<SerialExecutor>("ProjectStore.index")) {}

ProjectStore::ProjectStore() : ProjectStore(PhotoLibrary::shared(), BookmarkStore::shared()) {}

// --- Locations ---------------------------------------------------------

Expected<fs::path> ProjectStore::rootFolder() const {
    auto root = ensureContainerDirectory(kRootFolderName);
    if (!root) {
        auto folder = containerDirectoryURL(kRootFolderName);
        // The folder's own error names what is in its way ("Too many levels
        // of symbolic links", "not a folder").
        const std::string& detail = root.error().detail;
        // Keeps the text after the last ": ", so "/data/UserProjects: not a folder" is shown as
        // "not a folder". Without that separator the whole detail is used.
        const auto reason = detail.rfind(": ");
        return std::unexpected(
            unreadableIndexError(folder.value_or(fs::path(kRootFolderName)),
                                 reason == std::string::npos ? detail : detail.substr(reason + 2)));
    }
    // The clean-up of leftover temporary files waits for a root that exists, and call_once keeps
    // later or concurrent calls from repeating it.
    if (root)
        std::call_once(m_tidied, [&] {
            removeStaleTemporaries(*root);
            std::error_code error;
            // Linked folders are skipped, so the clean-up does not follow a link out of the root.
            for (const auto& entry : folderEntries(*root, error))
                if (entry.is_directory(error) && !entry.is_symlink(error)) {
                    removeStaleTemporaries(entry.path());
                    removeStaleTemporaries(entry.path() / kMasksFolderName);
                }
        });
    return root;
}

// Builds the path without creating the project's folder, which is what lets save tell a new
// project from an existing one. The id has to pass as a single path component before it is joined
// to the root.
Expected<fs::path> ProjectStore::projectFolder(const std::string& id) const {
    VELISTO_JSON_TRY(name, checkedPathComponent(id));
    VELISTO_JSON_TRY(root, containerDirectoryURL(kRootFolderName));
    return root / name;
}

Expected<fs::path> ProjectStore::ensureProjectFolder(const std::string& id) const {
    VELISTO_JSON_TRY(folder, projectFolder(id));
    std::error_code error;
    fs::create_directories(folder, error);
    // An existing folder is no error for create_directories, so repeated calls are fine.
    if (error)
        return fileError("The project folder could not be created.", folder, error);
    return folder;
}

// An id that is refused and a preview that does not exist both give none.
std::optional<fs::path> ProjectStore::previewURL(const std::string& id) const {
    auto folder = projectFolder(id);
    if (!folder)
        return std::nullopt;
    const fs::path preview = *folder / kPreviewFileName;
    return isFile(preview) ? std::optional(preview) : std::nullopt;
}

std::optional<fs::path> ProjectStore::thumbnailURL(const std::string& relativePath) const {
    if (relativePath.empty())
        return std::nullopt;
    auto documents = containerDirectoryURL("");
    if (!documents)
        return std::nullopt;
    // The path comes from a stored record and is relative to the documents folder. It has to pass
    // the inside-folder test as well as name a file, or the project is shown as having no
    // thumbnail.
    const fs::path file = *documents / relativePath;
    if (!isInsideFolder(file, *documents) || !isFile(file))
        return std::nullopt;
    return file;
}

// Looks without creating, unlike masksFolderURL, so reading or pruning does not leave an empty
// masks folder behind.
std::optional<fs::path> ProjectStore::existingMasksFolderURL(const std::string& id) const {
    auto folder = projectFolder(id);
    if (!folder)
        return std::nullopt;
    const fs::path masks = *folder / kMasksFolderName;
    return isDirectory(masks) ? std::optional(masks) : std::nullopt;
}

// Creates the project's folder on the way, so any test for whether the folder exists has to come
// before this call.
Expected<fs::path> ProjectStore::projectFileURL(const std::string& id) const {
    VELISTO_JSON_TRY(folder, ensureProjectFolder(id));
    return folder / kProjectFileName;
}

Expected<fs::path> ProjectStore::sourceBookmarkURL(const std::string& id) const {
    VELISTO_JSON_TRY(folder, ensureProjectFolder(id));
    return folder / kSourceBookmarkFileName;
}

Expected<fs::path> ProjectStore::masksFolderURL(const std::string& id) const {
    VELISTO_JSON_TRY(folder, ensureProjectFolder(id));
    const fs::path masks = folder / kMasksFolderName;
    std::error_code error;
    fs::create_directories(masks, error);
    if (error)
        return fileError("The masks folder could not be created.", masks, error);
    return masks;
}

Expected<SavedProjectValue> ProjectStore::readProject(const std::string& id) const {
    VELISTO_JSON_TRY(folder, projectFolder(id));
    const fs::path file = folder / kProjectFileName;
    // A missing file gets its own "Project not found" error, apart from the errors for a file that
    // cannot be read, parsed or decoded.
    if (!isFile(file))
        return VelistoError::sourceUnavailable(localized("Project not found")).unexpected();
    VELISTO_JSON_TRY(text, readWholeFile(file));
    VELISTO_JSON_TRY(json, json::parse(text));
    return json::decode<SavedProjectValue>(json);
}

// No slash is added after the root name because it already ends in one: id "abc" gives
// "UserProjects/abc/" and the thumbnail's file name.
std::string ProjectStore::thumbnailRelativePath(const std::string& id) {
    return std::string(kRootFolderName) + id + "/" + kThumbnailFileName;
}

// With home "/home/app", the file "/home/app/Documents/a.mov" becomes "Documents/a.mov". A file
// outside home keeps its full path, which resolvedMediaPath accepts as it stands.
std::string ProjectStore::homeRelativePath(const fs::path& file) {
    const std::string path = file.string();
    auto home = appRootDirectory();
    if (!home)
        return path;
    const std::string prefix = home->string();
    if (prefix.empty() || path.rfind(prefix, 0) != 0)
        return path;
    std::string rest = path.substr(prefix.size());
    if (!rest.empty() && rest.front() != '/' && prefix.back() != '/')
        return path; // "/home/app2/x" does not lie below "/home/app"
    // Nothing but slashes left, or nothing at all, means the file is the home folder itself, which
    // gives an empty path.
    const auto first = rest.find_first_not_of('/');
    if (first == std::string::npos)
        return {};
    rest = rest.substr(first);
    // Trailing slashes go too, so "Documents/a/" becomes "Documents/a". The text starts with a
    // character other than a slash here, so the search finds one.
    rest.erase(rest.find_last_not_of('/') + 1);
    return rest;
}

// The reverse of homeRelativePath: an absolute path is taken as it is, and any other must be
// non-empty and lie inside home. Whether the file exists is left to the caller.
Expected<fs::path> ProjectStore::resolvedMediaPath(const std::string& relativePath) {
    if (!relativePath.empty() && relativePath.front() == '/')
        return fs::path(relativePath);
    VELISTO_JSON_TRY(home, appRootDirectory());
    const fs::path file = home / relativePath;
    if (relativePath.empty() || !isInsideFolder(file, home))
        return makeError(kErrorDomain, 1, "The project's media path is not valid.", relativePath);
    return file;
}

// --- Index ---------------------------------------------------------------

// A new entry goes first, not last: the index is read newest first with equal
// times kept in file order, so a project made in the same instant as another
// (a duplicate made at once, a coarse clock) still shows at the top of the
// home screen, as it does in the index files already written this way.
void ProjectStore::upsertIndexEntry(const ProjectIndexEntry& entry, std::vector<ProjectIndexEntry>& entries) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const ProjectIndexEntry& e) { return e.id == entry.id; });
    if (found != entries.end()) {
        // The stored entry's fields of a newer version stay with the project.
        json::RecordOrigin origin = std::move(found->origin);
        *found = entry;
        // The origin has to be moved out before the assignment above, which overwrites it with the
        // new entry's own. A replaced entry also keeps its place in the list.
        found->origin = std::move(origin);
    } else
        entries.insert(entries.begin(), entry);
}

// Removes all entries with the id, so a duplicate in the file does not bring a deleted project
// back.
void ProjectStore::removeIndexEntries(const std::string& id, std::vector<ProjectIndexEntry>& entries) {
    std::erase_if(entries, [&](const ProjectIndexEntry& entry) { return entry.id == id; });
}

namespace {

// The id a stored index entry names, none when it names none.
std::optional<std::string> recordID(const json::Json& raw) {
    // The order of the tests matters: looking up a key in a const object requires that it exists,
    // and reading a string from another type throws.
    if (raw.is_object() && raw.contains("id") && raw["id"].is_string())
        return raw["id"].get<std::string>();
    return std::nullopt;
}

} // namespace

Expected<json::RecordList<ProjectIndexEntry>> ProjectStore::readStoredIndex(const fs::path& root) const {
    const fs::path file = root / kIndexFileName;
    auto text = readFileIfPresent(file);
    if (!text)
        return std::unexpected(unreadableIndexError(file, text.error().detail));
    // An absent file is a fresh start and gives an empty list, so the first save can create the
    // index. A file that exists but cannot be read has already returned an error above.
    if (!*text)
        return json::RecordList<ProjectIndexEntry>{};
    auto parsed = json::parse(**text);
    if (!parsed)
        return std::unexpected(
            unreadableIndexError(file, "it is not valid JSON", json::describe(parsed.error())));
    // Entries that cannot be decoded end up in the list's skipped part instead of failing the
    // whole index.
    auto list = json::decodeRecords<ProjectIndexEntry>(*parsed, **text);
    if (!list)
        return std::unexpected(unreadableIndexError(file, "it holds no list of projects"));
    return list;
}

Expected<ProjectStore::IndexListing> ProjectStore::listIndex() const {
    VELISTO_JSON_TRY(root, rootFolder());
    VELISTO_JSON_TRY(stored, readStoredIndex(root));
    // Projects recovered from their folders are added to this listing alone. The file is not
    // rewritten and the entries stay in skipped, so one project can appear in both parts.
    IndexListing listing{std::move(stored.records), std::move(stored.skipped)};
    // A skipped entry's project may still be readable: listed from its folder.
    for (const json::SkippedRecord& skipped : listing.skipped)
        if (auto id = recordID(skipped.raw))
            if (auto project = readProject(*id))
                upsertIndexEntry(indexEntry(*project), listing.entries);
    std::stable_sort(listing.entries.begin(), listing.entries.end(),
                     [](const auto& a, const auto& b) { return a.updatedAt > b.updatedAt; });
    return listing;
}

Expected<std::vector<ProjectIndexEntry>> ProjectStore::loadIndex() const {
    VELISTO_JSON_TRY(listing, listIndex());
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // list would be copied.
    return std::move(listing.entries);
}

// Passes when the index can be read or does not exist yet. It writes nothing itself.
Expected<void> ProjectStore::checkIndexWritable() const {
    VELISTO_JSON_TRY(root, rootFolder());
    if (auto stored = readStoredIndex(root); !stored)
        return std::unexpected(stored.error());
    return {};
}

Expected<void> ProjectStore::writeStoredIndex(const fs::path& root,
                                              const json::RecordList<ProjectIndexEntry>& list) const {
    // The skipped entries are written back beside the decoded ones, so rewriting the index does
    // not lose what could not be read.
    VELISTO_JSON_TRY(text, json::dump(json::encodeRecords(list.records, list.skipped), -1));
    return writeFileAtomically(root / kIndexFileName, text);
}

// Replaces the decoded entries but first reads the file again, to carry its skipped entries over.
Expected<void> ProjectStore::writeIndex(const std::vector<ProjectIndexEntry>& entries) const {
    VELISTO_JSON_TRY(root, rootFolder());
    VELISTO_JSON_TRY(stored, readStoredIndex(root));
    stored.records = entries;
    return writeStoredIndex(root, stored);
}

// Reads the index afresh, applies the change and writes the result as one task on the index
// executor. The caller waits for the task, so the references captured here and in the change stay
// valid while it runs.
Expected<void> ProjectStore::updateIndex(const std::string& id,
                                         const std::function<void(std::vector<ProjectIndexEntry>&)>& change) {
    auto run = [this, &id, &change]() -> Expected<void> {
        VELISTO_JSON_TRY(root, rootFolder());
        VELISTO_JSON_TRY(stored, readStoredIndex(root));
        change(stored.records);
        // A saved or deleted project supersedes its unreadable entry.
        std::erase_if(stored.skipped,
                      [&](const json::SkippedRecord& skipped) { return recordID(skipped.raw) == id; });
        return writeStoredIndex(root, stored);
    };
    // On the executor's own thread the work runs directly: submitting it and waiting there would
    // block the thread that has to run it.
    if (m_indexExecutor->isCurrent())
        return run();
    return m_indexExecutor->submit(run).get();
}

// --- Project files -------------------------------------------------------

Expected<void> ProjectStore::save(const SavedProjectValue& project) {
    VELISTO_JSON_TRY(folder, projectFolder(project.id));
    if (!finiteSize(project.thumbnailSize))
        return makeError(kErrorDomain, 2, "The project could not be saved.", "thumbnail size is not finite");
    // Refused before the project's own file changes: nothing on disk moves.
    if (auto writable = checkIndexWritable(); !writable)
        return std::unexpected(writable.error());
    // Has to be asked before projectFileURL below creates the folder, or no project would count as
    // new.
    const bool isNew = !isDirectory(folder);
    const auto result = [&]() -> Expected<void> {
        VELISTO_JSON_TRY(file, projectFileURL(project.id));
        VELISTO_JSON_TRY(text, json::dump(json::encode(project), -1));
        if (auto written = writeFileAtomically(file, text); !written)
            return written;
        // The project file is written before the index, so a stop between the two leaves a project
        // that is not listed rather than a new entry without its file.
        const ProjectIndexEntry entry = indexEntry(project);
        return updateIndex(
            project.id, [&](std::vector<ProjectIndexEntry>& entries) { upsertIndexEntry(entry, entries); });
    }();
    // A first save that never reached the index leaves no folder.
    if (!result && isNew) {
        // The index can already list an id whose folder was gone. In that case the folder just
        // created is kept, because the entry still points to it.
        bool listed = false;
        if (auto entries = loadIndex())
            listed = std::any_of(entries->begin(), entries->end(),
                                 [&](const auto& e) { return e.id == project.id; });
        if (!listed)
            removeProjectFolder(project.id);
    }
    return result;
}

// Failures are logged and not returned, since both callers already have an error to report. The
// root is passed along as the folder the removal must stay inside.
void ProjectStore::removeProjectFolder(const std::string& id) const {
    auto folder = projectFolder(id);
    auto root = containerDirectoryURL(kRootFolderName);
    if (folder && root)
        if (auto removed = removeItemInside(*folder, *root); !removed)
            VELISTO_LOG(LogLevel::Warning,
                        "Project folder could not be removed: ", removed.error().description);
}

Expected<MediaRef> ProjectStore::duplicateMediaRef(const MediaRef& ref, const std::string& from,
                                                   const std::string& to) {
    if (const auto* sandbox = std::get_if<MediaRef::SandboxFile>(&ref.value)) {
        auto source = resolvedMediaPath(sandbox->relativePath);
        // With no source file to copy, the duplicate keeps the original reference and its medium
        // shows as missing, just like the original's.
        if (!source || !isFile(*source))
            return ref;
        VELISTO_JSON_TRY(copied, copySourceFile(*source, to));
        return MediaRef::sandboxFile(copied);
    }
    // Both projects go on sharing the bookmark id; what is copied is the bookmark file in the
    // project's folder, which mediaAvailability falls back on. A photo library reference has no
    // file here and is returned unchanged.
    if (std::holds_alternative<MediaRef::ExternalBookmark>(ref.value)) {
        auto oldFile = sourceBookmarkURL(from);
        auto newFile = sourceBookmarkURL(to);
        if (oldFile && newFile)
            if (auto data = readWholeFile(*oldFile))
                VELISTO_LOG_IF_FAILED(
                    writeFileAtomically(*newFile, *data), // best effort, like the other tidy-ups
                    "The source bookmark of a copied project could not be written");
    }
    return ref;
}

// Builds the copy under a new id with equal created and updated times, so "Beach" gives "Beach
// Copy" in English. A failed thumbnail or media copy ends the duplication, while preview and mask
// failures are just logged.
Expected<ProjectIndexEntry> ProjectStore::duplicateProject(const std::string& id) {
    VELISTO_JSON_TRY(old, readProject(id));
    SavedProjectValue copy = old;
    copy.id = makeUUIDString();
    copy.name = old.name + localized(" Copy");
    copy.createdAt = copy.updatedAt = std::chrono::system_clock::now();

    const auto result = [&]() -> Expected<void> {
        VELISTO_JSON_TRY(from, projectFolder(id));
        VELISTO_JSON_TRY(to, ensureProjectFolder(copy.id));
        if (isFile(from / kThumbnailFileName))
            if (auto copied = copyReplacing(from / kThumbnailFileName, to / kThumbnailFileName); !copied)
                return copied;
        // The path must name the new folder, or the copy would depend on the original's thumbnail.
        // It is set even when there was no file to copy, as thumbnailURL checks for the file
        // itself.
        copy.thumbnailRelativePath = thumbnailRelativePath(copy.id);
        if (auto preview = previewURL(id))
            VELISTO_LOG_IF_FAILED(
                copyReplacing(*preview, to / kPreviewFileName), // the copy renders a new one
                "The preview of a copied project could not be copied");
        VELISTO_JSON_TRY(mediaRef, duplicateMediaRef(old.mediaRef, id, copy.id));
        copy.mediaRef = mediaRef;
        if (auto masks = existingMasksFolderURL(id)) {
            std::error_code error;
            std::vector<fs::path> items;
            for (fs::directory_iterator item(*masks, error), end; !error && item != end;
                 item.increment(error))
                items.push_back(item->path());
            // The masks folder is created just when there is something to put in it.
            if (!items.empty())
                if (auto target = masksFolderURL(copy.id))
                    for (const fs::path& item : items)
                        VELISTO_LOG_IF_FAILED(copyReplacing(item, *target / item.filename()),
                                              "A mask of a copied project could not be copied");
        }
        // Saving comes last, so the copy enters the index after its files are in place.
        return save(copy);
    }();
    // Save does not clean up here: the folder was created above, so to save the project is not
    // new. The half-made copy has to be removed in this place.
    if (!result) {
        removeProjectFolder(copy.id);
        return std::unexpected(result.error());
    }
    return indexEntry(copy);
}

Expected<void> ProjectStore::deleteProject(const std::string& id) {
    VELISTO_JSON_TRY(folder, projectFolder(id));
    VELISTO_JSON_TRY(root, rootFolder());
    // The folder stays while the index cannot drop its entry.
    if (auto writable = checkIndexWritable(); !writable)
        return std::unexpected(writable.error());
    // A folder that cannot be removed does not stop the deletion; the entry is still dropped and
    // the project leaves the list.
    if (auto removed = removeItemInside(folder, root); !removed)
        VELISTO_LOG(LogLevel::Warning, "Project folder could not be removed: ", removed.error().description);
    return updateIndex(id, [&](std::vector<ProjectIndexEntry>& entries) { removeIndexEntries(id, entries); });
}

Expected<void> ProjectStore::deleteAllProjects() {
    VELISTO_JSON_TRY(root, containerDirectoryURL(kRootFolderName));
    VELISTO_JSON_TRY(documents, containerDirectoryURL(""));
    // Removes the root with the index and all project folders. Running on the index executor keeps
    // it from falling in the middle of an index update. The call waits for the result, so it must
    // not be made from a task on that executor.
    return m_indexExecutor->submit([root, documents] { return removeItemInside(root, documents); }).get();
}

void ProjectStore::deletePreview(const std::string& id) {
    if (auto preview = previewURL(id)) {
        // The result is ignored on purpose of the overload: with an error_code, a failed removal
        // does not throw, and the preview simply stays.
        std::error_code error;
        fs::remove(*preview, error);
    }
}

// Keeps masks by file name without extension: with "a" in the set, "a.png" stays and "b.png" goes,
// while "b.txt" is left alone for not being a PNG.
void ProjectStore::pruneMasks(const std::string& id, const std::set<std::string>& keeping) {
    const auto masks = existingMasksFolderURL(id);
    if (!masks)
        return;
    std::error_code error;
    // Paths are gathered first and removed afterwards, because deleting entries while a directory
    // is being walked can change what the iterator returns.
    std::vector<fs::path> stale;
    for (fs::directory_iterator item(*masks, error), end; !error && item != end; item.increment(error)) {
        const fs::path& path = item->path();
        if (path.extension() == ".png" && !keeping.contains(path.stem().string()))
            stale.push_back(path);
    }
    for (const fs::path& path : stale)
        VELISTO_LOG_IF_FAILED(removeItemInside(path, *masks), "A leftover could not be removed");
}

// --- Source media --------------------------------------------------------

MediaAvailability ProjectStore::mediaAvailability(const ProjectIndexEntry& entry) const {
    const auto available = [](bool found) {
        return found ? MediaAvailability::available : MediaAvailability::missing;
    };
    if (const auto* asset = std::get_if<MediaRef::PhotoLibraryAsset>(&entry.mediaRef.value)) {
        auto found = m_library->fetchAsset(asset->localIdentifier);
        // Both a failed lookup and a lookup that finds no asset count as missing.
        return available(found && found->has_value());
    }
    if (const auto* sandbox = std::get_if<MediaRef::SandboxFile>(&entry.mediaRef.value)) {
        auto file = resolvedMediaPath(sandbox->relativePath);
        return available(file && isFile(*file));
    }
    const auto& bookmark = std::get<MediaRef::ExternalBookmark>(entry.mediaRef.value);
    if (m_bookmarks->resolveURL(bookmark.id))
        return MediaAvailability::available;
    // The store may have lost the bookmark; the project keeps its own copy.
    auto folder = projectFolder(entry.id);
    if (!folder)
        return MediaAvailability::missing;
    auto data = readWholeFile(*folder / kSourceBookmarkFileName);
    if (!data)
        return MediaAvailability::missing;
    // Puts the project's copy back under the same id, so later lookups can use the store again.
    // The bookmark is then resolved once more, because having its bytes does not prove that its
    // target still exists.
    m_bookmarks->store(BookmarkData(data->begin(), data->end()), bookmark.id);
    return available(m_bookmarks->resolveURL(bookmark.id).has_value());
}

// Brings a medium into the project's folder and returns the path to store in the record. A
// different file already there under the same name is replaced.
Expected<std::string> ProjectStore::copySourceFile(const fs::path& source, const std::string& projectID) {
    VELISTO_JSON_TRY(folder, ensureProjectFolder(projectID));
    auto name = sanitizedPathComponent(source.filename().string());
    if (!name)
        return makeError(kErrorDomain, 3, "The medium could not be copied.", "no usable file name");
    // A file that already lies in the folder under a free name is used in place, with no copy
    // made.
    if (source.parent_path() == folder && !isReservedName(*name))
        return homeRelativePath(source);
    // The prefix keeps the medium from overwriting the project's own files: "project.json" is
    // stored as "media-project.json".
    if (isReservedName(*name))
        name = "media-" + *name;
    const fs::path destination = folder / *name;
    std::error_code error;
    // The same file can be reached by another spelling or a link, and then copying it onto itself
    // is skipped. When the destination does not exist, equivalent reports false and the copy goes
    // ahead.
    if (!fs::equivalent(source, destination, error))
        if (auto copied = copyReplacing(source, destination); !copied)
            return std::unexpected(copied.error());
    return homeRelativePath(destination);
}

} // namespace velisto
