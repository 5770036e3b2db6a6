// CIGaussianBlur: a separable Gaussian of standard deviation inputRadius
// (pixels); the extent grows by 3 sigma on every side. Outside its extent the
// input is transparent, so edges darken unless the caller clamps first.
//
// Large sigmas run on a pyramid: the input is box-averaged by s = 2^k (the
// largest with sigma / s >= 3), blurred there with sigma_s, and bilinearly
// upsampled. The box (variance (s^2 - 1) / 12) and the bilinear tent
// (variance s^2 / 6) are subtracted from the variance, so the effective
// sigma stays the one asked: sigma_s^2 = (sigma^2 - (s^2 - 1)/12 - s^2/6) / s^2.
// Low-resolution pixels sit on a global grid (multiples of s), so the result
// does not depend on the render region or tiles.

#include "Platform/ImageCore/detail/Builtins.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velisto::detail {

namespace {

// Rounds towards minus infinity for positive b, where plain division rounds towards zero:
// floorDiv(-1, 4) is -1 and floorDiv(-5, 4) is -2. The low-resolution grid thus keeps even spacing
// across the origin.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Samples the curve at 2 * radius + 1 whole offsets, centre at index `radius`, and divides by
// their sum. The weights then add up to 1 although the tails are cut off, so flat areas keep their
// value. Needs a sigma above 0.
std::vector<float> gaussianWeights(double sigma, int radius) {
    std::vector<float> w(2 * radius + 1);
    double sum = 0;
    std::vector<double> d(w.size());
    for (int i = -radius; i <= radius; ++i)
        sum += d[i + radius] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = static_cast<float>(d[i] / sum);
    return w;
}

// Stored in the render state under the blur node by materialise() and looked up again by
// evaluate() for each tile.
struct BlurResult : Materialised {
    std::shared_ptr<FloatImage> image; // at 1/scale resolution
    int scale = 1;
};

// The constructor fixes scale, low-resolution sigma and radius once, because inputRegions(),
// materialise() and evaluate() must agree on them: the region asked of the input has to cover what
// the pyramid later reads.
class GaussianBlurImage final : public Image {
public:
    GaussianBlurImage(ImagePtr input, double sigma)
        : Image(input->extent().insetBy(-std::ceil(3 * sigma), -std::ceil(3 * sigma)), {input}),
          m_sigma(sigma) {
        // Tests the next scale before taking it. Sigma 10 gives 10 / 2 = 5, so scale 2, then 10 /
        // 4 = 2.5 stops there; any sigma below 6 stays at scale 1.
        while (sigma / (2.0 * m_scale) >= 3)
            m_scale *= 2;
        const double s = m_scale;
        // For sigma 10 and s = 2 this is sqrt((100 - 0.25 - 0.667) / 4), about 4.98, and the
        // radius becomes 15. The floor of 0.25 matters only at scale 1, where a small sigma would
        // make the root's argument negative.
        m_sigmaLow = std::sqrt(std::max(0.25, (sigma * sigma - (s * s - 1) / 12 - s * s / 6) / (s * s)));
        // At scale 1 there is neither a box nor a tent to compensate for, so the blur uses the
        // sigma as given.
        if (m_scale == 1)
            m_sigmaLow = sigma;
        m_radiusLow = std::max(1, static_cast<int>(std::ceil(3 * m_sigmaLow)));
    }

    void inputRegions(const Rect& rect, std::span<Rect> regions) const override {
        // The kernel radius plus two low-resolution pixels: one for the extra tap of the upsample,
        // one for rounding out to the grid. Sigma 10 (radius 15, scale 2) grows the request by 34
        // pixels.
        const double grow = (m_radiusLow + 2.0) * m_scale;
        regions[0] = rect.insetBy(-grow, -grow);
    }
    bool materialises() const override { return true; }
    std::string_view kindName() const override { return "Gaussian blur"; }

    void materialise(MaterialiseContext& context, const PixelRect& region) const override {
        const std::int64_t s = m_scale;
        // Low-resolution pixels the upsample of `region` reads, and the input they need.
        const PixelRect out{floorDiv(region.x, s) - 1, floorDiv(region.y, s) - 1, 0, 0};
        PixelRect lowOut = out;
        lowOut.width = floorDiv(region.maxX() + s - 1, s) + 1 - out.x;
        lowOut.height = floorDiv(region.maxY() + s - 1, s) + 1 - out.y;
        // Grown by the radius, so blur() can read every tap without bounds checks.
        const PixelRect lowIn{lowOut.x - m_radiusLow, lowOut.y - m_radiusLow, lowOut.width + 2 * m_radiusLow,
                              lowOut.height + 2 * m_radiusLow};
        auto source = downsample(context.state, lowIn);
        auto result = std::make_shared<BlurResult>();
        result->scale = m_scale;
        result->image = blur(context.state, *source, lowOut);
        result->bytes = result->image->bytes;
        context.state.store(this, std::move(result));
    }

