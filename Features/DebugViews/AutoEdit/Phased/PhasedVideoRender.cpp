/*
 * Prepares a phased render and runs its export. makePhasedRenderPlan() copies the grade, freezes
 * the stages, puts the frame renderer behind a composition over the clip, and then sets the
 * output's colours, size and length. phasedExportParams() turns that plan into encoder parameters,
 * both for the blocking exportPhasedVideo() and for PhasedRenderWorker. The worker shares its
 * maker and a cancel flag with the running job, which is how cancel() reaches an export on another
 * thread.
 */
#include "Features/DebugViews/AutoEdit/Phased/PhasedVideoRender.h"

#include "CoreFolder/Editor/VideoCompositionPlan.h"
#include "Features/DebugViews/AutoEdit/Phased/PhasedRenderTiming.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Logger.h"

#include <utility>

namespace velisto {

namespace {

// The description is the same for every code, so only the code and the detail tell the failures
// apart.
Error planError(PhasedRenderErrorCode code, std::string detail) {
    return Error{kPhasedRenderErrorDomain,
                 static_cast<int>(code),
                 "Could not create a phased video composition.",
                 {},
                 std::move(detail)};
}

} // namespace

bool phasedRenderUsesHDR(const AssetInfo& asset, bool useHDR) {
    return useHDR && asset.isHDR();
}

Expected<PhasedRenderPlan> makePhasedRenderPlan(const std::filesystem::path& asset,
                                                RenderController& controller,
                                                std::span<const PhasedStage> phases,
                                                const AutoEditConfiguration& configuration, bool useHDR,
                                                std::shared_ptr<RenderContext> context) {
    if (!context)
        return std::unexpected(planError(PhasedRenderErrorCode::noRenderContext, "no render context"));

    // The grade as it is now: later edits never reach the render.
    const auto grade = copyFilterStore(*controller.filters());
    const std::vector<ImageLayers::Container>& layers = controller.maskLayersRender().maskLayers();
    const std::vector<PhasedVideoRenderState> states = makePhasedVideoRenderStates(
        *grade, layers, phases, configuration.showTextOverlays, configuration.fakeLogStart);
    // Looked up once and handed to every stage; without layers the registry is not asked at all.
    const DrawMaskBitmaps drawn =
        layers.empty() ? DrawMaskBitmaps{} : controller.maskRendererRegistry().drawMaskImages(layers);
    // Read once, so all stages are graded alike even if the setting changes during the export.
    const bool legacyHighlights = AppSettings::useLegacyHighlightsShadows().value();

    PhasedFrameRendererSettings settings;
    for (const PhasedVideoRenderState& state : states)
        settings.states.push_back(freeze(state, drawn, legacyHighlights));
    // Normalised here because phasedStateIndex() answers a NaN delay with the last stage for every
    // frame, whereas phasedDelay() makes it 0. The duration further down takes the raw values,
    // since phasedRenderDuration() normalises them itself.
    settings.initialDelay = phasedDelay(configuration.phasedVideoInitialDelay);
    settings.phaseDelay = phasedDelay(configuration.phasedVideoPhaseDelay);
    if (configuration.showEditedOnIPhoneBadge)
        settings.badge = std::string(editedOnIPhoneBadgeText);
    const EditRenderEngineFactory& engines = controller.engineFactory();
    // An empty factory passes null, which makes the renderer fall back to its ungraded engine.
    auto renderer = std::make_shared<PhasedFrameRenderer>(std::move(settings), engines ? engines() : nullptr);

    auto core = FrameCompositionCore::make(asset, makePhasedFrameFilter(renderer), std::move(context));
    if (!core)
        return std::unexpected(core.error());
    if (!(*core)->asset().hasVideo()) {
        VELISTO_LOG_ERROR("Cannot create phased render composition: asset has no video tracks.");
        return std::unexpected(planError(PhasedRenderErrorCode::noVideoTrack, asset.string()));
    }
    std::shared_ptr<FrameCompositionCore> composition(std::move(*core));

    PhasedRenderPlan plan;
    plan.asset = asset;
    // Decided only now because it needs the asset information that the composition has loaded.
    plan.isHDR = phasedRenderUsesHDR(composition->asset(), useHDR);
    const VideoColorProperties colors = videoColorProperties(plan.isHDR);
    composition->setColorTags(colors.tags);
    // One size fits all stages because each of them, the raw one included, keeps the grade's crop.
    // The composition's size before this call is the uncropped input to the calculation.
    composition->setRenderSize(phasedCropRenderSize(*grade, composition->renderSize()));
    plan.composition = composition;
    plan.duration = phasedRenderDuration(composition->asset().duration, configuration.phasedVideoInitialDelay,
                                         configuration.phasedVideoPhaseDelay);
    plan.renderer = std::move(renderer);
    return plan;
}

} // namespace velisto

namespace velisto {

VideoMakerParams phasedExportParams(const PhasedRenderPlan& plan) {
    VideoMakerParams params;
    params.assetURL = plan.asset;
    params.type = ExportConfig::FileTypes::mp4;
    params.resolution = ExportConfig::VideoResolution::original;
    params.codec = ExportConfig::Codec::hevc;
    params.bitRate = ExportConfig::BitRate::high();
    params.videoComposition = plan.composition;
    params.useAdvancedExport = false;
    params.isHDR = plan.isHDR;
    // Trims the output to the planned length: a plan of 11 s over a 30 s clip encodes its first 11
    // s.
    params.timeRange = VideoTimeRange{0, plan.duration};
    return params;
}

Expected<std::filesystem::path> exportPhasedVideo(const PhasedRenderPlan& plan, VideoMaker& maker,
                                                  std::function<void(double)> progress) {
    VideoMakerParams params = phasedExportParams(plan);
    // Set here because phasedExportParams() leaves the callback empty; the worker sets its own in
    // the same way.
    params.progress = std::move(progress);
    return maker.exportVideo(std::move(params));
}

PhasedRenderWorker::PhasedRenderWorker(MainDispatcher& dispatcher) : m_job("phased-render", dispatcher) {}

PhasedRenderWorker::~PhasedRenderWorker() {
    cancel();
}

// Sets the flag before cancelling the maker, so an export whose session is not made yet finds it
// set in onSessionMade. The flag is not cleared again, so later exports of this worker are
// cancelled too.
void PhasedRenderWorker::cancel() {
    *m_cancelled = true;
    m_maker->cancel();
}

// The job gets shared pointers to the maker and the flag, not the worker itself, so the export
// thread never reads the worker's members. The last function passed to the job disposes of a
// result that can no longer be delivered.
void PhasedRenderWorker::start(PhasedRenderPlan plan, std::function<void(double)> progress,
                               std::function<void(Expected<std::filesystem::path>)> done) {
    // A cancel before the encoder's token exists still stops the export.
    m_job.start(
        [plan = std::move(plan), maker = m_maker, cancelled = m_cancelled](const auto& report) {
            VideoMakerParams params = phasedExportParams(plan);
            params.progress = report;
            params.onSessionMade = [cancelled](std::shared_ptr<VideoExportToken> token) {
                if (*cancelled)
                    token->cancel();
            };
            return maker->exportVideo(std::move(params));
        },
        std::move(progress), std::move(done),
        [](Expected<std::filesystem::path>& file) {
            if (file) {
                // With an error code remove() reports failure instead of throwing, and a file that
                // cannot be deleted is left behind.
                std::error_code ignored;
                std::filesystem::remove(*file, ignored);
            }
        });
}

} // namespace velisto
