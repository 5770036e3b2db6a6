// The still run of ExportAVideoViewModel: the frame under the playhead,
// graded without the before/after split, written as a HEIC photo in the
// app's temporary folder.

#include "CoreFolder/Editor/StillImageLoader.h"
#include "Features/VideoDetails/Export/ExportAVideoRuns.h"
#include "Features/VideoDetails/Export/ImageExportWriter.h"
#include "Features/VideoDetails/Export/StillFrameCapture.h"
#include "Features/VideoDetails/Export/VideoExportErrors.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/ErrorDetails.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

namespace velisto {

namespace {

// Everything the worker reads, copied on the main thread at the start.
struct StillJob {
    std::optional<std::filesystem::path> item;
    double seconds = 0;
    // Unset when the editor's index is out of range; the outcome then carries no date and no
    // location.
    std::optional<VSModels::PhotoPickerModel> medium;
    std::shared_ptr<const EditRenderSnapshot> edit;
    EditRenderEngineFactory engineFactory;
    std::shared_ptr<RenderContext> context;
    ColorSpaceId colorSpace = ColorSpaceId::SRGB;
    // Not owned: it points at the model's m_photoAssets, which must outlive the job.
    const PhotoAssetsService* photoAssets = nullptr;
    // Shared with the model's Still, so the worker can read the flag after m_still is gone.
    std::shared_ptr<std::atomic<bool>> cancelled;
};

std::unexpected<Error> renderFailed() {
    return VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
}

Expected<std::filesystem::path> stillFileURL() {
    auto folder = appDirectory(AppDirectory::Temporary);
    if (!folder)
        return std::unexpected(folder.error());
    // The error is not looked at here; a folder that could not be made shows up as a failed write
    // in saveExportImage.
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    return *folder / ("Velisto_exported_still_" + makeUUIDString() + ".heic");
}

// Runs on the worker: capture, grade, render, write, with the first error ending the run. The file
// is written by the last call, so an earlier failure leaves no still behind.
Expected<std::filesystem::path> writeStill(const StillJob& job) {
    auto frame = captureStillImage(job.item, job.seconds);
    if (!frame)
        return std::unexpected(frame.error());
    const ImagePtr source =
        Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*frame)),
                          BufferImageOptions{.alphaPremultiplied = false, .opaque = true});
    // Tested after the capture, so a missing video is reported as assetNotFound even when there is
    // no context either.
    if (!job.context)
        return renderFailed();
    // An empty factory is not called; UngradedRenderEngine stands in, and the still is made all
    // the same.
    EditRenderer renderer(job.engineFactory ? job.engineFactory() : std::make_unique<UngradedRenderEngine>());
    const ImagePtr graded = renderer.render(*job.edit, source, std::nullopt);
    if (!graded)
        return renderFailed();
    // Fixed choices, independent of the remembered image configuration. The format has to agree
    // with the ".heic" that stillFileURL appends, and both calls below get the same configuration.
    ImageExportConfiguration configuration;
    configuration.format = ImageExportFormat::heic;
    configuration.quality = 1.0;
    configuration.bitDepth = ImageBitDepth::eight;
    auto buffer = makeExportBuffer(graded, *job.context, configuration, job.colorSpace);
    if (!buffer)
        return std::unexpected(buffer.error());
    auto target = stillFileURL();
    if (!target)
        return std::unexpected(target.error());
    // No metadata goes into the file; the date and location travel beside it in the StillOutcome.
    return saveExportImage(*buffer, *target, configuration, std::nullopt);
}

} // namespace

