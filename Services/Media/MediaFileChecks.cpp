/*
 * Judges media files by name and size for other code and builds the path of the uploaded preview
 * image, turning failures into false or none.
 */
#include "Services/Media/MediaFileChecks.h"

#include "Platform/ImageIO/ImageFileType.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"

namespace velisto {

bool isVideoFile(const std::filesystem::path& file) {
    // An extension that maps to no type, or to one outside data, ends as "not a video".
    const auto type = typeIdentifierForExtension(fileExtension(file), UTType::data);
    if (!type)
        return false;
    for (std::string_view parent : {UTType::video, UTType::movie, UTType::mpeg4Movie, UTType::quickTimeMovie})
        if (typeConforms(*type, parent))
            return true;
    return false;
}

std::optional<std::int64_t> fileSize(const std::filesystem::path& file) {
    // Passing an error code keeps a missing or unreadable file from throwing here.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        return std::nullopt;
    return static_cast<std::int64_t>(size);
}

std::optional<std::filesystem::path> uploadedPreviewImageURL() {
    auto folder = containerDirectoryURL("UserThumbnails", AppDirectory::Documents);
    if (!folder)
        return std::nullopt;
    return *folder / "uploaded.jpg";
}

} // namespace velisto