    // Bilinear upsample: per tile the columns' taps, per row the two
    // low-resolution rows blended once, then one lerp per output pixel.
    void evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const override {
        const auto* result = dynamic_cast<const BlurResult*>(context.state.find(this));
        // No stored result, as when prepare() found nothing to produce here, reads as transparent.
        if (!result) {
            zeroFill(out, rect);
            return;
        }
        const Sampler low = result->image->sampler(Rect::infinite());
        const float k = 1.0f / static_cast<float>(result->scale);
        // First and last low-resolution columns this tile touches, by the same formula as the taps
        // below. For x from 0 to 8 at scale 4 they are -1 and 2, a span of 4.
        const auto x0 = static_cast<std::int64_t>(std::floor((static_cast<float>(rect.x) + 0.5f) * k - 0.5f));
        const auto x1 =
            static_cast<std::int64_t>(std::floor((static_cast<float>(rect.maxX()) - 0.5f) * k - 0.5f)) + 1;
        const std::size_t span = static_cast<std::size_t>(x1 - x0 + 1);
        ScratchScope scope(context.scratch);
        float* blended = scope.floats(span * 4);
        float* weights = scope.floats(static_cast<std::size_t>(rect.width));
        auto* taps = reinterpret_cast<std::int32_t*>(scope.floats(static_cast<std::size_t>(rect.width)));
        for (std::int64_t i = 0; i < rect.width; ++i) {
            const float fx = (static_cast<float>(rect.x + i) + 0.5f) * k - 0.5f;
            const float left = std::floor(fx);
            taps[i] = static_cast<std::int32_t>(static_cast<std::int64_t>(left) - x0);
            weights[i] = fx - left;
        }
        for (std::int64_t r = 0; r < rect.height; ++r) {
            // At scale 1 the sample falls on a pixel centre, so the fraction is 0 and the blurred
            // pixel passes through unchanged.
            const float fy = rowCentreY(rect, r) * k - 0.5f;
            const float below = std::floor(fy);
            const float ty = fy - below;
            const auto iy = static_cast<std::int64_t>(below);
            for (std::size_t j = 0; j < span; ++j) {
                const float* p0 = low.pixel(x0 + static_cast<std::int64_t>(j), iy);
                const float* p1 = low.pixel(x0 + static_cast<std::int64_t>(j), iy + 1);
                for (int c = 0; c < 4; ++c)
                    blended[4 * j + c] = p0[c] * (1 - ty) + p1[c] * ty;
            }
            upsampleRow(blended, taps, weights, out.row(r), static_cast<int>(rect.width));
        }
    }

private:
    // Box average of the input over s x s blocks covering `lowRegion`.
    std::shared_ptr<FloatImage> downsample(RenderState& state, const PixelRect& lowRegion) const {
        const Image& input = *inputs()[0];
        const std::int64_t s = m_scale;
        // Without reduction the input's own pixels serve as the source of the blur.
        if (s == 1)
            return state.materialiseOutput(input, lowRegion);
        auto low = state.makeImage(lowRegion);
        const float norm = 1.0f / static_cast<float>(s * s);
        const TileView whole = low->view();
        // Tiles of about the render's tile size at full resolution.
        const int tileWidth = std::max<int>(16, state.tileWidth() / static_cast<int>(s));
        const int tileHeight = std::max<int>(4, state.tileHeight() / static_cast<int>(s));
        forEachTile(state, lowRegion, tileWidth, tileHeight,
                    [&](EvalContext& context, const PixelRect& tile) {
                        // Scaling the tile's corner by s lines the blocks up with the global grid,
                        // so block borders do not depend on how the work is tiled.
                        const PixelRect full{tile.x * s, tile.y * s, tile.width * s, tile.height * s};
                        ScratchScope scope(context.scratch);
                        const TileView in = scope.tile(full);
                        evaluateImage(context, input, full, in);
                        const TileView dst = whole.sub(lowRegion, tile);
                        for (std::int64_t r = 0; r < tile.height; ++r) {
                            float* o = dst.row(r);
                            // The block sums accumulate into the output row, so it has to start at
                            // zero.
                            std::memset(o, 0, sizeof(float) * 4 * static_cast<std::size_t>(tile.width));
                            for (std::int64_t dy = 0; dy < s; ++dy) {
                                const float* src = in.row(r * s + dy);
                                for (std::int64_t i = 0; i < tile.width; ++i)
                                    for (std::int64_t dx = 0; dx < s; ++dx)
                                        for (int c = 0; c < 4; ++c)
                                            o[4 * i + c] += src[4 * (i * s + dx) + c];
                            }
                            for (std::int64_t i = 0; i < 4 * tile.width; ++i)
                                o[i] *= norm;
                        }
                    });
        return low;
    }

