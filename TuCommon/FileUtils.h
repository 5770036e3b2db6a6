#pragma once

#include "TuCommon/Error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// Writes `bytes` to `file` atomically: a temporary file in the same folder is
// written, flushed to disk and renamed over the target, so readers see the
// old or the new content, never a mix. The folder must exist.
Expected<void> writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The whole file; an error when it is missing or cannot be read.
Expected<std::string> readWholeFile(const std::filesystem::path& file);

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
