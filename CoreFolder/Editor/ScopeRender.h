#pragma once

// A scope picture of the image the editor shows: a luma waveform, an RGB
// waveform, an RGB parade or a vectorscope, always 256 x 256 pixels with a
// transparent background.
//
// The record itself is header-only, so the render controller's
// HistogramState can hold one; the builders live in CoreEditor.
//
// How a render goes: the image is reduced to a raster of at most 512 pixels
// on its longer side (renderForMeasurement: the engine resamples the image
// onto exactly that size, 8-bit display-encoded RGB, alpha ignored, rows
// from the top), counted into 256 x 256 grids of 32-bit counters (row 0 at
// the top), the counts shaded through a logarithmic density table, and the
// bytes premultiplied. All counting is integer arithmetic on flat arrays.
// A video frame's raster is read straight from its buffer (renderFrame,
// FrameReduction.h), within one 8-bit step of the engine's.
//
// Every function is pure: safe on any thread, in parallel. Beside local
// buffers, the counts use scratch memory kept by the calling thread between
// renders (a few blocks of up to about a megabyte a thread), each block in
// one render's use at a time. Failures (no image, an empty or infinite
// extent, a failed render) give none.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velisto {

class RenderContext;
// Defined in CoreFolder/RenderController/EditorState.h, which holds a ScopeRender.
enum class HistogramViewMode;

struct ScopeRender {
    static constexpr int kSide = 256;
    static constexpr int kMaxRasterSide = 512;
    // Parade: three sections of 82 columns with gaps of 5 between them.
    static constexpr int kParadeSectionWidth = 82;
    static constexpr int kParadeGreenStart = 87;
    static constexpr int kParadeBlueStart = 174;

    // RGBA8, premultiplied, 256 x 256, 1024-byte rows; never null in a render.
    std::shared_ptr<const PixelBuffer> image;
    bool operator==(const ScopeRender&) const = default;

    // 65536 counters, index = row x 256 + column.
    using Grid = std::vector<std::uint32_t>;
    // 262144 straight RGBA bytes, row-major from the top.
    using Bytes = std::vector<std::uint8_t>;

    // The scope of `mode` for the image; none for `hue` and `rgb` and on
    // every failure.
    static std::optional<ScopeRender> render(HistogramViewMode mode, const ImagePtr& image,
                                             RenderContext& context);
    // The same from a raster already made (RGBA8, alpha ignored).
    static std::optional<ScopeRender> render(HistogramViewMode mode, const PixelBuffer& raster);
    // The same as render() of Image::fromBuffer(frame, options), from a
    // raster read straight from the frame (FrameReduction.h).
    static std::optional<ScopeRender> renderFrame(HistogramViewMode mode, const PixelBuffer& frame,
                                                  BufferImageOptions options);

    // The image as an RGBA8 sRGB raster at most `maxDimension` on its longer
    // side; none for an empty, infinite or unrenderable image.
    static std::optional<PixelBuffer> rasterize(const ImagePtr& image, RenderContext& context,
                                                int maxDimension = kMaxRasterSide);

    // Entry 0 is 0; entry k of 1..M (M the largest count) is
    // int(255 / ln(M + 1) x ln(k + 1)), clamped to 0..255. Empty when M is 0.
    static std::vector<std::uint8_t> densityTable(const Grid& grid);

    // What the builders below count: luma, red/green/blue, parade and
    // vectorscope cells. Split over tasks; the counts are those of a plain
    // pass over the pixels.
    static Grid lumaCounts(const PixelBuffer& raster);
    static std::array<Grid, 3> rgbCounts(const PixelBuffer& raster);
    static Grid paradeCounts(const PixelBuffer& raster);
    static Grid vectorscopeCounts(const PixelBuffer& raster);

    static Bytes lumaWaveform(const PixelBuffer& raster);
    static Bytes rgbWaveform(const PixelBuffer& raster);
    static Bytes parade(const PixelBuffer& raster);
    static Bytes vectorscope(const PixelBuffer& raster);

    // Premultiplies the bytes (a pixel of alpha 0 becomes all zero) and wraps
    // them as the picture; none unless there are exactly 262144 bytes.
    static std::optional<ScopeRender> makeImage(Bytes bytes);
};

} // namespace velisto