// Shows the loading state, copies what the worker needs into a StillJob and submits it. The result
// comes back through postOutcome to stillFinished.
void ExportAVideoViewModel::makeStill(const std::shared_ptr<VideoControllerViewModel>& player) {
    m_exportingStill = true;
    m_totalExports = 1;
    m_currentExportIndex = 1;
    m_viewState = ViewState::loading;
    // Stays at one half for the whole run, as the worker reports no steps; stillFinished sets it
    // to 1.
    m_progress = 0.5;
    m_still = std::make_unique<Still>();
    // A fresh number for each run lets stillFinished tell a late outcome from the current one.
    m_still->id = ++m_lastRunID;
    changed.send();

    // Without a video current in the editor there is no frame to take.
    const int index = player->currentIndex();
    const bool inRange = index >= 0 && static_cast<std::size_t>(index) < player->inputs().size();
    const auto& videoPlayer = player->videoPlayer();
    // Without a video the job is still submitted, with no item: captureStillImage then answers
    // assetNotFound, and the error takes the same way back as the others.
    const bool hasVideo = inRange && player->currentIsVideo() && videoPlayer;
    StillJob job{
        .item = hasVideo ? player->videoURL() : std::nullopt,
        .seconds = hasVideo ? videoPlayer->currentTime() : 0.0,
        .medium = std::nullopt,
        // Without the split, whatever the editor shows; its split is left alone.
        .edit = player->renderController().makeRenderSnapshot(true),
        .engineFactory = player->renderController().engineFactory(),
        .context = player->renderContext(),
        .colorSpace = engineColorSpace(player->colorSpace()),
        .photoAssets = &m_photoAssets,
        .cancelled = m_still->cancelled,
    };
    if (inRange)
        job.medium = player->inputs()[static_cast<std::size_t>(index)];

    // Copied now, because m_still may be reset or replaced before the worker gets to the job.
    const std::uint64_t id = m_still->id;
    worker().submit([this, id, job = std::move(job)] {
        StillOutcome outcome{id, writeStill(job), std::nullopt, std::nullopt};
        // The flag is read once the file is written, so cancelling does not shorten the work; it
        // only decides what becomes of the result.
        if (job.cancelled->load())
            outcome.file = dropCancelled(std::move(outcome.file));
        // The lookups are made only for a still that exists. The medium's own original date wins
        // over the one captureDate finds.
        if (outcome.file && job.medium) {
            const auto& medium = *job.medium;
            outcome.date = medium.originalCreationDate
                               ? medium.originalCreationDate
                               : job.photoAssets->captureDate(std::nullopt, medium.url, std::nullopt, true);
            outcome.location =
                job.photoAssets->location(medium.originalAssetIdentifier, medium.url, std::nullopt, true);
        }
        postOutcome(std::move(outcome), &ExportAVideoViewModel::stillFinished);
    });
}

// Takes an outcome only if it belongs to the current still. If still 3 was cancelled and 4 has
// begun, the outcome of 3 does not match: its file is removed and the state of 4 stays untouched.
// This also catches a cancel that came after the worker had read the flag.
void ExportAVideoViewModel::stillFinished(StillOutcome outcome) {
    if (!m_still || m_still->id != outcome.stillID) {
        // A cancelled still: its file goes.
        if (outcome.file) {
            // With an error code, a file that cannot be removed does not throw.
            std::error_code ignored;
            std::filesystem::remove(*outcome.file, ignored);
        }
        return;
    }
    // Cleared before the branch, so neither success nor failure leaves a still marked as running.
    m_still.reset();
    if (!outcome.file) {
        failStill(outcome.file.error());
        return;
    }
    m_originalCreationDates = {outcome.date};
    m_originalLocations = {outcome.location};
    m_savedURL = std::move(*outcome.file);
    m_progress = 1;
    m_viewState = ViewState::stillImage;
    m_totalExports = 0;
    m_currentExportIndex = 0;
    changed.send();
}

// The log gets the error in full, while m_exportError gets what videoExportError makes of it.
void ExportAVideoViewModel::failStill(const Error& error) {
    VELISTO_LOG(LogLevel::Error, "Still image export failed:\n", errorDetailsDescription(error));
    // The page stays on progress; the alert's acknowledgement returns to the menu.
    m_exportError = videoExportError(error, m_dependencies.availableBytes);
    m_totalExports = 0;
    m_currentExportIndex = 0;
    changed.send();
}

} // namespace velisto
