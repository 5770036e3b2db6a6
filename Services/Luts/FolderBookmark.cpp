/*
 * Makes and resolves folder bookmarks on top of the general bookmark functions, adding the rule
 * that the target must be a folder. Failures come back under one error domain: 1 for making, 2 for
 * an unreadable record, 3 for a folder not found.
 */
#include "Services/Luts/FolderBookmark.h"

#include "Services/Media/Bookmark.h"

#include <string>
#include <system_error>

namespace velisto {

namespace {

std::unexpected<Error> bookmarkError(int code, std::string description, std::string detail = {}) {
    return makeError(kFolderBookmarkErrorDomain, code, std::move(description), std::move(detail),
                     "Link the folder again from Files.");
}

} // namespace

Expected<std::vector<std::uint8_t>> makeFolderBookmark(const std::filesystem::path& folder) {
    std::error_code ec;
    // Normalising works on the text alone, so "/a/b/../c" becomes "/a/c" without following links.
    const auto absolute = std::filesystem::absolute(folder, ec).lexically_normal();
    if (ec || !std::filesystem::is_directory(absolute, ec))
        return bookmarkError(1, "The folder could not be bookmarked.", folder.string());
    auto bookmark = makeBookmark(absolute);
    if (!bookmark)
        return bookmarkError(1, "The folder could not be bookmarked.", folder.string());
    return bookmark;
}

Expected<std::filesystem::path> resolveFolderBookmark(const std::vector<std::uint8_t>& bookmark) {
    auto resolved = resolveBookmark(bookmark);
    // Only code 2 keeps its meaning; every other failure counts as a missing folder.
    if (!resolved)
        return resolved.error().code == 2
                   ? bookmarkError(2, "The bookmark of the folder could not be read.")
                   : bookmarkError(3, "The linked folder could not be found.", resolved.error().detail);
    // A renamed or replaced folder is not followed: the sync marks the link
    // stale and the user links the folder again, as the path hint allows.
    std::error_code ec;
    // The error_code overload returns false on a failed lookup instead of throwing.
    if (resolved->isStale || !std::filesystem::is_directory(resolved->path, ec))
        return bookmarkError(3, "The linked folder could not be found.", resolved->path.string());
    return resolved->path;
}

} // namespace velisto
