// Geometry filters.
//   CICrop                   Image::cropped(inputRectangle).
//   CIAffineTransform        Image::transformed(inputTransform), bilinear.
//   CILanczosScaleTransform  scale by inputScale vertically and
//                            inputScale * inputAspectRatio horizontally about
//                            the origin, with a Lanczos-3 filter widened by
//                            1 / scale when reducing (so it also
//                            anti-aliases). Weights are renormalised over the
//                            input pixels that exist, so edges keep their
//                            colour instead of fading.

#include "Platform/ImageCore/detail/Builtins.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>
#include <numbers>

namespace velisto::detail {

namespace {

// The product sinc(t) * sinc(t / 3), written as one fraction. Near zero that fraction is 0 / 0, so
// its limit 1 is returned. The outer lobes can be negative: t = 1.5 gives about -0.135.
double lanczos3(double t) {
    t = std::abs(t);
    if (t < 1e-9)
        return 1;
    if (t >= 3)
        return 0;
    const double pt = std::numbers::pi * t;
    return 3 * std::sin(pt) * std::sin(pt / 3) / (pt * pt);
}

// Per output index, the input indices [first, first + count) and their weights.
struct Taps {
    // Positions are absolute input coordinates, so a reader subtracts the origin of its own image.
    std::vector<std::int64_t> first;
    std::vector<int> count;
    // Start of this output's weights in the shared `weights` array, which holds all runs end to
    // end.
    std::vector<int> offset;
    std::vector<float> weights;
};

// Output pixels [out0, out0 + n) along one axis at scale `scale`, reading the
// input pixels [in0, in1).
Taps makeTaps(std::int64_t out0, std::int64_t n, double scale, std::int64_t in0, std::int64_t in1) {
    Taps taps;
    // Reducing stretches the kernel over more input: scale 0.5 gives f = 2 and a support of 6
    // input pixels each way. Enlarging keeps f at 1.
    const double f = std::max(1.0, 1.0 / scale);
    const double support = 3 * f;
    for (std::int64_t i = 0; i < n; ++i) {
        // Pixel centres are mapped, not corners: output 0 at scale 0.5 has its centre at 0.5 / 0.5
        // = 1, the border between input pixels 0 and 1.
        const double centre = (static_cast<double>(out0 + i) + 0.5) / scale; // input coordinate
        // Rounding outwards may add an end tap of weight 0 but drops none. For centre 1 and
        // support 6 the range is -6..7, and an input starting at 0 cuts it to 0..7.
        std::int64_t a = static_cast<std::int64_t>(std::floor(centre - support - 0.5));
        std::int64_t b = static_cast<std::int64_t>(std::ceil(centre + support - 0.5));
        a = std::max(a, in0);
        b = std::min(b, in1 - 1);
        taps.first.push_back(a);
        taps.offset.push_back(static_cast<int>(taps.weights.size()));
        double sum = 0;
        const std::size_t start = taps.weights.size();
        for (std::int64_t k = a; k <= b; ++k) {
            const double w = lanczos3((static_cast<double>(k) + 0.5 - centre) / f);
            taps.weights.push_back(static_cast<float>(w));
            sum += w;
        }
        // An empty range still adds an entry to each per-output vector, so they keep the same
        // length and the output pixel sums to zero.
        const int count = b >= a ? static_cast<int>(b - a + 1) : 0;
        taps.count.push_back(count);
        // Dividing by the sum makes the remaining weights add up to 1 after the clipping above.
        // The test keeps an empty or all-zero run from dividing by zero.
        if (sum != 0)
            for (std::size_t k = start; k < taps.weights.size(); ++k)
                taps.weights[k] = static_cast<float>(taps.weights[k] / sum);
    }
    return taps;
}

// Scales in two separable passes over a whole region, which materialise() stores in the render
// state and evaluate() copies tiles from. Both scales must be positive and finite, since the code
// divides by them; the filter registration below checks this before it builds a node.
class LanczosScaleImage final : public Image {
public:
    LanczosScaleImage(ImagePtr input, double sx, double sy)
        : Image(AffineTransform::scale(sx, sy).apply(input->extent()), {input}), m_sx(sx), m_sy(sy) {}

    void inputRegions(const Rect& rect, std::span<Rect> regions) const override {
        regions[0] = inputRegion(rect);
    }
    bool materialises() const override { return true; }
    std::string_view kindName() const override { return "Lanczos scale"; }

