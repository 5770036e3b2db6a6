#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace velisto {

// Image metadata by OpenImageIO attribute name ("Exif:DateTimeOriginal",
// "GPS:Latitude", "Make", ...).
using MetadataValue = std::variant<std::int64_t, double, std::string>;
using ImageMetadata = std::map<std::string, MetadataValue>;

// Re-saves the first image of the file at `file` in its own format with
// `metadata` merged over the file's own (the given value wins). Entries that
// would contradict the pixels being written are dropped from `metadata`
// first: format-specific groups ("tiff:", "png:", "gif:", "heif:" names),
// bit depth, pixel dimensions, colour model, ICC profile and orientation.
// The new file is written beside the old one and renamed over it, so a
// failure at any step leaves the original untouched. Reports through the
// logger; returns whether the file was replaced.
// Nothing in the app calls it yet (exports write metadata through their own
// writer); it stays, with its tests, as the one in-place metadata rewrite.
bool applySanitizedMetadata(const std::filesystem::path& file, const ImageMetadata& metadata);

} // namespace velisto
