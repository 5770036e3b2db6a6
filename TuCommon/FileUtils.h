#pragma once

#include "TuCommon/Error.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace velisto {

// Writes `bytes` to `file` atomically: a temporary file in the same folder is
// written, flushed to disk and renamed over the target, so readers see the
// old or the new content, never a mix. The folder must exist.
// The temporary is named "." + file name + ".tmp-" + 8 letters or digits,
// and its size is checked against `bytes` before the rename.
Expected<void> writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Finishes a write into `temporary` (a temporaryPathFor(file)) the same way:
// flushes it, checks its size (the expected one, else that it is not empty)
// and renames it over `file`; on failure the temporary is removed.
Expected<void> commitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& file,
                               std::optional<std::uintmax_t> expectedSize = std::nullopt);

// Copies `source` to `destination` the same way: into a temporary beside the
// destination, flushed, checked against the source's size, then renamed over
// it; on failure nothing is left.
Expected<void> copyFileAtomically(const std::filesystem::path& source,
                                  const std::filesystem::path& destination);

// A fresh name for a temporary of `file`, in its folder, by the pattern above:
// writers that fill the temporary themselves use it, so that
// removeStaleTemporaries() also clears what they leave behind.
std::filesystem::path temporaryPathFor(const std::filesystem::path& file);

// Removes, from `folder` only (not its sub-folders), the temporaries that
// writeFileAtomically() left when a process died mid-write: files named by its
// pattern and last changed before this process started (a temporary of a
// write still running in this process is younger). Each store calls it when
// it first opens its folder; nothing else is touched. With `forFile`, only
// the temporaries of that file name go (for a folder shared with others).
// Returns how many went.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder, std::string_view forFile = {});

// Test seam: after `skip` more calls succeed, the next `count` calls of
// writeFileAtomically() in this process fail with the errno value `code`
// (ENOSPC, EFBIG, EACCES, ...) as a failed write would, after the temporary
// was made and before anything replaces the target. Thread-safe; `count` 0
// clears a pending failure.
void failNextAtomicWrites(int code, int count = 1, int skip = 0);

// The whole file; an error when it is missing, is no regular file (through
// links) or cannot be read. Only a regular file is opened: a pipe would block
// its reader, and a folder, a device or a link that leads nowhere or round in
// a loop holds no file to read.
Expected<std::string> readWholeFile(const std::filesystem::path& file);

// How a store reads its own file: none when nothing is there (not even a
// link), else the whole file read as readWholeFile() reads it. The error's
// detail says why, without the path: the store names its file itself.
Expected<std::optional<std::string>> readFileIfPresent(const std::filesystem::path& file);

// The entries of `folder`, listed with error codes throughout, so that a
// scan never throws: a folder that cannot be opened, or stops being readable
// midway, sets `error` and gives the entries listed so far. An entry's own
// queries (type, size, time) still want their error_code forms.
std::vector<std::filesystem::directory_entry> folderEntries(const std::filesystem::path& folder,
                                                            std::error_code& error);

// Writes `bytes` as "<name>.json" into the app's temporary folder (the name
// goes through the path-component sanitiser) and returns the file's path.
Expected<std::filesystem::path> saveJSONToTemporaryFolder(std::string_view bytes, std::string_view name);

// Writes `bytes` into the app's temporary folder under the file name of
// `source` with its extension replaced by `pathExtension` (the source's own
// extension when none is given; no extension when neither has one).
Expected<std::filesystem::path> writeTemporaryCopy(const std::filesystem::path& source,
                                                   std::string_view bytes,
                                                   std::optional<std::string> pathExtension = std::nullopt);

// The last path component with its extension removed ("a/clip.final.mov"
// gives "clip.final").
std::string fileNameWithoutExtension(const std::filesystem::path& path);
// The extension without its dot, empty when there is none.
std::string fileExtension(const std::filesystem::path& path);
// Whether a file or folder exists at the path.
bool fileExists(const std::filesystem::path& path);

} // namespace velisto
