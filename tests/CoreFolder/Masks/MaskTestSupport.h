#pragma once

// Small helpers of the mask tests: reading engine images back as pixels.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"

#include <gtest/gtest.h>

namespace velisto::test {

// The working-space RGBA of `image` over (0, 0, width, height).
inline PixelBuffer renderPixels(const ImagePtr& image, int width, int height) {
    static RenderContext context({.threadCount = 2});
    auto out = context.renderWorking(image, {0, 0, double(width), double(height)});
    EXPECT_TRUE(out.has_value()) << (out ? "" : out.error().detail);
    return out ? std::move(*out) : PixelBuffer{};
}

// Channel c of pixel (x, y) of a render, y counted from the TOP row.
inline float channel(const PixelBuffer& pixels, int x, int y, int c) {
    return pixels.row<float>(y)[4 * x + c];
}

inline float red(const PixelBuffer& pixels, int x, int y) {
    return channel(pixels, x, y, 0);
}

// A constant mask of coverage `value` (in red) over a w x h canvas.
inline ImagePtr constantMask(float value, int w, int h) {
    return Image::constantWorkingColor({value, 0, 0, 1})->cropped({0, 0, double(w), double(h)});
}

} // namespace velisto::test
