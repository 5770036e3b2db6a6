#pragma once

// Small generated images for the engine's tests.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace velisto::test {

// A float buffer whose pixel (x, y-from-top) holds a smooth, distinct colour,
// including values below 0 and above 1 when `extended`.
inline std::shared_ptr<const PixelBuffer> patternBuffer(int width, int height, bool extended = false,
                                                        ColorSpaceId space = ColorSpaceId::LinearSRGB) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, width, height, space);
    for (int y = 0; y < height; ++y) {
        float* row = buffer->row<float>(y);
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
            row[4 * x] = u;
            row[4 * x + 1] = v;
            row[4 * x + 2] = 0.5f + 0.5f * std::sin(7.0f * u + 3.0f * v);
            row[4 * x + 3] = 1;
            if (extended) {
                row[4 * x] = 2.5f * u - 0.5f;
                row[4 * x + 2] *= 1.7f;
            }
        }
    }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

// An RGBA8 buffer with a hash pattern (every code value appears).
inline std::shared_ptr<const PixelBuffer> noiseBuffer8(int width, int height,
                                                       ColorSpaceId space = ColorSpaceId::SRGB) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height, space);
    std::uint32_t s = 12345;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = buffer->row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                s = s * 1664525u + 1013904223u;
                row[4 * x + c] = static_cast<std::uint8_t>(s >> 24);
            }
            row[4 * x + 3] = 255;
        }
    }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

inline const float* pixelAt(const PixelBuffer& b, int x, int yFromTop) {
    return b.row<float>(yFromTop) + 4 * x;
}

} // namespace velisto::test
