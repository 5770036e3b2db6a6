#pragma once

// A synthetic DNG: a 64 x 48 RGGB mosaic of a scene of five patches, with
// an orientation, levels and dates of choice, for RAW decoding tests.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace velisto::test {

constexpr int kDngWidth = 64;
constexpr int kDngHeight = 48;

using DngRgb = std::array<float, 3>;

struct DngPatch {
    const char* name;
    int x0, y0, x1, y1; // stored photosites, half-open
    DngRgb linear;
    int dominant; // the channel that leads, or -1 for a neutral patch
};

// Red, green and blue patches fill the top half, grey and white the bottom.
inline constexpr std::array kDngPatches{
    DngPatch{"red", 0, 0, 21, 24, {0.60f, 0.05f, 0.05f}, 0},
    DngPatch{"green", 21, 0, 43, 24, {0.05f, 0.50f, 0.05f}, 1},
    DngPatch{"blue", 43, 0, 64, 24, {0.05f, 0.05f, 0.60f}, 2},
    DngPatch{"grey", 0, 24, 32, 48, {0.18f, 0.18f, 0.18f}, -1},
    DngPatch{"white", 32, 24, 64, 48, {0.85f, 0.85f, 0.85f}, -1},
};

struct DngOptions {
    int orientation = 1;
    std::uint32_t blackLevel = 0;
    std::uint32_t whiteLevel = 65535;            // 4095: a 12-bit sensor in 16-bit samples
    std::optional<std::string> dateTime;         // TIFF DateTime
    std::optional<std::string> dateTimeOriginal; // EXIF DateTimeOriginal
};

// The file's bytes.
std::string syntheticDng(const DngOptions& options);

} // namespace velisto::test
