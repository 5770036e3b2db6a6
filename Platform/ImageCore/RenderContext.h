#pragma once

// RenderContext: turns an Image recipe into pixels.
//
// A render of region R (engine coordinates, see Geometry.h) into a W x H
// buffer, W x H = the whole pixels covering R:
//  1. Planning: the regions each node must produce are propagated from the
//     root; nodes that materialise (neighbourhood kernels' inputs, blurs,
//     Lanczos) learn the union of what is asked of them.
//  2. Materialisation, bottom-up, once per node per render (memoised), each
//     itself a tiled parallel evaluation; blurs keep reduced-resolution
//     buffers where the filter allows.
//  3. The output is evaluated over tiles of about 16k pixels in parallel
//     (TBB): each tile runs through the whole chain of per-pixel stages in
//     float (fused: no full-size buffer per stage) and is written to the
//     destination format and colour space; into packed destinations row by
//     row, with the sRGB encode fused into the write of opaque rows; those
//     writes use streaming stores into destinations larger than the caches
//     (no read of each line before it is written, no eviction of the
//     source).
// Tile scratch memory is kept per thread between renders, and the blocks of
// the materialised buffers in a pool of the context, trimmed after each
// render to what that render took (a render like the last one allocates and
// pages in nothing); reclaim() frees both, and so does the context when it
// goes (a context made for one render needs no reclaim()).
// Cancellation is checked once per tile. Memory of a render is bounded by the
// destination, the materialised stages and a few tile buffers per thread,
// whatever the number of per-pixel stages.
//
// Thread-safety: render() may be called from several threads at once;
// reclaim() waits for running renders.

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Geometry.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace velisto {

struct RenderContextOptions {
    // Worker threads for a render; 0 = every core.
    int threadCount = 0;
    // Tile size in pixels; clamped to at least 16 x 16.
    int tileWidth = 256;
    int tileHeight = 64;
    // Reference renders evaluate every node into a whole buffer of its own,
    // in one tile, without fusion: slow, for checking the fused path.
    bool reference = false;
    bool operator==(const RenderContextOptions&) const = default;
};

struct RenderStatistics {
    std::int64_t tiles = 0;
    // Nodes materialised by the render and their total bytes.
    int materialisedNodes = 0;
    std::int64_t materialisedBytes = 0;
    bool operator==(const RenderStatistics&) const = default;
};

struct RenderRequest {
    // When set and true, the render stops at the next tile with a "cancelled" Error.
    const std::atomic<bool>* cancel = nullptr;
    // Filled with what the render did, when given.
    RenderStatistics* statistics = nullptr;
    // Straight (unpremultiplied) alpha in the destination instead of premultiplied.
    bool straightAlpha = false;
};

class RenderContext {
public:
    explicit RenderContext(RenderContextOptions options = {});
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    const RenderContextOptions& options() const { return m_options; }

    // Renders `region` of `image` into a new buffer of `format` tagged with
    // `colorSpace`. Fails for a null image, an empty or infinite region, a
    // region beyond the buffer limit, or cancellation.
    Expected<PixelBuffer> render(const ImagePtr& image, const Rect& region, PixelFormat format,
                                 ColorSpaceId colorSpace, const RenderRequest& request = {});
    // Renders into an existing buffer, whose format, colour space tag and size
    // (the whole pixels covering `region`) are kept.
    Expected<void> render(const ImagePtr& image, const Rect& region, PixelBuffer& destination,
                          const RenderRequest& request = {});
    // The pixels of `region` as premultiplied working-space floats (RGBAFloat,
    // tagged LinearSRGB), without any conversion.
    Expected<PixelBuffer> renderWorking(const ImagePtr& image, const Rect& region,
                                        const RenderRequest& request = {});

    // Frees the scratch memory and buffers kept between renders.
    void reclaim();
    // Bytes of scratch memory and buffers currently kept.
    std::int64_t scratchBytes() const;

    struct Impl;

private:
    RenderContextOptions m_options;
    std::unique_ptr<Impl> m_impl;
};

} // namespace velisto
