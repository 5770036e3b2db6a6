/*
 * Lays a flat run of RGB triples out as a float picture, passes it through the grade and reads the
 * rendered pixels back in the same order. Nothing is kept between calls except the captured grade,
 * colour space and context. The output span must hold at least as many floats as the input, since
 * results are written by input position. A failed step returns its error before any output is
 * written.
 */
#include "Services/Luts/ImageRecipeTransform.h"

#include "Platform/ImageCore/PixelBuffer.h"

#include <algorithm>
#include <utility>

namespace velisto {

namespace {

// Colours are laid out in rows of this many pixels.
constexpr std::size_t kRowPixels = 1024;

} // namespace

ColorTransform imageRecipeTransform(ImageGrade grade, ColorSpaceId colorSpace,
                                    std::shared_ptr<RenderContext> context) {
    return [grade = std::move(grade), colorSpace, context = std::move(context)](
               std::span<const float> rgbIn, std::span<float> rgbOut) -> Expected<void> {
        const std::size_t count = rgbIn.size() / 3;
        if (count == 0)
            return {};
        // Fewer colours than a row give one narrow row: 500 colours make 500 x 1. Otherwise the
        // height rounds up: 35937 colours (33 per side) make 1024 x 36, with 97 of them in the
        // last row.
        const int width = static_cast<int>(std::min(count, kRowPixels));
        const int height = static_cast<int>((count + kRowPixels - 1) / kRowPixels);
        auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, width, height, colorSpace);
        if (!buffer)
            return std::unexpected(buffer.error());
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
            float* p = buffer->row<float>(static_cast<int>(i / width)) + 4 * (i % width);
            // Positions past the last colour repeat it, so the unused end of the last row holds
            // defined pixels.
            const std::size_t from = std::min(i, count - 1);
            p[0] = rgbIn[3 * from];
            p[1] = rgbIn[3 * from + 1];
            p[2] = rgbIn[3 * from + 2];
            p[3] = 1.0f;
        }
        const ImagePtr input = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
        auto graded = grade(input);
        if (!graded)
            return std::unexpected(graded.error());
        if (*graded == input) {
            std::copy(rgbIn.begin(), rgbIn.end(), rgbOut.begin());
            return {};
        }
        if (!*graded)
            return std::unexpected(
                makeLUTExportError(LUTExportError::invalidLookupTable, "the grade gave no image"));
        auto rendered =
            context->render(*graded, Rect{0, 0, static_cast<double>(width), static_cast<double>(height)},
                            PixelFormat::RGBAFloat, colorSpace, RenderRequest{.straightAlpha = true});
        if (!rendered)
            return std::unexpected(rendered.error());
        // Stops at the colour count, not at the picture's area, so padding pixels never run past
        // the output span.
        for (std::size_t i = 0; i < count; ++i) {
            const float* p = rendered->row<float>(static_cast<int>(i / width)) + 4 * (i % width);
            std::copy(p, p + 3, rgbOut.begin() + static_cast<std::ptrdiff_t>(3 * i));
        }
        return {};
    };
}

} // namespace velisto
