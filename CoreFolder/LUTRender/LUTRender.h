#pragma once

// The file caches of rendered LUT previews: one JPEG per LUT, rendered off
// the main thread by the LUT-only engine and reused on later requests.
//
// Cache names: the prefix and the slug of the LUT file's base name, then a
// digest of the LUT's full path, so LUTs that share a name in different
// folders never share a file: "smkodak-2383-<16 hex digits>.jpg".
//
// Requests: loadPreview()/render() are called on the main thread and answer
// through their completion, exactly once, on the main thread (through the
// main dispatcher), with the file or the error. While a file is being
// rendered, further requests for the same file wait for that render and get
// its answer; the in-flight table is keyed by the cache file and is checked
// and joined in one main-thread step, so no answer can slip past a waiter.

#include "CoreFolder/LUTRender/LutOnlyRenderEngine.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Subject.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class ImageCache;

class LUTRender {
public:
    struct Options {
        std::string prefix;
        std::string folderName; // inside Documents
    };
    // LUT previews: "sm" in "RenderCached".
    static Options lutPreviews();
    // The editor's detail previews: "det-" in "EditRendered".
    static Options detailPreviews();

    // One finished render, published to every observer.
    struct CompleteResponse {
        std::optional<Error> error;
        std::optional<std::filesystem::path> value;
        std::string id; // the request's id
    };
    using Completion = std::function<void(Expected<std::filesystem::path>)>;

    LUTRender(Options options, std::shared_ptr<LutOnlyRenderEngine> engine,
              std::shared_ptr<LoadedLutsStore> lutsStore = nullptr);
    ~LUTRender();
    LUTRender(const LUTRender&) = delete;
    LUTRender& operator=(const LUTRender&) = delete;

    const std::string& prefix() const { return m_options.prefix; }
    const std::shared_ptr<LutOnlyRenderEngine>& engine() const { return m_engine; }
    const std::shared_ptr<LoadedLutsStore>& lutsStore() const { return m_lutsStore; }
    // The cache folder, created when missing.
    Expected<std::filesystem::path> cacheFolder() const;
    Expected<std::filesystem::path> cacheURL(const std::filesystem::path& lutPath) const;

    // Renders the preview of one LUT over `input` into its cache file, or
    // answers with the existing file (unless skipCaching is set).
    void render(const LutRenderRequest& request, std::shared_ptr<const PixelBuffer> input,
                Completion completion);
    // The previews' loading sequence: a request with the renderer's prefix,
    // the LUT's path and kind, `id` and JPEG quality 0.3, in BT.709.
    void loadPreview(const LUTValue& lut, std::string id, std::shared_ptr<const PixelBuffer> input,
                     Completion completion);
    // Whether the cache file is being rendered now.
    bool isRendering(const std::filesystem::path& cacheFile) const;

    // The app's decoded-picture cache, evicted of a preview file before and
    // after each write and by clearCache() and dumpAll(). Optional; may be
    // replaced or cleared at any time (renders under way keep the one they
    // started with).
    void setImageCache(std::shared_ptr<ImageCache> cache);

    bool skipCaching() const { return m_skipCaching; }
    void setSkipCaching(bool skip) { m_skipCaching = skip; }

    // Deletes every cached file. Renders under way still answer their waiters.
    Expected<void> clearCache();
    Expected<void> removeCachedRender(const std::filesystem::path& lutPath);
    // Deletes this cache's folder and the editing folders "EditingVideo" and
    // "EditRendered", then releases the shared render context. Never fails;
    // an unreachable folder is logged.
    void dumpAll();
    // The file half of dumpAll(): deletes the cache folder and the editing
    // folders only. Blocks on the disk; any thread.
    void removeSessionFolders() const;
    // dumpAll() after emptying the loaded LUTs and the brush drawings.
    void clearEditingSession(MaskRendererRegistry* drawMasks);

    [[nodiscard]] Subscription onLoadCompleted(std::function<void(const CompleteResponse&)> observer) const;

private:
    struct State;

    Options m_options;
    std::shared_ptr<LutOnlyRenderEngine> m_engine;
    std::shared_ptr<LoadedLutsStore> m_lutsStore;
    bool m_skipCaching = false;
    std::shared_ptr<State> m_state;
};

// The app's two caches, LUT previews and detail previews, over one LUT-only
// engine, so all their renders run one at a time on one "lut-render" thread.
struct LutRenderCaches {
    std::shared_ptr<LutOnlyRenderEngine> engine;
    std::unique_ptr<LUTRender> previews;
    std::unique_ptr<LUTRender> details;
};
LutRenderCaches makeLutRenderCaches(std::shared_ptr<LoadedLutsStore> lutsStore,
                                    std::shared_ptr<ImageCache> imageCache = nullptr);

} // namespace velisto
