/*
 * Makes test pictures, reads them back as plain numbers and compares them, whatever their packed
 * format. Writing and reading a channel mirror each other, so a value survives up to the rounding
 * of its format. Comparison goes through the same reader, which lets buffers of different formats
 * be measured against each other. Two small helpers write and read whole files as raw bytes.
 */
#include "ImageTestSupport.h"

#include "Platform/ImageIO/Internal/Half.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace velisto::test {

namespace {

// Takes v as 0..1 and c in RGBA order. Integer formats round to the nearest step, so 0.5 becomes
// 128 in 8 bits and 32768 in 16. The cast does not clamp, so callers must keep v in range. A
// format not listed is left untouched.
void store(PixelBuffer& b, int x, int y, int c, float v) {
    switch (b.format()) {
    case PixelFormat::RGBA8:
        b.row<std::uint8_t>(y)[x * 4 + c] = static_cast<std::uint8_t>(std::lround(v * 255));
        break;
    case PixelFormat::BGRA8:
        // Swaps red and blue and keeps the rest: c = 0, 1, 2, 3 lands on byte 2, 1, 0, 3.
        b.row<std::uint8_t>(y)[x * 4 + (c == 3 ? 3 : 2 - c)] =
            static_cast<std::uint8_t>(std::lround(v * 255));
        break;
    case PixelFormat::RGBA16:
        b.row<std::uint16_t>(y)[x * 4 + c] = static_cast<std::uint16_t>(std::lround(v * 65535));
        break;
    case PixelFormat::RGBAHalf:
        b.row<imageio::Half>(y)[x * 4 + c] = imageio::Half::fromFloat(v);
        break;
    case PixelFormat::RGBAFloat:
        b.row<float>(y)[x * 4 + c] = v;
        break;
    default:
        break;
    }
}

} // namespace

PixelBuffer gradient(PixelFormat format, int width, int height, bool translucent, ColorSpaceId colorSpace) {
    auto buffer = PixelBuffer::make(format, width, height, colorSpace);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Dividing by width - 1 puts exactly 0 and 1 on the outer columns: a width of 5 gives
            // 0, 0.25, 0.5, 0.75, 1. A single column or row would divide zero by zero, so it gets
            // 0.
            const float fx = width > 1 ? static_cast<float>(x) / (width - 1) : 0.0f;
            const float fy = height > 1 ? static_cast<float>(y) / (height - 1) : 0.0f;
            store(*buffer, x, y, 0, fx);
            store(*buffer, x, y, 1, fy);
            store(*buffer, x, y, 2, 0.5f);
            store(*buffer, x, y, 3, translucent ? 0.25f + 0.75f * fx : 1.0f);
        }
    return std::move(*buffer);
}

// The channel order and scale here must match store(), or a gradient would not read back as it was
// written.
float sample(const PixelBuffer& b, int x, int y, int c) {
    switch (b.format()) {
    case PixelFormat::RGBA8:
        return b.row<std::uint8_t>(y)[x * 4 + c] / 255.0f;
    case PixelFormat::BGRA8:
        return b.row<std::uint8_t>(y)[x * 4 + (c == 3 ? 3 : 2 - c)] / 255.0f;
    case PixelFormat::RGBA16:
        return b.row<std::uint16_t>(y)[x * 4 + c] / 65535.0f;
    case PixelFormat::RGBAHalf:
        return b.row<imageio::Half>(y)[x * 4 + c].toFloat();
    case PixelFormat::RGBAFloat:
        return b.row<float>(y)[x * 4 + c];
    default:
        return 0.0f;
    }
}

float maxDifference(const PixelBuffer& a, const PixelBuffer& b) {
    // Infinity fails any finite tolerance, and returning early keeps the loops from reading past
    // the smaller buffer.
    if (a.width() != b.width() || a.height() != b.height())
        return std::numeric_limits<float>::infinity();
    float worst = 0.0f;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(sample(a, x, y, c) - sample(b, x, y, c)));
    return worst;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns. Passing the length keeps zero bytes.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take every byte, white space included. A file that cannot be opened
    // reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace velisto::test
