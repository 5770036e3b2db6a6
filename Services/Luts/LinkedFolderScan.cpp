// Scanning a linked folder, matching its files with the library's copies and
// applying a sync: the engine behind RemoteLutLoader's linked-folder
// operations.

#include "Services/Luts/LibraryFiles.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Luts/Sha256.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <system_error>

namespace velisto {

namespace {

// Records hold only a copy's file name, which is joined to this folder wherever the file is
// touched.
constexpr const char* kStorageFolder = "LutsStorage";

// Joins the byte size and the modification time in whole seconds: 1200 bytes changed 90.7 s after
// the epoch give "1200-90". The text is saved in the records and compared for equality, so a
// change to its form would make every linked copy be written again at the next sync.
std::string fingerprintOf(std::uintmax_t size, std::filesystem::file_time_type modified) {
    const auto since1970 = std::chrono::file_clock::to_sys(modified).time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since1970).count();
    return std::to_string(size) + "-" + std::to_string(seconds);
}

// The form in which paths are compared throughout a sync. Stored and scanned paths must both go
// through it, or a difference in ASCII case alone would look like one file deleted and another
// added.
std::string keyOf(std::string_view path) {
    return library::lowercased(RemoteLutLoader::normalizedRelativePath(path));
}

// A true result also promises that the relative path is present, so callers dereference it without
// a further check.
bool isStoredCopyOf(const LutInfo& info, const std::string& sourceID) {
    return info.sourceID == sourceID && info.sourceRelativePath.has_value();
}

std::string lastComponent(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string withoutExtension(const std::string& name) {
    // A dot in first place is not taken as the start of an extension, so the result is not empty
    // for a name such as ".cube".
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool byRelativePath(const FolderSyncCandidate& a, const FolderSyncCandidate& b) {
    return library::caseInsensitiveLess(a.relativePath, b.relativePath);
}

// Reads a linked file whole, refusing files beyond the cap (also when one
// grows while it is read).
Expected<std::string> readLinkedFile(const std::filesystem::path& file, std::uintmax_t cap) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return makeError(kLutLibraryErrorDomain, EIO, "The linked file could not be read.", file.string());
    std::string bytes;
    char chunk[65536];
    // The last read usually comes up short and sets the failure state, yet its bytes still count;
    // the check of gcount() keeps them. The following read gets nothing and ends the loop.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(stream.gcount()));
        // Checked after each chunk, so a file that keeps growing is given up at most one chunk
        // beyond the cap.
        if (bytes.size() > cap)
            return makeError(kLutLibraryErrorDomain, EFBIG, "The linked file is too large to be a LUT.",
                             file.string());
    }
    // The end of the file also stops the loop; only bad() tells a real read error from it, and
    // without this check a truncated copy would be returned as whole.
    if (stream.bad())
        return makeError(kLutLibraryErrorDomain, EIO, "The linked file could not be read.", file.string());
    return bytes;
}

std::string megabytes(std::uintmax_t bytes) {
    // Shifting by 20 bits divides by 1048576 and rounds down, so 1.5 MB is shown as "1 MB".
    return std::to_string(bytes >> 20) + " MB";
}

} // namespace

// Hashes the comparison key rather than the path as written, so a change of case keeps the same
// name. The first 10 digest bytes give 20 hex digits. Copy names are built from this, so another
// length or input would give new names to files added later.
std::string RemoteLutLoader::linkedCopyHash(std::string_view relativePath) {
    const auto digest = sha256(keyOf(relativePath));
    std::string hex;
    for (int i = 0; i < 10; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[static_cast<std::size_t>(i)]);
        hex += pair;
    }
    return hex;
}

std::string RemoteLutLoader::relativePath(const std::filesystem::path& file,
                                          const std::filesystem::path& folder) {
    const std::string filePath = file.lexically_normal().string();
    std::string folderPath = folder.lexically_normal().string();
    // Trailing slashes go so that the prefix matches with or without them, but the root "/" keeps
    // its one character.
    while (folderPath.size() > 1 && folderPath.ends_with("/"))
        folderPath.pop_back();
    if (!filePath.starts_with(folderPath))
        return file.filename().string();
    std::string rest = filePath.substr(folderPath.size());
    if (rest.starts_with("/"))
        rest.erase(0, 1);
    return normalizedRelativePath(rest);
}

