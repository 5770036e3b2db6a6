/*
 * Produces the pixels of the image graph's nodes, one tile at a time. Per-pixel nodes hand their
 * tile to evaluateChain(), which runs them together with the nodes below, while warps, transforms
 * and clamps work out the input area they need, evaluate it and sample it. Nodes that need pixels
 * from a wider area first store them in the render state through materialise(), and evaluate()
 * looks them up there under the node's own address. Coordinates have y pointing up while tile rows
 * run from the top down, so row lookups flip y.
 */
#include "Platform/ImageCore/detail/Nodes.h"

#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageCore/detail/FusedChain.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velisto::detail {

namespace {

// One unit per pixel with the origin at the bottom left. The BufferImage constructor calls this in
// its base initialiser, which runs before the pointer is moved into the member.
Rect bufferExtent(const std::shared_ptr<const PixelBuffer>& b) {
    return {0, 0, static_cast<double>(b->width()), static_cast<double>(b->height())};
}

// Region of `input` to evaluate for `wanted`, limited to its pixel extent.
PixelRect limitToInput(const Image& input, const Rect& wanted) {
    if (wanted.isEmpty())
        return {};
    // Without a pixel extent the wanted area stays unbounded by the input. Where there is one, an
    // area wholly outside it ends as an empty rectangle, which callers must be ready for.
    const auto extent = pixelExtent(input.extent());
    Rect r = wanted;
    if (extent)
        r = r.intersection(extent->toRect());
    const auto cover = pixelRectCovering(r);
    return cover ? *cover : PixelRect{};
}

// What GeneralKernelImage::materialise() leaves for its evaluate(): images[i] belongs to
// inputs()[i], and `bytes` is the total over all of them.
struct InputBuffers : Materialised {
    std::vector<std::shared_ptr<FloatImage>> images;
};

// `coords` holds x, y pairs, so it needs 2 * count floats, and `out` needs 4 * count. The mode is
// tested once per row instead of once per pixel.
void sampleInto(const Sampler& sampler, Sampling sampling, const float* coords, float* out, int count) {
    if (sampling == Sampling::Nearest) {
        for (int i = 0; i < count; ++i)
            store(out + 4 * i, sampler.sampleNearest(coords[2 * i], coords[2 * i + 1]));
    } else {
        for (int i = 0; i < count; ++i)
            store(out + 4 * i, sampler.sample(coords[2 * i], coords[2 * i + 1]));
    }
}

} // namespace

// ---- BufferImage ----------------------------------------------------------

BufferImage::BufferImage(std::shared_ptr<const PixelBuffer> buffer, BufferImageOptions options)
    : Image(bufferExtent(buffer), {}), m_buffer(std::move(buffer)), m_options(options) {}

// runChain() reads packed buffers itself and passes on the same two alpha options, so a change in
// how they are treated here has to be made there too.
void BufferImage::evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const {
    // Buffer rows count from the top: for a buffer 100 high, a tile with y = 10 and height 20 has
    // maxY 30 and starts at row 70.
    const int top = m_buffer->height() - static_cast<int>(rect.maxY());
    readBlock(*m_buffer, static_cast<int>(rect.x), top, static_cast<int>(rect.width),
              static_cast<int>(rect.height), out.data, out.stride);
    // The opaque option wins over the premultiply step: stored alpha is replaced by 1, and with
    // alpha 1 the colours need no multiplication.
    if (m_options.opaque) {
        for (std::int64_t r = 0; r < rect.height; ++r) {
            float* p = out.row(r);
            for (std::int64_t i = 0; i < rect.width; ++i)
                p[4 * i + 3] = 1;
        }
    } else if (!m_options.alphaPremultiplied) {
        for (std::int64_t r = 0; r < rect.height; ++r) {
            float* p = out.row(r);
            for (std::int64_t i = 0; i < rect.width; ++i) {
                const float a = p[4 * i + 3];
                p[4 * i] *= a;
                p[4 * i + 1] *= a;
                p[4 * i + 2] *= a;
            }
        }
    }
}

// ---- ConstantImage --------------------------------------------------------

ConstantImage::ConstantImage(Vec4 value) : Image(Rect::infinite(), {}), m_value(value) {}

