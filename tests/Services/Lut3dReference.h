#pragma once

// FFmpeg's lut3d filter run in-process (libavfilter graph: buffer -> lut3d
// -> buffersink) on RGB48 pixels: the reference for applying a cube file.

#include "TuCommon/Error.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace velisto::test {

// `rgb48` holds width x height pixels of three 16-bit samples, rows from
// the top; the result has the same layout. Trilinear interpolation.
Expected<std::vector<std::uint16_t>> applyFfmpegLut3d(const std::filesystem::path& cubeFile,
                                                      const std::vector<std::uint16_t>& rgb48, int width,
                                                      int height);

} // namespace velisto::test
