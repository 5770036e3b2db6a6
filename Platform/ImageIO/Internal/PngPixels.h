#pragma once

// The pixels of the most common PNG files (8-bit RGB or RGBA, not
// interlaced, no transparency chunk), decoded in one pass: the whole
// compressed stream inflated at once with libdeflate, then the rows
// unfiltered straight into the engine's buffer. libpng inflates in small
// steps and hands rows over one at a time, and the reader above it widens
// them once more; on a 24 MP picture this one takes a quarter to nearly a
// half less time (bench line png-decode-24mp), for holding the compressed
// stream and the unfiltered rows beside the output, which the decode
// budget counts. The result is the same pixels, sample for sample.

#include "Platform/ImageCore/PixelBuffer.h"

#include <filesystem>
#include <optional>

namespace velisto::imageio {

// The file's pixels as `format` (RGBA8, or RGBA16 widened as v * 257), with
// opaque alpha for RGB, tagged `colorSpace`. Nothing for any other kind of
// PNG, a size other than width x height, a file with any fault (a bad
// checksum, a cut-off or malformed stream), or one whose stream, rows and
// output together would pass the decode budget: the general reader then
// decodes it, and reports what is wrong. Only the image data is read into
// memory; other chunks are read through.
std::optional<PixelBuffer> decodeCommonPng(const std::filesystem::path& path, int width, int height,
                                           PixelFormat format, ColorSpaceId colorSpace);

} // namespace velisto::imageio