void ConstantImage::evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const {
    for (std::int64_t r = 0; r < rect.height; ++r) {
        float* p = out.row(r);
        for (std::int64_t i = 0; i < rect.width; ++i)
            store(p + 4 * i, m_value);
    }
}

// ---- ColorConvertImage ----------------------------------------------------

ColorConvertImage::ColorConvertImage(ImagePtr input, ColorSpaceId from, ColorSpaceId to)
    : Image(input->extent(), {input}), m_converter(from, to), m_planar(from, to) {}

// The node passes itself twice, as graph node and as pixel stage, and evaluateChain() then
// collects the per-pixel nodes below it.
void ColorConvertImage::evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const {
    evaluateChain(context, *this, *this, rect, out);
}

// ---- ColorKernelImage -----------------------------------------------------

ColorKernelImage::ColorKernelImage(std::string name, std::vector<ImagePtr> inputs, ColorRowFunction function,
                                   Rect extent)
    : Image(extent, std::move(inputs)), m_name(std::move(name)), m_function(std::move(function)) {}

// This form sets the planar function and leaves m_function empty. It takes exactly one input, so
// evaluate() sends it to the chain and does not reach the direct call of m_function. A given
// opaqueStep lets runChain() put the node through its 16-bit block kernel.
ColorKernelImage::ColorKernelImage(std::string name, ImagePtr input, PlanarRowFunction function, Rect extent,
                                   std::optional<OpaqueColorStep> opaqueStep)
    : Image(extent, {std::move(input)}), m_name(std::move(name)), m_planar(std::move(function)),
      m_opaqueStep(opaqueStep) {}

void ColorKernelImage::evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const {
    // A chain starts from the first input of its lowest node, so a generator without inputs cannot
    // be run as one; its function is called directly, row by row, with the centre of the row's
    // first pixel.
    if (!inputs().empty()) {
        evaluateChain(context, *this, *this, rect, out);
        return;
    }
    for (std::int64_t r = 0; r < rect.height; ++r)
        m_function(ColorRow{{},
                            out.row(r),
                            static_cast<int>(rect.width),
                            static_cast<float>(rect.x) + 0.5f,
                            rowCentreY(rect, r)});
}

// runChain() passes the same row as inputs[0] and as `out`, so a kernel has to read a pixel of its
// first input before it writes that pixel.
void ColorKernelImage::applyInterleaved(std::span<const float* const> inputs, float* out, int count, float x,
                                        float y) const {
    m_function(ColorRow{inputs, out, count, x, y});
}

// ---- AffineColorImage -----------------------------------------------------

AffineColorImage::AffineColorImage(std::string name, ImagePtr input, AffineColor affine)
    : Image(input->extent(), {input}), m_name(std::move(name)), m_affine(affine) {}

void AffineColorImage::evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const {
    evaluateChain(context, *this, *this, rect, out);
}

// Folds an affine stage into one directly below it, and the new node then reads the inner node's
// input. As each call does this, a run of such adjustments collapses into a single node while it
// is being built.
ImagePtr affineColor(std::string name, const ImagePtr& input, const AffineColor& affine) {
    if (input->isEmpty())
        return Image::empty();
    // Merging keeps the pixels: alpha passes through both stages, so only an
    // ungated outer stage with an alpha term (none of the built-ins) could
    // tell the gate of the inner one apart.
    const auto* inner = dynamic_cast<const AffineColorImage*>(input.get());
    // Entries 3, 7 and 11 are the factors that alpha contributes to the three colour rows.
    const bool alphaTerm = affine.m[3] != 0 || affine.m[7] != 0 || affine.m[11] != 0;
    // compose() takes the outer stage first and the inner, earlier one second; the order matters
    // because matrix products do not commute.
    if (inner && !(inner->affine().gated && !affine.gated && alphaTerm))
        return std::make_shared<AffineColorImage>(std::move(name), inner->inputs()[0],
                                                  compose(affine, inner->affine()));
    return std::make_shared<AffineColorImage>(std::move(name), input, affine);
}

// ---- WarpKernelImage ------------------------------------------------------

