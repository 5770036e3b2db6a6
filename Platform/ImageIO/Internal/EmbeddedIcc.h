#pragma once

#include "Platform/ImageIO/ImageFileType.h"
#include "TuCommon/Error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace velisto::imageio {

// The ICC profile embedded in a JPEG (its APP2 "ICC_PROFILE" segments, put
// together in sequence order), a classic TIFF (the InterColorProfile tag,
// 34675, of IFD0) or a PNG (its iCCP chunk, inflated within the bound on
// profile sizes), read from the file's bytes without a decoder. None when
// the file has none, is another format, or its structure cannot be followed
// (the decoder then reports that itself); an empty profile when a profile is
// there but cut short, missing some of its segments, or not to be inflated.
std::optional<std::vector<std::uint8_t>> readEmbeddedIcc(const std::filesystem::path& path,
                                                         ImageFileFormat format);

// OpenImageIO decodes an embedded profile while it opens a file, trusting
// its record lengths (a damaged one crashes it), and cannot be told to skip
// it: every open of a JPEG, TIFF or PNG through it checks the profile here
// first and fails with CorruptFile when it is damaged. Of the other formats
// the app reads, HEIC goes through libheif, which hands its profile over
// undecoded, and camera RAW through OpenImageIO's LibRaw reader, which
// decodes none: their profiles meet the same check before LittleCMS reads
// them (sourceColorFromIcc), and a damaged one is set aside.
Expected<void> checkEmbeddedProfile(const std::filesystem::path& path, ImageFileFormat format);

} // namespace velisto::imageio
