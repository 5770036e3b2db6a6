#pragma once

// A drawn mask's pixels as an immutable shared buffer: RGBA8 tagged linear
// (the bytes are coverage, not colour), coverage in red and alpha, green and
// blue zero. Buffers never change once shared, so history entries, renders on
// other threads and the display may hold the same one.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace velisto {

using MaskBitmap = std::shared_ptr<const PixelBuffer>;

// Drawn-mask bitmaps by drawn-mask id. A null bitmap stands for a drawing
// whose copy could not be made: restoring leaves that drawing as it is.
using DrawMaskBitmaps = std::map<std::string, MaskBitmap>;

// The largest side of a mask canvas and of a decoded mask image, in pixels.
inline constexpr int kMaxMaskSide = 8192;

// The bitmap as an engine image: coverage in red (premultiplied) and alpha.
ImagePtr maskImage(const MaskBitmap& bitmap);

// Coverage 0..1 of pixel (x, y), top row 0.
float maskCoverage(const PixelBuffer& bitmap, int x, int y);

// Writes the mask as a PNG: red = coverage, green and blue 0, opaque.
Expected<void> writeDrawMaskPNG(const PixelBuffer& bitmap, const std::filesystem::path& path);
// The PNG bytes of writeDrawMaskPNG (through a temporary file in the app's
// tmp folder), as the project save stores them; empty on any failure.
std::string renderDrawMaskPNG(const PixelBuffer& bitmap);
// Reads a stored mask PNG (coverage in red). Images larger than kMaxMaskSide
// on a side are decoded reduced to that bound, never at full size.
Expected<MaskBitmap> loadDrawMaskPNG(const std::filesystem::path& path);

} // namespace velisto