WarpKernelImage::WarpKernelImage(std::string name, ImagePtr input, WarpRowFunction function, BoundRegion roi,
                                 Rect extent)
    : Image(extent, {std::move(input)}), m_name(std::move(name)), m_function(std::move(function)),
      m_roi(std::move(roi)) {}

void WarpKernelImage::inputRegions(const Rect& rect, std::span<Rect> regions) const {
    regions[0] = m_roi(0, rect);
}

// Asks the region function which input area the tile needs, evaluates that area into scratch
// memory, then has the warp function fill in one row of source positions at a time and samples
// them.
void WarpKernelImage::evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const {
    const Image& input = *inputs()[0];
    const PixelRect region = limitToInput(input, m_roi(0, rect.toRect()));
    ScratchScope scope(context.scratch);
    TileView source{};
    // An empty region gets no tile. The sampler then covers no pixels, and reads outside its
    // region give zero.
    if (!region.isEmpty()) {
        source = scope.tile(region);
        evaluateImage(context, input, region, source);
    }
    const Sampler sampler(source.data, source.stride, region, input.extent());
    // One row of x, y pairs, overwritten for each output row.
    float* coords = scope.floats(static_cast<std::size_t>(rect.width) * 2);
    for (std::int64_t r = 0; r < rect.height; ++r) {
        m_function(WarpRow{coords, static_cast<int>(rect.width), static_cast<float>(rect.x) + 0.5f,
                           rowCentreY(rect, r)});
        sampleInto(sampler, Sampling::Linear, coords, out.row(r), static_cast<int>(rect.width));
    }
}

// ---- GeneralKernelImage ---------------------------------------------------

GeneralKernelImage::GeneralKernelImage(std::string name, std::vector<ImagePtr> inputs,
                                       GeneralRowFunction function, BoundRegion roi, Rect extent)
    : Image(extent, std::move(inputs)), m_name(std::move(name)), m_function(std::move(function)),
      m_roi(std::move(roi)) {}

// Without a region function an input is needed over just the area being rendered. materialise()
// applies the same rule, and the two must agree for the inputs to be prepared over the right area.
void GeneralKernelImage::inputRegions(const Rect& rect, std::span<Rect> regions) const {
    for (std::size_t i = 0; i < regions.size(); ++i)
        regions[i] = m_roi ? m_roi(i, rect) : rect;
}

// Keeps every input whole over the region it is needed in, because a general kernel may sample
// anywhere in that region and not just near its own tile.
void GeneralKernelImage::materialise(MaterialiseContext& context, const PixelRect& region) const {
    auto buffers = std::make_shared<InputBuffers>();
    for (std::size_t i = 0; i < inputs().size(); ++i) {
        const Rect wanted = m_roi ? m_roi(i, region.toRect()) : region.toRect();
        const PixelRect inputRegion = limitToInput(*inputs()[i], wanted);
        auto image = context.state.materialiseOutput(*inputs()[i], inputRegion);
        // The size has to be read before the pointer is moved away on the next line.
        buffers->bytes += image->bytes;
        buffers->images.push_back(std::move(image));
    }
    context.state.store(this, std::move(buffers));
}

void GeneralKernelImage::evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const {
    const auto* buffers = dynamic_cast<const InputBuffers*>(context.state.find(this));
    if (!buffers) {
        zeroFill(out, rect);
        return;
    }
    // Samplers follow the order of inputs(), which is how a kernel addresses them. They refer to
    // the stored images, so `buffers` has to stay in the render state until the rows are done.
    std::vector<Sampler> samplers;
    samplers.reserve(buffers->images.size());
    for (std::size_t i = 0; i < buffers->images.size(); ++i)
        samplers.push_back(buffers->images[i]->sampler(inputs()[i]->extent()));
    for (std::int64_t r = 0; r < rect.height; ++r)
        m_function(GeneralRow{samplers, out.row(r), static_cast<int>(rect.width),
                              static_cast<float>(rect.x) + 0.5f, rowCentreY(rect, r)});
}

// ---- CropImage ------------------------------------------------------------

CropImage::CropImage(ImagePtr input, Rect rect) : Image(input->extent().intersection(rect), {input}) {}

