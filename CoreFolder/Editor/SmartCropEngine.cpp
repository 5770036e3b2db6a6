#include "CoreFolder/Editor/SmartCropEngine.h"

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

namespace velisto::SmartCropEngine {

namespace {

constexpr double kAnalysisSide = 256;

double* cellAt(FeatureMap& map, int x, int y) {
    return map.cells.data() + 4 * (static_cast<std::size_t>(y) * map.width + x);
}

const double* pixelAt(const PixelData& data, int x, int y) {
    return data.pixels.data() + 4 * (static_cast<std::size_t>(y) * data.width + x);
}

template <class Visit>
void forEachPixel(const PixelData& data, FeatureMap& features, Visit visit) {
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            visit(pixelAt(data, x, y), cellAt(features, x, y));
}

struct Bounds {
    double x, y, width, height;
};

std::optional<Bounds> intersect(Bounds a, Bounds b) {
    const double x0 = std::max(a.x, b.x);
    const double y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.x + a.width, b.x + b.width);
    const double y1 = std::min(a.y + a.height, b.y + b.height);
    if (!(x1 - x0 > 0) || !(y1 - y0 > 0))
        return std::nullopt;
    return Bounds{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

ImagePtr normalizedOrientation(const ImagePtr& image) {
    if (!image || !image->extent().isFinite())
        return nullptr;
    const Rect extent = image->extent();
    return image->transformed(AffineTransform::translation(-extent.x, -extent.y));
}

ImagePtr resized(const ImagePtr& image, int width, int height, RenderContext& context) {
    if (!image || width < 1 || height < 1 || !image->extent().isFinite())
        return nullptr;
    const ImagePtr upright = normalizedOrientation(image);
    const Rect extent = upright->extent();
    const double sx = width / extent.width;
    const double sy = height / extent.height;
    const ImagePtr scaled = upright->transformed(AffineTransform::scale(sx, sy), Sampling::Linear);
    // Only a strong reduction of whole pixels takes the rows path.
    if (sy > 0.5 || extent.width != std::floor(extent.width) || extent.height != std::floor(extent.height))
        return scaled;

    // The engine would convert the whole picture before sampling it. Each
    // output row only weighs two source rows, so those are rendered (in the
    // working space, premultiplied) and sampled here, on several tasks. The
    // taps are the engine's: output centre i + 1/2 maps to (i + 1/2) / s -
    // 1/2 on each axis, rows count from the bottom, and pixels outside the
    // picture are transparent.
    const int sourceWidth = static_cast<int>(extent.width);
    struct Tap {
        int first;
        float weight; // of `first`; 1 - weight goes to first + 1
    };
    std::vector<Tap> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const double f = (x + 0.5) / sx - 0.5;
        columns[x] = {static_cast<int>(std::floor(f)), static_cast<float>(1 - (f - std::floor(f)))};
    }
    auto small = PixelBuffer::make(PixelFormat::RGBAFloat, width, height, ColorSpaceId::LinearSRGB);
    if (!small)
        return scaled;
    std::atomic<bool> failed = false;
    tbb::parallel_for(0, height, [&](int row) {
        const double f = (height - 1 - row + 0.5) / sy - 0.5;
        const double lower = std::floor(f);
        const float t = static_cast<float>(f - lower);
        // Rendered top row first: row 0 is the upper source row, row 1 the lower.
        const auto pair = context.render(upright, Rect{0, lower, extent.width, 2}, PixelFormat::RGBAFloat,
                                         ColorSpaceId::LinearSRGB);
        if (!pair) {
            failed = true;
            return;
        }
        const float* upper = pair->row<float>(0);
        const float* below = pair->row<float>(1);
        const auto at = [&](int x, int c) {
            if (x < 0 || x >= sourceWidth)
                return 0.0f;
            return (1 - t) * below[4 * x + c] + t * upper[4 * x + c];
        };
        float* out = small->row<float>(row);
        for (int x = 0; x < width; ++x) {
            const Tap tap = columns[x];
            for (int c = 0; c < 4; ++c)
                out[4 * x + c] = tap.weight * at(tap.first, c) + (1 - tap.weight) * at(tap.first + 1, c);
        }
    });
    if (failed)
        return scaled;
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*small)),
                             BufferImageOptions{.alphaPremultiplied = true});
}

PixelData pixelBuffer(const ImagePtr& image, RenderContext& context) {
    if (!image || !image->extent().isFinite())
        return {};
    const Rect extent = image->extent();
    const int width = static_cast<int>(std::lround(extent.width));
    const int height = static_cast<int>(std::lround(extent.height));
    if (width < 1 || height < 1)
        return {};
    // Rendered top row first, so y counts from the top as the crop does.
    auto buffer = context.render(
        image, Rect{extent.x, extent.y, static_cast<double>(width), static_cast<double>(height)},
        PixelFormat::RGBA8, ColorSpaceId::SRGB);
    if (!buffer)
        return {};
    PixelData data{width, height, std::vector<double>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        const auto* row = buffer->row<std::uint8_t>(y);
        double* out = data.pixels.data() + 4 * static_cast<std::size_t>(y) * width;
        for (int i = 0; i < 4 * width; ++i)
            out[i] = row[i];
    }
    return data;
}

