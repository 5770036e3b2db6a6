#pragma once

// A PNG without an ICC profile may describe its colours by chunks of its
// own: cHRM (the white point and primaries) and gAMA (the encoding gamma).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace velisto::imageio {

// An ICC profile made by LittleCMS of the file's cHRM and gAMA chunks, for
// a file that has either but neither an iCCP nor an sRGB chunk (which win,
// as PNG orders them). None for any other file. A gamma of 1/2.2 within
// the rounding of its five digits is the sRGB curve, as libpng writes it
// for sRGB files, and primaries absent or out of range are sRGB's.
std::optional<std::vector<std::uint8_t>> pngChunkProfile(const std::filesystem::path& path);

// The ICC profile of the file's iCCP chunk, inflated with zlib to at most
// `maxBytes`. None when no iCCP chunk comes before its first IDAT (or the
// file is no PNG); an empty profile when the chunk is cut short by the end
// of the file, holds no keyword or another compression method than zlib,
// its stream is broken, cut short or inflates past `maxBytes`, or the file
// holds two such chunks.
std::optional<std::vector<std::uint8_t>> pngIccpProfile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace velisto::imageio
