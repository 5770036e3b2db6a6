#pragma once

// Row loops of the fused path (internal): layout changes, packed buffers
// to and from planar rows with the sRGB transfer by table, and the affine
// colour stage. Built for AVX2 and the baseline (PixelStage.h).

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/detail/PixelStage.h"

#include <array>
#include <cstdint>

namespace velisto::detail {

void deinterleave(const float* rgba, const PlanarRow& row);
void interleave(const PlanarRow& row, float* rgba);

// Formats with one plane of RGBA pixels (all but NV12 and P010).
bool isPackedFormat(PixelFormat format);

struct PlanarReadOptions {
    bool alphaPremultiplied = true; // as BufferImageOptions
    bool opaque = false;
    // The transfer decoded while reading (straight colour, alpha kept, as
    // ColorSpaceConverter does), through a table of every code: the same
    // values as decoding after the read. Honoured for 8- and 16-bit formats
    // only; Linear reads the codes as they are.
    TransferFunction decode = TransferFunction::Linear;
    // When not 0, the same pixels this many rows further down are brought
    // into the cache while the row is read (the caller reads them soon).
    int prefetchRows = 0;
};

// Reads `row.count` pixels of buffer row `y` (from the top) from column `x`
// of a packed buffer as premultiplied floats. Returns whether the
// options' decode was done.
bool readPlanar(const PixelBuffer& buffer, int x, int y, const PlanarRow& row,
                const PlanarReadOptions& options);
// Writes a planar row into a packed buffer, as writeBlock() does.
void writePlanar(PixelBuffer& buffer, int x, int y, const PlanarRow& row);
// sRGB-encodes a row of linear colour and writes it, in one pass, when the
// row is opaque, the buffer 8- or 16-bit and the machine has the SIMD
// transfer (SrgbSimd.h); otherwise returns false, having done nothing.
// `streaming` writes around the caches.
bool writePlanarSrgbOpaque(PixelBuffer& buffer, int x, int y, const PlanarRow& row, bool streaming);
// Destinations larger than the caches: a render's rows are written once and
// not read back, so keeping them in cache only evicts the source.
bool prefersStreamingWrites(const PixelBuffer& buffer);

// rgb' = M (r, g, b, a) on premultiplied values, M row-major 3 x 4, alpha
// kept. Gated stages give rgb 0 where alpha <= 0 (the stages defined on
// straight colour do, through their premultiply).
struct AffineColor {
    std::array<float, 12> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    bool gated = false;
    bool operator==(const AffineColor&) const = default;
};
// `outer` after `inner`.
AffineColor compose(const AffineColor& outer, const AffineColor& inner);
void applyAffine(const AffineColor& affine, const PlanarRow& row);

// Straight colour where 0 < alpha < 1, and back (alpha <= 0 gives rgb 0
// on the way back), as ColorSpaceConverter does around its transfers.
void straightenPartialAlpha(const PlanarRow& row);
void premultiplyPartialAlpha(const PlanarRow& row);
// s = c / a where a > 0 (else c kept), and c = s * max(a, 0) where a != 1:
// the per-pixel helpers of the built-ins, over a row.
void unpremultiplyRow(const PlanarRow& row);
void premultiplyRow(const PlanarRow& row);
// Straight colour for a straight-alpha destination: c / a, 0 where a <= 0.
void straightForOutput(const PlanarRow& row);
bool allOpaque(const float* alpha, int count);

// Horizontal lerp of interleaved RGBA: out[i] = blended[taps[i]] (1 - w) +
// blended[taps[i] + 1] w, w = weights[i]. The second pass of the separable
// bilinear upsamples (blur pyramid, scaled images).
void upsampleRow(const float* blended, const std::int32_t* taps, const float* weights, float* out, int count);
// out = below (1 - t) + above t over `floats` floats.
void blendRows(const float* below, const float* above, float t, float* out, int floats);

// Colour-space conversion of planar rows, equal to ColorSpaceConverter's.
class PlanarConverter {
public:
    PlanarConverter(ColorSpaceId from, ColorSpaceId to);
    TransferFunction decodeTransfer() const { return m_decode; }
    bool isIdentity() const { return m_identity; }
    // Only the sRGB encode: from linear colour of the same primaries.
    bool isSrgbEncode() const;
    // Only the sRGB decode: into linear colour of the same primaries.
    bool isSrgbDecode() const;
    // `decoded`: the source transfer was already decoded (readPlanar).
    void convert(const PlanarRow& row, bool decoded = false) const;

private:
    TransferFunction m_decode;
    TransferFunction m_encode;
    Matrix3 m_matrix;
    bool m_matrixIsIdentity;
    bool m_identity;
};

} // namespace velisto::detail
