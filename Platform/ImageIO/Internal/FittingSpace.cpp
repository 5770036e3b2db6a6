#include "Platform/ImageIO/Internal/FittingSpace.h"

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageIO/Internal/PixelOps.h"

#include <tbb/parallel_reduce.h>

#include <atomic>
#include <vector>

namespace velisto::imageio {

namespace {

// What a candidate space makes of the pixels seen so far.
struct Reach {
    long long strays = 0; // past the tolerance
    bool beyond = false;  // past the stray limit, or too many strays

    Reach operator+(const Reach& other) const { return {strays + other.strays, beyond || other.beyond}; }
};

struct Fit {
    Reach srgb;
    Reach p3;

    Fit operator+(const Fit& other) const { return {srgb + other.srgb, p3 + other.p3}; }
    bool settled() const { return srgb.beyond && p3.beyond; }
};

// A space's range in linear light, widened by `slack` of its encoded values
// at both ends (both candidates have the sRGB transfer).
struct Range {
    float low, high;
    explicit Range(float slack)
        : low(-decodeTransfer(TransferFunction::SRGB, slack)),
          high(decodeTransfer(TransferFunction::SRGB, 1.0f + slack)) {}
    bool holds(float r, float g, float b) const {
        return r >= low && r <= high && g >= low && g <= high && b >= low && b <= high;
    }
};

// Counts a pixel that lies past the tolerance of a space.
void noteStray(Reach& reach, float r, float g, float b, const Range& limit, long long maxStrays) {
    if (!reach.beyond)
        reach.beyond = ++reach.strays > maxStrays || !limit.holds(r, g, b);
}

// One row's straight-alpha RGBA as floats in `converter`'s target space;
// alpha is set to 1 while converting so that the transfers act on the
// colour itself.
void readConverted(const PixelBuffer& pixels, int y, const ColorSpaceConverter& converter,
                   std::vector<float>& row) {
    const int width = pixels.width();
    row.resize(static_cast<std::size_t>(width) * 4);
    readBlock(pixels, 0, y, width, 1, row.data(), 4 * static_cast<std::ptrdiff_t>(width));
    std::vector<float> alpha(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        alpha[x] = row[4 * x + 3];
        row[4 * x + 3] = 1.0f;
    }
    converter.convertRow(row.data(), width);
    for (int x = 0; x < width; ++x)
        row[4 * x + 3] = alpha[x];
}

} // namespace

ColorSpaceId smallestSpaceHolding(const PixelBuffer& pixels) {
    const ColorSpaceId own = pixels.colorSpace();
    if (own != ColorSpaceId::DisplayP3 && own != ColorSpaceId::Rec2020)
        return own;
    const Range tolerance(kFitTolerance), limit(kStrayLimit);
    const auto maxStrays = static_cast<long long>(kStrayShare * pixels.width() * pixels.height());
    const ColorSpaceConverter toLinear(own, ColorSpaceId::LinearSRGB);
    const Matrix3 m = primariesConversion(Primaries::SRGB, Primaries::DisplayP3);
    Fit start;
    start.p3.beyond = own != ColorSpaceId::Rec2020;
    std::atomic<bool> settled{false};
    const Fit fit = tbb::parallel_reduce(
        tbb::blocked_range<int>(0, pixels.height(), 16), start,
        [&](const tbb::blocked_range<int>& rows, Fit fit) {
            std::vector<float> row;
            for (int y = rows.begin(); y != rows.end() && !fit.settled(); ++y) {
                if (settled.load(std::memory_order_relaxed))
                    break;
                readConverted(pixels, y, toLinear, row);
                for (int x = 0; x < pixels.width(); ++x) {
                    const float* p = row.data() + 4 * x;
                    if (p[3] <= 0.0f)
                        continue;
                    // What sRGB holds, Display P3 holds too.
                    if (tolerance.holds(p[0], p[1], p[2]))
                        continue;
                    noteStray(fit.srgb, p[0], p[1], p[2], limit, maxStrays);
                    if (fit.p3.beyond)
                        continue;
                    const float r = m[0] * p[0] + m[1] * p[1] + m[2] * p[2];
                    const float g = m[3] * p[0] + m[4] * p[1] + m[5] * p[2];
                    const float b = m[6] * p[0] + m[7] * p[1] + m[8] * p[2];
                    if (!tolerance.holds(r, g, b))
                        noteStray(fit.p3, r, g, b, limit, maxStrays);
                }
            }
            if (fit.settled())
                settled.store(true, std::memory_order_relaxed);
            return fit;
        },
        [maxStrays](const Fit& a, const Fit& b) {
            Fit sum = a + b;
            sum.srgb.beyond = sum.srgb.beyond || sum.srgb.strays > maxStrays;
            sum.p3.beyond = sum.p3.beyond || sum.p3.strays > maxStrays;
            return sum;
        });
    if (!fit.srgb.beyond)
        return ColorSpaceId::SRGB;
    return fit.p3.beyond ? own : ColorSpaceId::DisplayP3;
}

Expected<PixelBuffer> convertedInto(const PixelBuffer& pixels, ColorSpaceId to) {
    auto out = PixelBuffer::makeForOverwrite(PixelFormat::RGBA16, pixels.width(), pixels.height(), to);
    if (!out)
        return std::unexpected(out.error());
    const ColorSpaceConverter converter(pixels.colorSpace(), to);
    const std::ptrdiff_t stride = 4 * static_cast<std::ptrdiff_t>(pixels.width());
    parallelRows(pixels.height(), [&](int y) {
        std::vector<float> row;
        readConverted(pixels, y, converter, row);
        writeBlock(*out, 0, y, pixels.width(), 1, row.data(), stride);
    });
    return std::move(*out);
}

} // namespace velisto::imageio
