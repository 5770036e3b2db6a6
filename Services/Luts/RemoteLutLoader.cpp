/*
 * Keeps the stored LUT files and the JSON lists that describe them in step, and builds the values
 * the app lists from both. An operation gets its folders from fileURL(), reads a list from disk,
 * changes it in memory and hands it to a write method; those for LUTs and favourites read the file
 * again to carry over records that did not decode. The list writes end in writeMetadata(). Methods
 * call one another while holding m_mutex, so it must stay a recursive mutex. A LUT file, its
 * record and its favourite entry are joined by the file name alone.
 */
#include "Services/Luts/RemoteLutLoader.h"

#include "Services/Luts/LibraryFiles.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Json/RecordList.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <system_error>

namespace velisto {

namespace {

// These names are the on-disk layout, so changing one cuts existing libraries off from their data:
// with another kLutsFile, loadLuts() would find no list and rebuild it from the files, without the
// display names. None may start with "/", which fileURL() takes as an absolute path.
constexpr const char* kStorageFolder = "LutsStorage";
constexpr const char* kMetadataFolder = "LutsMetadata/";
constexpr const char* kFavoritesFolder = "Favorites/";
constexpr const char* kLutsFile = "luts.json";
constexpr const char* kFavoritesFile = "favorites.json";
constexpr const char* kLinkedSourcesFile = "linked_sources.json";
// Leaves room for "_<n>.cube" inside the component limit.
constexpr std::size_t kMaxBaseNameBytes = 180;

// Must agree with the mapping in migrateLegacyLUTs(), which turns the extension back into a type;
// every type other than cube ends up as "png".
std::string extensionFor(LUTType type) {
    return type == LUTType::cube ? "cube" : "png";
}

// When the file entered the library: its birth time where the file system
// keeps one, else its last change, else now.
std::chrono::system_clock::time_point creationDate(const std::filesystem::path& file) {
    struct statx info {};
    if (::statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) == 0) {
        // The mask passed to statx is only a request; stx_mask tells which fields were filled in,
        // so the birth time is used only when its bit came back.
        const auto& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
        // Both parts count from the Unix epoch, which is also the epoch of system_clock: 100 s and
        // 500000000 ns give a point 100.5 s after it.
        return std::chrono::system_clock::time_point(std::chrono::seconds(stamp.tv_sec) +
                                                     std::chrono::nanoseconds(stamp.tv_nsec));
    }
    return std::chrono::system_clock::now();
}

// Strips ASCII blanks only, so "  Warm Film\n" becomes "Warm Film" and an all-blank name becomes
// empty. Such bytes never occur inside a multi-byte UTF-8 character, so trimming cannot split one.
std::string trimmedName(std::string_view name) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!name.empty() && blank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && blank(name.back()))
        name.remove_suffix(1);
    return std::string(name);
}

} // namespace

RemoteLutLoader::RemoteLutLoader(RemoteLutLoaderOptions options) : m_options(std::move(options)) {}

Expected<std::filesystem::path> RemoteLutLoader::fileURL(std::string_view forPath) {
    // An absolute path is created and returned as it is; the removal of stale temporaries below
    // applies only to folders inside the documents folder.
    if (forPath.starts_with("/")) {
        const std::filesystem::path folder(forPath);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return makeError(kLutLibraryErrorDomain, ec.value(),
                             "The LUT library folder could not be created.",
                             folder.string() + ": " + ec.message());
        return folder;
    }
    auto folder = ensureContainerDirectory(forPath);
    if (!folder)
        return folder;
    // The library's own folders lose the temporaries of writes cut short,
    // once per folder and loader.
    std::lock_guard lock(m_mutex);
    // The folder is marked as opened before the removal runs, so the removal is tried once even if
    // it leaves something behind.
    if (m_openedFolders.insert(folder->string()).second)
        removeStaleTemporaries(*folder);
    return folder;
}

Expected<void> RemoteLutLoader::writeMetadata(const std::filesystem::path& file, const json::Json& value,
                                              const char* fileName, int indent) {
    auto text = json::dump(value, indent);
    if (!text) {
        VELISTO_LOG_ERROR("Failed to encode ", fileName, ": ", json::describe(text.error()));
        // The copy keeps the encoder's other error fields; only the description and the suggestion
        // are replaced by text meant for the user, while the technical reason goes to the log.
        Error error = text.error();
        error.description =
            std::string("The LUT library file \u201c") + fileName + "\u201d could not be saved.";
        error.recoverySuggestion =
            "A name holds characters that are not valid text; rename it and try again.";
        return std::unexpected(std::move(error));
    }
    auto written = writeFileAtomically(file, *text);
    if (!written)
        VELISTO_LOG_INFO("Failed to write ", fileName, ": ", written.error().description);
    return written;
}

