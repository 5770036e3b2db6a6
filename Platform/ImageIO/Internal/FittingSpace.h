#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"

namespace velisto::imageio {

// How far past a space's range, in its encoded values, a pixel may reach and
// still count as held by it: the rounding of an 8-bit source converted
// through a wider space stays within it, so a photo of sRGB colours saved in
// Adobe RGB fits sRGB again. Clipping that much is below what an 8-bit file
// keeps of the colour anyway.
inline constexpr float kFitTolerance = 1.5f / 255.0f;
// A lossy source's noise and ringing around colours at the edge of the
// space (a photo's clipped channels) put a few pixels further out: up to
// this share of the pixels may reach past the tolerance, as long as none
// reaches past kStrayLimit. Colours truly beyond the space reach further or
// cover more of the picture.
inline constexpr double kStrayShare = 0.005;
inline constexpr float kStrayLimit = 12.0f / 255.0f;

// The smallest of sRGB, Display P3 and Rec. 2020 that holds the pixels with
// any opacity (within the tolerances above), no wider than the pixels' own
// space. Pixels of another space (linear, Rec. 709, HDR) keep theirs.
ColorSpaceId smallestSpaceHolding(const PixelBuffer& pixels);

// The pixels in `to` as RGBA16, clipped to its range, alpha kept; the rows
// are spread over the worker threads.
Expected<PixelBuffer> convertedInto(const PixelBuffer& pixels, ColorSpaceId to);

} // namespace velisto::imageio
