#pragma once

#include "Platform/ImageIO/ImageFileType.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace velisto::imageio {

// The ICC profile embedded in a JPEG (its APP2 "ICC_PROFILE" segments, put
// together in sequence order) or a classic TIFF (the InterColorProfile tag,
// 34675, of IFD0), read from the file's bytes without a decoder. None when
// the file has none, is another format, or its structure cannot be followed
// (the decoder then reports that itself).
std::optional<std::vector<std::uint8_t>> readEmbeddedIcc(const std::filesystem::path& path,
                                                         ImageFileFormat format);

} // namespace velisto::imageio