// `luts` is the complete new list of readable records: one that is left out is dropped from the
// file. Callers therefore hold the lock from their read to this write, or a change made in between
// would be lost.
Expected<void> RemoteLutLoader::writeLuts(const std::vector<LutInfo>& luts) {
    std::lock_guard lock(m_mutex);
    auto folder = fileURL(kMetadataFolder);
    if (!folder) {
        VELISTO_LOG_INFO("Failed to write luts.json: ", folder.error().description);
        return std::unexpected(folder.error());
    }
    // The records this version cannot read stay as they were.
    auto stored = readLutRecords();
    if (!stored)
        return std::unexpected(stored.error());
    return writeMetadata(*folder / kLutsFile, json::encodeRecords(luts, stored->skipped), kLutsFile);
}

Expected<void> RemoteLutLoader::writeFavorites(const Favorites& favorites) {
    std::lock_guard lock(m_mutex);
    auto folder = fileURL(kFavoritesFolder);
    if (!folder) {
        VELISTO_LOG_INFO("Failed to write favorites.json: ", folder.error().description);
        return std::unexpected(folder.error());
    }
    // Fails on an unreadable favourites file before anything is written, and supplies the skipped
    // entries that are merged back below.
    auto stored = readFavoriteRecords();
    if (!stored)
        return std::unexpected(stored.error());
    // The file's other keys go back as they were read.
    const auto file = *folder / kFavoritesFile;
    // The encoded value is the starting point for a file that does not exist yet; an existing file
    // replaces it with its own members.
    json::Json object = json::encode(favorites);
    if (auto read = library::readStoredJson(file); read && *read)
        object = json::verbatimMembers((*read)->value, (*read)->text);
    // Has to follow the copy of the stored members, since that copy brings the old "paths" along
    // and this assignment puts the new list in its place.
    object["paths"] = json::encodeRecords(
        std::vector<std::string>(favorites.paths.begin(), favorites.paths.end()), stored->skipped);
    return writeMetadata(file, object, kFavoritesFile);
}

Expected<void> RemoteLutLoader::writeLinkedSources(const std::vector<LinkedLutSource>& sources) {
    auto folder = fileURL(kMetadataFolder);
    if (!folder) {
        VELISTO_LOG_INFO("Failed to write linked_sources.json: ", folder.error().description);
        return std::unexpected(folder.error());
    }
    // The list is written as one value. Unlike the LUT and favourite writes, nothing is read back
    // or merged, so `sources` must hold every linked folder that should remain.
    return writeMetadata(*folder / kLinkedSourcesFile, json::encode(sources), kLinkedSourcesFile);
}

Expected<json::RecordList<LutInfo>> RemoteLutLoader::readLutRecords() {
    std::lock_guard lock(m_mutex);
    auto folder = fileURL(kMetadataFolder);
    if (!folder)
        return std::unexpected(folder.error());
    return library::readRecordsFile<LutInfo>(*folder / kLutsFile);
}

Expected<std::vector<LutInfo>> RemoteLutLoader::readLuts() {
    auto list = readLutRecords();
    if (!list)
        return std::unexpected(list.error());
    // Hands out the decoded records only. A caller can still change this list and write it back,
    // because writeLuts() fetches the skipped ones itself. The explicit move avoids a copy, as a
    // member of a local is not moved on return by itself.
    return std::move(list->records);
}

Expected<json::RecordList<std::string>> RemoteLutLoader::readFavoriteRecords() {
    std::lock_guard lock(m_mutex);
    auto folder = fileURL(kFavoritesFolder);
    if (!folder)
        return std::unexpected(folder.error());
    const auto file = *folder / kFavoritesFile;
    auto parsed = library::readStoredJson(file);
    if (!parsed)
        return std::unexpected(parsed.error());
    // Success without a value means the file does not exist, which counts as no favourites and not
    // as an error.
    if (!*parsed)
        return json::RecordList<std::string>{};
    const json::Json& value = (*parsed)->value;
    // Each favourite is a record of its own; anything else wrong is the file's.
    if (value.is_object() && value.contains("paths") && value["paths"].is_array())
        return *json::decodeRecords<std::string>(value["paths"],
                                                 json::memberText((*parsed)->text, "paths").value_or(""));
    // Reached only when "paths" is not a usable array, so the result is an error either way; the
    // decoding serves just to find a precise reason. If it succeeds all the same, the text falls
    // back to "no list of paths".
    auto whole = json::decode<Favorites>(value);
    return std::unexpected(library::unreadableFileError(file, whole ? std::string("no list of paths")
                                                                    : json::describe(whole.error())));
}

