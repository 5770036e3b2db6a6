#include "TuCommon/Views/StraightenEstimate.h"

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/PixelConversion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velisto {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// Histogram bins of a quarter degree, soft-assigned; the range is padded so
// the smoothing and the parabola near its ends see real neighbours.
constexpr double kBinDegrees = 0.25;
constexpr double kPaddingDegrees = 2;
constexpr double kSmoothingSigmaBins = 2;
constexpr double kPeakWindowDegrees = 1;
// Gradients weaker than this (in luma per pixel) are quantisation and flat
// areas; they carry no orientation worth counting.
constexpr double kMinMagnitude = 0.01;
// A picture whose gradient energy is below this (per analysed pixel) is flat.
constexpr double kMinMeanEnergy = 1e-4;
// The blur before the gradients. The 3 x 3 Sobel reads the orientation of
// fine detail with an error that grows with frequency (a sharp edge at 12
// degrees reads half a degree off), and pixel noise gives strong gradients
// of no orientation; a Gaussian of two pixels leaves the coarse edges that
// show the tilt, read to better than a tenth of a degree.
constexpr double kBlurSigma = 2;
// Samples read per output cell along each axis when shrinking: enough to
// average away pixel noise, few enough that a large picture reads fast.
constexpr int kSamplesPerCell = 2;

float luminance(const float* rgba) {
    const float y = kRec709Luma[0] * rgba[0] + kRec709Luma[1] * rgba[1] + kRec709Luma[2] * rgba[2];
    return std::isfinite(y) ? std::clamp(y, 0.0f, 1.0f) : 0.0f;
}

// A normalised Gaussian of 2 * radius + 1 taps, radius 3 sigma.
std::vector<float> gaussianKernel(double sigma) {
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> kernel(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[i + radius] = static_cast<float>(std::exp(-0.5 * i * i / (sigma * sigma)));
    for (float& k : kernel)
        k = static_cast<float>(k / sum);
    return kernel;
}

std::vector<double> smoothed(const std::vector<double>& histogram, double sigmaBins) {
    const std::vector<float> kernel = gaussianKernel(sigmaBins);
    const int radius = static_cast<int>(kernel.size()) / 2;
    const int n = static_cast<int>(histogram.size());
    std::vector<double> out(n, 0.0);
    for (int i = 0; i < n; ++i) {
        for (int k = -radius; k <= radius; ++k) {
            const int j = i + k;
            if (j >= 0 && j < n)
                out[i] += histogram[j] * kernel[k + radius];
        }
    }
    return out;
}

// Where sample i of a row (or column) falls when `cellSize` samples make
// one cell: `weight` of it in `cell`, the rest in the next.
struct Footprint {
    int cell = 0;
    float weight = 1;
};

std::vector<Footprint> footprints(int size, double cellSize, int cells) {
    std::vector<Footprint> out(size);
    for (int i = 0; i < size; ++i) {
        const int cell = std::min(static_cast<int>(i / cellSize), cells - 1);
        const double boundary = (cell + 1) * cellSize;
        const bool straddles = i + 1 > boundary && cell + 1 < cells;
        out[i] = {cell, straddles ? static_cast<float>(boundary - i) : 1.0f};
    }
    return out;
}

std::vector<double> cellWeights(const std::vector<Footprint>& footprints, int cells) {
    std::vector<double> weights(cells, 0.0);
    for (const Footprint& f : footprints) {
        weights[f.cell] += f.weight;
        if (f.weight < 1)
            weights[f.cell + 1] += 1 - f.weight;
    }
    return weights;
}

// A separable Gaussian blur with edges extended.
LumaImage blurred(const LumaImage& image, double sigma) {
    const std::vector<float> kernel = gaussianKernel(sigma);
    const int radius = static_cast<int>(kernel.size()) / 2;
    const int w = image.width;
    const int h = image.height;
    LumaImage across{w, h, std::vector<float>(image.values.size())};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float v = 0;
            for (int k = -radius; k <= radius; ++k)
                v += kernel[k + radius] * image.at(std::clamp(x + k, 0, w - 1), y);
            across.values[static_cast<std::size_t>(y) * w + x] = v;
        }
    }
    LumaImage out{w, h, std::vector<float>(image.values.size())};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float v = 0;
            for (int k = -radius; k <= radius; ++k)
                v += kernel[k + radius] * across.at(x, std::clamp(y + k, 0, h - 1));
            out.values[static_cast<std::size_t>(y) * w + x] = v;
        }
    }
    return out;
}

