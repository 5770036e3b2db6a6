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

// Raw counts of an RGBA8 buffer by the "hslHistogram" kernel's rules, with
// max, min and delta of the pixel's components (0..1):
//   luminance (max + min) / 2 and HSL saturation (delta over max + min below
//   luminance 0.5, else over 2 - max - min), each binned as int(v x 255) in
//   256 bins, for every pixel;
//   hue (360 bins) unless max < 0.08 or delta < 0.08 max (too dark or too
//   grey to have one); a pixel exactly on that border is counted.
HSLHistogramBins countHSL(const PixelBuffer& rgba8);
// The hue counts of the CPU path: as countHSL's hue, except that a pixel is
// counted only when max > 0.08 and delta > 0.08 max, so the border is
// skipped. Always 360 bins (zeros for an empty buffer).
std::vector<float> cpuHueHistogram(const PixelBuffer& rgba8);

// The hue, saturation and luminance counts of an image; 360, 256 and 256
// zeros when it cannot be measured.
HSLHistogramBins measureHSL(const ImagePtr& image, RenderContext& context);
// cpuHueHistogram of the image at measurement size, smoothed circularly with
// `sigma`; 360 zeros, unsmoothed, when the image cannot be measured.
std::vector<float> computeHueHistogram(const ImagePtr& image, RenderContext& context, double sigma);
// The same; the name the editor's hue chip uses.
std::vector<float> hueHistogram(const ImagePtr& image, RenderContext& context, double sigma);

// measureHSL() and computeHueHistogram() of Image::fromBuffer(frame,
// options), counted on a raster read straight from the frame
// (FrameReduction.h): what the video feed measures.
HSLHistogramBins measureFrameHSL(const PixelBuffer& frame, BufferImageOptions options);
std::vector<float> computeFrameHueHistogram(const PixelBuffer& frame, BufferImageOptions options,
                                            double sigma);

} // namespace velisto