Expected<std::vector<RemoteLutLoader::ScannedLutFile>>
RemoteLutLoader::scanLinkedFolder(const std::filesystem::path& folder, const std::string& displayName) {
    std::error_code ec;
    // A folder that is gone must be an error, not an empty scan, because an empty scan would make
    // all its stored copies look deleted.
    if (!std::filesystem::is_directory(folder, ec))
        return std::unexpected(
            makeRemoteLutLoaderError(RemoteLutLoaderError::linkedSourceUnavailable, displayName));
    std::filesystem::recursive_directory_iterator walk(
        folder, std::filesystem::directory_options::skip_permission_denied, ec);
    if (ec)
        return std::unexpected(
            makeRemoteLutLoaderError(RemoteLutLoaderError::linkedSourceAccessDenied, displayName));
    std::vector<ScannedLutFile> files;
    for (auto it = std::filesystem::begin(walk); it != std::filesystem::end(walk); it.increment(ec)) {
        if (ec) {
            ec.clear();
            continue;
        }
        const auto& entry = *it;
        const std::string name = entry.path().filename().string();
        std::error_code statError;
        if (name.starts_with(".")) {
            // Hidden folders are left out with all they contain. The recursion has to be turned
            // off before the iterator moves on, since that step is what enters the folder.
            if (entry.is_directory(statError))
                it.disable_recursion_pending();
            continue;
        }
        // Symbolic links are not followed: only regular files of the folder count.
        if (entry.is_symlink(statError) || !entry.is_regular_file(statError) || statError)
            continue;
        const std::string extension = library::lowercased(fileExtension(entry.path()));
        if (extension != "cube" && extension != "png")
            continue;
        const auto size = entry.file_size(statError);
        const auto modified = entry.last_write_time(statError);
        if (statError)
            continue;
        ScannedLutFile file;
        file.url = entry.path();
        file.relativePath = relativePath(entry.path(), folder);
        file.relativePathKey = keyOf(file.relativePath);
        // The extension alone decides the type here; the pixels of a PNG are not looked at.
        file.type = extension == "cube" ? LUTType::cube : LUTType::haldclut;
        file.fingerprint = fingerprintOf(size, modified);
        file.size = size;
        files.push_back(std::move(file));
    }
    // Directory order is not defined, so sorting makes a sync repeatable. It matters because the
    // first file to match a stored copy claims it.
    std::stable_sort(files.begin(), files.end(), [](const ScannedLutFile& a, const ScannedLutFile& b) {
        return library::caseInsensitiveLess(a.relativePath, b.relativePath);
    });
    return files;
}

FolderSyncPreview RemoteLutLoader::makeSyncPreview(const std::string& sourceID,
                                                   const std::vector<LutInfo>& storedLuts,
                                                   const std::vector<ScannedLutFile>& scanned) {
    std::set<std::string> storedKeys, scannedKeys;
    for (const auto& info : storedLuts) {
        if (isStoredCopyOf(info, sourceID))
            storedKeys.insert(keyOf(*info.sourceRelativePath));
    }
    FolderSyncPreview preview{sourceID, {}, {}};
    for (const auto& file : scanned) {
        scannedKeys.insert(file.relativePathKey);
        if (!storedKeys.contains(file.relativePathKey))
            preview.added.push_back({file.relativePath, utf8ForDisplay(lastComponent(file.relativePath))});
    }
    // Keyed by path, so several records of the same path give one entry, with the name taken from
    // the last of them.
    std::map<std::string, FolderSyncCandidate> deleted;
    for (const auto& info : storedLuts) {
        if (!isStoredCopyOf(info, sourceID) || scannedKeys.contains(keyOf(*info.sourceRelativePath)))
            continue;
        const std::string path = normalizedRelativePath(*info.sourceRelativePath);
        deleted[path] = {path, info.name.value_or(utf8ForDisplay(path))};
    }
    for (auto& [path, candidate] : deleted)
        preview.deleted.push_back(std::move(candidate));
    std::stable_sort(preview.added.begin(), preview.added.end(), byRelativePath);
    std::stable_sort(preview.deleted.begin(), preview.deleted.end(), byRelativePath);
    return preview;
}