    void materialise(MaterialiseContext& context, const PixelRect& region) const override {
        const Image& input = *inputs()[0];
        const auto extent = pixelExtent(input.extent());
        const auto cover = pixelRectCovering(inputRegion(region.toRect()));
        PixelRect in = cover ? *cover : PixelRect{};
        // Clipping to real pixels is what lets makeTaps() renormalise at the edges; otherwise
        // transparent pixels outside the input would take weight and fade the border.
        if (extent)
            in = in.intersection(*extent);
        auto out = context.state.makeImage(region);
        // A zeroed result is stored even when no input is reached, so that evaluate() finds an
        // entry for this node.
        if (in.isEmpty()) {
            zeroFill(out->view(), region);
            context.state.store(this, out);
            return;
        }
        auto src = renderToFloatImage(context.state, input, in);
        // The tap limits are exactly the bounds of `src`, so the passes below can index it without
        // range checks.
        const Taps h = makeTaps(region.x, region.width, m_sx, in.x, in.maxX());
        // Rows are top-first: output row r is y = region.maxY() - 1 - r.
        const Taps v = makeTaps(region.y, region.height, m_sy, in.y, in.maxY());
        // Already output-sized across but still input-sized in height: the first pass resamples
        // columns, the second rows.
        auto mid = context.state.makeImage({region.x, in.y, region.width, in.height});
        // Each task writes its own rows of `mid`. parallel_for returns when all are done, which
        // the second pass relies on because it reads many rows of `mid` for one output row.
        tbb::parallel_for(tbb::blocked_range<std::int64_t>(0, in.height, 8), [&](const auto& range) {
            for (std::int64_t r = range.begin(); r != range.end(); ++r) {
                const float* s = src->view().row(r);
                float* d = mid->view().row(r);
                for (std::int64_t i = 0; i < region.width; ++i) {
                    float acc[4] = {0, 0, 0, 0};
                    const float* p = s + 4 * (h.first[i] - in.x);
                    const float* w = h.weights.data() + h.offset[i];
                    for (int k = 0; k < h.count[i]; ++k)
                        for (int c = 0; c < 4; ++c)
                            acc[c] += p[4 * k + c] * w[k];
                    std::copy(acc, acc + 4, d + 4 * i);
                }
            }
        });
        tbb::parallel_for(tbb::blocked_range<std::int64_t>(0, region.height, 8), [&](const auto& range) {
            for (std::int64_t r = range.begin(); r != range.end(); ++r) {
                // The vertical taps are indexed upwards in y while rows run downwards: in a region
                // of height 4, row 0 uses entry 3. The row lookup in `mid` below makes the same
                // flip.
                const std::int64_t j = region.height - 1 - r; // index along y (bottom-up)
                float* d = out->view().row(r);
                std::fill(d, d + 4 * region.width, 0.0f);
                const float* w = v.weights.data() + v.offset[j];
                for (int k = 0; k < v.count[j]; ++k) {
                    const std::int64_t y = v.first[j] + k;
                    const float* s = mid->view().row(in.maxY() - 1 - y);
                    for (std::int64_t i = 0; i < 4 * region.width; ++i)
                        d[i] += s[i] * w[k];
                }
            }
        });
        context.state.store(this, out);
    }

    void evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const override {
        const auto* buffer = dynamic_cast<const FloatImage*>(context.state.find(this));
        if (!buffer) {
            zeroFill(out, rect);
            return;
        }
        copyFrom(*buffer, rect, out);
    }

private:
    // Maps the rectangle back to the input and grows it by the filter's reach plus 2 pixels for
    // rounding; a scale of 0.5 adds 3 * 2 + 2 = 8 on each side. A wider kernel in makeTaps() would
    // need a wider margin here.
    Rect inputRegion(const Rect& rect) const {
        const double gx = 3 * std::max(1.0, 1 / m_sx) + 2, gy = 3 * std::max(1.0, 1 / m_sy) + 2;
        return AffineTransform::scale(1 / m_sx, 1 / m_sy).apply(rect).insetBy(-gx, -gy);
    }

    double m_sx;
    double m_sy;
};

FilterDescription describe(std::string name, std::vector<FilterInputSpec> inputs) {
    FilterDescription d;
    d.name = std::move(name);
    d.categories = {"CICategoryGeometryAdjustment", "CICategoryBuiltIn"};
    d.inputs = std::move(inputs);
    return d;
}

constexpr const char* kDomain = "ImageCore.Filter";

} // namespace

void registerGeometryFilters(FilterRegistry& registry) {
    addFunctionFilter(registry,
                      describe("CICrop", {imageInput(), valueInput("inputRectangle", FilterValueType::Rect,
                                                                   Rect::infinite())}),
                      [](const FilterInputs& in) -> Expected<ImagePtr> {
                          ImagePtr image = in.image("inputImage");
                          if (!image)
                              return ImagePtr{};
                          return image->cropped(in.rect("inputRectangle").value_or(Rect::infinite()));
                      });
    addFunctionFilter(
        registry,
        describe("CIAffineTransform",
                 {imageInput(), valueInput("inputTransform", FilterValueType::Transform, AffineTransform{})}),
        [](const FilterInputs& in) -> Expected<ImagePtr> {
            ImagePtr image = in.image("inputImage");
            if (!image)
                return ImagePtr{};
            return image->transformed(in.transform("inputTransform"));
        });
    addFunctionFilter(
        registry,
        describe("CILanczosScaleTransform", {imageInput(), numberInput("inputScale", 1, 0.05, 1.5, "Scale"),
                                             numberInput("inputAspectRatio", 1, 0.05, 1.5, "Aspect Ratio")}),
        [](const FilterInputs& in) -> Expected<ImagePtr> {
            ImagePtr image = in.image("inputImage");
            if (!image)
                return ImagePtr{};
            const double scale = in.number("inputScale", 1), aspect = in.number("inputAspectRatio", 1);
            // The negated comparisons also catch NaN, which would pass a test for scale <= 0. The
            // product is checked as well, since it becomes the horizontal scale.
            if (!(scale > 0) || !(aspect > 0) || !std::isfinite(scale * aspect) || scale > 1e4 ||
                scale * aspect > 1e4)
                return makeError(kDomain, 7, "The filter setting is not supported.",
                                 "Lanczos scale " + std::to_string(scale) + ", aspect " +
                                     std::to_string(aspect));
            if (scale == 1 && aspect == 1)
                return image;
            // Empty and infinite inputs go to the plain transform, so the Lanczos node built below
            // has a finite input to take pixels from.
            if (image->isEmpty() || image->extent().isInfinite())
                return image->transformed(AffineTransform::scale(scale * aspect, scale));
            // The aspect ratio affects the horizontal scale alone: scale 0.5 with aspect 2 gives 1
            // across and 0.5 vertically.
            return std::make_shared<LanczosScaleImage>(image, scale * aspect, scale);
        });
}

} // namespace velisto::detail
