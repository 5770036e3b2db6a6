#include "Features/VideoDetails/Export/ExportAnImageViewModel.h"

#include "CoreFolder/Editor/OriginalImageLoader.h"
#include "CoreFolder/Editor/StillImageLoader.h"
#include "Features/VideoDetails/Export/ImageExportWriter.h"
#include "Platform/ImageIO/CaptureDate.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/ErrorDetails.h"
#include "TuCommon/FreedMemory.h"
#include "TuCommon/Logger.h"

namespace velisto {

namespace {

// Everything the worker reads, copied on the main thread at the start.
struct ExportJob {
    std::vector<VSModels::PhotoPickerModel> items;
    std::shared_ptr<const EditRenderSnapshot> edit;
    EditRenderEngineFactory engineFactory;
    std::shared_ptr<RenderContext> context;
    ColorSpaceId colorSpace = ColorSpaceId::SRGB;
    ImageExportConfiguration configuration;
    std::set<ImageExportFormat> writable;
    const PhotoAssetsService* photoAssets = nullptr;
    std::shared_ptr<std::atomic<bool>> cancel;
    // Told each step as it starts, with the item's index; on the worker.
    std::function<void(int, ExportAnImageViewModel::Step)> stepStarted;
};

struct ExportedItem {
    std::filesystem::path file;
    OptionalDate date;
    std::optional<GeoLocation> location;
    std::optional<std::string> identifier;
};

std::shared_ptr<const PixelBuffer> thumbnailOf(const std::filesystem::path& file) {
    auto source = ImageSource::open(file);
    if (!source)
        return nullptr;
    auto pixels = source->thumbnail(kExportThumbnailPixelSize);
    return pixels ? std::make_shared<const PixelBuffer>(std::move(*pixels)) : nullptr;
}

std::unexpected<Error> renderFailed() {
    return VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
}

std::optional<GpsLocation> gpsLocation(const std::optional<GeoLocation>& location) {
    if (!location)
        return std::nullopt;
    return GpsLocation{location->latitude, location->longitude, location->altitude};
}

using Step = ExportAnImageViewModel::Step;

// The source's capture date: the picker's, else the one its metadata
// (read with the picture) or its file gives.
OptionalDate captureDate(const VSModels::PhotoPickerModel& item, const ImageMetadata& metadata) {
    if (item.originalCreationDate)
        return item.originalCreationDate;
    if (auto date = mediaCaptureDate(item.url, metadata))
        return std::chrono::system_clock::time_point(date->time);
    return std::nullopt;
}

Expected<ExportedItem> exportImage(const ExportJob& job, EditRenderer& renderer,
                                   const VSModels::PhotoPickerModel& item,
                                   const std::optional<GeoLocation>& location,
                                   const std::function<void(Step)>& stepStarted) {
    stepStarted(Step::loading);
    auto loaded = loadOriginalImage(item.url);
    if (!loaded)
        return std::unexpected(loaded.error());
    auto& [source, metadata, colorConverted] = *loaded;
    const OptionalDate date = captureDate(item, metadata);
    stepStarted(Step::grading);
    const ImagePtr graded = renderer.render(*job.edit, source, std::nullopt);
    if (!graded || !job.context)
        return renderFailed();
    const ExportSpace space = colorConverted ? ExportSpace::smallestHolding : ExportSpace::medium;
    auto buffer = makeExportBuffer(graded, *job.context, job.configuration, job.colorSpace, space);
    if (!buffer)
        return std::unexpected(buffer.error());

    // Created here: clearing the editing session deletes the folder, and a
    // reopened project or a Photos asset never passed the import that makes it.
    auto folder = PhotoPickerDownloader::editingFolder();
    if (!folder)
        return std::unexpected(folder.error());
    const auto target = *folder / exportFileName(job.configuration.format);

    stepStarted(Step::encoding);
    // The decode turned the pixels upright.
    metadata.orientation = 1;
    if (auto gps = gpsLocation(location))
        metadata.gps = gps;
    auto written = saveExportImage(*buffer, target, job.configuration, metadata, job.writable, space);
    if (!written)
        return std::unexpected(written.error());
    return ExportedItem{*written, date, location, item.originalAssetIdentifier};
}

void deleteFiles(const std::vector<ExportedItem>& done) {
    for (const auto& item : done) {
        std::error_code ignored;
        std::filesystem::remove(item.file, ignored);
    }
}

Expected<std::vector<ExportedItem>> runExport(const ExportJob& job) {
    EditRenderer renderer(job.engineFactory ? job.engineFactory() : std::make_unique<UngradedRenderEngine>());
    std::vector<ExportedItem> done;
    for (const auto& item : job.items) {
        const int index = static_cast<int>(done.size());
        const auto stepStarted = [&](Step step) { job.stepStarted(index, step); };
        if (job.cancel->load()) {
            deleteFiles(done);
            return makeError("Velisto.ImageExport", 1, "The export was cancelled.");
        }
        auto location =
            job.photoAssets->location(item.originalAssetIdentifier, item.url, std::nullopt, false);
        auto written = exportImage(job, renderer, item, location, stepStarted);
        if (!written) {
            // Nothing of a failed export stays behind.
            deleteFiles(done);
            return std::unexpected(written.error());
        }
        done.push_back(std::move(*written));
    }
    return done;
}

} // namespace

struct ExportAnImageViewModel::Outcome {
    Expected<std::vector<ExportedItem>> result;
};

ExportAnImageViewModel::ExportAnImageViewModel(Dependencies dependencies)
    : m_userDefaults(dependencies.userDefaults ? *dependencies.userDefaults : DefaultsStore::standard()),
      m_telemetry(dependencies.telemetry ? *dependencies.telemetry : TelemetryService::shared()),
      m_dispatcher(dependencies.dispatcher ? *dependencies.dispatcher : mainDispatcher()),
      m_photoAssets(dependencies.photoAssets ? *dependencies.photoAssets : PhotoAssetsService::shared()),
      m_writableFormats(dependencies.writableFormats ? *dependencies.writableFormats
                                                     : writableImageExportFormats()),
      m_configuration(restoreImageExportConfiguration(m_userDefaults)) {}

ExportAnImageViewModel::~ExportAnImageViewModel() {
    m_cancel->store(true);
    m_worker.reset();
}

void ExportAnImageViewModel::setExportConfiguration(const ImageExportConfiguration& configuration) {
    if (configuration == m_configuration)
        return;
    m_configuration = configuration;
    changed.send();
    rememberImageExportConfiguration(m_userDefaults, m_configuration);
}

std::vector<ExportAnImageViewModel::Medium>
ExportAnImageViewModel::photoItems(const std::optional<std::vector<Medium>>& items,
                                   const VideoControllerViewModel& player) {
    std::vector<Medium> candidates;
    if (items && !items->empty())
        candidates = *items;
    else if (player.currentIndex() >= 0 &&
             static_cast<std::size_t>(player.currentIndex()) < player.inputs().size())
        candidates.push_back(player.inputs()[static_cast<std::size_t>(player.currentIndex())]);
    std::erase_if(candidates, [](const Medium& m) { return m.mediaType != Medium::MediaType::photo; });
    return candidates;
}

void ExportAnImageViewModel::exportItems(const std::optional<std::vector<Medium>>& items,
                                         VideoControllerViewModel& player) {
    if (m_state == State::loading)
        return;
    auto photos = photoItems(items, player);
    m_telemetry.logEvent("export_image_start",
                         TelemetryParameters{{"format", std::string(rawValue(m_configuration.format))},
                                             {"itemCount", static_cast<std::int64_t>(photos.size())}});
    m_state = State::loading;
    m_progress = {0, static_cast<int>(photos.size()), Step::loading, m_dispatcher.now()};
    changed.send();
    if (photos.empty()) {
        std::weak_ptr<int> alive = m_lifetime;
        m_dispatcher.post([this, alive] {
            if (alive.lock())
                failWith(VelistoError(VelistoError::Kind::RenderImageFailed).toError());
        });
        return;
    }
    m_exportedImages.clear();
    m_originalCreationDates.clear();
    m_originalLocations.clear();
    m_sourceAssetIdentifiers.clear();
    m_exportedThumbnails.clear();

    ExportJob job{
        .items = std::move(photos),
        .edit = player.renderController().makeRenderSnapshot(true),
        .engineFactory = player.renderController().engineFactory(),
        .context = player.renderContext(),
        .colorSpace = engineColorSpace(player.colorSpace()),
        .configuration = m_configuration,
        .writable = m_writableFormats,
        .photoAssets = &m_photoAssets,
        .cancel = m_cancel,
    };
    std::weak_ptr<int> alive = m_lifetime;
    MainDispatcher* dispatcher = &m_dispatcher;
    job.stepStarted = [this, alive, dispatcher](int item, Step step) {
        dispatcher->post([this, alive, item, step] {
            if (!alive.lock() || m_state != State::loading)
                return;
            m_progress.item = item;
            m_progress.step = step;
            changed.send();
        });
    };
    if (!m_worker)
        m_worker = std::make_unique<SerialExecutor>("ImageExport");
    const std::uint64_t run = ++m_run;
    m_worker->submit([job = std::move(job), alive, dispatcher, run, this]() mutable {
        auto result = runExport(job);
        std::vector<std::filesystem::path> files;
        if (result)
            for (const auto& item : *result)
                files.push_back(item.file);
        dispatcher->post([this, alive, outcome = Outcome{std::move(result)}]() mutable {
            if (alive.lock())
                finish(std::move(outcome));
        });
        // The run's full-size renders are freed by now: given back here, off
        // the main thread, while it shows the result.
        returnFreedMemory();
        // The share page shows the files at once and their pictures as they are read.
        std::vector<std::shared_ptr<const PixelBuffer>> thumbnails;
        for (const auto& file : files) {
            if (job.cancel->load())
                return;
            thumbnails.push_back(thumbnailOf(file));
        }
        if (files.empty())
            return;
        dispatcher->post(
            [this, alive, run, files = std::move(files), thumbnails = std::move(thumbnails)]() mutable {
                // Only for the files still published: not after a later export or a removal.
                if (alive.lock() && run == m_run && files == m_exportedImages) {
                    m_exportedThumbnails = std::move(thumbnails);
                    changed.send();
                }
            });
    });
}

void ExportAnImageViewModel::finish(Outcome outcome) {
    if (!outcome.result) {
        failWith(outcome.result.error());
        return;
    }
    std::vector<std::filesystem::path> files;
    std::vector<OptionalDate> dates;
    std::vector<std::optional<GeoLocation>> locations;
    std::vector<std::optional<std::string>> identifiers;
    for (auto& item : *outcome.result) {
        files.push_back(std::move(item.file));
        dates.push_back(item.date);
        locations.push_back(item.location);
        identifiers.push_back(std::move(item.identifier));
    }
    publish(std::move(files), std::move(dates), std::move(locations), std::move(identifiers), {});
    m_state = State::exported;
    changed.send();
}

void ExportAnImageViewModel::failWith(const Error& error) {
    VELISTO_LOG(LogLevel::Error, "Image export failed:\n", errorDetailsDescription(error));
    m_showError = true;
    m_state = State::configuring;
    publish({}, {}, {}, {}, {});
    changed.send();
}

void ExportAnImageViewModel::publish(std::vector<std::filesystem::path> files,
                                     std::vector<OptionalDate> dates,
                                     std::vector<std::optional<GeoLocation>> locations,
                                     std::vector<std::optional<std::string>> identifiers,
                                     std::vector<std::shared_ptr<const PixelBuffer>> thumbnails) {
    m_exportedThumbnails = std::move(thumbnails);
    m_exportedImages = std::move(files);
    m_originalCreationDates = std::move(dates);
    m_originalLocations = std::move(locations);
    m_sourceAssetIdentifiers = std::move(identifiers);
}

void ExportAnImageViewModel::removeExportedFiles() {
    for (const auto& file : m_exportedImages) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    publish({}, {}, {}, {}, {});
    changed.send();
}

} // namespace velisto
