// The run core: the entry with its guard, the dispatch over the modes and
// the split reveal set-up.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include "TuCommon/Logger.h"

namespace velisto {

std::shared_ptr<LiveAutoEditRunner> LiveAutoEditRunner::create(std::shared_ptr<AutoEditHost> host) {
    return std::make_shared<LiveAutoEditRunner>(std::move(host));
}

LiveAutoEditRunner::LiveAutoEditRunner(std::shared_ptr<AutoEditHost> host) : m_host(std::move(host)) {}

bool LiveAutoEditRunner::isRunning() const {
    return m_run && m_run->isRunning();
}

void LiveAutoEditRunner::runAutoEdit(std::vector<AutoEditPreset> presets,
                                     AutoEditConfiguration configuration) {
    // A second run would interleave with the first at every wait, and its
    // restore point would capture the half-built grade.
    if (isRunning()) {
        VELISTO_LOG_NOTICE("Auto Edit: ", "a run is going on; the new one does not start");
        return;
    }
    if (!m_host->isAlive())
        return;
    MainTaskOptions options;
    options.dispatcher = &m_host->dispatcher();
    options.keepGoing = [host = std::weak_ptr<AutoEditHost>(m_host)] {
        const auto alive = host.lock();
        return alive && alive->isAlive();
    };
    m_run = MainTaskRun::start(run(std::move(presets), std::move(configuration)), std::move(options));
}

MainTask<> LiveAutoEditRunner::run(std::vector<AutoEditPreset> presets, AutoEditConfiguration configuration) {
    if (m_host->renderPipelineType() != RenderPipelineType::version2)
        co_return;
    // Without a current medium there is nothing to demonstrate on.
    if (!m_host->currentMedium())
        co_return;
    // A video shows its changes only on moving sliders.
    if (!m_host->inputOriginalImage())
        configuration.showSliders = true;
    switch (configuration.mode) {
    case AutoEditMode::sliderWalkthrough:
        if (!presets.empty())
            co_await runSliderWalkthrough(configuration, presets.front(), true);
        break;
    case AutoEditMode::presetSequence:
        co_await runPresetSequence(configuration, std::move(presets));
        break;
    case AutoEditMode::phasedVideoSequence:
        co_await runPhasedVideoSequence(configuration);
        break;
    case AutoEditMode::phasedVideoRender:
        co_await runPhasedVideoRender(configuration);
        break;
    case AutoEditMode::staggeredExport:
        co_await runStaggeredExport(configuration);
        break;
    case AutoEditMode::carouselTutorial:
    case AutoEditMode::cinematicReveal:
    case AutoEditMode::gradeBuildRender:
    case AutoEditMode::lookReelRender:
    case AutoEditMode::wipeProgression:
    case AutoEditMode::lookGridRender:
    case AutoEditMode::phaseGridRender:
        break;
    }
}

void LiveAutoEditRunner::prepareSplitReveal(bool enabled) {
    // Six writes, each published on its own, as the preview expects them.
    const auto write = [this](auto&& change) {
        SplitMaskConfiguration config = m_host->renderController().splitMaskConfig();
        change(config);
        m_host->setSplitMaskConfig(config);
    };
    write([](SplitMaskConfiguration& c) { c.enabled = false; });
    write([](SplitMaskConfiguration& c) { c.position = 0; });
    write([](SplitMaskConfiguration& c) { c.dividerWidth = 1.0f; });
    const bool still = m_host->inputOriginalImage() != nullptr;
    write([still](SplitMaskConfiguration& c) { c.ignored = still; });
    write([enabled](SplitMaskConfiguration& c) { c.enabled = enabled; });
    write([](SplitMaskConfiguration& c) { c.showDivider = true; });
}

MainTask<> LiveAutoEditRunner::startScreenRecordingOrLog() {
    const auto started = co_await m_host->startScreenRecording();
    if (!started)
        VELISTO_LOG_NOTICE("Failed to start screen recording: ", started.error().description);
}

} // namespace velisto
