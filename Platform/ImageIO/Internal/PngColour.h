#pragma once

// A PNG without an ICC profile may describe its colours by chunks of its
// own: cHRM (the white point and primaries) and gAMA (the encoding gamma).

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

} // namespace velisto::imageio
