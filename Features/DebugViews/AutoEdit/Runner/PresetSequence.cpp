// The preset sequence: the chosen presets applied one after another,
// full-screen and recorded, optionally followed by a reveal, the video
// playing and a walkthrough of the last preset; the edit and the layout
// come back afterwards.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include <cmath>

namespace velisto {

namespace {

// At least 0.5 s; a smaller or non-numeric interval waits 0.5 s.
double presetHold(double interval) { return std::isfinite(interval) && interval > 0.5 ? interval : 0.5; }

} // namespace

// Applies the presets in order, each through a wait on its completion, then runs the optional
// endings and puts the saved state back. Both parameters are taken by value, so the references
// used across the waits point into this coroutine's own frame.
MainTask<> LiveAutoEditRunner::runPresetSequence(AutoEditConfiguration configuration,
                                                 std::vector<AutoEditPreset> presets) {
    if (presets.empty())
        co_return;
    RenderController& controller = m_host->renderController();
    // Read before the writes below replace these values; the closing lines need them.
    const EditorLayoutType savedLayout = m_host->layoutState();
    const bool savedHideUI = m_host->hideUIForAutoRun();
    const bool savedControls = m_host->isShowingControls();
    // The whole edit: drawn masks and switched-off filters included.
    const FilterHistory restorePoint = controller.currentEntry();
    const auto caption = [&](std::optional<std::string> text) {
        m_host->setCurrentEvent(configuration.showTextOverlays ? std::move(text) : std::nullopt);
    };

    m_host->setRunningBeforeAfterVideo(true);
    m_host->setInBeforeAfterVideoMode(false);
    m_host->setHideUIForAutoRun(true);
    m_host->setIsShowingControls(false);
    m_host->setLayoutState(EditorLayoutType::fullscreen);
    caption(configuration.firstText);
    // Layout and first caption are already set when recording starts, so the film opens on them.
    co_await sleepSeconds(0.5);
    co_await startScreenRecordingOrLog();

    for (const AutoEditPreset& preset : presets) {
        caption(preset.name);
        // Suspends until applySaved calls resume, so the refresh and the hold begin with this
        // preset applied.
        co_await resumeWith<void>([&](std::function<void()> resume) {
            controller.applySaved(preset.filters, preset.id, m_host->inputPreviewImage(), false, std::move(resume));
        });
        m_host->refreshPreview(true);
        if (m_host->hasVideoPlayer())
            m_host->pause();
        // An interval of 2 holds 2 s; 0.3 or NaN holds 0.5 s.
        co_await sleepSeconds(presetHold(configuration.presetInterval));
    }

    if (configuration.showBeforeAfterAfterSequence) {
        // Without an original image, as for a video, the empty image is rendered instead.
        const ImagePtr original = m_host->inputOriginalImage();
        co_await revealRenderedImage(m_host->render(original ? original : Image::empty(), false));
    }
    if (configuration.playVideoAtEnd) {
        caption(presets.back().name);
        if (m_host->hasVideoPlayer())
            m_host->play();
        // The player is asked for again after the wait, since it may have changed meanwhile.
        co_await sleepSeconds(3);
        if (m_host->hasVideoPlayer())
            m_host->pause();
    }
    if (configuration.runSliderWalkthroughAfterSequence) {
        // Back to the starting grade, so the walkthrough does not build the last preset on top of
        // itself.
        controller.restore(restorePoint);
        m_host->refreshPreview(true);
        m_host->setHideUIForAutoRun(false);
        m_host->setIsShowingControls(savedControls);
        m_host->setLayoutState(savedLayout);
        // Passing false leaves starting and stopping the recording to this method.
        co_await runSliderWalkthrough(configuration, presets.back(), false);
    }

    // Recording ends before anything is put back, which keeps the restoring out of the film.
    co_await m_host->stopScreenRecording();
    m_host->setRunningBeforeAfterVideo(false);
    m_host->setInBeforeAfterVideoMode(false);
    m_host->setLayoutState(EditorLayoutType::regular);
    m_host->setCurrentEvent(std::nullopt);
    // Needed even after the restore above, because the walkthrough writes the grade again.
    controller.restore(restorePoint);
    m_host->refreshPreview(true);
    m_host->setLayoutState(savedLayout);
    m_host->setHideUIForAutoRun(savedHideUI);
    m_host->setIsShowingControls(savedControls);
}

} // namespace velisto