    // Separable Gaussian of `source` into the rows and columns of `target`.
    std::shared_ptr<FloatImage> blur(RenderState& state, const FloatImage& source, const PixelRect& target) const {
        const std::vector<float> w = gaussianWeights(m_sigmaLow, m_radiusLow);
        const int radius = m_radiusLow;
        const PixelRect& in = source.region;
        // Horizontal: all source rows, target columns.
        const PixelRect midRect{target.x, in.y, target.width, in.height};
        auto mid = state.makeImage(midRect);
        tbb::parallel_for(tbb::blocked_range<std::int64_t>(0, in.height, 8), [&](const auto& range) {
            for (std::int64_t r = range.begin(); r != range.end(); ++r) {
                // Points at the leftmost tap of the first target column. The source must reach at
                // least `radius` columns beyond the target on both sides; when it reaches exactly
                // that far, the offset is 0.
                const float* src = source.view().row(r) + 4 * (target.x - in.x - radius);
                float* dst = mid->view().row(r);
                for (std::int64_t i = 0; i < target.width; ++i) {
                    float acc[4] = {0, 0, 0, 0};
                    const float* p = src + 4 * i;
                    for (int k = 0; k <= 2 * radius; ++k)
                        for (int c = 0; c < 4; ++c)
                            acc[c] += p[4 * k + c] * w[k];
                    std::copy(acc, acc + 4, dst + 4 * i);
                }
            }
        });
        // Vertical.
        auto out = state.makeImage(target);
        // Rows count down from the top, so the offset is measured between the upper edges; it is 0
        // when the source extends exactly `radius` rows above the target.
        const std::int64_t topOffset = in.maxY() - target.maxY() - radius; // mid row of the first tap
        tbb::parallel_for(tbb::blocked_range<std::int64_t>(0, target.height, 8), [&](const auto& range) {
            for (std::int64_t r = range.begin(); r != range.end(); ++r) {
                float* dst = out->view().row(r);
                std::memset(dst, 0, sizeof(float) * 4 * static_cast<std::size_t>(target.width));
                // Adds one whole weighted row per tap, which reads memory in order instead of
                // jumping between rows for each pixel.
                for (int k = 0; k <= 2 * radius; ++k) {
                    const float* src = mid->view().row(topOffset + r + k);
                    const float wk = w[k];
                    for (std::int64_t i = 0; i < 4 * target.width; ++i)
                        dst[i] += src[i] * wk;
                }
            }
        });
        return out;
    }

    double m_sigma;
    int m_scale = 1;
    double m_sigmaLow = 0;
    int m_radiusLow = 1;
};

FilterDescription describe(std::string name, std::vector<FilterInputSpec> inputs) {
    FilterDescription d;
    d.name = std::move(name);
    d.categories = {"CICategoryBlur", "CICategoryBuiltIn"};
    d.inputs = std::move(inputs);
    return d;
}

} // namespace

ImagePtr gaussianBlur(const ImagePtr& image, double sigma) {
    if (!image)
        return nullptr;
    // Written as a negated comparison so that a NaN sigma also returns the input unchanged.
    if (!(sigma > 0.1) || image->isEmpty())
        return image;
    // The cap bounds the pyramid: sigma 2000 gives scale 512 and a low-resolution radius of 12.
    return std::make_shared<GaussianBlurImage>(image, std::min(sigma, 2000.0));
}

void registerBlurFilters(FilterRegistry& registry) {
    addFunctionFilter(
        registry,
        describe("CIGaussianBlur", {imageInput(), numberInput("inputRadius", 10, 0, 100, "Radius")}),
        [](const FilterInputs& in) -> Expected<ImagePtr> {
            // A null input image comes back as a null result, not as an error.
            return gaussianBlur(in.image("inputImage"), in.number("inputRadius", 10));
        });
}

} // namespace velisto::detail
