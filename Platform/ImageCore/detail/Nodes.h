#pragma once

// Recipe node classes of the engine (internal). Built-in filters and the
// kernel registry make these; everything else sees only Image.

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/Kernel.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/detail/Evaluation.h"

#include <memory>
#include <string>
#include <vector>

namespace velisto::detail {

// Encoded pixels of a buffer, in the buffer's own colour space.
class BufferImage final : public Image {
public:
    BufferImage(std::shared_ptr<const PixelBuffer> buffer, BufferImageOptions options);
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    std::string_view kindName() const override { return "buffer"; }
    const PixelBuffer& buffer() const { return *m_buffer; }

private:
    std::shared_ptr<const PixelBuffer> m_buffer;
    BufferImageOptions m_options;
};

class ConstantImage final : public Image {
public:
    explicit ConstantImage(Vec4 value);
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    std::string_view kindName() const override { return "constant"; }
    Vec4 value() const { return m_value; }

private:
    Vec4 m_value;
};

class ColorConvertImage final : public Image {
public:
    ColorConvertImage(ImagePtr input, ColorSpaceId from, ColorSpaceId to);
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    bool isPerPixelOnFirstInput() const override { return true; }
    std::string_view kindName() const override { return "colour conversion"; }
    ColorSpaceId from() const { return m_converter.from(); }
    ColorSpaceId to() const { return m_converter.to(); }

private:
    ColorSpaceConverter m_converter;
};

// Per-pixel kernel over zero or more inputs; the fused path.
class ColorKernelImage final : public Image {
public:
    ColorKernelImage(std::string name, std::vector<ImagePtr> inputs, ColorRowFunction function, Rect extent);
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    bool isPerPixelOnFirstInput() const override { return !inputs().empty(); }
    std::string_view kindName() const override { return m_name; }

private:
    std::string m_name;
    ColorRowFunction m_function;
};

using BoundRegion = std::function<Rect(std::size_t inputIndex, const Rect& outputRect)>;

// Output coordinate -> input coordinate, bilinear; input evaluated per tile.
class WarpKernelImage final : public Image {
public:
    WarpKernelImage(std::string name, ImagePtr input, WarpRowFunction function, BoundRegion roi, Rect extent);
    void inputRegions(const Rect& rect, std::span<Rect> regions) const override;
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    std::string_view kindName() const override { return m_name; }

private:
    std::string m_name;
    WarpRowFunction m_function;
    BoundRegion m_roi;
};

// Neighbourhood kernel: inputs materialised once per render over their
// regions of interest, read through Samplers.
class GeneralKernelImage final : public Image {
public:
    GeneralKernelImage(std::string name, std::vector<ImagePtr> inputs, GeneralRowFunction function,
                       BoundRegion roi, Rect extent);
    void inputRegions(const Rect& rect, std::span<Rect> regions) const override;
    bool materialises() const override { return true; }
    void materialise(MaterialiseContext& context, const PixelRect& region) const override;
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    std::string_view kindName() const override { return m_name; }

private:
    std::string m_name;
    GeneralRowFunction m_function;
    BoundRegion m_roi;
};

class CropImage final : public Image {
public:
    CropImage(ImagePtr input, Rect rect);
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    bool isPerPixelOnFirstInput() const override { return true; }
    std::string_view kindName() const override { return "crop"; }
};

class TransformImage final : public Image {
public:
    TransformImage(ImagePtr input, AffineTransform transform, AffineTransform inverse, Sampling sampling);
    void inputRegions(const Rect& rect, std::span<Rect> regions) const override;
    // Strong reductions read far more input than output per tile: those
    // materialise their input once instead.
    bool materialises() const override { return m_materialiseInput; }
    void materialise(MaterialiseContext& context, const PixelRect& region) const override;
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    std::string_view kindName() const override { return "affine transform"; }

private:
    Rect inputRegion(const PixelRect& rect) const;
    void sampleRows(const Sampler& sampler, const PixelRect& rect, const TileView& out) const;

    AffineTransform m_transform;
    AffineTransform m_inverse;
    Sampling m_sampling;
    bool m_materialiseInput;
};

class ClampImage final : public Image {
public:
    explicit ClampImage(ImagePtr input);
    void inputRegions(const Rect& rect, std::span<Rect> regions) const override;
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    std::string_view kindName() const override { return "clamp to extent"; }

private:
    PixelRect m_inputPixels;
};

} // namespace velisto::detail