// Line angles folded into (-45, 45] degrees, each gradient voting with its
// magnitude; bins cover -span...span.
struct AngleHistogram {
    double span = 0;
    std::vector<double> bins;
    // All the gradient magnitude counted, in or out of the bins.
    double total = 0;
    double centre(int bin) const { return -span + bin * kBinDegrees; }
};

AngleHistogram lineAngles(const LumaImage& luma, double span) {
    AngleHistogram angles{span, std::vector<double>(static_cast<int>(std::ceil(2 * span / kBinDegrees)) + 1)};
    const int bins = static_cast<int>(angles.bins.size());
    for (int y = 1; y < luma.height - 1; ++y) {
        for (int x = 1; x < luma.width - 1; ++x) {
            const double tl = luma.at(x - 1, y - 1), t = luma.at(x, y - 1), tr = luma.at(x + 1, y - 1);
            const double l = luma.at(x - 1, y), r = luma.at(x + 1, y);
            const double bl = luma.at(x - 1, y + 1), b = luma.at(x, y + 1), br = luma.at(x + 1, y + 1);
            // Sobel, normalised to luma per pixel; gy points down the rows.
            const double gx = ((tr + 2 * r + br) - (tl + 2 * l + bl)) / 8;
            const double gy = ((bl + 2 * b + br) - (tl + 2 * t + tr)) / 8;
            const double magnitude = std::hypot(gx, gy);
            if (!(magnitude >= kMinMagnitude))
                continue;
            angles.total += magnitude;
            // A line lies across its gradient, so modulo 90 degrees the line's
            // angle is the gradient's.
            double angle = std::atan2(gy, gx) * kDegrees;
            angle -= 90 * std::round(angle / 90);
            if (std::abs(angle) > span)
                continue;
            const double position = (angle + span) / kBinDegrees;
            const int bin = std::clamp(static_cast<int>(std::floor(position)), 0, bins - 1);
            const double fraction = std::clamp(position - bin, 0.0, 1.0);
            angles.bins[bin] += magnitude * (1 - fraction);
            if (bin + 1 < bins)
                angles.bins[bin + 1] += magnitude * fraction;
        }
    }
    return angles;
}

} // namespace

