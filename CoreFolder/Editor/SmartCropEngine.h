#pragma once

// A content-aware crop suggestion. The image is analysed on a small copy
// (shorter side 256 pixels) for detail (edges), skin tones and saturated
// colour; a grid of candidate crops of one aspect ratio at three sizes is
// laid over it, and every candidate is scored by how much of that content it
// holds and where: the centre and the rule-of-thirds lines count more,
// content in the candidate's border band and outside it counts against it.
// The best candidate comes back normalised to the image, y from the top.
//
// Brightness here is L = 0.0722 R + 0.7152 G + 0.5126 B (R, G, B in 0..255):
// these weights sum to 1.3 and are not luma weights, but the skin and
// saturation thresholds of Options were tuned with them, so they stay.
//
// Stateless and thread-safe: every call allocates its own buffers. Every
// failure (a target aspect that is not positive and finite, an empty image,
// a failed render, no candidate, a winner off the image) gives none.

#include "GradingTools/Values/Geometry.h"
#include "Platform/ImageCore/Image.h"

#include <array>
#include <optional>
#include <vector>

namespace velisto {

class RenderContext;

namespace SmartCropEngine {

struct Options {
    double detailWeight = 0.2;
    std::array<double, 3> skinTone{0.78, 0.57, 0.44}; // a unit-length direction
    double skinDetailBias = 0.01;
    double skinLumaMin = 0.2;
    double skinLumaMax = 1.0;
    double skinThreshold = 0.8;
    double skinWeight = 1.8;
    double saturationLumaMin = 0.05;
    double saturationLumaMax = 0.9;
    double saturationThreshold = 0.4;
    double saturationDetailBias = 0.2;
    double saturationWeight = 0.1;
    int scoreDownsample = 8;
    int candidateStep = 8;
    double scaleStep = 0.1;
    double minScale = 0.8;
    double maxScale = 1.0;
    double edgeMargin = 0.4;
    double edgePenalty = -20.0;
    double outsideImportance = -0.5;
    double boostWeight = 100.0;
    bool ruleOfThirds = true;
    bool prescale = true;
    // Sides of the largest candidate in analysis pixels; 0: the shorter
    // image side. cropRect sets both (and minScale) for the target aspect.
    double targetCropWidth = 0;
    double targetCropHeight = 0;
    bool operator==(const Options&) const = default;
};

struct Score {
    double detail = 0;
    double saturation = 0;
    double skin = 0;
    double boost = 0;
    double total = 0;
    bool operator==(const Score&) const = default;
};

// In analysis pixels.
struct CropCandidate {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Score score;
    bool operator==(const CropCandidate&) const = default;
};

// width x height x 4 doubles, one per byte of a premultiplied RGBA8 bitmap,
// rows from the top.
struct PixelData {
    int width = 0;
    int height = 0;
    std::vector<double> pixels;
};

// width x height x 4 doubles per cell: 0 skin, 1 detail, 2 saturation,
// 3 boost (no boost regions exist, so it stays 0).
struct FeatureMap {
    int width = 0;
    int height = 0;
    std::vector<double> cells;
};

// The best crop of `image` for `targetAspect` (pixel width over height) as
// fractions of the image, or none.
std::optional<RectF> cropRect(const ImagePtr& image, const Options& options, double targetAspect,
                              RenderContext& context);

// The image moved to the origin (engine images are already upright); none
// for an empty or infinite image.
ImagePtr normalizedOrientation(const ImagePtr& image);
// The image resampled bilinearly onto width x height pixels (a strong
// reduction reads only the source rows its taps weigh); none when a side
// is below 1.
ImagePtr resized(const ImagePtr& image, int width, int height, RenderContext& context);
// The image's pixels, premultiplied RGBA8 as doubles; 0 x 0 when it cannot
// be rendered.
PixelData pixelBuffer(const ImagePtr& image, RenderContext& context);

// L of one pixel of a pixel buffer.
double brightness(const double* rgba);
// Each fills its channel of `features` (sized as `data`).
void detectEdges(const PixelData& data, FeatureMap& features);
void detectSkin(const Options& options, const PixelData& data, FeatureMap& features);
void detectSaturation(const Options& options, const PixelData& data, FeatureMap& features);
// Blocks of factor x factor: skin mean/2 + max/2, detail 0.7 mean + 0.3 max,
// saturation and boost their means; partial blocks are dropped.
FeatureMap downsample(const FeatureMap& features, int factor);
// Ordered by size (largest first), then y, then x.
std::vector<CropCandidate> generateCandidates(const Options& options, int width, int height);
// 1 at t = 1/3, falling to 0 at 1/8 or more away from it.
double thirds(double t);
Score score(const Options& options, const FeatureMap& scoreMap, const CropCandidate& candidate, int factor);
std::optional<CropCandidate> analyse(const Options& options, const PixelData& data);

} // namespace SmartCropEngine

} // namespace velisto
