#include "Platform/ImageIO/Internal/HeifPlanes.h"

#include "Platform/ImageIO/Internal/PixelOps.h"

#include <algorithm>

namespace velisto::imageio {

YCbCrWeights YCbCrWeights::fromLuma(float kr, float kb) {
    const float kg = 1.0f - kr - kb;
    return {
        .y = {kr, kg, kb},
        .cb = {-kr / (1.0f - kb) / 2, -kg / (1.0f - kb) / 2, 0.5f},
        .cr = {0.5f, -kg / (1.0f - kr) / 2, -kb / (1.0f - kr) / 2},
    };
}

namespace {

// Rounds to the nearest code value within 0..top.
template <class Sample>
Sample quantized(float v, int top) {
    return static_cast<Sample>(std::clamp(static_cast<int>(v + 0.5f), 0, top));
}

float dot(const float (&w)[3], float r, float g, float b) {
    return r * w[0] + g * w[1] + b * w[2];
}

// `read(row, x, c)` gives channel c of pixel x of a source row at the planes'
// depth; `mean(sum)` the mean of a 2 x 2 block from the sum of its samples.
template <class Sample, class In, class Read, class Mean>
void convert(const PixelBuffer& pixels, int top, const YCbCrWeights& w, const YCbCr420Planes<Sample>& out,
             Read read, Mean mean) {
    const int width = pixels.width(), height = pixels.height();
    const float half = static_cast<float>((top + 1) / 2);
    // Each task takes a pair of source rows and the chroma row they make.
    parallelRows((height + 1) / 2, [&](int cy) {
        const int y0 = 2 * cy, y1 = std::min(y0 + 1, height - 1);
        const In* rows[2] = {pixels.row<In>(y0), pixels.row<In>(y1)};
        for (int y = y0; y <= y1; ++y) {
            const In* row = rows[y - y0];
            Sample* luma = out.y + static_cast<std::ptrdiff_t>(y) * out.yStride;
            for (int x = 0; x < width; ++x)
                luma[x] = quantized<Sample>(dot(w.y, static_cast<float>(read(row, x, 0)),
                                                static_cast<float>(read(row, x, 1)),
                                                static_cast<float>(read(row, x, 2))),
                                            top);
            if (out.alpha) {
                Sample* alpha = out.alpha + static_cast<std::ptrdiff_t>(y) * out.alphaStride;
                for (int x = 0; x < width; ++x)
                    alpha[x] = static_cast<Sample>(read(row, x, 3));
            }
        }
        Sample* cb = out.cb + static_cast<std::ptrdiff_t>(cy) * out.chromaStride;
        Sample* cr = out.cr + static_cast<std::ptrdiff_t>(cy) * out.chromaStride;
        for (int x0 = 0; x0 < width; x0 += 2) {
            const int x1 = std::min(x0 + 1, width - 1);
            float rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = mean(read(rows[0], x0, c) + read(rows[0], x1, c) + read(rows[1], x0, c) +
                              read(rows[1], x1, c));
            cb[x0 / 2] = quantized<Sample>(dot(w.cb, rgb[0], rgb[1], rgb[2]) + half, top);
            cr[x0 / 2] = quantized<Sample>(dot(w.cr, rgb[0], rgb[1], rgb[2]) + half, top);
        }
    });
}

} // namespace

void toYCbCr420(const PixelBuffer& pixels, const YCbCrWeights& weights,
                const YCbCr420Planes<std::uint8_t>& out) {
    // libheif truncates the 8-bit mean to a whole code value before converting it.
    convert<std::uint8_t, std::uint8_t>(
        pixels, 255, weights, out, [](const std::uint8_t* row, int x, int c) { return int{row[4 * x + c]}; },
        [](int sum) { return static_cast<float>(sum / 4); });
}

void toYCbCr420(const PixelBuffer& pixels, int bits, const YCbCrWeights& weights,
                const YCbCr420Planes<std::uint16_t>& out) {
    const std::uint32_t top = (1u << bits) - 1;
    convert<std::uint16_t, std::uint16_t>(
        pixels, static_cast<int>(top), weights, out,
        [top](const std::uint16_t* row, int x, int c) {
            return static_cast<int>((row[4 * x + c] * top + 32767u) / 65535u);
        },
        [](int sum) { return static_cast<float>(sum) * 0.25f; });
}

} // namespace velisto::imageio
