/*
 * Builds the recipe graph: each operation either hands back an existing image when it would change
 * nothing, or wraps its inputs in a new node without computing pixels. Buffers and colours enter
 * through the factories, which bring them to the working space, and later operations stack on top.
 * Colour conversions go through convert(), which merges neighbouring ones, while compositing and
 * unpremultiplying supply row functions through perPixel(). Operations that call
 * shared_from_this() need the image to be owned by a shared_ptr already.
 */
#include "Platform/ImageCore/Image.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/detail/Nodes.h"

namespace velisto {

using namespace detail;

namespace {

// Has no inputs and a null extent, yet evaluate() still fills the output, since a tile must read
// as transparent wherever an image has no pixels.
class EmptyImage final : public Image {
public:
    EmptyImage() : Image(Rect::null(), {}) {}
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override {
        zeroFill(out, rect);
    }
    std::string_view kindName() const override { return "empty"; }
};

ImagePtr convert(const ImagePtr& image, ColorSpaceId from, ColorSpaceId to) {
    // Equal ids are settled first; isIdentity() then catches different ids whose conversion
    // changes nothing.
    if (from == to || ColorSpaceConverter(from, to).isIdentity())
        return image;
    // Consecutive conversions merge, so a round trip costs nothing.
    if (const auto* previous = dynamic_cast<const ColorConvertImage*>(image.get());
        previous && previous->to() == from) {
        if (previous->from() == to)
            return previous->inputs()[0];
        // A to B followed by B to C becomes A to C. The recursion removes one conversion node per
        // step, so it ends, and it repeats the identity test on the merged pair.
        return convert(previous->inputs()[0], previous->from(), to);
    }
    return std::make_shared<ColorConvertImage>(image, from, to);
}

// The caller states the extent, because a row function cannot tell where its output stops being
// transparent.
ImagePtr perPixel(std::string name, std::vector<ImagePtr> inputs, Rect extent, ColorRowFunction function) {
    return std::make_shared<ColorKernelImage>(std::move(name), std::move(inputs), std::move(function),
                                              extent);
}

} // namespace

Image::Image(Rect extent, std::vector<ImagePtr> inputs) : m_extent(extent), m_inputs(std::move(inputs)) {}

Image::~Image() = default;

// By default an output region reads the same region of each input. A node that moves coordinates
// or reads neighbours must override this, or its inputs are asked for too little.
void Image::inputRegions(const Rect& rect, std::span<Rect> regions) const {
    for (Rect& r : regions)
        r = rect;
}

void Image::materialise(MaterialiseContext&, const PixelRect&) const {}

ImagePtr Image::empty() {
    // A function-local static is initialised once even with concurrent callers, so they all share
    // this one node.
    static const ImagePtr instance = std::make_shared<EmptyImage>();
    return instance;
}

ImagePtr Image::fromBuffer(std::shared_ptr<const PixelBuffer> buffer, BufferImageOptions options) {
    if (!buffer || buffer->empty())
        return empty();
    // Read before the buffer is moved into the node below, which leaves the pointer null.
    const ColorSpaceId space = buffer->colorSpace();
    ImagePtr raw = std::make_shared<BufferImage>(std::move(buffer), options);
    return convert(raw, space, kWorkingColorSpace);
}

ImagePtr Image::constantColor(const Color& color) {
    // The conversion runs on straight colour with alpha 1, and the real alpha is multiplied in
    // afterwards. Premultiplying first would give wrong colours, because transfer curves such as
    // sRGB's are not linear.
    float rgba[4] = {color.red, color.green, color.blue, 1};
    ColorSpaceConverter(color.colorSpace, kWorkingColorSpace).convertRow(rgba, 1);
    const float a = color.alpha;
    return constantWorkingColor({rgba[0] * a, rgba[1] * a, rgba[2] * a, a});
}

ImagePtr Image::constantWorkingColor(Vec4 premultipliedRgba) {
    return std::make_shared<ConstantImage>(premultipliedRgba);
}

ImagePtr Image::cropped(const Rect& rect) const {
    ImagePtr self = shared_from_this();
    // Also true for an empty image, which therefore returns itself.
    if (rect.contains(m_extent))
        return self;
    const Rect r = m_extent.intersection(rect);
    if (r.isEmpty())
        return empty();
    // A crop of a crop skips the inner node. This is correct because r already includes the
    // earlier limits: a crop to x 0..10 and then to 5..20 reads 5..10 straight from the source.
    if (dynamic_cast<const CropImage*>(this))
        return std::make_shared<CropImage>(m_inputs[0], r);
    return std::make_shared<CropImage>(self, r);
}

ImagePtr Image::keepingPixels() const {
    ImagePtr self = shared_from_this();
    // Only the top node is checked, so cropping a kept image and keeping the result adds a second
    // KeptPixelsImage.
    if (isEmpty() || dynamic_cast<const KeptPixelsImage*>(this))
        return self;
    return std::make_shared<KeptPixelsImage>(self);
}

ImagePtr Image::transformed(const AffineTransform& transform, Sampling sampling) const {
    ImagePtr self = shared_from_this();
    if (transform.isIdentity() || isEmpty())
        return self;
    // A transform that cannot be inverted flattens the picture to no area, and output pixels could
    // not be traced back to the input.
    const auto inverse = transform.inverted();
    if (!inverse)
        return empty();
    // Shifting an infinite single colour changes nothing, so no node is added; a scale or rotation
    // still gets one.
    if (m_extent.isInfinite() && transform.a == 1 && transform.b == 0 && transform.c == 0 &&
        transform.d == 1 && dynamic_cast<const ConstantImage*>(this))
        return self;
    return std::make_shared<TransformImage>(self, transform, *inverse, sampling);
}

ImagePtr Image::clampedToExtent() const {
    ImagePtr self = shared_from_this();
    if (m_extent.isEmpty() || m_extent.isInfinite())
        return self;
    const auto pixels = pixelExtent(m_extent);
    // Without a pixel rectangle there are no edge pixels to repeat outward.
    if (!pixels || pixels->isEmpty())
        return empty();
    return std::make_shared<ClampImage>(self);
}

ImagePtr Image::composited(const ImagePtr& background) const {
    ImagePtr self = shared_from_this();
    // Checked before this image's own emptiness, so a null background is never returned.
    if (!background || background->isEmpty())
        return self;
    if (isEmpty())
        return background;
    return perPixel("source over", {self, background}, m_extent.unionWith(background->extent()),
                    [](const ColorRow& row) {
                        const float* s = row.inputs[0];
                        const float* b = row.inputs[1];
                        for (int i = 0; i < 4 * row.count; i += 4) {
                            // Taken before the inner loop, since out may alias the first input and
                            // c = 3 overwrites its alpha. Example: red 0.5 at alpha 0.5 over
                            // opaque red 1 gives k = 0.5 and red 1.
                            const float k = 1 - s[i + 3];
                            for (int c = 0; c < 4; ++c)
                                row.out[i + c] = s[i + c] + b[i + c] * k;
                        }
                    });
}

// Nodes stacked on the result see encoded values until convertingToWorkingSpaceFrom() is called
// with the same space. A node placed between the two keeps them from merging, as convert() looks
// only at the top node.
ImagePtr Image::convertingWorkingSpaceTo(ColorSpaceId space) const {
    return convert(shared_from_this(), kWorkingColorSpace, space);
}

ImagePtr Image::convertingToWorkingSpaceFrom(ColorSpaceId space) const {
    return convert(shared_from_this(), space, kWorkingColorSpace);
}

std::optional<ColorSpaceId> Image::boundedStoredSpace() const {
    const Image* image = this;
    while (dynamic_cast<const CropImage*>(image) || dynamic_cast<const ClampImage*>(image) ||
           dynamic_cast<const TransformImage*>(image))
        image = image->inputs()[0].get();
    // Stays the working space when no conversion node is found, as fromBuffer() adds none for a
    // buffer already in that space.
    ColorSpaceId space = kWorkingColorSpace;
    if (const auto* decode = dynamic_cast<const ColorConvertImage*>(image)) {
        if (decode->to() != kWorkingColorSpace)
            return std::nullopt;
        space = decode->from();
        image = decode->inputs()[0].get();
    }
    const auto* buffer = dynamic_cast<const BufferImage*>(image);
    // The buffer must sit directly below the conversion and carry the space it decodes from;
    // anything else in between gives no answer.
    if (!buffer || buffer->buffer().colorSpace() != space)
        return std::nullopt;
    switch (buffer->buffer().format()) {
    case PixelFormat::RGBA8:
    case PixelFormat::BGRA8:
    case PixelFormat::RGBA16:
        return space;
    default:
        // Float samples hold any value; video-range YUV reaches beyond 0..1.
        return std::nullopt;
    }
}

ImagePtr Image::unpremultiplyingAlpha() const {
    return perPixel("unpremultiply", {shared_from_this()}, m_extent, [](const ColorRow& row) {
        const float* in = row.inputs[0];
        for (int i = 0; i < 4 * row.count; i += 4) {
            const float a = in[i + 3];
            // Zero alpha gives black instead of a division by zero. Otherwise red 0.25 at alpha
            // 0.5 becomes 0.5, and alpha itself is kept.
            const float k = a > 0 ? 1 / a : 0;
            row.out[i] = in[i] * k;
            row.out[i + 1] = in[i + 1] * k;
            row.out[i + 2] = in[i + 2] * k;
            row.out[i + 3] = a;
        }
    });
}

Expected<ImagePtr> Image::applyingFilter(std::string_view filterName, const FilterInputs& inputs) const {
    // A copy, so the caller's inputs stay as they were when this image is added.
    FilterInputs all = inputs;
    all.set("inputImage", shared_from_this());
    return FilterRegistry::shared().apply(filterName, all);
}

} // namespace velisto