Expected<Favorites> RemoteLutLoader::readFavorites() {
    auto list = readFavoriteRecords();
    if (!list)
        return std::unexpected(list.error());
    return Favorites{{list->records.begin(), list->records.end()}};
}

// Collects problems without stopping at the first. For LUTs and favourites it names skipped
// records, and a file that fails as a whole adds nothing here, since reading it returns that error
// directly; for presets it is the read error itself that is added.
std::vector<Error> RemoteLutLoader::readProblems() {
    std::lock_guard lock(m_mutex);
    std::vector<Error> problems;
    if (auto luts = readLutRecords(); luts && !luts->skipped.empty())
        problems.push_back(json::skippedRecordsError(kLutLibraryErrorDomain, kLutsFile, luts->skipped));
    if (auto favorites = readFavoriteRecords(); favorites && !favorites->skipped.empty())
        problems.push_back(
            json::skippedRecordsError(kLutLibraryErrorDomain, kFavoritesFile, favorites->skipped));
    if (auto presets = readUserPresets(); !presets)
        problems.push_back(presets.error());
    return problems;
}

Expected<std::vector<LinkedLutSource>> RemoteLutLoader::readLinkedSources() {
    auto folder = fileURL(kMetadataFolder);
    if (!folder)
        return std::unexpected(folder.error());
    auto list = library::readJsonFile<std::vector<LinkedLutSource>>(*folder / kLinkedSourcesFile);
    if (!list)
        return std::unexpected(list.error());
    // No file yet means no linked folders, so the first link starts from an empty list.
    return list->value_or(std::vector<LinkedLutSource>{});
}

Expected<std::vector<LinkedLutSource>> RemoteLutLoader::loadLinkedSources() {
    std::lock_guard lock(m_mutex);
    auto list = readLinkedSources();
    if (!list)
        return std::unexpected(list.error());
    // Being stable, the sort leaves sources whose names differ only in letter case in their stored
    // order.
    std::stable_sort(list->begin(), list->end(), [](const LinkedLutSource& a, const LinkedLutSource& b) {
        return library::caseInsensitiveLess(a.displayName, b.displayName);
    });
    return list;
}

// Builds one record per LUT file from its name, extension and date; no display name is set. It is
// meant for a library without "luts.json": with one present, the fresh records would take the
// place of the readable ones, and names given by the user would go.
Expected<void> RemoteLutLoader::migrateLegacyLUTs() {
    std::lock_guard lock(m_mutex);
    auto storage = fileURL(kStorageFolder);
    if (!storage)
        return std::unexpected(storage.error());
    std::error_code ec;
    const auto entries = folderEntries(*storage, ec);
    if (ec)
        return makeError(kLutLibraryErrorDomain, ec.value(), "The LUT library could not be listed.",
                         storage->string() + ": " + ec.message());
    std::vector<LutInfo> records;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        // Hidden files and folders are left out. The error code overload keeps an entry that
        // vanishes or cannot be examined from throwing; it is just passed over.
        if (name.starts_with(".") || !entry.is_regular_file(typeError))
            continue;
        // Lower-casing makes "A.CUBE" count as a cube file, while the record keeps the name
        // exactly as it is on disk.
        const std::string extension = library::lowercased(fileExtension(entry.path()));
        if (extension != "cube" && extension != "png")
            continue;
        // Library files are named by the app (always text); another name
        // could never be recorded or listed.
        if (!isValidUtf8(name)) {
            VELISTO_LOG_INFO("Skipped a legacy LUT whose file name is not valid text");
            continue;
        }
        LutInfo info;
        info.path = name;
        info.type = extension == "cube" ? LUTType::cube : LUTType::haldclut;
        info.createdAt = creationDate(entry.path());
        records.push_back(std::move(info));
    }
    // Written even when no LUT was found: the file's existence is what tells loadLuts() that the
    // migration is done.
    auto written = writeLuts(records);
    VELISTO_LOG_INFO("Migrated ", records.size(), " legacy LUTs to JSON format");
    return written;
}

