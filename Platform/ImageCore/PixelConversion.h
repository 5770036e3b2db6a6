#pragma once

// Conversions between pixel buffer formats and RGBA float blocks.
//
// Float values are the buffer's encoded values (no colour management here):
// integer formats map 0..max to 0..1; half and float pass through. The
// YCbCr formats (NV12, P010) are video range (Y 16..235, C 16..240 at 8 bits,
// scaled by 4 at 10 bits) with the BT.2020 matrix for the Rec. 2020 colour
// spaces and the BT.709 matrix for all others; their alpha reads as 1.
// Writing clamps integer formats to their range and rounds to nearest;
// chroma is the mean of each 2 x 2 block, so NV12/P010 blocks should start
// at even coordinates (odd starts are handled, at the cost of re-reading).
//
// Block coordinates are buffer coordinates: x from the left, y = row from
// the top.

#include "Platform/ImageCore/PixelBuffer.h"

#include <Imath/half.h>

#include <cstddef>
#include <cstdint>

namespace velisto {

void readBlock(const PixelBuffer& buffer, int x, int y, int width, int height, float* rgba,
               std::ptrdiff_t strideFloats);
void writeBlock(PixelBuffer& buffer, int x, int y, int width, int height, const float* rgba,
                std::ptrdiff_t strideFloats);

// A new buffer of `format` with the same pixels (and colour space tag).
Expected<PixelBuffer> convertPixelFormat(const PixelBuffer& source, PixelFormat format);

// IEEE 754 binary16 <-> float through Imath: float to half rounds to
// nearest even (infinity past 65504, NaN stays NaN), half to float is exact
// (a table lookup).
inline std::uint16_t floatToHalf(float value) {
    return imath_float_to_half(value);
}
inline float halfToFloat(std::uint16_t half) {
    return imath_half_to_float(half);
}

} // namespace velisto
