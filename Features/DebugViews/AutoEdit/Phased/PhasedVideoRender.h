#pragma once

// The phased render's video: the open clip re-encoded (HEVC, MP4, the
// crop's size, trimmed to the phased length) with every frame graded by the
// stage its time falls in.
//
// makePhasedRenderPlan() runs on the main thread and freezes everything the
// frames need; exportPhasedVideo() blocks and runs on a worker, where the
// encoder calls the frame filter on that same thread, one frame at a time.
// PhasedRenderWorker owns that worker.

#include "CoreFolder/Core/FrameCompositionCore.h"
#include "CoreFolder/RenderController/RenderController.h"
#include "Features/DebugViews/AutoEdit/AutoEditConfiguration.h"
#include "Features/DebugViews/AutoEdit/Phased/OffscreenJob.h"
#include "Features/DebugViews/AutoEdit/Phased/PhasedFrameRenderer.h"
#include "Features/VideoDetails/Export/VideoMaker.h"
#include "TuCommon/MainDispatcher.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

namespace velisto {

inline constexpr const char* kPhasedRenderErrorDomain = "Velisto.PhasedRender";
enum class PhasedRenderErrorCode { noRenderContext = 1, noVideoTrack };

struct PhasedRenderPlan {
    std::filesystem::path asset;
    std::shared_ptr<FrameCompositionCore> composition;
    std::shared_ptr<PhasedFrameRenderer> renderer;
    // The one HDR decision (an HDR video track and the user's HDR switch):
    // it tags the composition and chooses the encoder's HDR path.
    bool isHDR = false;
    // Seconds of output, from the start of the clip.
    double duration = 0;
};

// Whether the render is HDR: the clip has an HDR video track and `useHDR` is on.
bool phasedRenderUsesHDR(const AssetInfo& asset, bool useHDR);

// The stages (raw, then `phases`) of the controller's grade and layers (copied now), frozen
// with the drawn masks and the legacy highlights setting, behind a
// compositor over `asset` sized by the grade's crop. Fails without a render
// context or a video track (logged).
Expected<PhasedRenderPlan> makePhasedRenderPlan(const std::filesystem::path& asset,
                                                RenderController& controller,
                                                std::span<const PhasedStage> phases,
                                                const AutoEditConfiguration& configuration, bool useHDR,
                                                std::shared_ptr<RenderContext> context);

// The encoder's parameters for the plan.
VideoMakerParams phasedExportParams(const PhasedRenderPlan& plan);
// Blocking: encodes the plan into the exports folder; progress 0..1 on this thread.
Expected<std::filesystem::path> exportPhasedVideo(const PhasedRenderPlan& plan, VideoMaker& maker,
                                                  std::function<void(double)> progress = {});

// One phased export at a time on a "phased-render" thread. Progress and the
// result arrive on the main thread through `dispatcher`, and not at all once
// the worker is gone (a file finished then is deleted). Destroying the
// worker cancels a running export and waits for it. Main thread only.
class PhasedRenderWorker {
public:
    explicit PhasedRenderWorker(MainDispatcher& dispatcher = mainDispatcher());
    ~PhasedRenderWorker();
    PhasedRenderWorker(const PhasedRenderWorker&) = delete;
    PhasedRenderWorker& operator=(const PhasedRenderWorker&) = delete;

    void start(PhasedRenderPlan plan, std::function<void(double)> progress,
               std::function<void(Expected<std::filesystem::path>)> done);
    void cancel();

private:
    std::shared_ptr<VideoMaker> m_maker = std::make_shared<VideoMaker>();
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
    // Declared last: joined first, after the destructor has cancelled the maker.
    OffscreenJob<Expected<std::filesystem::path>> m_job;
};

} // namespace velisto
