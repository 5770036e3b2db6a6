// The video run of ExportAVideoViewModel: each target made current in the
// editor, loaded, and encoded on the worker with the current grade.

#include "CoreFolder/Core/FrameCompositionCore.h"
#include "Features/VideoDetails/Export/ExportAVideoRuns.h"
#include "Features/VideoDetails/Export/ExportImageSheetModel.h"
#include "Features/VideoDetails/Export/VideoExportErrors.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/MediaError.h"
#include "TuCommon/ErrorDetails.h"
#include "TuCommon/FreedMemory.h"
#include "TuCommon/Logger.h"

#include <algorithm>

namespace velisto {

namespace {

constexpr const char* kVideoExportRunDomain = "Velisto.VideoExportRun";
enum class RunErrorCode { mediumNotLoaded = 1, playerGone };

// Everything the worker reads for one target, copied on the main thread.
struct EncodeJob {
    VSModels::PhotoPickerModel medium;
    VideoExportSettings settings;
    ExportConfig::BitRate bitRate;
    // The editor's export-quality composition settings; none: ungraded.
    std::optional<VideoCompositionSettings> composition;
    std::shared_ptr<const EditRenderSnapshot> edit;
    EditRenderEngineFactory engineFactory;
    std::shared_ptr<RenderContext> context;
    bool useHDR = false;
    const PhotoAssetsService* photoAssets = nullptr;
    std::shared_ptr<std::atomic<bool>> cancelled;
};

// The file to encode: a Photos video used in place plays from the file the
// library hands out; everything else from the medium's own file.
Expected<std::filesystem::path> assetFile(const EncodeJob& job) {
    const auto& medium = job.medium;
    if (!medium.originalAssetIdentifier || !medium.isExternalReference)
        return medium.url;
    auto playable = job.photoAssets->requestPlayableVideoAsset(*medium.originalAssetIdentifier);
    if (!playable)
        return std::unexpected(playable.error());
    if (*playable && (*playable)->kind == PhotoAssetsService::PlayableVideoAssetResult::Kind::directAsset)
        return (*playable)->url;
    return medium.url;
}

// The encoder's compositor over the frozen edit (the split left out), sized
// and tagged like the editor's export composition.
Expected<std::shared_ptr<FrameCompositionCore>> makeComposition(const EncodeJob& job,
                                                                const std::filesystem::path& asset) {
    if (!job.composition)
        return std::shared_ptr<FrameCompositionCore>();
    auto channel = std::make_shared<EditSnapshotChannel>();
    channel->publish(job.edit);
    auto core =
        FrameCompositionCore::make(asset, makeEditFrameFilter(channel, job.engineFactory), job.context);
    if (!core)
        return std::unexpected(core.error());
    std::shared_ptr<FrameCompositionCore> composition(std::move(*core));
    composition->setRenderSize({job.composition->renderSize.width, job.composition->renderSize.height});
    composition->setColorTags(job.composition->hdrOutput ? rec2020HlgColorTags() : rec709ColorTags());
    return composition;
}

// One target on the worker: its location and date, then the encode. A file
// finished after a cancel is deleted at once.
ExportAVideoViewModel::EncodeOutcome encodeTarget(const EncodeJob& job, VideoMaker& maker,
                                                  std::function<void(double)> progress) {
    ExportAVideoViewModel::EncodeOutcome outcome{0, std::filesystem::path(), std::nullopt, std::nullopt};
    const auto& medium = job.medium;
    outcome.location =
        job.photoAssets->location(medium.originalAssetIdentifier, medium.url, std::nullopt, true);
    outcome.date = medium.originalCreationDate
                       ? medium.originalCreationDate
                       : job.photoAssets->captureDate(std::nullopt, medium.url, std::nullopt, true);
    auto asset = assetFile(job);
    if (!asset) {
        outcome.file = std::unexpected(asset.error());
        return outcome;
    }
    auto composition = makeComposition(job, *asset);
    if (!composition) {
        outcome.file = std::unexpected(composition.error());
        return outcome;
    }
    VideoMakerParams params;
    params.assetURL = *asset;
    params.type = job.settings.fileType;
    params.resolution = job.settings.resolution;
    params.codec = job.settings.codec;
    params.bitRate = job.bitRate;
    params.videoComposition = *composition;
    params.useAdvancedExport = job.settings.useAdvancedExport;
    const auto info = *composition ? Expected<AssetInfo>((*composition)->asset()) : probeAsset(*asset);
    params.isHDR = info && batchPreviewUsesHDR(info->isHDR(), job.useHDR);
    params.originalLocation = outcome.location;
    params.progress = std::move(progress);
    // A cancel that lands before the encoder's token exists.
    params.onSessionMade = [cancelled = job.cancelled](std::shared_ptr<VideoExportToken> token) {
        if (cancelled->load())
            token->cancel();
    };
    if (job.cancelled->load())
        outcome.file = mediaError(MediaErrorCode::Cancelled, "The export was cancelled.");
    else
        outcome.file = maker.exportVideo(std::move(params));
    if (job.cancelled->load())
        outcome.file = dropCancelled(std::move(outcome.file));
    return outcome;
}

} // namespace

void ExportAVideoViewModel::performExport(const std::shared_ptr<VideoControllerViewModel>& player,
                                          std::vector<ExportTarget> targets) {
    m_run = std::make_unique<Run>();
    m_run->id = ++m_lastRunID;
    m_run->player = player;
    m_run->targets = std::move(targets);
    m_run->savedIndex = player->currentIndex();
    m_run->savedSplit = player->renderController().splitMaskConfig();
    if (m_dependencies.keepAwake)
        m_run->awake = m_dependencies.keepAwake();
    startTarget();
}

void ExportAVideoViewModel::startTarget() {
    Run& run = *m_run;
    if (run.next == run.targets.size()) {
        m_exportedURLs = std::move(run.files);
        m_originalCreationDates = std::move(run.dates);
        m_originalLocations = std::move(run.locations);
        m_savedURL = m_exportedURLs.empty() ? std::nullopt : std::optional(m_exportedURLs.front());
        m_progress = 1;
        m_viewState = ViewState::done;
        finishExportRun();
        return;
    }
    auto player = run.player.lock();
    if (!player) {
        failRun(Error{kVideoExportRunDomain, static_cast<int>(RunErrorCode::playerGone),
                      "The editor was closed during the export."});
        return;
    }
    player->selectInput(run.targets[run.next].index, true);
    // A medium that never loads (or whose load is cancelled) fails its target.
    run.loading = true;
    std::weak_ptr<int> alive = m_lifetime;
    m_dispatcher.postAfter(m_dependencies.loadTimeout, [this, alive, id = run.id, target = run.next] {
        if (!alive.lock() || !m_run || m_run->id != id || m_run->next != target || !m_run->loading)
            return;
        failRun(Error{kVideoExportRunDomain,
                      static_cast<int>(RunErrorCode::mediumNotLoaded),
                      "The video could not be loaded for export.",
                      {},
                      m_run->targets[target].model.url.string()});
    });
    if (const auto& load = player->videoLoadTask(); load && !load->isFinished()) {
        const std::uint64_t id = run.id;
        std::weak_ptr<VideoControllerViewModel> weakPlayer = player;
        load->whenFinished([this, alive, id, weakPlayer] {
            auto self = alive.lock();
            auto waiting = weakPlayer.lock();
            if (self && m_run && m_run->id == id && waiting)
                awaitLoad(waiting);
        });
        return;
    }
    awaitLoad(player);
}

void ExportAVideoViewModel::awaitLoad(const std::shared_ptr<VideoControllerViewModel>& player) {
    Run& run = *m_run;
    if (player->ready()) {
        targetLoaded();
        return;
    }
    const std::uint64_t id = run.id;
    run.loadWatch = player->onChange([this, id](VideoControllerProperty property) {
        if (property != VideoControllerProperty::ready || !m_run || m_run->id != id)
            return;
        auto current = m_run->player.lock();
        if (current && current->ready()) {
            // Posted: the editor is still inside its own notification here.
            post([this, id] {
                if (m_run && m_run->id == id && m_run->loadWatch) {
                    m_run->loadWatch.reset();
                    targetLoaded();
                }
            });
        }
    });
}

void ExportAVideoViewModel::targetLoaded() {
    Run& run = *m_run;
    run.loading = false;
    auto player = run.player.lock();
    if (!player) {
        failRun(Error{kVideoExportRunDomain, static_cast<int>(RunErrorCode::playerGone),
                      "The editor was closed during the export."});
        return;
    }
    // Every frame fully graded; the split is put back when the run ends.
    SplitMaskConfiguration split = player->renderController().splitMaskConfig();
    split.enabled = false;
    player->renderController().setSplitMaskConfig(split);

    const auto count = static_cast<double>(run.targets.size());
    m_currentExportIndex = static_cast<int>(run.next) + 1;
    m_progress = static_cast<double>(run.next) / count;
    changed.send();

    EncodeJob job{
        .medium = run.targets[run.next].model,
        .settings = m_exportSettings,
        .bitRate = effectiveBitRate(),
        .composition = std::nullopt,
        .edit = player->renderController().makeRenderSnapshot(true),
        .engineFactory = player->renderController().engineFactory(),
        .context = player->renderContext(),
        .useHDR = player->useHDR(),
        .photoAssets = &m_photoAssets,
        .cancelled = run.cancelled,
    };
    if (auto composition = player->makeGpuComposition(CompositionQuality::full))
        job.composition = composition->settings();

    run.encoding = true;
    const std::uint64_t id = run.id;
    const std::size_t target = run.next;
    worker().submit([this, id, target, job = std::move(job)] {
        auto progress = [this, id, target](double fraction) {
            post([this, id, target, fraction] { progressReported(id, target, fraction); });
        };
        EncodeOutcome outcome = encodeTarget(job, m_videoMaker, std::move(progress));
        outcome.runID = id;
        postOutcome(std::move(outcome), &ExportAVideoViewModel::encodeFinished);
        // The encoder's frames and buffers are freed by now: they go back to
        // the system here, off the main thread, instead of staying in the
        // allocator until the next run (a walk of the heap that takes a
        // tenth of a second after an export).
        returnFreedMemory();
    });
}

void ExportAVideoViewModel::progressReported(std::uint64_t runID, std::size_t target, double fraction) {
    // Reports of another run, or of a target already done, are late.
    if (!m_run || m_run->id != runID || m_run->next != target || !m_run->encoding)
        return;
    const auto count = static_cast<double>(m_run->targets.size());
    const double progress = std::min(static_cast<double>(target) / count + fraction / count, 1.0);
    if (progress == m_progress)
        return;
    m_progress = progress;
    changed.send();
}

void ExportAVideoViewModel::encodeFinished(EncodeOutcome outcome) {
    if (!m_run || m_run->id != outcome.runID) {
        // A cancelled run's file: nobody lists it.
        if (outcome.file) {
            std::error_code ignored;
            std::filesystem::remove(*outcome.file, ignored);
        }
        return;
    }
    Run& run = *m_run;
    run.encoding = false;
    if (!outcome.file) {
        if (isExportCancellation(outcome.file.error())) {
            cancelExport(false);
            return;
        }
        failRun(outcome.file.error());
        return;
    }
    run.files.push_back(std::move(*outcome.file));
    run.dates.push_back(outcome.date);
    run.locations.push_back(outcome.location);
    ++run.next;
    startTarget();
}

void ExportAVideoViewModel::failRun(const Error& error) {
    VELISTO_LOG(LogLevel::Error, "Video export failed:\n", errorDetailsDescription(error));
    for (const auto& file : m_run->files) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    m_exportError = videoExportError(error, m_dependencies.availableBytes);
    m_progress = 0;
    m_viewState = ViewState::exportPage;
    finishExportRun();
}

void ExportAVideoViewModel::finishExportRun() {
    std::unique_ptr<Run> run = std::move(m_run);
    run->loadWatch.reset();
    if (auto player = run->player.lock()) {
        player->renderController().setSplitMaskConfig(run->savedSplit);
        // The editor's medium again. When the run's last load was that
        // medium, it is shown already: a second load would only put the
        // loading overlay up behind the result.
        if (player->currentIndex() != run->savedIndex || !player->ready())
            player->selectInput(run->savedIndex, true);
        else
            player->refreshPreview(true);
    }
    m_currentExportIndex = 0;
    m_totalExports = 0;
    changed.send();
}

} // namespace velisto
