#pragma once

#include "Platform/ImageCore/PixelBuffer.h"

#include <cstdint>

namespace velisto::imageio {

// The weights of a full-range Y'CbCr matrix, from the luma weights of red
// and blue (BT.709: 0.2126 and 0.0722; BT.2020: 0.2627 and 0.0593).
struct YCbCrWeights {
    float y[3];
    float cb[3];
    float cr[3];

    static YCbCrWeights fromLuma(float kr, float kb);
};

// The planes a 4:2:0 picture is written into: luma at full size, each chroma
// plane at half size rounded up, alpha (when not null) at full size. Strides
// are in samples.
template <class Sample>
struct YCbCr420Planes {
    Sample* y = nullptr;
    int yStride = 0;
    Sample* cb = nullptr;
    Sample* cr = nullptr;
    int chromaStride = 0;
    Sample* alpha = nullptr;
    int alphaStride = 0;
};

// Converts straight-alpha RGBA8 pixels to 8-bit planes, or RGBA16 pixels to
// `bits` (9..16) planes, rows spread over the worker threads. Chroma is the
// mean of each 2 x 2 block (an odd last column or row repeats its edge), as
// libheif's own conversion does, so a file stays the one it would write.
void toYCbCr420(const PixelBuffer& pixels, const YCbCrWeights& weights,
                const YCbCr420Planes<std::uint8_t>& out);
void toYCbCr420(const PixelBuffer& pixels, int bits, const YCbCrWeights& weights,
                const YCbCr420Planes<std::uint16_t>& out);

} // namespace velisto::imageio
