#pragma once

#include "TuCommon/Error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace velisto::imageio {

// PNG keeps EXIF in an "eXIf" chunk (PNG 1.5 extensions), which our PNG
// library neither reads nor writes.

// The chunk's data (a TIFF-headed EXIF block), if the file has one.
std::optional<std::vector<std::uint8_t>> readPngExif(const std::filesystem::path& path);

// Puts an "eXIf" chunk into an encoded PNG right after its header chunk.
Expected<void> insertPngExif(std::vector<std::uint8_t>& png, std::span<const std::uint8_t> exif);

} // namespace velisto::imageio
