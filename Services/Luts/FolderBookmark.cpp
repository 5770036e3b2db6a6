#include "Services/Luts/FolderBookmark.h"

#include <string>
#include <string_view>
#include <system_error>

namespace velisto {

namespace {

constexpr std::string_view kMagic = "velisto-bookmark 1\n";

std::unexpected<Error> bookmarkError(int code, std::string description, std::string detail = {}) {
    return makeError(kFolderBookmarkErrorDomain, code, std::move(description), std::move(detail),
                     "Link the folder again from Files.");
}

} // namespace

Expected<std::vector<std::uint8_t>> makeFolderBookmark(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(folder, ec).lexically_normal();
    if (ec || !std::filesystem::is_directory(absolute, ec))
        return bookmarkError(1, "The folder could not be bookmarked.", folder.string());
    std::string text(kMagic);
    text += absolute.string();
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

Expected<std::filesystem::path> resolveFolderBookmark(const std::vector<std::uint8_t>& bookmark) {
    const std::string text(bookmark.begin(), bookmark.end());
    if (!text.starts_with(kMagic) || text.size() == kMagic.size() || text.find('\0') != std::string::npos)
        return bookmarkError(2, "The bookmark of the folder could not be read.");
    const std::filesystem::path folder = text.substr(kMagic.size());
    std::error_code ec;
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, ec))
        return bookmarkError(3, "The linked folder could not be found.", folder.string());
    return folder;
}

} // namespace velisto