Expected<std::vector<LUTValue>> RemoteLutLoader::loadLuts() {
    std::lock_guard lock(m_mutex);
    auto storage = fileURL(kStorageFolder);
    if (!storage)
        return std::unexpected(storage.error());
    auto metadata = fileURL(kMetadataFolder);
    if (!metadata)
        return std::unexpected(metadata.error());
    std::error_code ec;
    // symlink_status does not follow links, so a link named "luts.json" counts as present even
    // when its target is missing, and no migration writes over it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(*metadata / kLutsFile, ec))) {
        if (auto migrated = migrateLegacyLUTs(); !migrated)
            return std::unexpected(migrated.error());
    }
    auto records = readLuts();
    if (!records)
        return std::unexpected(records.error());
    // The order is made for the returned list only; nothing is written back. Records with equal
    // dates keep their order in the file.
    std::stable_sort(records->begin(), records->end(),
                     [](const LutInfo& a, const LutInfo& b) { return a.createdAt > b.createdAt; });
    std::vector<LUTValue> luts;
    for (const auto& record : *records) {
        // The path comes from a file that can be edited by hand; joined unchecked, something like
        // "../x.cube" would lead out of the storage folder.
        if (!checkedPathComponent(record.path)) {
            VELISTO_LOG_INFO("Skipped a LUT record whose path is no file name: ", record.path);
            continue;
        }
        const auto file = *storage / record.path;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
        luts.push_back(LUTValue{file, record.name, record.type, true, record.createdAt, 1.0});
    }
    return luts;
}

Expected<std::filesystem::path> RemoteLutLoader::store(std::string_view lut, std::string_view fileName,
                                                       LUTType type) {
    std::lock_guard lock(m_mutex);
    auto storage = fileURL(kStorageFolder);
    if (!storage)
        return std::unexpected(storage.error());
    auto base = sanitizedPathComponent(fileName);
    // The cut counts bytes and can fall inside a multi-byte character, so the shortened name goes
    // through the sanitiser again, which may also refuse it.
    if (base && base->size() > kMaxBaseNameBytes)
        base = sanitizedPathComponent(base->substr(0, kMaxBaseNameBytes));
    if (!base)
        return std::unexpected(library::unsafeNameError("LUT file name", fileName));
    auto records = readLuts();
    if (!records)
        return std::unexpected(records.error());
    const std::string extension = extensionFor(type);
    // A name is taken when something on disk has it, a dangling link included, or when a record
    // has it. The second test matters for records whose file is gone: reusing such a name would
    // give two records one path, and renameLut() and deleteLut() tell records apart by path alone.
    const auto taken = [&](const std::string& name) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(*storage / name, ec)) ||
               std::any_of(records->begin(), records->end(),
                           [&](const LutInfo& r) { return r.path == name; });
    };
    std::string name = *base + "." + extension;
    if (taken(name)) {
        // The count of "<base>_" records can fall below the highest number in
        // use after deletions, so probe upwards from it until a name is free.
        const auto prefixed = std::count_if(records->begin(), records->end(), [&](const LutInfo& r) {
            return r.path.starts_with(*base + "_");
        });
        // With "Film_2.cube" and "Film_3.cube" left after "Film_1.cube" was deleted, the count is
        // 2, so 3 is tried, found taken, and "Film_4.cube" is used. Lower gaps are not looked for.
        // Names such as "Film_Warm.cube" count too, which only moves the start.
        for (auto n = prefixed + 1;; ++n) {
            name = *base + "_" + std::to_string(n) + "." + extension;
            if (!taken(name))
                break;
        }
        VELISTO_LOG_INFO("File exists, renaming to: ", name);
    }
    const auto file = *storage / name;
    // The file is written before its record, so the list never names a file that was not stored.
    if (auto written = writeFileAtomically(file, lut); !written)
        return std::unexpected(written.error());
    LutInfo info;
    info.path = name;
    info.type = type;
    info.createdAt = std::chrono::system_clock::now();
    records->push_back(std::move(info));
    if (auto recorded = writeLuts(*records); !recorded) {
        // An unrecorded file would never be listed; take it back and report.
        VELISTO_LOG_IF_FAILED(removeItemInside(file, *storage), "A leftover could not be removed");
        return std::unexpected(recorded.error());
    }
    return file;
}

