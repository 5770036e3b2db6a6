/*
 * Counts the hue, saturation and luminance of an image or a frame on a small raster. An image is
 * reduced by renderForMeasurement() through the engine, a frame by reduceFrameForMeasurement()
 * straight from its pixels. Both routes then share the same counters, countHSL() for all three
 * channels or cpuHueHistogram() for hue alone, and only the hue-alone route smooths its result.
 * Nothing is kept between calls; each builds and returns its own bins.
 */
#include "CoreFolder/Editor/HistogramMath.h"

#include "CoreFolder/Editor/FrameReduction.h"

#include "Platform/ImageCore/FilterRegistry.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// Needs sigma > 0, which smooth() checks first. Sigma 1 gives radius 3 and 7 taps, the centre one
// at index `radius`.
std::vector<float> gaussianTaps(double sigma, int& radius) {
    radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> taps(static_cast<std::size_t>(2 * radius + 1));
    double sum = 0;
    for (int i = 0; i <= 2 * radius; ++i) {
        const double d = i - radius;
        const double w = std::exp(-d * d / (2 * sigma * sigma));
        taps[static_cast<std::size_t>(i)] = static_cast<float>(w);
        sum += w;
    }
    // Makes the taps add up to 1, so a flat histogram keeps its height; undivided, sigma 1 would
    // scale it by about 2.5.
    for (float& t : taps)
        t = static_cast<float>(t / sum);
    return taps;
}

// `index` decides what lies beyond the ends. It is given positions below 0 and past the last bin,
// and must return one in 0 .. count - 1, because the bins are read unchecked.
template <class Index>
std::vector<float> smooth(const std::vector<float>& bins, double sigma, Index index) {
    if (bins.empty() || !(sigma > 0))
        return bins;
    int radius = 0;
    const std::vector<float> taps = gaussianTaps(sigma, radius);
    const auto count = static_cast<int>(bins.size());
    // A second list, since later bins still need the unsmoothed values of earlier ones.
    std::vector<float> out(bins.size());
    for (int i = 0; i < count; ++i) {
        double acc = 0;
        for (int k = -radius; k <= radius; ++k)
            acc += taps[static_cast<std::size_t>(k + radius)] *
                   bins[static_cast<std::size_t>(index(i + k, count))];
        out[static_cast<std::size_t>(i)] = static_cast<float>(acc);
    }
    return out;
}

struct Components {
    float r, g, b, maxC, minC, delta;
};

Components components(const std::uint8_t* pixel) {
    const float r = pixel[0] / 255.0f;
    const float g = pixel[1] / 255.0f;
    const float b = pixel[2] / 255.0f;
    const float maxC = std::max({r, g, b});
    const float minC = std::min({r, g, b});
    return {r, g, b, maxC, minC, maxC - minC};
}

// int(v x 255) clamped into 0..255.
int levelBin(float v) {
    // The cast truncates: 0.5 becomes 127.5 and lands in bin 127, while 1.0 lands in 255.
    return std::clamp(static_cast<int>(v * 255.0f), 0, 255);
}

// Hue in whole degrees of a chromatic pixel (delta > 0); ties go to red,
// then green.
int hueBin(const Components& c) {
    float hue;
    // Comparing floats exactly works here because maxC is a copy of one of the three components.
    if (c.maxC == c.r)
        hue = std::fmod((c.g - c.b) / c.delta, 6.0f) * 60.0f;
    else if (c.maxC == c.g)
        hue = ((c.b - c.r) / c.delta + 2.0f) * 60.0f;
    else
        hue = ((c.r - c.g) / c.delta + 4.0f) * 60.0f;
    // The red case runs from -60 to 60 degrees. For (255, 0, 128) it gives about -30.1, which
    // wraps to 329.9 and bin 329.
    if (hue < 0)
        hue += 360.0f;
    return static_cast<int>(hue) % 360;
}

// The lengths must match the ranges of hueBin() and levelBin(), whose results index these lists
// unchecked.
HSLHistogramBins zeroHSL() {
    return {std::vector<float>(360, 0.0f), std::vector<float>(256, 0.0f), std::vector<float>(256, 0.0f)};
}

} // namespace

std::vector<float> smoothHistogram(const std::vector<float>& bins, double sigma) {
    return smooth(bins, sigma, [](int i, int n) { return std::clamp(i, 0, n - 1); });
}

std::vector<float> smoothCircularHistogram(const std::vector<float>& bins, double sigma) {
    // C++ remainders keep the sign, hence the second step: with n = 360, -1 stays -1, becomes 359
    // and remains 359. This also holds when the radius exceeds the list.
    return smooth(bins, sigma, [](int i, int n) { return ((i % n) + n) % n; });
}

// 1920 x 1080 at 256 scales by 0.1333 to 256 x 144. A 4000 x 3 strip would round to a height of 0,
// so each side is held at 1 or more.
MeasureSize measureSize(double width, double height, int maxSide) {
    const double w1 = std::max(std::round(width), 1.0);
    const double h1 = std::max(std::round(height), 1.0);
    const double scale = std::min(static_cast<double>(maxSide) / std::max(w1, h1), 1.0);
    return {static_cast<int>(std::max(std::round(w1 * scale), 1.0)),
            static_cast<int>(std::max(std::round(h1 * scale), 1.0))};
}