// The constructor has already narrowed the extent to the crop, and evaluateChain() expects `rect`
// to lie within it.
void CropImage::evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const {
    evaluateChain(context, *this, *this, rect, out);
}

// ---- TransformImage -------------------------------------------------------

TransformImage::TransformImage(ImagePtr input, AffineTransform transform, AffineTransform inverse,
                               Sampling sampling)
    : Image(transform.apply(input->extent()), {input}), m_transform(transform), m_inverse(inverse),
      m_sampling(sampling), m_materialiseInput(std::abs(transform.determinant()) < 0.25) {}

// Maps the tile back to the input and adds a pixel on each side for the neighbours that bilinear
// sampling reads, then rounds to whole pixels.
Rect TransformImage::inputRegion(const PixelRect& rect) const {
    return m_inverse.apply(rect.toRect()).insetBy(-1, -1).integral();
}

// Rounds to whole pixels before mapping, as evaluate() and materialise() start from pixel
// rectangles; mapping the raw rectangle could announce a smaller area than they read.
void TransformImage::inputRegions(const Rect& rect, std::span<Rect> regions) const {
    const auto cover = pixelRectCovering(rect);
    regions[0] = cover ? inputRegion(*cover) : Rect::null();
}

// Stores the untransformed input, not the result, so evaluate() still has to sample it. evaluate()
// looks for it when m_materialiseInput is set, which is for determinants below 0.25: a uniform
// scale of 0.4 gives 0.16, while 0.5 gives exactly 0.25 and is evaluated per tile.
void TransformImage::materialise(MaterialiseContext& context, const PixelRect& region) const {
    const PixelRect inputRegion = limitToInput(*inputs()[0], this->inputRegion(region));
    context.state.store(this, context.state.materialiseOutput(*inputs()[0], inputRegion));
}

