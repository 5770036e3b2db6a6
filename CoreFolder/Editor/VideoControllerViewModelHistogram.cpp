// The editor's histogram feed: one run at a time on the histogram worker,
// from a snapshot taken on the main thread; calls during a run fold into one
// further run, and results are written only if the display has not moved on.

#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/RGBHistogramProcessor.h"
#include "CoreFolder/Editor/ScopeRender.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include "TuCommon/Uuid.h"

namespace velisto {

// Everything a run needs, gathered before the worker starts, so the worker reads no view model
// state. It travels back with the result, letting applyHistogramResult check what the numbers were
// measured from.
struct VideoControllerViewModel::HistogramJob {
    // Set for video frames only; a still's run finishes with an empty ID.
    std::optional<std::string> taskID;
    HistogramViewMode mode = HistogramViewMode::rgb;
    bool curvesPanelOpen = false;
    ImagePtr image;
    // The video frame `image` shows, measured straight from its buffer.
    std::shared_ptr<const PixelBuffer> frame;
    // Shared ownership keeps the context alive until the run ends, even if the view model goes
    // first.
    std::shared_ptr<RenderContext> context;
    float headroom = 1;
    // Null unless the colour shift panel is open on a photo whose source bins are still empty.
    ImagePtr shiftSource;
    std::string mediumID;
    // Kept to compare by identity: the same medium may have received another still by the time the
    // result arrives.
    ImagePtr uneditedStill;
};

// Optional members tell "not measured" from "measured", so that applying a result leaves alone
// what the run did not cover.
struct VideoControllerViewModel::HistogramResult {
    // False when the mode is hue and the curves panel is open, since the HSL measurement then
    // supplies the hue bins as well.
    bool computedModeResult = false;
    std::vector<float> hueBins;
    std::optional<RGBHistogramChannels> rgbChannels;
    std::optional<ScopeRender> scopeRender;
    std::optional<std::vector<float>> shiftBins;
    std::optional<HSLHistogramBins> hsl;
};

namespace {

// Player frames are composed renders: premultiplied, and shown opaque.
constexpr BufferImageOptions kFrameOptions{.alphaPremultiplied = true, .opaque = true};

// The state stores channels in the order red, green, blue. Counts above 16,777,216 may be rounded,
// as a float holds whole numbers exactly only up to there.
std::vector<std::vector<float>> asStateChannels(const RGBHistogramChannels& channels) {
    auto toFloats = [](const std::vector<std::uint32_t>& bins) {
        return std::vector<float>(bins.begin(), bins.end());
    };
    return {toFloats(channels.red), toFloats(channels.green), toFloats(channels.blue)};
}

// Defined by exclusion, so a mode added to the enum is treated as a scope until it is named here.
bool isScopeMode(HistogramViewMode mode) {
    return mode != HistogramViewMode::hue && mode != HistogramViewMode::rgb;
}

} // namespace

// Hue is a circle, so its smoothing lets the last bins blend into the first. Saturation and
// luminance have real ends and are smoothed without wrapping.
HSLHistogramBins VideoControllerViewModel::smoothedHSL(const HSLHistogramBins& counts) {
    return {smoothCircularHistogram(counts.hue, 3), smoothHistogram(counts.saturation, 2),
            smoothHistogram(counts.luminance, 2)};
}

// Ties the feed to the current player, so it has to run again whenever m_videoPlayer is replaced.
void VideoControllerViewModel::updateHistogramFeed() {
    if (!m_videoPlayer) {
        m_histogramService.detach();
        return;
    }
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    // The service is a member of the view model, so a strong pointer in this callback would keep
    // the two alive in a cycle.
    m_histogramService.attach(m_videoPlayer, [weak] {
        if (auto self = weak.lock())
            self->reloadHistogram();
    });
    scheduleHistogramReload();
}

void VideoControllerViewModel::scheduleHistogramReload() {
    if (!currentIsVideo())
        return;
    postToMain([](VideoControllerViewModel& vm) { vm.forceVideoHistogramRefresh(); });
}

// The flag stays set until reloadHistogram takes a frame. A refresh requested while a frame is
// still being processed starts no second run here.
void VideoControllerViewModel::forceVideoHistogramRefresh() {
    m_histogramService.pendingForcedHistogramRefresh = true;
    // A paused player delivers nothing by itself: hand the frame on screen over.
    m_histogramService.deliverCurrentFrame();
    if (m_histogramService.latestVideoFrame() && !m_histogramService.isHistogramFrameProcessing)
        reloadHistogram();
}

// Takes the snapshot, clears what cannot be measured and submits one run. Each exit after a frame
// has been marked as processing must release it through finishProcessing.
void VideoControllerViewModel::reloadHistogram() {
    // Five calls during one run set the same flag and cause a single further run, started by
    // finishHistogramReload.
    if (m_isReloadingHistogram) {
        m_pendingHistogramReload = true;
        return;
    }
    const bool video = currentIsVideo();
    // Works on a copy of the state, so every way out below has to write it back for the clearing
    // to show.
    HistogramState state = m_renderController->hueHistogram();
    if (video)
        state.colorShiftSourceBins.clear();

    HistogramJob job;
    if (video) {
        const auto& frame = m_histogramService.latestVideoFrame();
        if (!frame) {
            m_renderController->setHueHistogram(std::move(state));
            // This does not spin: the forced refresh calls back here only once a frame has been
            // delivered.
            scheduleHistogramReload();
            return;
        }
        job.frame = frame->pixelBuffer;
        job.image = Image::fromBuffer(job.frame, kFrameOptions);
        // A new ID for each frame lets finishProcessing tell this run from another one.
        job.taskID = makeUUIDString();
        m_histogramService.histogramProcessingTaskID = job.taskID;
        m_histogramService.pendingForcedHistogramRefresh = false;
        m_histogramService.isHistogramFrameProcessing = true;
    } else {
        // Without a rendered still, old graphs would describe a picture that is no longer shown,
        // so they are emptied.
        if (!m_inputEdited) {
            state.hueBins.clear();
            state.rgbChannels.reset();
            state.scopeRender.reset();
            m_renderController->setHueHistogram(std::move(state));
            return;
        }
        job.image = m_inputEdited;
    }
    job.mode = state.mode;
    job.headroom = m_isHDR && m_useHDR ? 16.0f : 1.0f;

    // m_isReloadingHistogram is not set yet, so releasing the frame is enough and
    // finishHistogramReload is not needed.
    if (!m_renderContext) {
        state.hueBins.clear();
        state.satBins.clear();
        state.lumBins.clear();
        if (job.mode == HistogramViewMode::rgb)
            state.rgbChannels.reset();
        else if (isScopeMode(job.mode))
            state.scopeRender.reset();
        m_renderController->setHueHistogram(std::move(state));
        m_histogramService.finishProcessing(job.taskID);
        return;
    }
    job.context = m_renderContext;
    job.curvesPanelOpen = m_filterGroupState.openGroups.contains(kResolveCurvesGroup);
    // The colour shift source is the unedited still, so it does not change with the edit. Its bins
    // are measured once and reused until they are cleared.
    const bool colorShiftPanelOpen = !video && m_filterGroupState.openGroups.contains(kColorShiftGroup);
    job.mediumID = currentMedium().id;
    job.uneditedStill = m_inputOriginalImage;
    if (colorShiftPanelOpen && state.colorShiftSourceBins.empty())
        job.shiftSource = m_inputOriginalImage;
    m_renderController->setHueHistogram(std::move(state));

    // From here on only finishHistogramReload opens the gate again, so every path of the result
    // must end there.
    m_isReloadingHistogram = true;
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    MainDispatcher* main = m_dispatcher;
    m_histogramWorker->submit([job = std::move(job), weak, main] {
        HistogramResult result;
        // With hue mode and an open curves panel, the HSL pass below already yields hue bins, and
        // a separate hue pass would be overwritten.
        if (!(job.mode == HistogramViewMode::hue && job.curvesPanelOpen)) {
            result.computedModeResult = true;
            if (job.mode == HistogramViewMode::hue)
                result.hueBins = job.frame ? computeFrameHueHistogram(*job.frame, kFrameOptions, 3)
                                           : computeHueHistogram(job.image, *job.context, 3);
            else if (job.mode == HistogramViewMode::rgb)
                result.rgbChannels =
                    RGBHistogramProcessor::shared().process(job.image, *job.context, job.headroom);
            else
                result.scopeRender = job.frame ? ScopeRender::renderFrame(job.mode, *job.frame, kFrameOptions)
                                               : ScopeRender::render(job.mode, job.image, *job.context);
        }
        if (job.shiftSource)
            result.shiftBins = computeHueHistogram(job.shiftSource, *job.context, 3);
        if (job.curvesPanelOpen)
            result.hsl = smoothedHSL(job.frame ? measureFrameHSL(*job.frame, kFrameOptions)
                                               : measureHSL(job.image, *job.context));
        main->post([weak, job, result = std::move(result)] {
            if (auto self = weak.lock())
                self->applyHistogramResult(job, result);
        });
    });
}

void VideoControllerViewModel::applyHistogramResult(const HistogramJob& job, const HistogramResult& result) {
    // The state is read afresh because mode and bins may have changed during the run; writing the
    // job's older copy would undo that.
    HistogramState state = m_renderController->hueHistogram();
    if (result.computedModeResult) {
        // The chip moved on to another mode: its own run will follow.
        if (state.mode != job.mode) {
            // Even a dropped result must finish the run, or m_isReloadingHistogram would stay set
            // and later calls would only mark themselves pending.
            finishHistogramReload(job.taskID);
            return;
        }
        if (job.mode == HistogramViewMode::hue)
            state.hueBins = result.hueBins;
        else if (job.mode == HistogramViewMode::rgb)
            state.rgbChannels =
                result.rgbChannels ? std::optional(asStateChannels(*result.rgbChannels)) : std::nullopt;
        else
            state.scopeRender = result.scopeRender;
    }
    // Source bins are kept only if the same photo and the very same still are open; otherwise they
    // would stick to the wrong picture, since non-empty bins are not measured again.
    if (result.shiftBins && currentMedium().id == job.mediumID && !currentIsVideo() &&
        m_inputOriginalImage == job.uneditedStill)
        state.colorShiftSourceBins = *result.shiftBins;
    if (result.hsl) {
        // The mode has to be tested again here, as the test above is skipped when the run computed
        // no mode result.
        if (state.mode == job.mode) {
            state.hueBins = result.hsl->hue;
            state.satBins = result.hsl->saturation;
            state.lumBins = result.hsl->luminance;
        }
    } else {
        // The curves panel was closed when the run began, so its two extra graphs are emptied
        // while the hue bins stay.
        state.satBins.clear();
        state.lumBins.clear();
    }
    m_renderController->setHueHistogram(std::move(state));
    finishHistogramReload(job.taskID);
}

// Both flags are cleared before the follow-up run. With the first still set, reloadHistogram would
// only mark itself pending and return.
void VideoControllerViewModel::finishHistogramReload(const std::optional<std::string>& taskID) {
    m_histogramService.finishProcessing(taskID);
    m_isReloadingHistogram = false;
    if (m_pendingHistogramReload) {
        m_pendingHistogramReload = false;
        reloadHistogram();
    }
}

} // namespace velisto
