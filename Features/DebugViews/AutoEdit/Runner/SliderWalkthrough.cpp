// The slider walkthrough: one preset built up on the live editor tool by
// tool, then revealed full-screen and played for a few seconds; recorded
// on its own, part of the preset sequence's recording otherwise.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include "GradingTools/Store/FilterProperty.h"
#include "GradingTools/Values/Interpolation.h"

namespace velisto {

namespace {

double photoWipeDuration(bool showSliders) { return showSliders ? 0.9 : 0.8; }
double videoSweepDuration(bool showSliders) { return showSliders ? 0.9 : 0.6; }

} // namespace

MainTask<> LiveAutoEditRunner::seekPlayer(double seconds) {
    co_await resumeWith<bool>([this, seconds](std::function<void(bool)> resume) {
        m_host->seek(seconds, std::move(resume));
    });
}

MainTask<std::shared_ptr<EditorFilters>> LiveAutoEditRunner::targetGrade(const AutoEditPreset& preset) {
    auto target = std::make_shared<EditorFilters>();
    // A scratch store: the preset's values, never shown itself.
    co_await resumeWith<void>([this, &preset, target](std::function<void()> resume) {
        m_host->renderController().savedEditWriter()->apply(preset.filters, target, Image::empty(),
                                                            std::move(resume));
    });
    co_return target;
}

bool LiveAutoEditRunner::completeGrade(const EditorFilters& target) {
    // The walk writes only the panels it shows; the rest of the preset goes
    // in at once, so the reveal and the undo step hold the preset's grade.
    const std::shared_ptr<EditorFilters> store = m_host->renderController().currentFilters();
    bool changed = false;
    for (const FilterProperty property : allFilterProperties()) {
        const EditorFilterTypes type = filterType(property);
        const FilterBinding binding = EditorFilters::binding(type, store);
        const FilterSliderConfig current = binding.get();
        // The target's values under the editor's own record and slider ids.
        const FilterSliderConfig goal = interpolated(current, target.config(type), 1.0);
        if (goal == current)
            continue;
        binding.set(goal);
        changed = true;
    }
    return changed;
}

MainTask<> LiveAutoEditRunner::runSliderWalkthrough(AutoEditConfiguration configuration, AutoEditPreset preset,
                                                    bool isStandalone) {
    const AutoEditWalkOptions options{configuration.showSliders, configuration.showColorGradeSliders,
                                      configuration.showTextOverlays};
    const double hold = holdDuration(options.showSliders);
    const double animation = animationDuration(options.showSliders);
    const auto caption = [&](std::optional<std::string> text) {
        m_host->setCurrentEvent(options.showTextOverlays ? std::move(text) : std::nullopt);
    };

    if (isStandalone)
        m_host->setRunningBeforeAfterVideo(true);
    SplitMaskConfiguration split = m_host->renderController().splitMaskConfig();
    split.position = 0;
    m_host->setSplitMaskConfig(split);
    const double startTime = autoEditStartTime();
    if (m_host->hasVideoPlayer()) {
        m_host->pause();
        co_await seekPlayer(startTime);
    }
    if (isStandalone) {
        caption(configuration.firstText);
        co_await sleepSeconds(0.5);
        co_await startScreenRecordingOrLog();
    }

    const std::shared_ptr<const EditorFilters> target = co_await targetGrade(preset);
    m_host->setInBeforeAfterVideoMode(!options.showSliders);
    co_await sleepSeconds(1.5);
    co_await walkTools(target, options, std::nullopt, hold, animation);
    if (configuration.walkthroughMasks)
        co_await replayMaskLayers(preset, options, hold, animation);
    co_await sleepSeconds(animation);
    if (const auto bar = m_host->bottomBar())
        bar->closePanel();
    m_host->setLayoutState(EditorLayoutType::fullscreen);
    co_await sleepSeconds(0.4);
    caption("Final");
    if (completeGrade(*target) && !m_host->inputOriginalImage())
        m_host->refreshPreview(false);

    // The closing reveal needs the open medium; without one the run ends
    // here with its state put back.
    if (const AutoEditHost::Medium* medium = m_host->currentMedium()) {
        const ImagePtr original = m_host->inputOriginalImage();
        ImagePtr edited;
        if (medium->mediaType == AutoEditHost::Medium::MediaType::photo && original) {
            edited = m_host->render(original, true);
            if (!edited)
                edited = m_host->inputEdited();
        }
        if (edited) {
            co_await wipeImages(original, edited, photoWipeDuration(options.showSliders));
        } else {
            prepareSplitReveal(false);
            co_await animateSplitPosition(0, 1, videoSweepDuration(options.showSliders));
        }
        co_await sleepSeconds(animation);
        if (m_host->hasVideoPlayer()) {
            co_await seekPlayer(startTime);
            m_host->play();
        }
        co_await sleepSeconds(3);
        if (m_host->hasVideoPlayer())
            m_host->pause();
    }

    if (!isStandalone) {
        m_host->setCurrentEvent(std::nullopt);
        co_return;
    }
    co_await m_host->stopScreenRecording();
    m_host->setRunningBeforeAfterVideo(false);
    m_host->setInBeforeAfterVideoMode(false);
    m_host->setLayoutState(EditorLayoutType::regular);
    m_host->setCurrentEvent(std::nullopt);
    m_host->renderController().recordHistory(false, std::nullopt, std::nullopt);
}

} // namespace velisto