LumaImage downscaledLuma(const PixelBuffer& buffer, int maxSide) {
    LumaImage out;
    if (buffer.empty() || maxSide < 1)
        return out;
    const int w = buffer.width();
    const int h = buffer.height();
    const double factor = std::max(1.0, static_cast<double>(std::max(w, h)) / maxSide);
    out.width = std::max(1, static_cast<int>(std::ceil(w / factor - 1e-9)));
    out.height = std::max(1, static_cast<int>(std::ceil(h / factor - 1e-9)));
    out.values.assign(static_cast<std::size_t>(out.width) * out.height, 0.0f);

    // Every `stride`-th pixel of every `stride`-th row is read, which keeps
    // at least kSamplesPerCell samples per cell on each axis, and the samples
    // are area averaged exactly: cell i covers samples [i * cellSize, (i + 1)
    // * cellSize), and a sample, never wider than a cell, overlaps at most
    // two cells. (Rounding sample positions to whole pixels instead would
    // jitter them by up to a pixel, bending straight lines into steps and
    // biasing their angle.)
    const int stride = std::max(1, static_cast<int>(factor / kSamplesPerCell));
    const double cellSize = factor / stride;
    const int samplesX = (w + stride - 1) / stride;
    const int samplesY = (h + stride - 1) / stride;
    const std::vector<Footprint> columns = footprints(samplesX, cellSize, out.width);
    const std::vector<Footprint> rows = footprints(samplesY, cellSize, out.height);
    std::vector<float> rgba(static_cast<std::size_t>(w) * 4);
    std::vector<float> across(out.width);
    std::vector<double> rowWeights(out.height, 0.0);
    for (int j = 0; j < samplesY; ++j) {
        readBlock(buffer, 0, j * stride, w, 1, rgba.data(), static_cast<std::ptrdiff_t>(w) * 4);
        std::fill(across.begin(), across.end(), 0.0f);
        for (int i = 0; i < samplesX; ++i) {
            const float value = luminance(&rgba[static_cast<std::size_t>(i) * stride * 4]);
            const Footprint& f = columns[i];
            across[f.cell] += f.weight * value;
            if (f.weight < 1)
                across[f.cell + 1] += (1 - f.weight) * value;
        }
        const Footprint& f = rows[j];
        auto add = [&](int cell, float weight) {
            float* target = &out.values[static_cast<std::size_t>(cell) * out.width];
            for (int ox = 0; ox < out.width; ++ox)
                target[ox] += weight * across[ox];
            rowWeights[cell] += weight;
        };
        add(f.cell, f.weight);
        if (f.weight < 1)
            add(f.cell + 1, 1 - f.weight);
    }
    const std::vector<double> columnWeights = cellWeights(columns, out.width);
    for (int oy = 0; oy < out.height; ++oy) {
        for (int ox = 0; ox < out.width; ++ox) {
            const double weight = rowWeights[oy] * columnWeights[ox];
            float& v = out.values[static_cast<std::size_t>(oy) * out.width + ox];
            v = weight > 0 ? static_cast<float>(v / weight) : 0.0f;
        }
    }
    return out;
}

StraightenEstimate estimateTilt(const LumaImage& source, double rangeDegrees) {
    const int w = source.width;
    const int h = source.height;
    if (w < 3 || h < 3 || source.values.size() != static_cast<std::size_t>(w) * h || !(rangeDegrees > 0))
        return {};
    const double range = std::min(rangeDegrees, 44.0);
    const AngleHistogram angles = lineAngles(blurred(source, kBlurSigma), range + kPaddingDegrees);
    if (!(angles.total > kMinMeanEnergy * (w - 2) * (h - 2)))
        return {};

    // The highest bin of the smoothed histogram within the range, refined by
    // the vertex of the parabola through it and its neighbours.
    const std::vector<double> smooth = smoothed(angles.bins, kSmoothingSigmaBins);
    const int first = static_cast<int>(std::ceil(kPaddingDegrees / kBinDegrees));
    const int last = static_cast<int>(angles.bins.size()) - 1 - first;
    int peak = first;
    for (int i = first; i <= last; ++i) {
        if (smooth[i] > smooth[peak])
            peak = i;
    }
    const double left = smooth[peak - 1], centre = smooth[peak], right = smooth[peak + 1];
    const double curvature = left - 2 * centre + right;
    const double offset = curvature < 0 ? std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5) : 0.0;
    const double tilt = angles.centre(peak) + offset * kBinDegrees;

    double peakMass = 0;
    for (int i = 0; i < static_cast<int>(angles.bins.size()); ++i) {
        if (std::abs(angles.centre(i) - tilt) <= kPeakWindowDegrees)
            peakMass += angles.bins[i];
    }
    const double uniformShare = 2 * kPeakWindowDegrees / 90;
    const double confidence = peakMass / angles.total / uniformShare;
    // A peak on the border of the range is the flank of one outside it.
    const bool found = confidence >= kMinStraightenConfidence && std::abs(tilt) < range;
    return {found ? tilt : 0.0, confidence, found};
}

} // namespace velisto
