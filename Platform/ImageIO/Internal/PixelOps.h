#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"

#include <tbb/parallel_for.h>

#include <utility>

namespace velisto::imageio {

// Pixel helpers for the packed four-channel formats (RGBA8, BGRA8, RGBA16,
// RGBAHalf, RGBAFloat). Alpha is straight, as image files store it.

// Calls f(y) for each row in 0..height, rows spread over the worker threads.
template <class F>
void parallelRows(int height, F&& f) {
    tbb::parallel_for(tbb::blocked_range<int>(0, height, 16), [&](const tbb::blocked_range<int>& r) {
        for (int y = r.begin(); y != r.end(); ++y)
            f(y);
    });
}

// The size that fits `maxPixelSize` on the longer side with the aspect kept
// (at least 1 x 1); sizes already within it, and a bound of 0, are kept.
std::pair<int, int> fitWithin(int width, int height, int maxPixelSize);

// Turns stored pixels upright for an EXIF orientation (1..8; others are 1).
Expected<PixelBuffer> applyOrientation(PixelBuffer&& source, int orientation);

// Area-averaged reduction to fitWithin(maxPixelSize); colour is weighted by
// alpha so transparent pixels do not bleed into their neighbours.
Expected<PixelBuffer> downscaleToFit(PixelBuffer&& source, int maxPixelSize);
// The same to an exact size no larger than the source's (a larger side is
// kept at the source's).
Expected<PixelBuffer> downscaleTo(PixelBuffer&& source, int width, int height);

// Converts between packed formats; values are clamped to the target's range.
Expected<PixelBuffer> convertPixels(PixelBuffer&& source, PixelFormat target);

// True when some pixel's alpha is below fully opaque.
bool hasTranslucentPixels(const PixelBuffer& buffer);

bool isPackedRgba(PixelFormat format);

// Spreads pixels decoded with fewer channels into RGBA in place: one channel
// is grey, two are grey and alpha, three are RGB; missing alpha is opaque.
void expandChannels(PixelBuffer& buffer, int channels);

} // namespace velisto::imageio