double brightness(const double* p) {
    return 0.0722 * p[0] + 0.7152 * p[1] + 0.5126 * p[2];
}

void detectEdges(const PixelData& data, FeatureMap& features) {
    const int w = data.width;
    const int h = data.height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double detail = brightness(pixelAt(data, x, y));
            if (x > 0 && y > 0 && x < w - 1 && y < h - 1)
                detail = 4 * detail - brightness(pixelAt(data, x, y - 1)) -
                         brightness(pixelAt(data, x - 1, y)) - brightness(pixelAt(data, x + 1, y)) -
                         brightness(pixelAt(data, x, y + 1));
            cellAt(features, x, y)[1] = std::clamp(detail, 0.0, 255.0);
        }
}

void detectSkin(const Options& options, const PixelData& data, FeatureMap& features) {
    forEachPixel(data, features, [&](const double* p, double* cell) {
        const double magnitude = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        double likeness = 0;
        if (magnitude > 0) {
            const double dr = p[0] / magnitude - options.skinTone[0];
            const double dg = p[1] / magnitude - options.skinTone[1];
            const double db = p[2] / magnitude - options.skinTone[2];
            likeness = 1 - std::sqrt(dr * dr + dg * dg + db * db);
        }
        const double level = brightness(p) / 255;
        cell[0] =
            likeness > options.skinThreshold && level >= options.skinLumaMin && level <= options.skinLumaMax
                ? (likeness - options.skinThreshold) * 255 / (1 - options.skinThreshold)
                : 0;
    });
}

void detectSaturation(const Options& options, const PixelData& data, FeatureMap& features) {
    forEachPixel(data, features, [&](const double* p, double* cell) {
        const double r = p[0] / 255, g = p[1] / 255, b = p[2] / 255;
        const double mx = std::max({r, g, b});
        const double mn = std::min({r, g, b});
        double saturation = 0;
        if (mx != mn)
            saturation = (mx + mn) / 2 > 0.5 ? (mx - mn) / (2 - mx - mn) : (mx - mn) / (mx + mn);
        const double level = brightness(p) / 255;
        cell[2] = level >= options.saturationLumaMin && level <= options.saturationLumaMax &&
                          saturation > options.saturationThreshold
                      ? (saturation - options.saturationThreshold) * 255 / (1 - options.saturationThreshold)
                      : 0;
    });
}

FeatureMap downsample(const FeatureMap& features, int factor) {
    factor = std::max(factor, 1);
    FeatureMap map{features.width / factor, features.height / factor, {}};
    map.cells.assign(static_cast<std::size_t>(map.width) * map.height * 4, 0.0);
    const double area = static_cast<double>(factor) * factor;
    for (int cy = 0; cy < map.height; ++cy)
        for (int cx = 0; cx < map.width; ++cx) {
            std::array<double, 4> sum{}, top{};
            for (int y = cy * factor; y < (cy + 1) * factor; ++y)
                for (int x = cx * factor; x < (cx + 1) * factor; ++x) {
                    const double* p =
                        features.cells.data() + 4 * (static_cast<std::size_t>(y) * features.width + x);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                        top[c] = std::max(top[c], p[c]);
                    }
                }
            double* cell = cellAt(map, cx, cy);
            cell[0] = sum[0] / area * 0.5 + top[0] * 0.5;
            cell[1] = sum[1] / area * 0.7 + top[1] * 0.3;
            cell[2] = sum[2] / area;
            cell[3] = sum[3] / area;
        }
    return map;
}

std::vector<CropCandidate> generateCandidates(const Options& options, int width, int height) {
    const double baseWidth = options.targetCropWidth > 0 ? options.targetCropWidth : std::min(width, height);
    const double baseHeight =
        options.targetCropHeight > 0 ? options.targetCropHeight : std::min(width, height);
    if (!(baseWidth > 0) || !(baseHeight > 0))
        return {};
    const double step = std::max(options.scaleStep, 0.01);
    const double lower = std::max(std::min(options.minScale, options.maxScale), 0.01);
    if (options.maxScale + 0.000001 < lower)
        return {};
    const int d = std::max(options.candidateStep, 1);
    std::vector<CropCandidate> candidates;
    for (double s = options.maxScale; s + 0.000001 >= lower; s -= step) {
        const double w = baseWidth * s;
        const double h = baseHeight * s;
        for (int y = 0; y + h <= height; y += d)
            for (int x = 0; x + w <= width; x += d)
                candidates.push_back({static_cast<double>(x), static_cast<double>(y), w, h, {}});
    }
    return candidates;
}

double thirds(double t) {
    const double u = (std::fmod(t - 1.0 / 3 + 1, 2.0) * 0.5 - 0.5) * 16;
    return std::max(1 - u * u, 0.0);
}

