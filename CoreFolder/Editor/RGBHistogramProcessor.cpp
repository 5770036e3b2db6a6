#include "CoreFolder/Editor/RGBHistogramProcessor.h"

#include "CoreFolder/Editor/HistogramMath.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velisto {

namespace {

std::vector<std::uint32_t> normalised(std::span<const std::uint32_t> counters, int binCount,
                                      std::int64_t pixelCount) {
    const float divisor =
        std::max(static_cast<float>(pixelCount) / static_cast<float>(binCount) * 5.0f, 1.0f);
    std::vector<std::uint32_t> out(counters.size());
    for (std::size_t i = 0; i < counters.size(); ++i) {
        const float v = static_cast<float>(counters[i]) / divisor;
        out[i] = v <= 0 ? 0u : static_cast<std::uint32_t>(std::min(v, 1.0f) * 255.0f);
    }
    return out;
}

int binOf(float value, float top) {
    if (!(value > 0)) // NaN and negatives count in the first bin
        return 0;
    return std::min(static_cast<int>(value / top * kRGBHistogramBins), kRGBHistogramBins - 1);
}

} // namespace

const RGBHistogramProcessor& RGBHistogramProcessor::shared() {
    static const RGBHistogramProcessor processor;
    return processor;
}

float RGBHistogramProcessor::rangeTop(float maxHeadroom) {
    return maxHeadroom >= 1 ? std::max(std::log2(maxHeadroom), 1.0f) : 1.0f;
}

Expected<RGBHistogramChannels> RGBHistogramProcessor::splitChannels(std::span<const std::uint32_t> counters,
                                                                    int binCount, std::int64_t pixelCount) {
    const auto expected = static_cast<std::size_t>(3 * binCount);
    if (counters.size() != expected)
        return makeError("Velisto.RGBHistogram", 1, "The histogram could not be measured.",
                         "invalidHistogramSize expected " + std::to_string(expected) + " actual " +
                             std::to_string(counters.size()));
    const auto n = static_cast<std::size_t>(binCount);
    return RGBHistogramChannels{normalised(counters.subspan(0, n), binCount, pixelCount),
                                normalised(counters.subspan(n, n), binCount, pixelCount),
                                normalised(counters.subspan(2 * n, n), binCount, pixelCount)};
}

std::optional<RGBHistogramChannels>
RGBHistogramProcessor::process(const ImagePtr& image, RenderContext& context, float maxHeadroom) const {
    const bool hdr = maxHeadroom > 1;
    auto buffer = renderForMeasurement(image, context, hdr ? PixelFormat::RGBAFloat : PixelFormat::RGBA8,
                                       ColorSpaceId::SRGB);
    if (!buffer)
        return std::nullopt;
    const float top = hdr ? rangeTop(maxHeadroom) : 1.0f;
    std::vector<std::uint32_t> counters(3 * kRGBHistogramBins, 0);
    for (int y = 0; y < buffer->height(); ++y) {
        for (int x = 0; x < buffer->width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                // 8-bit code values map one to one onto the 256 bins.
                const int bin = hdr ? binOf(buffer->row<float>(y)[4 * x + c], top)
                                    : static_cast<int>(buffer->row<std::uint8_t>(y)[4 * x + c]);
                ++counters[static_cast<std::size_t>(c * kRGBHistogramBins + bin)];
            }
        }
    }
    auto channels = splitChannels(counters, kRGBHistogramBins,
                                  static_cast<std::int64_t>(buffer->width()) * buffer->height());
    if (!channels)
        return std::nullopt;
    return std::move(*channels);
}

} // namespace velisto
