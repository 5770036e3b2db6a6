#pragma once

// The measurement raster of a frame buffer, read straight from its pixels.
//
// renderForMeasurement() of Image::fromBuffer(frame, options) goes through
// the engine, which for a reduction stronger than half first converts the
// whole input to float and holds it. This makes the same raster in one
// parallel pass over the rows it needs: the same bilinear taps (after the
// same 2 x 2 halving), the same conversions (the frame's colour space to
// linear, premultiplied; linear to sRGB; straight alpha), the same 8-bit
// rounding. Columns are reduced first, so only the pixels the taps weigh
// are decoded; opaque 8-bit rows by table, in fixed point, and where the
// frame is halved, a 2 x 2 box whose codes of a channel lie within a few of
// each other once, at their mean (off by at most a quarter code), and an
// output pixel whose 16 codes of a channel do takes the code of their
// weighted mean (off by at most half a code; see FrameRows). The final sRGB
// encode is exact to the code (by the curve's thresholds). The two agree within one 8-bit step per channel, also for
// partial alpha and out-of-range values.
//
// Any format readBlock() reads. Pure; safe on any thread.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <optional>

namespace velisto {

// RGBA8 sRGB with straight alpha at measureSize(frame) for `maxSide`, rows
// from the top; none for an empty frame.
std::optional<PixelBuffer> reduceFrameForMeasurement(const PixelBuffer& frame, BufferImageOptions options,
                                                     int maxSide);

} // namespace velisto
