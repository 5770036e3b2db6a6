#pragma once

// The sRGB transfer in SIMD (internal, on Highway), for the hot rows of the
// fused path: packed 8- and 16-bit buffers read with the decode and written
// with the encode in one pass, and the float transfer behind
// srgbDecodeValues() and srgbEncodeValues(); the float transfers of video
// frames (BT.709 the same way, PQ and HLG by exp and log) behind
// decodeTransferValues() and encodeTransferValues().
//
// x^p is computed as m^p 2^(p e) for x = m 2^e, m in [1, 2): a degree-6
// polynomial of m - 1 (fitted to the relative error) and a 16-entry table of
// 2^(p e) held in two registers, so that no table is read from memory.
// Relative error below 3e-7, against 1.5e-5 for one 16-bit code.
//
// Each function returns false, having done nothing, where the CPU has no
// vector unit of 256 bits or more with FMA (AVX2 or AVX-512 here); callers
// keep their portable loops for those. Every unit that runs them gives the
// same bits.

#include "Platform/ImageCore/detail/PixelStage.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace velisto::detail {

// Turns the SIMD paths off (every function below then returns false) and
// on again: for tests of the portable paths on machines with AVX2. Affects
// every thread; not for use while rendering.
void setSrgbSimdEnabled(bool enabled);

// In place, on values whose magnitude is below 16 (no NaN), extended to
// negative values by odd symmetry.
bool srgbEncodeSimd(float* values, int count);
bool srgbDecodeSimd(float* values, int count);
// The BT.709 transfer (video) the same way, to the same error.
bool rec709EncodeSimd(float* values, int count);
bool rec709DecodeSimd(float* values, int count);
// PQ and HLG (HDR video) by exp and log, for magnitudes the scalar
// functions take (no NaN); relative error below 2e-6 where the result is
// above 1e-6. `referenceWhite`: HLG's inverse OETF of the 75 % signal.
bool pqEncodeSimd(float* values, int count);
bool pqDecodeSimd(float* values, int count);
bool hlgEncodeSimd(float* values, int count, float referenceWhite);
bool hlgDecodeSimd(float* values, int count, float referenceWhite);

// `row.count` pixels of sRGB codes into planar linear colour, each code
// decoded as it stands (callers mend premultiplied partial alpha), and
// alpha = code / maximum code. `redFirst` false: BGRA byte order.
// `prefetchAhead`, when not 0, is the distance in codes from each pixel to
// one that is to be read soon (a row further down): its lines are asked of
// the memory while this row is decoded.
bool readSrgbCodesSimd(const std::uint16_t* rgba, const PlanarRow& row, std::ptrdiff_t prefetchAhead = 0);
bool readSrgbCodesSimd(const std::uint8_t* pixels, const PlanarRow& row, bool redFirst,
                       std::ptrdiff_t prefetchAhead = 0);

// For opaque rows only (every alpha exactly 1, so that straight and
// premultiplied colour agree): colour clamped to [0, 1], sRGB-encoded and
// rounded to the nearest code, alpha written as the full code. The same,
// up to the transfer's error, as encoding first and clamping while writing.
// `streaming`: write around the caches (for destinations larger than them,
// which the render never reads back).
bool writeSrgbCodesSimd(std::uint16_t* rgba, const PlanarRow& row, bool streaming);
bool writeSrgbCodesSimd(std::uint8_t* pixels, const PlanarRow& row, bool redFirst, bool streaming);

// A row of `count` 16-bit sRGB pixels decoded, run through `steps` and
// encoded into `out` a block of pixels at a time, each block held in
// registers from the read to the write: the same, up to the rounding of
// the steps' arithmetic, as readSrgbCodesSimd(), the stages' applyPlanar()
// and writeSrgbCodesSimd(). For opaque rows only: returns false where an
// alpha code is not the full code (unless `assumeOpaque`: the buffer is
// known opaque), having then written some of the row's first pixels, for
// the caller to write the whole row again; also false, having done
// nothing, where the steps are more than the kernel holds or without the
// SIMD units. `streaming` and `prefetchAhead` as for the reads and writes
// above.
bool srgbChain16Simd(const std::uint16_t* in, std::uint16_t* out, int count,
                     std::span<const OpaqueColorStep> steps, bool assumeOpaque, bool streaming,
                     std::ptrdiff_t prefetchAhead = 0);

} // namespace velisto::detail
