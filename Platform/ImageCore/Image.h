#pragma once

// Image: an immutable, lazily evaluated recipe node of the image engine.
//
// - Images are shared as ImagePtr (std::shared_ptr<const Image>). nullptr
//   means "no image"; Image::empty() is an image with an empty extent, which
//   is a different thing (a filter asked for output without input gives
//   nullptr; a filter whose result covers nothing gives an empty image).
// - An image never changes after it is made, so images may be shared and
//   rendered from any number of threads. A filter may hand back its very input
//   image; pointer identity (`out == in`) shows that it did.
// - Extent: finite, infinite (generators, clamped images) or empty. Outside
//   its extent an image is transparent black (0, 0, 0, 0).
// - Coordinates: see Geometry.h (origin bottom-left, y up, pixel centres at
//   half-integers).
// - Pixel values inside the engine are RGBA floats in the WORKING SPACE:
//   extended linear sRGB (sRGB / Rec. 709 primaries, D65, linear light).
//   Values may be negative or above 1 (wide-gamut and HDR colours) and
//   survive every built-in that is not a clamp by nature. Colour channels
//   are premultiplied by alpha.
// - Nothing is computed until a RenderContext renders the image.
//
// Node kinds (made by the factories below, by kernels (Kernel.h) and by
// filters (Filter.h)): buffer source, generators (constant colour, random,
// gradients: infinite extent), per-pixel colour kernels, warp kernels,
// neighbourhood (general) kernels, multi-pass processors (blur, Lanczos),
// crop, affine transform, clamp-to-extent, colour-space conversion,
// compositing (a colour kernel over two inputs).

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Geometry.h"
#include "TuCommon/Error.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

class Image;
class PixelBuffer;
class FilterInputs;
using ImagePtr = std::shared_ptr<const Image>;

// A colour as the platform gives it: straight (not premultiplied)
// components in a named colour space (sRGB unless said otherwise).
struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;
    ColorSpaceId colorSpace = ColorSpaceId::SRGB;
    bool operator==(const Color&) const = default;
};

enum class Sampling { Linear, Nearest };

struct BufferImageOptions {
    // True when the buffer's colour channels are already multiplied by alpha
    // (the engine's own renders and OpenImageIO reads are); false premultiplies
    // on read.
    bool alphaPremultiplied = true;
    // Treat alpha as 1 whatever the buffer holds.
    bool opaque = false;
    bool operator==(const BufferImageOptions&) const = default;
};

namespace detail {
struct EvalContext;
struct MaterialiseContext;
struct TileView;
} // namespace detail

class Image : public std::enable_shared_from_this<Image> {
public:
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // ---- Sources --------------------------------------------------------
    static ImagePtr empty();
    // The buffer is shared, never copied; its extent is (0, 0, width, height)
    // and its colour space is the buffer's tag, converted to the working space
    // on read. A null or empty buffer gives Image::empty().
    static ImagePtr fromBuffer(std::shared_ptr<const PixelBuffer> buffer, BufferImageOptions options = {});
    // Infinite image of one colour.
    static ImagePtr constantColor(const Color& color);
    // Infinite image of one working-space, premultiplied RGBA value.
    static ImagePtr constantWorkingColor(Vec4 premultipliedRgba);

    // ---- Recipes ---------------------------------------------------------
    Rect extent() const { return m_extent; }
    bool isEmpty() const { return m_extent.isEmpty(); }

    // Transparent outside `rect`; extent = extent() intersected with rect.
    // Cropping to a rectangle containing the extent returns this image.
    ImagePtr cropped(const Rect& rect) const;
    // Geometric transform (forward transform of coordinates); identity
    // returns this image. Sampling::Linear samples bilinearly.
    ImagePtr transformed(const AffineTransform& transform, Sampling sampling = Sampling::Linear) const;
    // Infinite image repeating the edge pixels outward. An empty or infinite
    // image returns itself.
    ImagePtr clampedToExtent() const;
    // Source-over: this image over `background` (premultiplied).
    ImagePtr composited(const ImagePtr& background) const;
    // Working space -> `space` (values stay in the engine, now encoded for
    // that space) and back. Consecutive conversions merge; a round trip
    // disappears.
    ImagePtr convertingWorkingSpaceTo(ColorSpaceId space) const;
    ImagePtr convertingToWorkingSpaceFrom(ColorSpaceId space) const;
    ImagePtr unpremultiplyingAlpha() const;
    // The same picture, keeping the pixels a render computes of it: a later
    // render of a region inside them reads them instead of running this
    // recipe again. What is kept is the first region rendered, replaced by
    // each later one that contains it (never by a smaller one, nor by a
    // cancelled render), as float RGBA (16 bytes a pixel) for as long as the
    // returned image lives. An empty image, or one that keeps already,
    // returns itself.
    ImagePtr keepingPixels() const;
    // Runs the built-in or registered filter `name` with this image as
    // "inputImage" and the other inputs from `inputs`.
    Expected<ImagePtr> applyingFilter(std::string_view filterName, const FilterInputs& inputs) const;

    // ---- Engine internals (used by RenderContext and node implementations)
    const std::vector<ImagePtr>& inputs() const { return m_inputs; }
    // Region of each input that output `rect` reads (same size as inputs()).
    virtual void inputRegions(const Rect& rect, std::span<Rect> regions) const;
    // Nodes that need whole buffers (neighbourhood, multi-pass) answer true:
    // the render context calls materialise() once per render, before any tile
    // is evaluated, with the union of the regions asked of the node.
    virtual bool materialises() const { return false; }
    virtual void materialise(detail::MaterialiseContext& context, const PixelRect& region) const;
    // Writes the node's premultiplied working-space pixels of `rect` into
    // `out` (zero outside the extent). Must be thread-safe.
    virtual void evaluate(detail::EvalContext& context, const PixelRect& rect,
                          const detail::TileView& out) const = 0;
    // A node that is a pure per-pixel function of its first input in the
    // same coordinates may be applied in place (the fused path).
    virtual bool isPerPixelOnFirstInput() const { return false; }
    // Short node name for diagnostics.
    virtual std::string_view kindName() const = 0;

    // The colour space in which every colour of this image lies within
    // 0..1, when the image shows a buffer of integer RGB samples stored in
    // that space (through crops, edge clamps and bilinear or nearest
    // transforms, which only mix its colours); none for any other image.
    // Per-pixel lookups use it as the domain of their tables.
    std::optional<ColorSpaceId> boundedStoredSpace() const;

protected:
    Image(Rect extent, std::vector<ImagePtr> inputs);

private:
    Rect m_extent;
    std::vector<ImagePtr> m_inputs;
};

} // namespace velisto