Expected<void> RemoteLutLoader::deleteLut(const std::filesystem::path& path) {
    std::lock_guard lock(m_mutex);
    auto storage = fileURL(kStorageFolder);
    if (!storage)
        return std::unexpected(storage.error());
    const std::string name = path.filename().string();
    std::error_code ec;
    // Resolving both folders makes links and ".." parts compare by their real location, so another
    // spelling of the storage folder is accepted and a file of the same name elsewhere is refused.
    const bool inStorage = std::filesystem::weakly_canonical(path.parent_path(), ec) ==
                           std::filesystem::weakly_canonical(*storage, ec);
    if (!checkedPathComponent(name) || !inStorage || ec)
        return makeError(kLutLibraryErrorDomain, static_cast<int>(LutLibraryErrorCode::notInLibrary),
                         "This LUT is not part of the LUT library.", path.string());
    auto records = readLuts();
    if (!records)
        return std::unexpected(records.error());
    // Both lists are read before the file is touched, so an unreadable list stops the deletion
    // while nothing has changed yet.
    auto favorites = readFavorites();
    if (!favorites)
        return std::unexpected(favorites.error());
    // The file goes first: when it cannot be removed its records stay, so
    // the LUT is still listed and can be deleted again.
    if (auto removed = removeItemInside(*storage / name, *storage); !removed)
        return removed;
    std::erase_if(*records, [&](const LutInfo& r) { return r.path == name; });
    auto recorded = writeLuts(*records);
    // The favourite entry is cleaned up even if writing the records failed. When both writes fail,
    // the error of the records is the one returned.
    if (favorites->paths.erase(name) > 0) {
        if (auto saved = writeFavorites(*favorites); !saved && recorded)
            return saved;
    }
    return recorded;
}

Expected<void> RemoteLutLoader::renameLut(const std::string& path, const std::optional<std::string>& name) {
    std::lock_guard lock(m_mutex);
    if (name) {
        if (auto text = checkUtf8Name("LUT name", *name); !text)
            return text;
    }
    auto records = readLuts();
    if (!records)
        return std::unexpected(records.error());
    const auto found =
        std::find_if(records->begin(), records->end(), [&](const LutInfo& r) { return r.path == path; });
    if (found == records->end())
        return makeError(kLutLibraryErrorDomain, static_cast<int>(LutLibraryErrorCode::notInLibrary),
                         "This LUT is not part of the LUT library.", "no record for " + path);
    // Only the display name changes. The file name stays, as it is the key that records and
    // favourites share. "  Warm " is stored as "Warm", while "   " trims to nothing and clears the
    // name just as nullopt does.
    std::string trimmed = name ? trimmedName(*name) : std::string();
    found->name = trimmed.empty() ? std::nullopt : std::optional<std::string>(std::move(trimmed));
    auto written = writeLuts(*records);
    if (!written)
        VELISTO_LOG_ERROR("Failed to rename LUT ", path, ": ", written.error().description);
    return written;
}

// Splits at each slash and keeps the non-empty parts: "/A//B/" becomes "A/B", and a path of
// slashes alone becomes empty. Parts such as "." and ".." are kept as they are, so the result is
// not proof that a path stays inside a folder.
std::string RemoteLutLoader::normalizedRelativePath(std::string_view path) {
    std::string result;
    std::size_t start = 0;
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    while (start <= text.size()) {
        // Without a further slash, find gives npos and the minimum turns it into the text's end;
        // the next start then lies one past the end and the loop stops.
        const auto end = std::min(text.find('/', start), text.size());
        if (end > start) {
            if (!result.empty())
                result += '/';
            result.append(text, start, end - start);
        }
        start = end + 1;
    }
    return result;
}

// Paths that differ only in letter case or slash style fall together: "Film/A.cube" and
// "film//a.CUBE" both give "film/a.cube", so the result can be smaller than the input.
std::set<std::string> RemoteLutLoader::relativePathKeys(const std::set<std::string>& paths) {
    std::set<std::string> keys;
    for (const auto& path : paths)
        keys.insert(library::lowercased(normalizedRelativePath(path)));
    return keys;
}

void RemoteLutLoader::sendReload() const {
    // The callback is optional, and calling an empty std::function would throw.
    if (m_options.onReload)
        m_options.onReload();
}

} // namespace velisto
