#pragma once

// Recipe node classes of the engine (internal). Built-in filters and the
// kernel registry make these; everything else sees only Image.

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/Kernel.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/detail/Evaluation.h"
#include "Platform/ImageCore/detail/PixelStage.h"
#include "Platform/ImageCore/detail/RowKernels.h"

#include <functional>

#include <memory>
#include <mutex>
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
    const BufferImageOptions& options() const { return m_options; }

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

class ColorConvertImage final : public Image, public PixelStage {
public:
    ColorConvertImage(ImagePtr input, ColorSpaceId from, ColorSpaceId to);
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    bool isPerPixelOnFirstInput() const override { return true; }
    std::string_view kindName() const override { return "colour conversion"; }
    ColorSpaceId from() const { return m_converter.from(); }
    ColorSpaceId to() const { return m_converter.to(); }
    StageLayout stageLayout() const override { return StageLayout::Planar; }
    void applyPlanar(const PlanarRow& row) const override { m_planar.convert(row); }
    const PlanarConverter& planarConverter() const { return m_planar; }

private:
    ColorSpaceConverter m_converter;
    PlanarConverter m_planar;
};

// Built-in per-pixel stages on one input may work on planar rows.
using PlanarRowFunction = std::function<void(const PlanarRow&)>;

// Per-pixel kernel over zero or more inputs; the fused path.
class ColorKernelImage final : public Image, public PixelStage {
public:
    ColorKernelImage(std::string name, std::vector<ImagePtr> inputs, ColorRowFunction function, Rect extent);
    ColorKernelImage(std::string name, ImagePtr input, PlanarRowFunction function, Rect extent,
                     std::optional<OpaqueColorStep> opaqueStep = std::nullopt);
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    bool isPerPixelOnFirstInput() const override { return !inputs().empty(); }
    std::string_view kindName() const override { return m_name; }
    StageLayout stageLayout() const override {
        return m_planar ? StageLayout::Planar : StageLayout::Interleaved;
    }
    void applyPlanar(const PlanarRow& row) const override { m_planar(row); }
    void applyInterleaved(std::span<const float* const> inputs, float* out, int count, float x,
                          float y) const override;
    std::optional<OpaqueColorStep> opaqueStep() const override { return m_opaqueStep; }

private:
    std::string m_name;
    ColorRowFunction m_function;
    PlanarRowFunction m_planar;
    std::optional<OpaqueColorStep> m_opaqueStep;
};

// rgb' = M (r, g, b, a) on premultiplied pixels (RowKernels.h). Exposure,
// white balance, colour controls and most colour matrices are of this form;
// a chain of them is one stage (affineColor() merges them).
class AffineColorImage final : public Image, public PixelStage {
public:
    AffineColorImage(std::string name, ImagePtr input, AffineColor affine);
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    bool isPerPixelOnFirstInput() const override { return true; }
    std::string_view kindName() const override { return m_name; }
    StageLayout stageLayout() const override { return StageLayout::Planar; }
    void applyPlanar(const PlanarRow& row) const override { applyAffine(m_affine, row); }
    const AffineColor& affine() const { return m_affine; }
    std::optional<OpaqueColorStep> opaqueStep() const override {
        return OpaqueColorStep{OpaqueColorStep::Kind::Affine, m_affine.m, 0};
    }

private:
    std::string m_name;
    AffineColor m_affine;
};

// An affine colour stage over `input`, merged with `input` when that is one.
ImagePtr affineColor(std::string name, const ImagePtr& input, const AffineColor& affine);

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

class CropImage final : public Image, public PixelStage {
public:
    CropImage(ImagePtr input, Rect rect);
    void evaluate(EvalContext&, const PixelRect& rect, const TileView& out) const override;
    bool isPerPixelOnFirstInput() const override { return true; }
    std::string_view kindName() const override { return "crop"; }
    StageLayout stageLayout() const override { return StageLayout::Passthrough; }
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
    void sampleAxisAligned(const Sampler& sampler, const PixelRect& rect, const TileView& out) const;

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

// The pixels of its input, kept between renders (Image::keepingPixels()).
// The planning of a render asks nothing of the input where the kept pixels
// cover the region; they only ever grow, so a region found covered stays
// covered for the rest of that render.
class KeptPixelsImage final : public Image {
public:
    explicit KeptPixelsImage(ImagePtr input);
    void inputRegions(const Rect& rect, std::span<Rect> regions) const override;
    bool materialises() const override { return true; }
    void materialise(MaterialiseContext& context, const PixelRect& region) const override;
    void evaluate(EvalContext& context, const PixelRect& rect, const TileView& out) const override;
    std::string_view kindName() const override { return "kept pixels"; }

private:
    // The kept pixels when they cover `region`.
    std::shared_ptr<const FloatImage> keptOver(const PixelRect& region) const;

    mutable std::mutex m_mutex;
    mutable std::shared_ptr<const FloatImage> m_kept;
};

} // namespace velisto::detail
