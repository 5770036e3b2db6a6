#pragma once

// Bookmarks of files and folders outside the app: the stand-in of the
// platform's URL bookmark data, also the bytes of a project's
// "source.bookmark".
//
// Format 2: "velisto-bookmark 2", a newline, the device and inode numbers
// separated by a blank, a newline, the canonical absolute path (the rest of
// the bytes). Format 1, "velisto-bookmark 1", a newline and an absolute
// path, is what linked LUT folders stored first; it still resolves, by path
// only, and is never stale.
//
// Resolution: the path when it still holds the same file; otherwise the
// file found again by its identity in the same folder (renamed), stale; or
// the path when it now holds another file, stale. A bookmark whose file is
// gone, and unreadable bytes, fail.

#include "TuCommon/Error.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace velisto {

inline constexpr const char* kBookmarkErrorDomain = "Velisto.Bookmark";

struct ResolvedBookmark {
    std::filesystem::path path;
    bool isStale = false;
    bool operator==(const ResolvedBookmark&) const = default;
};

using BookmarkData = std::vector<std::uint8_t>;

// Fails for a path that does not exist.
Expected<BookmarkData> makeBookmark(const std::filesystem::path& path);
Expected<ResolvedBookmark> resolveBookmark(const BookmarkData& bookmark);

} // namespace velisto
