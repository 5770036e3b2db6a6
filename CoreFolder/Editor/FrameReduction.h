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
// encode is exact to the code (by the curve's thresholds). The two agree within one 8-bit step per channel,
// also for partial alpha and out-of-range values.
//
// Any format readBlock() reads. Pure; safe on any thread.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <memory>
#include <optional>
#include <utility>

namespace velisto {

// RGBA8 sRGB with straight alpha at measureSize(frame) for `maxSide`, rows
// from the top; none for an empty frame.
std::optional<PixelBuffer> reduceFrameForMeasurement(const PixelBuffer& frame, BufferImageOptions options,
                                                     int maxSide);

// The same reduction in bands of raster rows, for a caller that runs them
// among parallel work of its own: reduceBand(0 .. bands() - 1) in any
// order, on any threads, each once, fills the raster. No raster and no
// bands for an empty frame. The frame must outlive it.
class FrameReduction {
public:
    FrameReduction(const PixelBuffer& frame, BufferImageOptions options, int maxSide);
    ~FrameReduction();
    FrameReduction(FrameReduction&&) noexcept;

    int bands() const;
    void reduceBand(int band);
    // The raster rows band `band` writes: first .. end - 1.
    std::pair<int, int> bandRows(int band) const;
    PixelBuffer* raster();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace velisto