Score score(const Options& options, const FeatureMap& scoreMap, const CropCandidate& candidate, int factor) {
    Score result;
    for (int j = 0; j < scoreMap.height; ++j)
        for (int i = 0; i < scoreMap.width; ++i) {
            const double x = static_cast<double>(i) * factor;
            const double y = static_cast<double>(j) * factor;
            double importance = options.outsideImportance;
            if (x >= candidate.x && x < candidate.x + candidate.width && y >= candidate.y &&
                y < candidate.y + candidate.height) {
                const double px = 2 * std::abs(0.5 - (x - candidate.x) / candidate.width);
                const double py = 2 * std::abs(0.5 - (y - candidate.y) / candidate.height);
                const double dx = std::max(px - 1 + options.edgeMargin, 0.0);
                const double dy = std::max(py - 1 + options.edgeMargin, 0.0);
                const double penalty = options.edgePenalty * (dx * dx + dy * dy);
                double centre = 1.41 - std::sqrt(px * px + py * py);
                if (options.ruleOfThirds)
                    centre += std::max(0.0, centre + penalty + 0.5) * 1.2 * (thirds(px) + thirds(py));
                importance = centre + penalty;
            }
            const double* cell =
                scoreMap.cells.data() + 4 * (static_cast<std::size_t>(j) * scoreMap.width + i);
            const double detail = cell[1] / 255;
            result.skin += cell[0] / 255 * (detail + options.skinDetailBias) * importance;
            result.detail += detail * importance;
            result.saturation += cell[2] / 255 * (detail + options.saturationDetailBias) * importance;
            result.boost += cell[3] / 255 * importance;
        }
    result.total = (result.detail * options.detailWeight + result.skin * options.skinWeight +
                    result.saturation * options.saturationWeight + result.boost * options.boostWeight) /
                   std::max(candidate.width * candidate.height, 1.0);
    return result;
}

std::optional<CropCandidate> analyse(const Options& options, const PixelData& data) {
    const int w = data.width;
    const int h = data.height;
    if (w < 1 || h < 1 || data.pixels.size() != static_cast<std::size_t>(w) * h * 4)
        return std::nullopt;
    FeatureMap features{w, h, std::vector<double>(static_cast<std::size_t>(w) * h * 4, 0.0)};
    detectEdges(data, features);
    detectSkin(options, data, features);
    detectSaturation(options, data, features);
    const int factor = options.scoreDownsample <= 0 ? 1 : std::min(options.scoreDownsample, std::min(w, h));
    const FeatureMap scoreMap = downsample(features, factor);
    if (scoreMap.cells.empty())
        return std::nullopt;
    std::vector<CropCandidate> candidates = generateCandidates(options, w, h);
    std::optional<CropCandidate> best;
    double bestTotal = -std::numeric_limits<double>::infinity();
    for (CropCandidate& candidate : candidates) {
        candidate.score = score(options, scoreMap, candidate, factor);
        if (candidate.score.total > bestTotal) {
            bestTotal = candidate.score.total;
            best = candidate;
        }
    }
    return best;
}

std::optional<RectF> cropRect(const ImagePtr& image, const Options& options, double targetAspect,
                              RenderContext& context) {
    if (!(targetAspect > 0) || !std::isfinite(targetAspect))
        return std::nullopt;
    const ImagePtr upright = normalizedOrientation(image);
    if (!upright)
        return std::nullopt;
    const double imageWidth = std::round(upright->extent().width);
    const double imageHeight = std::round(upright->extent().height);
    if (imageWidth < 1 || imageHeight < 1)
        return std::nullopt;

    double p = std::max(kAnalysisSide / imageWidth, kAnalysisSide / imageHeight);
    ImagePtr analysed = upright;
    if (!options.prescale || p > 1)
        p = 1;
    if (p < 1) {
        if (ImagePtr small = resized(upright, std::max(static_cast<int>(std::floor(p * imageWidth)), 1),
                                     std::max(static_cast<int>(std::floor(p * imageHeight)), 1), context))
            analysed = small;
    }
    const PixelData data = pixelBuffer(analysed, context);
    if (data.width < 1 || data.height < 1)
        return std::nullopt;

    const double s = std::min(data.width / targetAspect, static_cast<double>(data.height));
    if (!(s > 0) || !std::isfinite(s) || std::floor(targetAspect * s) <= 0 || std::floor(s) <= 0)
        return std::nullopt;
    Options tuned = options;
    tuned.targetCropWidth = std::floor(targetAspect * s);
    tuned.targetCropHeight = std::floor(s);
    tuned.minScale = std::min(std::max(options.minScale, 1 / s), options.maxScale);

    const std::optional<CropCandidate> winner = analyse(tuned, data);
    if (!winner)
        return std::nullopt;
    const auto inImage = intersect({winner->x / p, winner->y / p, winner->width / p, winner->height / p},
                                   {0, 0, imageWidth, imageHeight});
    if (!inImage)
        return std::nullopt;
    const auto normalized = intersect({inImage->x / imageWidth, inImage->y / imageHeight,
                                       inImage->width / imageWidth, inImage->height / imageHeight},
                                      {0, 0, 1, 1});
    if (!normalized)
        return std::nullopt;
    return RectF{{normalized->x, normalized->y}, {normalized->width, normalized->height}};
}

} // namespace velisto::SmartCropEngine
