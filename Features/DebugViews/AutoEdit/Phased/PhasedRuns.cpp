// The phased recording (the live editor rebuilt stage by stage while the
// screen records) and the phased render (the same stages rendered off
// screen into a new video by frame time).

#include "Features/DebugViews/AutoEdit/Phased/PhasedRenderTiming.h"
#include "Features/DebugViews/AutoEdit/Phased/PhasedStages.h"
#include "Features/DebugViews/AutoEdit/Phased/PhasedVideoRender.h"
#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include "GradingTools/Store/FilterProperty.h"
#include "TuCommon/ErrorDetails.h"
#include "TuCommon/Logger.h"

#include <cmath>

namespace velisto {

namespace {

using Medium = AutoEditHost::Medium;

bool isVideo(const Medium& medium) {
    return medium.mediaType == Medium::MediaType::video;
}

// The grade and layers as they are at the start, in stores of their own:
// the run replaces the live layers stage by stage.
struct PhasedGrade {
    std::shared_ptr<EditorFilters> filters;
    std::vector<ImageLayers::Container> layers;
};

PhasedGrade takeGrade(RenderController& controller) {
    // Copying the layer list copies only the pointers to the layers' stores, so the loop gives
    // each layer a store of its own. Without it, edits to a live layer would show up in the saved
    // grade.
    PhasedGrade grade{copyFilterStore(*controller.filters()), controller.maskLayersRender().maskLayers()};
    for (ImageLayers::Container& layer : grade.layers)
        layer.filter = copyFilterStore(*layer.filter);
    return grade;
}

// "Phased render 42%": the run's progress in the caption the editor shows.
std::string progressCaption(double fraction) {
    // Rounded down, so 100% appears only when the fraction reaches 1: 0.999 still reads 99%.
    const int percent = static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
    return "Phased render " + std::to_string(percent) + "%";
}

// Makes a stage the editor's current edit: its records and switched-off
// filters into the live store (the same store object), its layers as the
// mask stack with nothing selected, and a fresh render.
void applyPhasedState(LiveAutoEditRunner& runner, const PhasedVideoRenderState& state) {
    RenderController& controller = runner.host().renderController();
    const std::shared_ptr<EditorFilters>& live = controller.filters();
    // Every property is written, also those the stage leaves at their defaults. Skipping them
    // would let values from the edit shown before stay in the live store.
    for (FilterProperty property : allFilterProperties())
        EditorFilters::binding(filterType(property), live).set(state.filters->get(property));
    live->setDisabled(state.filters->disabled());
    MaskLayersRender& masks = controller.maskLayersRender();
    masks.setMaskLayers(state.masks);
    masks.setSelectedMaskID(std::nullopt);
    masks.renewReloadID();
    // The same store again: a new filters id, so the preview renders anew.
    controller.setFilters(live);
    runner.refreshAfterWrite();
}

} // namespace

// Steps the live editor through the stages while the screen records the playing clip. Each stage
// overwrites the live grade and layers, so the history entry, a copy of the grade and the
// interface state are taken first, and the editor is put back once the recording has stopped. The
// early returns come before anything is changed and so have nothing to undo.
MainTask<> LiveAutoEditRunner::runPhasedVideoSequence(AutoEditConfiguration configuration) {
    AutoEditHost& host = this->host();
    const Medium* medium = host.currentMedium();
    if (!medium) {
        VELISTO_LOG_INFO("Auto Edit: ", "Phased video has no current medium");
        co_return;
    }
    if (!isVideo(*medium)) {
        host.showRunError("Video Required", "Phased video currently supports videos only.");
        co_return;
    }
    RenderController& controller = host.renderController();
    // Must be taken before the first applyPhasedState(), since restore() at the end returns to
    // this entry.
    const FilterHistory restorePoint = controller.currentEntry();
    const PhasedGrade grade = takeGrade(controller);
    const std::vector<PhasedStage> stages = phasedStages();
    const EditorLayoutType savedLayout = host.layoutState();
    const bool savedHideUI = host.hideUIForAutoRun();
    const bool savedShowingControls = host.isShowingControls();
    // Builds from the saved copy, never from the live store, which by then holds an earlier,
    // reduced stage. A null phase gives the raw stage. The captured references point to locals of
    // this coroutine, which live on across its suspensions.
    const auto stage = [&](const PhasedStage* phase) {
        return makePhasedVideoRenderState(phase, *grade.filters, grade.layers, configuration.showTextOverlays,
                                          configuration.fakeLogStart);
    };

    host.setRunningBeforeAfterVideo(true);
    host.setInBeforeAfterVideoMode(false);
    host.setHideUIForAutoRun(true);
    host.setIsShowingControls(false);
    host.setLayoutState(EditorLayoutType::fullscreen);
    host.setCurrentEvent(std::nullopt);
    host.setCurrentAutoEditBadge(configuration.showEditedOnIPhoneBadge
                                     ? std::optional<std::string>(editedOnIPhoneBadgeText)
                                     : std::nullopt);
    // The raw stage is in place before the recording starts, so the graded clip is not what the
    // recording opens with.
    applyPhasedState(*this, stage(nullptr));

    if (host.hasVideoPlayer()) {
        host.pause();
        // Suspends until the seek reports back. Its result is ignored, so the run goes on even if
        // the seek did not succeed.
        co_await resumeWith<bool>(
            [&host](std::function<void(bool)> resume) { host.seek(0, std::move(resume)); });
    }
    co_await sleepSeconds(0.5);
    co_await startScreenRecordingOrLog();
    // Playback starts only after the recording has been started, so the opening of the clip is not
    // lost.
    if (host.hasVideoPlayer())
        host.play();
    co_await sleepSeconds(phasedDelay(configuration.phasedVideoInitialDelay));

    for (std::size_t phase = 0; phase < stages.size(); ++phase) {
        // The first phase follows the initial delay directly, and only later ones wait for the
        // phase delay. With 2 s and 1.5 s the phases appear roughly 2, 3.5, 5, 6.5 and 8 s after
        // playback starts.
        if (phase > 0)
            co_await sleepSeconds(phasedDelay(configuration.phasedVideoPhaseDelay));
        host.setCurrentEvent(configuration.showTextOverlays ? std::optional<std::string>(stages[phase].title)
                                                            : std::nullopt);
        applyPhasedState(*this, stage(&stages[phase]));
    }
    // "FINAL" holds one more phase delay before the recording stops.
    co_await sleepSeconds(phasedDelay(configuration.phasedVideoPhaseDelay));
    // Awaited before anything is put back, so that the return to the normal editor stays out of
    // the recording.
    co_await host.stopScreenRecording();

    if (host.hasVideoPlayer())
        host.pause();
    host.setRunningBeforeAfterVideo(false);
    host.setInBeforeAfterVideoMode(false);
    host.setCurrentEvent(std::nullopt);
    host.setCurrentAutoEditBadge(std::nullopt);
    controller.restore(restorePoint);
    host.refreshPreview(true);
    host.setLayoutState(savedLayout);
    host.setHideUIForAutoRun(savedHideUI);
    host.setIsShowingControls(savedShowingControls);
}

// Renders the stages to a file without touching the live grade. The plan is built before the first
// suspension, so edits made during the export do not change it. Progress is shown through the
// current event, the one piece of editor state this run changes.
MainTask<> LiveAutoEditRunner::runPhasedVideoRender(AutoEditConfiguration configuration) {
    AutoEditHost& host = this->host();
    const Medium* medium = host.currentMedium();
    if (!medium) {
        VELISTO_LOG_INFO("Auto Edit: ", "Phased render has no current medium");
        co_return;
    }
    if (!isVideo(*medium)) {
        host.showRunError("Video Required", "Phased render currently supports videos only.");
        co_return;
    }
    // The medium's own URL is used when the host has no video URL.
    const std::filesystem::path asset = host.videoURL().value_or(medium->url);
    auto plan = makePhasedRenderPlan(asset, host.renderController(), phasedStages(), configuration,
                                     host.useHDR(), host.renderContext());
    if (!plan) {
        host.showRunError("Phased Render Failed", "Could not create a phased video composition.");
        co_return;
    }

    const std::optional<std::string> savedEvent = host.currentEvent();
    host.setCurrentEvent(progressCaption(0));
    // Lives in the coroutine's frame, so it lasts through the export below. If the suspended
    // coroutine is destroyed, the worker's destructor cancels the export.
    PhasedRenderWorker worker(host.dispatcher());
    auto file = co_await resumeWith<Expected<std::filesystem::path>>(
        [&](std::function<void(Expected<std::filesystem::path>)> resume) {
            // Moves the plan out, so it must not be read after this call. The callback can hold
            // the host by reference because the worker delivers no progress once it is gone.
            worker.start(
                std::move(*plan),
                [&host](double fraction) { host.setCurrentEvent(progressCaption(fraction)); },
                std::move(resume));
        });
    // Put back before the result is examined, so that failure and success both clear the progress
    // caption.
    host.setCurrentEvent(savedEvent);
    if (!file) {
        VELISTO_LOG_ERROR("Phased render failed:\n", errorDetailsDescription(file.error()));
        host.showRunError("Phased Render Failed", file.error().description);
        co_return;
    }
    host.shareFiles({*file}, "Phased render");
}

} // namespace velisto