// Bilinear sampling of an axis-aligned transform (scales and shifts, the
// glows' upsamples): per tile the columns' taps, per row the two input rows
// blended once, then one lerp per output pixel. Reads outside the sampler's
// region give zero, as Sampler::sample does.
void TransformImage::sampleAxisAligned(const Sampler& sampler, const PixelRect& rect,
                                       const TileView& out) const {
    const int width = static_cast<int>(rect.width);
    const double x0d = m_inverse.a * (static_cast<double>(rect.x) + 0.5) + m_inverse.tx;
    std::vector<std::int32_t> taps(static_cast<std::size_t>(width));
    std::vector<float> weights(static_cast<std::size_t>(width));
    // Both ends are tracked because a mirroring transform has a negative step, and its leftmost
    // tap then belongs to the last pixel.
    std::int64_t first = 0, last = 0;
    for (int i = 0; i < width; ++i) {
        // Subtracting 0.5 puts input pixel centres on whole numbers. With a = 0.5, tx = 0 and
        // rect.x = 0 the first four values are -0.25, 0.25, 0.75 and 1.25, giving left taps -1, 0,
        // 0, 1 and weights 0.75, 0.25, 0.75, 0.25.
        const float fx = static_cast<float>(x0d + m_inverse.a * static_cast<double>(i)) - 0.5f;
        const auto left = static_cast<std::int64_t>(std::floor(fx));
        if (i == 0 || left < first)
            first = left;
        if (i == 0 || left > last)
            last = left;
        taps[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(left);
        weights[static_cast<std::size_t>(i)] = fx - std::floor(fx);
    }
    // Taps become offsets into the gathered row, which starts at `first`: -1, 0, 0, 1 turns into
    // 0, 1, 1, 2.
    for (std::int32_t& t : taps)
        t -= static_cast<std::int32_t>(first);
    // One for the inclusive end and one for the right-hand neighbour of the last tap. Taps -1 to 1
    // need the four pixels -1 to 2.
    const auto span = static_cast<std::size_t>(last - first + 2);
    std::vector<float> below(span * 4), above(span * 4), blended(span * 4);
    for (std::int64_t r = 0; r < rect.height; ++r) {
        const float fy =
            static_cast<float>(m_inverse.d * static_cast<double>(rowCentreY(rect, r)) + m_inverse.ty) - 0.5f;
        const float y0 = std::floor(fy);
        const auto iy = static_cast<std::int64_t>(y0);
        for (std::size_t j = 0; j < span; ++j) {
            const auto ix = first + static_cast<std::int64_t>(j);
            std::memcpy(&below[4 * j], sampler.pixel(ix, iy), sizeof(float) * 4);
            // y points up, so the row above is iy + 1.
            std::memcpy(&above[4 * j], sampler.pixel(ix, iy + 1), sizeof(float) * 4);
        }
        blendRows(below.data(), above.data(), fy - y0, blended.data(), static_cast<int>(span * 4));
        upsampleRow(blended.data(), taps.data(), weights.data(), out.row(r), width);
    }
}

void TransformImage::sampleRows(const Sampler& sampler, const PixelRect& rect, const TileView& out) const {
    // The fast path needs x and y to be independent, hence b and c of zero. The limit on a keeps
    // the gathered rows to about four input pixels per output pixel, and a width of zero would
    // leave no tap range.
    if (m_sampling == Sampling::Linear && m_inverse.b == 0 && m_inverse.c == 0 &&
        std::abs(m_inverse.a) <= 4 && rect.width > 0) {
        sampleAxisAligned(sampler, rect, out);
        return;
    }
    std::vector<float> coords(static_cast<std::size_t>(rect.width) * 2);
    for (std::int64_t r = 0; r < rect.height; ++r) {
        const Point start = m_inverse.apply(Point{static_cast<double>(rect.x) + 0.5, rowCentreY(rect, r)});
        for (std::int64_t i = 0; i < rect.width; ++i) {
            // Each position is computed from the row's start, not from its predecessor, so
            // rounding errors do not build up along the row. The half-pixel shift made in
            // sampleAxisAligned() is absent here: these are plain input coordinates.
            coords[2 * i] = static_cast<float>(start.x + m_inverse.a * static_cast<double>(i));
            coords[2 * i + 1] = static_cast<float>(start.y + m_inverse.b * static_cast<double>(i));
        }
        sampleInto(sampler, m_sampling, coords.data(), out.row(r), static_cast<int>(rect.width));
    }
}

void TransformImage::evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const {
    const Image& input = *inputs()[0];
    if (m_materialiseInput) {
        // materialise() must have run for this node in the same render; if nothing is stored the
        // tile is cleared to transparent.
        const auto* buffer = dynamic_cast<const FloatImage*>(context.state.find(this));
        if (!buffer) {
            zeroFill(out, rect);
            return;
        }
        sampleRows(buffer->sampler(input.extent()), rect, out);
        return;
    }
    const PixelRect region = limitToInput(input, inputRegion(rect));
    ScratchScope scope(context.scratch);
    TileView source{};
    if (!region.isEmpty()) {
        source = scope.tile(region);
        evaluateImage(context, input, region, source);
    }
    sampleRows(Sampler(source.data, source.stride, region, input.extent()), rect, out);
}

// ---- ClampImage -----------------------------------------------------------

ClampImage::ClampImage(ImagePtr input)
    : Image(Rect::infinite(), {input}), m_inputPixels(pixelExtent(input->extent()).value_or(PixelRect{})) {}

namespace {
std::int64_t clampTo(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return std::min(std::max(v, lo), hi);
}

// Works on the first and last pixel index and adds 1 again at the end, so a tile wholly outside
// still gets the nearest edge. For an input of columns 0 to 99, columns -10 to -6 become column 0
// with width 1. `within` must not be empty.
PixelRect clampRect(const PixelRect& rect, const PixelRect& within) {
    const std::int64_t x0 = clampTo(rect.x, within.x, within.maxX() - 1);
    const std::int64_t x1 = clampTo(rect.maxX() - 1, within.x, within.maxX() - 1) + 1;
    const std::int64_t y0 = clampTo(rect.y, within.y, within.maxY() - 1);
    const std::int64_t y1 = clampTo(rect.maxY() - 1, within.y, within.maxY() - 1) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

void ClampImage::inputRegions(const Rect& rect, std::span<Rect> regions) const {
    const auto cover = pixelRectCovering(rect);
    regions[0] = cover && !m_inputPixels.isEmpty() ? clampRect(*cover, m_inputPixels).toRect() : Rect::null();
}

void ClampImage::evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const {
    // With no edge pixels to repeat, the result is transparent.
    if (m_inputPixels.isEmpty()) {
        zeroFill(out, rect);
        return;
    }
    const PixelRect source = clampRect(rect, m_inputPixels);
    // A tile fully inside the input needs no repetition and is evaluated straight into the output,
    // with no copy.
    if (source == rect) {
        evaluateImage(context, *inputs()[0], rect, out);
        return;
    }
    ScratchScope scope(context.scratch);
    const TileView in = scope.tile(source);
    evaluateImage(context, *inputs()[0], source, in);
    for (std::int64_t r = 0; r < rect.height; ++r) {
        const std::int64_t y = rect.maxY() - 1 - r;
        // Clamping to `source` equals clamping to the whole input, since clampRect() has already
        // moved its borders onto the input's edge where the tile reaches past it.
        const std::int64_t sy = clampTo(y, source.y, source.maxY() - 1);
        const float* srcRow = in.row(source.maxY() - 1 - sy);
        float* dst = out.row(r);
        for (std::int64_t i = 0; i < rect.width; ++i) {
            const std::int64_t sx = clampTo(rect.x + i, source.x, source.maxX() - 1);
            std::memcpy(dst + 4 * i, srcRow + 4 * (sx - source.x), sizeof(float) * 4);
        }
    }
}

// ---- KeptPixelsImage --------------------------------------------------------

KeptPixelsImage::KeptPixelsImage(ImagePtr input) : Image(input->extent(), {input}) {}

// The lock guards m_kept, which outlives a single render. The caller gets its own shared pointer,
// so the pixels stay alive if another thread replaces m_kept meanwhile.
std::shared_ptr<const FloatImage> KeptPixelsImage::keptOver(const PixelRect& region) const {
    std::lock_guard lock(m_mutex);
    if (m_kept && m_kept->region.intersection(region) == region)
        return m_kept;
    return nullptr;
}

void KeptPixelsImage::inputRegions(const Rect& rect, std::span<Rect> regions) const {
    const auto pixels = pixelRectCovering(rect.intersection(extent()));
    // A null region tells the render that nothing is needed from the input, as the kept pixels
    // already cover the area.
    regions[0] = pixels && keptOver(*pixels) ? Rect::null() : rect;
}

void KeptPixelsImage::materialise(MaterialiseContext& context, const PixelRect& region) const {
    if (auto kept = keptOver(region)) {
        context.state.store(this, std::move(kept));
        return;
    }
    // From the context's pool, like every buffer of a render: the block goes
    // back to it when the image lets the pixels go (or is freed, should the
    // context be gone by then).
    std::shared_ptr<FloatImage> image = context.state.makeImage(region);
    const TileView whole = image->view();
    // Tiles write separate parts of the one image. The mutex is not held here, so other threads
    // can still look up kept pixels during the evaluation.
    const bool complete = forEachTile(context.state, region, [&](EvalContext& tiles, const PixelRect& tile) {
        evaluateImage(tiles, *inputs()[0], tile, whole.sub(region, tile));
    });
    // An image with tiles left undone must not be kept, or later renders would take its gaps for
    // pixels.
    if (complete) {
        std::lock_guard lock(m_mutex);
        // The new image replaces the old one when it covers all of it, so the kept area does not
        // shrink. With columns 0 to 99 kept, a render of 50 to 149 leaves them in place.
        if (!m_kept || region.intersection(m_kept->region) == m_kept->region)
            m_kept = image;
    }
    // This render uses its own image whether or not it was kept; the pointer is moved last because
    // m_kept may need a copy first.
    context.state.store(this, std::move(image));
}

// Stored pixels are optional here: with none in the render state the tile is evaluated from the
// input instead of being cleared.
void KeptPixelsImage::evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const {
    if (const auto* pixels = dynamic_cast<const FloatImage*>(context.state.find(this)))
        copyFrom(*pixels, rect, out);
    else
        evaluateImage(context, *inputs()[0], rect, out);
}

} // namespace velisto::detail
