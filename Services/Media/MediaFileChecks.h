#pragma once

// Small checks on media files that the import engine and the preview-photo
// picker share. None of them fails or logs: a failure reads as false or none.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace velisto {

// Whether the file's name marks it as a video: its extension's type
// (conforming to data) conforms to video, movie, MPEG-4 or QuickTime movie.
// The contents are not read.
bool isVideoFile(const std::filesystem::path& file);
// The file's size in bytes; none when it cannot be read.
std::optional<std::int64_t> fileSize(const std::filesystem::path& file);
// "Documents/UserThumbnails/uploaded.jpg", whether or not it exists; the
// folder is not made.
std::optional<std::filesystem::path> uploadedPreviewImageURL();

} // namespace velisto
