/*
 * Writes and reads bookmarks that find a file by its path and by its device and inode numbers.
 * makeBookmark() records both; resolveBookmark() parses the bytes strictly, then tries the
 * recorded path, the identity within the same folder, and at last whatever the path now holds.
 * Parse failures carry code 2 and missing files code 3, so callers can tell them apart.
 */
#include "Services/Media/Bookmark.h"

#include "TuCommon/FileUtils.h"

#include <sys/stat.h>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kVersion1 = "velisto-bookmark 1\n";
constexpr std::string_view kVersion2 = "velisto-bookmark 2\n";

// An inode number is unique only within one device, so both must match.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Uses stat, which follows symbolic links, so a link has the identity of its target. Any failure
// gives nullopt.
std::optional<FileIdentity> identityOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::unexpected<Error> bookmarkError(int code, std::string description, std::string detail = {}) {
    return makeError(kBookmarkErrorDomain, code, std::move(description), std::move(detail),
                     "Choose the file again from Files.");
}

// Takes the digits before the terminator off the front of the text. With a blank as terminator,
// "12 34" yields 12 and leaves "34". On failure the text is unchanged.
std::optional<std::uint64_t> readNumber(std::string_view& text, char terminator) {
    const std::size_t end = text.find(terminator);
    if (end == std::string_view::npos || end == 0)
        return std::nullopt;
    std::uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, value);
    // Rejects overflow, and also trailing characters: for "12x" parsing stops at the x, before the
    // end.
    if (ec != std::errc() || ptr != text.data() + end)
        return std::nullopt;
    text.remove_prefix(end + 1);
    return value;
}

// The entry of `folder` with this identity, if any.
std::optional<fs::path> findByIdentity(const fs::path& folder, const FileIdentity& identity) {
    std::error_code ec;
    for (const auto& entry : folderEntries(folder, ec))
        if (identityOf(entry.path()) == identity)
            return entry.path();
    return std::nullopt;
}

} // namespace

Expected<BookmarkData> makeBookmark(const fs::path& path) {
    std::error_code ec;
    // Fails for a missing path, and resolves links so that the stored path and identity describe
    // the same file.
    const fs::path canonical = fs::canonical(path, ec);
    const auto identity = ec ? std::nullopt : identityOf(canonical);
    if (!identity)
        return bookmarkError(1, "The file could not be bookmarked.", path.string());
    std::string text(kVersion2);
    text += std::to_string(identity->device) + " " + std::to_string(identity->inode) + "\n";
    text += canonical.string();
    return BookmarkData(text.begin(), text.end());
}

Expected<ResolvedBookmark> resolveBookmark(const BookmarkData& bookmark) {
    const std::string bytes(bookmark.begin(), bookmark.end());
    std::string_view text = bytes;
    // A zero byte would end the path early in stat, which would then examine a different, shorter
    // path.
    if (text.find('\0') != std::string_view::npos)
        return bookmarkError(2, "The bookmark could not be read.");
    std::error_code ec;
    if (text.starts_with(kVersion1)) {
        const fs::path path(text.substr(kVersion1.size()));
        if (!path.is_absolute())
            return bookmarkError(2, "The bookmark could not be read.");
        if (!fs::exists(path, ec))
            return bookmarkError(3, "The bookmarked file could not be found.", path.string());
        return ResolvedBookmark{path, false};
    }
    if (!text.starts_with(kVersion2))
        return bookmarkError(2, "The bookmark could not be read.");
    text.remove_prefix(kVersion2.size());
    const auto device = readNumber(text, ' ');
    const auto inode = device ? readNumber(text, '\n') : std::nullopt;
    const fs::path path(text);
    if (!inode || !path.is_absolute())
        return bookmarkError(2, "The bookmark could not be read.");
    const FileIdentity identity{*device, *inode};
    const auto atPath = identityOf(path);
    if (atPath == identity)
        return ResolvedBookmark{path, false};
    // Runs before the check of atPath: if a.cube became b.cube and a new a.cube took its place,
    // the bookmark follows the original to b.cube.
    if (auto renamed = findByIdentity(path.parent_path(), identity))
        return ResolvedBookmark{*renamed, true};
    if (atPath)
        return ResolvedBookmark{path, true};
    return bookmarkError(3, "The bookmarked file could not be found.", path.string());
}

} // namespace velisto