std::optional<PixelBuffer> renderForMeasurement(const ImagePtr& image, RenderContext& context,
                                                PixelFormat format, ColorSpaceId colorSpace, int maxSide) {
    if (!image || !image->extent().isFinite())
        return std::nullopt;
    const Rect extent = image->extent();
    const MeasureSize size = measureSize(extent.width, extent.height, maxSide);
    // Moved to the origin and scaled onto exactly the measured size. A
    // strong reduction makes the engine hold its input in float: halving
    // first (lazily, a 2 x 2 box average) makes that input a quarter as big.
    ImagePtr measured = image->transformed(AffineTransform::translation(-extent.x, -extent.y));
    // Taken from the unrounded extent and separately per axis, so that the image fills the whole
    // raster despite the rounding in measureSize().
    double sx = size.width / extent.width;
    double sy = size.height / extent.height;
    // Doubling the remaining factors keeps the total scale: 0.1333 becomes 0.5 times 0.2667. Both
    // axes must qualify, as the halving applies to both.
    if (sx < 0.25 && sy < 0.25) {
        measured = measured->transformed(AffineTransform::scale(0.5, 0.5));
        sx *= 2;
        sy *= 2;
    }
    measured = measured->transformed(AffineTransform::scale(sx, sy));
    RenderRequest request;
    // The counters read the colour bytes and ignore alpha; premultiplied colours would count as
    // darker than they are.
    request.straightAlpha = true;
    auto buffer = context.render(
        measured, Rect{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)}, format,
        colorSpace, request);
    if (!buffer)
        return std::nullopt;
    return std::move(*buffer);
}

// Expects four bytes per pixel. The pixel (200, 100, 51) adds one to luminance bin 125 (0.492),
// saturation bin 151 (149 / 251) and hue bin 19 (60 x 49 / 149).
HSLHistogramBins countHSL(const PixelBuffer& rgba8) {
    HSLHistogramBins bins = zeroHSL();
    for (int y = 0; y < rgba8.height(); ++y) {
        const auto* row = rgba8.row<std::uint8_t>(y);
        for (int x = 0; x < rgba8.width(); ++x) {
            const Components c = components(row + 4 * x);
            const float luminance = (c.maxC + c.minC) / 2;
            float saturation = 0;
            if (c.delta > 0)
                saturation = luminance < 0.5f ? c.delta / std::max(c.maxC + c.minC, 0.000001f)
                                              : c.delta / std::max(2 - c.maxC - c.minC, 0.000001f);
            bins.luminance[static_cast<std::size_t>(levelBin(luminance))] += 1;
            bins.saturation[static_cast<std::size_t>(levelBin(saturation))] += 1;
            // Must come after the other two counts, which include dark and grey pixels. It also
            // guarantees hueBin() a delta above 0: black already fails the first test.
            if (c.maxC < 0.08f || c.delta < 0.08f * c.maxC)
                continue;
            bins.hue[static_cast<std::size_t>(hueBin(c))] += 1;
        }
    }
    return bins;
}

std::vector<float> cpuHueHistogram(const PixelBuffer& rgba8) {
    std::vector<float> hue(360, 0.0f);
    for (int y = 0; y < rgba8.height(); ++y) {
        const auto* row = rgba8.row<std::uint8_t>(y);
        for (int x = 0; x < rgba8.width(); ++x) {
            const Components c = components(row + 4 * x);
            // The strict tests also keep delta above 0, as hueBin() requires.
            if (c.maxC > 0.08f && c.delta > 0.08f * c.maxC)
                hue[static_cast<std::size_t>(hueBin(c))] += 1;
        }
    }
    return hue;
}

HSLHistogramBins measureHSL(const ImagePtr& image, RenderContext& context) {
    auto buffer = renderForMeasurement(image, context, PixelFormat::RGBA8, ColorSpaceId::SRGB);
    if (!buffer)
        return zeroHSL();
    return countHSL(*buffer);
}

std::vector<float> computeHueHistogram(const ImagePtr& image, RenderContext& context, double sigma) {
    auto buffer = renderForMeasurement(image, context, PixelFormat::RGBA8, ColorSpaceId::SRGB);
    if (!buffer)
        return std::vector<float>(360, 0.0f);
    // Hue 359 neighbours hue 0, so reds on both sides of the seam blend, and the total count is
    // kept up to rounding.
    return smoothCircularHistogram(cpuHueHistogram(*buffer), sigma);
}

std::vector<float> hueHistogram(const ImagePtr& image, RenderContext& context, double sigma) {
    return computeHueHistogram(image, context, sigma);
}

HSLHistogramBins measureFrameHSL(const PixelBuffer& frame, BufferImageOptions options) {
    auto raster = reduceFrameForMeasurement(frame, options, kHistogramMeasureSide);
    if (!raster)
        return zeroHSL();
    return countHSL(*raster);
}

std::vector<float> computeFrameHueHistogram(const PixelBuffer& frame, BufferImageOptions options,
                                            double sigma) {
    auto raster = reduceFrameForMeasurement(frame, options, kHistogramMeasureSide);
    if (!raster)
        return std::vector<float>(360, 0.0f);
    return smoothCircularHistogram(cpuHueHistogram(*raster), sigma);
}

} // namespace velisto
