#pragma once

// The gallery's LUT thumbnails: the preview photo graded through one LUT,
// at most `maxPixel` pixels on its longer side.
//
// Each thumbnail is rendered into a JPEG by a LUT file render (LUTRender in
// the app), then decoded from that file at reduced size on the renderer's
// own worker. Finished thumbnails stay in a memory cache (150 entries,
// 180 MiB of pixels); concurrent requests for one key share one render; at
// most `limit` renders (render and decode) run at once, the rest wait in
// arrival order.
//
// Keys: the input key (it changes whenever the preview photo does), "#",
// the LUT file's plain path: "4#/a/b/Film.cube".
//
// Main thread only. Every request is answered once, on the main thread and
// never inside thumbnail() itself, with the image or null (a failed or
// cancelled render; neither is cached). Requests still under way when the
// renderer is destroyed are dropped unanswered.

#include "CoreFolder/LUTRender/LUTRender.h"
#include "GradingTools/Values/LUTValue.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace velisto {

class LUTThumbnailRenderer {
public:
    using Image = std::shared_ptr<const PixelBuffer>;
    using Completion = std::function<void(Image)>;

    // The file render a thumbnail goes through: called on the main thread,
    // answers once on the main thread with the written file or the error.
    struct FileRender {
        std::string prefix;
        std::function<void(const LutRenderRequest&, Image input, LUTRender::Completion)> render;
    };

    static constexpr std::size_t kCacheCountLimit = 150;
    static constexpr std::size_t kCacheCostLimit = 180u << 20; // bytes of RGBA pixels

    // `lutRender` must outlive the renderer.
    explicit LUTThumbnailRenderer(LUTRender& lutRender, int limit = 3, int maxPixel = 768);
    LUTThumbnailRenderer(FileRender fileRender, int limit, int maxPixel);
    ~LUTThumbnailRenderer();
    LUTThumbnailRenderer(const LUTThumbnailRenderer&) = delete;
    LUTThumbnailRenderer& operator=(const LUTThumbnailRenderer&) = delete;

    static std::string thumbnailKey(const std::string& inputKey, const LUTValue& lut);

    // The thumbnail of `lut` over `input`, cached under the thumbnail key.
    void thumbnail(const LUTValue& lut, Image input, const std::string& inputKey, Completion completion);
    // The memory cache's image under `key` (made the most recent), null when
    // it holds none; answers at once, unlike thumbnail().
    Image cached(const std::string& key);
    // Empties the memory cache and cancels every render in flight: one that
    // waits for its permit takes it, gives it back and answers null; one that
    // is rendering runs to its end and answers its waiters, uncached.
    void clear();

    // Inspection, for the gallery's tests.
    int maxPixel() const { return m_maxPixel; }
    int availablePermits() const;
    std::size_t inFlightCount() const;
    bool isCached(const std::string& key) const;

private:
    struct State;
    const int m_maxPixel;
    std::shared_ptr<State> m_state;
};

// The rendered file decoded at most `maxPixel` pixels on its longer side,
// upright; the whole file when no reduced decode is possible; null when the
// file cannot be read. Blocks on the disk; any thread.
LUTThumbnailRenderer::Image loadDownsampledThumbnail(const std::filesystem::path& file, int maxPixel);

} // namespace velisto