Expected<FolderSyncResult>
RemoteLutLoader::applyLinkedFolderSync(const std::filesystem::path& folder, const std::string& displayName,
                                       const std::string& sourceID,
                                       const std::optional<FolderSyncSelection>& selection) {
    // Held from reading the list to writing it back, so that another holder of this mutex cannot
    // change the list in between and have its change overwritten.
    std::lock_guard lock(m_mutex);
    auto scanned = scanLinkedFolder(folder, displayName);
    if (!scanned)
        return std::unexpected(scanned.error());
    auto storage = fileURL(kStorageFolder);
    if (!storage)
        return std::unexpected(storage.error());
    // An unreadable list ends the sync before any copy is written, and so is not replaced by a
    // shorter one.
    auto records = readLuts();
    if (!records)
        return std::unexpected(records.error());
    std::vector<LutInfo>& list = *records;

    // Two ways to find a record: by its whole key, and by file name for records at the top of the
    // folder. A name seen twice is dropped from the second table and remembered as ambiguous, so a
    // third one does not bring it back. The tables hold positions in the list, which stay valid
    // because the file loop only appends and removal comes after it.
    std::map<std::string, std::size_t> keyTable;
    std::map<std::string, std::size_t> nameTable;
    std::set<std::string> ambiguous;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!isStoredCopyOf(list[i], sourceID))
            continue;
        const std::string key = keyOf(*list[i].sourceRelativePath);
        keyTable[key] = i;
        if (key.find('/') != std::string::npos || ambiguous.contains(key))
            continue;
        if (nameTable.erase(key) > 0)
            ambiguous.insert(key);
        else
            nameTable[key] = i;
    }
    std::set<std::string> scannedKeys;
    for (const auto& file : *scanned)
        scannedKeys.insert(file.relativePathKey);
    // Without a selection every new file is added and nothing is deleted; with one, only the
    // chosen paths are added or deleted. Files that match a stored copy are brought up to date
    // either way.
    const std::set<std::string> addKeys =
        selection ? relativePathKeys(selection->addedPaths) : std::set<std::string>{};
    const std::set<std::string> deleteKeys =
        selection ? relativePathKeys(selection->deletedPaths) : std::set<std::string>{};

    FolderSyncResult result{0, 0, 0, 0, 0, sourceID};
    // Positions already matched by a file of this sync: one copy serves one file.
    std::set<std::size_t> claimed;
    const auto copyInto = [&](const ScannedLutFile& file,
                              const std::filesystem::path& target) -> Expected<void> {
        // The scanned size turns away large files before they are opened; the cap is passed on to
        // the read because the file may have grown since the scan.
        if (file.size > m_options.maxLinkedFileBytes)
            return makeError(kLutLibraryErrorDomain, EFBIG, "The linked file is too large to be a LUT.",
                             "skipped: larger than " + megabytes(m_options.maxLinkedFileBytes));
        auto bytes = readLinkedFile(file.url, m_options.maxLinkedFileBytes);
        if (!bytes)
            return std::unexpected(bytes.error());
        // The target may come from a stored record, so it must lie inside the storage folder
        // before anything is written.
        if (!isInsideFolder(target, *storage))
            return std::unexpected(library::unsafeNameError("linked copy", target.filename().string()));
        // Over the old copy in one step: a failed write leaves it whole.
        return writeFileAtomically(target, *bytes);
    };
    // Copies made by this sync, taken back when the list cannot be saved.
    std::vector<std::filesystem::path> addedCopies;
    // A copy name belongs to the record that holds it; a file without a
    // record (left by a failed write of the list) may be replaced.
    const auto pathTaken = [&](const std::string& name) {
        // Looks through the records of all sources, including those appended earlier in this same
        // sync.
        return std::any_of(list.begin(), list.end(), [&](const LutInfo& r) { return r.path == name; });
    };

    for (const auto& file : *scanned) {
        const std::string fileName = lastComponent(file.relativePath);
        const std::string display = utf8ForDisplay(withoutExtension(fileName));
        std::optional<std::size_t> match;
        if (auto found = keyTable.find(file.relativePathKey);
            found != keyTable.end() && !claimed.contains(found->second))
            match = found->second;
        else if (file.relativePath.find('/') != std::string::npos) {
            // A copy that was at the top of the folder and is now in a
            // sub-folder: only when no file still stands at its old place.
            const std::string name = library::lowercased(fileName);
            // A record for "warm.cube" is taken over by "Film/Warm.cube", which keeps the record
            // and its copy instead of making new ones. If "warm.cube" was also scanned, the
            // top-level record still belongs to that file and the one in the sub-folder is new.
            if (auto top = nameTable.find(name);
                top != nameTable.end() && !claimed.contains(top->second) && !scannedKeys.contains(name)) {
                match = top->second;
            }
        }
        if (!match) {
            // A new file that was not chosen is passed over without being counted in the result.
            if (selection && !addKeys.contains(file.relativePathKey))
                continue;
            std::string idPrefix;
            // Hyphens are dropped before the cut, so "AB12-CD34-EF" gives "ab12cd34".
            for (const char c : sourceID)
                if (c != '-')
                    idPrefix += c;
            idPrefix = library::lowercased(idPrefix.substr(0, 8));
            const std::string extension = file.type == LUTType::cube ? "cube" : "png";
            const std::string stem = "src_" + idPrefix + "_" + linkedCopyHash(file.relativePath);
            // A copy name that another record already uses (a copy that moved
            // keeps its first name) gets a suffix instead of overwriting it.
            std::string copyName = stem + "." + extension;
            // Two files whose paths differ only in case share a hash: the first gets the plain
            // stem, the second "_2", and so on until a name is free.
            for (int n = 2; pathTaken(copyName); ++n)
                copyName = stem + "_" + std::to_string(n) + "." + extension;
            // The copy comes before the record, so the list does not gain an entry for a file that
            // could not be written. One failure is counted and the sync goes on with the next
            // file.
            if (auto copied = copyInto(file, *storage / copyName); !copied) {
                ++result.failed;
                VELISTO_LOG_INFO("Failed to add linked LUT ", fileName, ": ", copied.error().description, " ",
                                 copied.error().detail);
                continue;
            }
            addedCopies.push_back(*storage / copyName);
            LutInfo info;
            info.path = copyName;
            info.type = file.type;
            info.name = display;
            info.createdAt = std::chrono::system_clock::now();
            info.sourceID = sourceID;
            info.sourceRelativePath = file.relativePath;
            info.sourceFingerprint = file.fingerprint;
            list.push_back(std::move(info));
            claimed.insert(list.size() - 1);
            ++result.added;
            continue;
        }
        const std::size_t i = *match;
        claimed.insert(i);
        // Edits go to a local copy and reach the list only after the step has succeeded; a failed
        // update leaves the old record as it was.
        LutInfo record = list[i];
        // Any match retires the record's name from the table, so a second
        // file of the same name cannot take the same copy.
        std::erase_if(nameTable, [&](const auto& entry) { return entry.second == i; });
        bool refreshed = false;
        // Only a missing name is filled in, and only for copies with the "src_" prefix, so a name
        // that is already set stays.
        if ((!record.name || record.name->empty()) && record.path.starts_with("src_")) {
            record.name = display;
            refreshed = true;
        }
        const bool pathChanged = keyOf(record.sourceRelativePath.value_or("")) != file.relativePathKey;
        // The name comes from the saved list and is about to be joined to the storage path, so it
        // has to be a single plain component.
        if (!checkedPathComponent(record.path)) {
            ++result.failed;
            VELISTO_LOG_INFO("Failed to update linked LUT ", fileName, ": its record names no library file");
            continue;
        }
        const auto copy = *storage / record.path;
        std::error_code ec;
        // An equal fingerprint is not enough: if the copy has gone from the storage folder, it is
        // written again below. A record without a fingerprint never compares equal and is copied
        // too.
        if (record.sourceFingerprint == file.fingerprint && std::filesystem::is_regular_file(copy, ec)) {
            if (refreshed || pathChanged) {
                record.sourceRelativePath = file.relativePath;
                record.sourceID = sourceID;
                list[i] = std::move(record);
                keyTable[file.relativePathKey] = i;
            }
            ++result.unchanged;
            continue;
        }
        if (auto copied = copyInto(file, copy); !copied) {
            ++result.failed;
            VELISTO_LOG_INFO("Failed to update linked LUT ", fileName, ": ", copied.error().description, " ",
                             copied.error().detail);
            continue;
        }
        // Set only once the new bytes are in place. After a failed copy the old fingerprint
        // remains, so the next sync sees a difference and tries again.
        record.sourceFingerprint = file.fingerprint;
        record.sourceRelativePath = file.relativePath;
        record.sourceID = sourceID;
        list[i] = std::move(record);
        keyTable[file.relativePathKey] = i;
        ++result.updated;
    }

    if (selection && !deleteKeys.empty()) {
        // Goes backwards so that an erase does not shift the records still to be visited. Testing
        // before the decrement also makes an empty list end at once.
        for (std::size_t i = list.size(); i-- > 0;) {
            if (!isStoredCopyOf(list[i], sourceID))
                continue;
            const std::string key = keyOf(*list[i].sourceRelativePath);
            // Both must hold: the user chose the path and the scan did not find it. A file that
            // came back after the preview is kept, and so is a record matched above to a moved
            // file, because its path now names a scanned file.
            if (scannedKeys.contains(key) || !deleteKeys.contains(key))
                continue;
            if (checkedPathComponent(list[i].path)) {
                // The file goes first; if it cannot be removed, its record stays and a later sync
                // can try again. A record whose name is no plain component skips this step and is
                // only dropped from the list.
                if (auto removed = removeItemInside(*storage / list[i].path, *storage); !removed) {
                    ++result.failed;
                    VELISTO_LOG_INFO("Failed to remove deleted linked LUT ", list[i].path, ": ",
                                     removed.error().description);
                    continue;
                }
            }
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            ++result.removed;
        }
    }
    // The whole list is saved once, after all the changes. If that fails, only the copies created
    // by this sync are removed; the ones it updated have already replaced their old contents and
    // stay.
    if (auto written = writeLuts(list); !written) {
        for (const auto& copy : addedCopies)
            VELISTO_LOG_IF_FAILED(removeItemInside(copy, *storage), "A leftover could not be removed");
        return std::unexpected(written.error());
    }
    return result;
}

} // namespace velisto
