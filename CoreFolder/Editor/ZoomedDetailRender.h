#pragma once

// The sharp picture of a zoomed photo preview.
//
// The editor's preview is rendered at the view's size from a still of at
// most kEditorStillMaxPixelSize pixels, so a zoom only enlarges it. Once
// the zoom, the pan and the edit have rested for kSettle, this renders the
// part of the photo that is in view again, at the screen's pixels, the way
// the export renders: the file decoded at full resolution
// (OriginalImageLoader.h), graded through an EditRenderer from a frozen
// snapshot of the edit, then scaled (Lanczos) and cut to the view. The
// preview draws it over the enlarged picture until something changes.
//
// Threads: every member on the main thread (the dispatcher's). Renders run
// one at a time on a worker of their own (RenderThrottle). Any change
// (invalidate()) takes the shown picture away at once, cancels the running
// render and forgets its result: only a picture of what is on screen now is
// ever shown (newest wins). The worker keeps the last decoded file and its
// renderer between renders, and lets them go when the preview rests with
// nothing to sharpen; it never reads live stores.
//
// A failed render is logged and shows nothing; the enlarged preview stays.

#include "CoreFolder/Core/RenderThrottle.h"
#include "CoreFolder/RenderController/EditRenderSnapshot.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/Debounce.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/ViewGeometry.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace velisto {

class SerialExecutor;
class VideoControllerViewModel;

// The part of a zoomed medium that lies in the view, in three frames.
struct DetailRegion {
    // In view points, its edges on device pixels.
    ViewRect view;
    // The same part in the medium's unzoomed content points.
    ViewRect content;
    // The same part as fractions of the medium (0...1, origin top-left).
    ViewRect unit;
    // Its size in device pixels.
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool operator==(const DetailRegion&) const = default;
};

// The part of the medium in a view of `viewSize`, where the medium of
// unzoomed `contentSize` is drawn in the box `shown` (view points). None
// when the medium is not enlarged (`shown` is no wider and no higher than
// `contentSize`: the preview has every pixel already), when nothing of it
// is in view, or for sizes that are not positive.
std::optional<DetailRegion> detailRegion(ViewSize viewSize, ViewRect shown, ViewSize contentSize,
                                         double devicePixelRatio);

// Renders the part `unit` (fractions of the image's extent, origin
// top-left) of `image` at `pixelWidth` x `pixelHeight` pixels: the image is
// scaled with a Lanczos filter so that the part covers that many pixels
// (not at all when it already does) and cut on whole pixels. RGBA8, sRGB,
// straight alpha, as the preview draws.
Expected<PixelBuffer> renderDetail(const ImagePtr& image, ViewRect unit, int pixelWidth, int pixelHeight,
                                   RenderContext& context, const std::atomic<bool>* cancel = nullptr);

// Everything one render reads, taken on the main thread when it starts.
struct DetailJob {
    // The photo's file, read at full resolution.
    std::filesystem::path file;
    // The editor's still when it already holds every pixel of the file:
    // rendered instead, and nothing is read.
    ImagePtr fullSizeSource;
    std::shared_ptr<const EditRenderSnapshot> edit;
    EditRenderEngineFactory engines;
    std::shared_ptr<RenderContext> context;
    DetailRegion region;
};

// The job of the editor's photo for `region`: its file, its still when that
// is the whole file (`still`: the editor's source image), the preview's own
// edit (the before/after split included) and the editor's engines and
// context. None before the photo is known; for a photo only (the callers
// leave videos out). Main thread.
std::optional<DetailJob> editorDetailJob(VideoControllerViewModel& editor, const ImagePtr& still,
                                         const DetailRegion& region);

class ZoomedDetailRender {
public:
    static constexpr std::chrono::milliseconds kSettle{150};

    // Asked once the preview has rested: what to render now, or none when
    // nothing needs sharpening (not zoomed, not a photo).
    using JobSource = std::function<std::optional<DetailJob>()>;
    // The shown picture came or went.
    using Changed = std::function<void()>;

    ZoomedDetailRender(JobSource jobs, Changed changed, MainDispatcher& dispatcher = mainDispatcher());
    ~ZoomedDetailRender();
    ZoomedDetailRender(const ZoomedDetailRender&) = delete;
    ZoomedDetailRender& operator=(const ZoomedDetailRender&) = delete;

    // The view, the zoom, the pan or the edit changed.
    void invalidate();

    // The picture of the view as it is now, and where it goes; null and
    // none while there is none.
    const std::shared_ptr<const PixelBuffer>& pixels() const { return m_pixels; }
    const std::optional<DetailRegion>& shownRegion() const { return m_shownRegion; }
    // Renders started so far (diagnostics).
    std::uint64_t renderCount() const { return m_renderCount; }

private:
    struct Pending {
        DetailJob job;
        std::uint64_t generation = 0;
    };
    struct WorkerState;
    void settled();
    void start(Pending pending, std::uint64_t ticket);
    void finish(std::uint64_t ticket, std::uint64_t generation, const DetailRegion& region,
                std::shared_ptr<const PixelBuffer> pixels);

    JobSource m_jobs;
    Changed m_changed;
    MainDispatcher& m_dispatcher;
    Debouncer<int> m_settle;
    RenderThrottle<Pending> m_renders;
    // Moves on with every change; a result of an older one is dropped.
    std::uint64_t m_generation = 0;
    std::uint64_t m_renderCount = 0;
    std::shared_ptr<std::atomic<bool>> m_cancelRunning;
    std::shared_ptr<const PixelBuffer> m_pixels;
    std::optional<DetailRegion> m_shownRegion;
    // Only the worker's tasks touch it.
    std::shared_ptr<WorkerState> m_workerState;
    // Completions hold this weakly and run only while the owner lives.
    std::shared_ptr<ZoomedDetailRender*> m_self;
    // Declared last: destroyed first, finishing (cancelled) work while the rest exists.
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
