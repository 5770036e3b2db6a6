#pragma once

// Histogram counting and smoothing on the CPU for the editor's histogram
// chip and colour panels. Images are measured on small renders (at most
// kHistogramMeasureSide pixels on the longer side), display-encoded (sRGB).
// Every function is thread-safe; the render context is shared.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"

#include <optional>
#include <vector>

namespace velisto {

inline constexpr int kHistogramMeasureSide = 256;

struct HSLHistogramBins {
    std::vector<float> hue;        // 360 bins
    std::vector<float> saturation; // 256 bins
    std::vector<float> luminance;  // 256 bins
    bool operator==(const HSLHistogramBins&) const = default;
};

// Gaussian smoothing: radius n = ceil(3 sigma), 2n + 1 normalised taps; the
// ends repeat the first and last value. An empty list or sigma <= 0 comes
// back unchanged.
std::vector<float> smoothHistogram(const std::vector<float>& bins, double sigma);
// The same with the ends wrapping around (for hue).
std::vector<float> smoothCircularHistogram(const std::vector<float>& bins, double sigma);

// The size an image of `width` x `height` is measured at: the aspect kept,
// at most `maxSide` on the longer side, never enlarged, at least 1 x 1.
struct MeasureSize {
    int width = 1;
    int height = 1;
    bool operator==(const MeasureSize&) const = default;
};
MeasureSize measureSize(double width, double height, int maxSide = kHistogramMeasureSide);

// The image scaled to measureSize() and rendered with straight alpha into
// `format` in `colorSpace`; none for an empty or infinite image or a failed
// render.
std::optional<PixelBuffer> renderForMeasurement(const ImagePtr& image, RenderContext& context,
                                                PixelFormat format, ColorSpaceId colorSpace,
                                                int maxSide = kHistogramMeasureSide);

// Raw counts of hue (360 bins, chromatic pixels only), saturation and
// luminance (256 bins each) of an RGBA8 buffer.
HSLHistogramBins countHSL(const PixelBuffer& rgba8);

// The hue, saturation and luminance counts of an image; 360, 256 and 256
// zeros when it cannot be measured.
HSLHistogramBins measureHSL(const ImagePtr& image, RenderContext& context);
// 360 hue bins smoothed circularly with `sigma`; 360 zeros when the image
// cannot be measured.
std::vector<float> hueHistogram(const ImagePtr& image, RenderContext& context, double sigma);

} // namespace velisto
