#pragma once

// A minimal bookmark of a folder the user linked: the stand-in of the
// platform's URL bookmarks. It records the folder's absolute path, so a
// folder is found again while it stays where it was; a moved folder is
// found through the record's path hint or linked anew.

#include "TuCommon/Error.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace velisto {

inline constexpr const char* kFolderBookmarkErrorDomain = "Velisto.Bookmark";

Expected<std::vector<std::uint8_t>> makeFolderBookmark(const std::filesystem::path& folder);
// The folder the bookmark names, when it still exists as a folder.
Expected<std::filesystem::path> resolveFolderBookmark(const std::vector<std::uint8_t>& bookmark);

} // namespace velisto
