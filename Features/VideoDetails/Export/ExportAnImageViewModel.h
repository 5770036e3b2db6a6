#pragma once

// The still-image export of one opening of the image export sheet: the
// photos of the open editor graded at full size and written in the chosen
// format into the documents folder "EditingVideo", with each source's
// capture date, location and Photos identifier published beside the files.
//
// Threads: main thread for every member. At the start the editor's edit is
// frozen (makeRenderSnapshot(true): the before/after split left out, and the
// editor's own split never touched); one worker then loads, grades and
// writes the items one at a time, in order, and posts each step it starts,
// the outcome and then the pictures of the written files back through the
// dispatcher. The worker holds nothing of the model; the model
// owns and joins it, so it is always destroyed on the main thread.
//
// Failures: the first failing item ends the export, its files and those of
// earlier items are deleted, nothing is published, `showError` turns true
// and the state goes back to `configuring`. The error is logged with
// "Image export failed:\n" and its details; the sheet shows a fixed title.

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Features/VideoDetails/Export/ImageExportSettings.h"
#include "Platform/Media/MediaTypes.h"
#include "Services/Media/PhotoAssetsService.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Signal.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velisto {

// The share page's pictures of the written files: a square of 800 pixels.
inline constexpr int kExportThumbnailPixelSize = 800;

class ExportAnImageViewModel {
public:
    using Medium = VSModels::PhotoPickerModel;
    enum class State { configuring, loading, exported };
    // The steps of each item, in order. Encoding reports nothing until it
    // ends, so a long one is shown by the time since the export started.
    enum class Step { loading, grading, encoding };
    static constexpr int kStepCount = 3;
    // Where a running export is: the item (from 0) of how many, its step,
    // and when the export started (the dispatcher's clock).
    struct Progress {
        int item = 0;
        int itemCount = 0;
        Step step = Step::loading;
        Clock::time_point started{};
        bool operator==(const Progress&) const = default;
    };

    struct Dependencies {
        // Default: the standard store.
        DefaultsStore* userDefaults = nullptr;
        // Default: TelemetryService::shared().
        const TelemetryService* telemetry = nullptr;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
        // Where asset locations are looked up. Default: PhotoAssetsService::shared().
        const PhotoAssetsService* photoAssets = nullptr;
        // The formats the writer may write. Default: writableImageExportFormats().
        std::optional<std::set<ImageExportFormat>> writableFormats;
    };

    ExportAnImageViewModel() : ExportAnImageViewModel(Dependencies{}) {}
    explicit ExportAnImageViewModel(Dependencies dependencies);
    ~ExportAnImageViewModel();
    ExportAnImageViewModel(const ExportAnImageViewModel&) = delete;
    ExportAnImageViewModel& operator=(const ExportAnImageViewModel&) = delete;

    State state() const { return m_state; }
    bool showError() const { return m_showError; }
    const std::vector<std::filesystem::path>& exportedImages() const { return m_exportedImages; }
    const std::vector<OptionalDate>& originalCreationDates() const { return m_originalCreationDates; }
    const std::vector<std::optional<GeoLocation>>& originalLocations() const { return m_originalLocations; }
    const std::vector<std::optional<std::string>>& sourceAssetIdentifiers() const {
        return m_sourceAssetIdentifiers;
    }
    // A picture of each written file, read back from it (at most
    // kExportThumbnailPixelSize on the longer side; null when unreadable).
    // Empty when the state turns `exported`: the worker reads them after
    // the files are published, and `changed` fires when they arrive.
    const std::vector<std::shared_ptr<const PixelBuffer>>& exportedThumbnails() const {
        return m_exportedThumbnails;
    }
    // Meaningful while the state is `loading`.
    const Progress& progress() const { return m_progress; }
    const ImageExportConfiguration& exportConfiguration() const { return m_configuration; }
    // Publishes the value, then remembers it in the user defaults.
    void setExportConfiguration(const ImageExportConfiguration& configuration);

    // The items to export: `items` when present and not empty, else the
    // editor's current item (none when its index is out of range); then the
    // photos among them, in order.
    static std::vector<Medium> photoItems(const std::optional<std::vector<Medium>>& items,
                                          const VideoControllerViewModel& player);

    // Sends "export_image_start" with "format" and "itemCount", goes to
    // `loading` and starts the worker. Ignored while an export runs.
    void exportItems(const std::optional<std::vector<Medium>>& items, VideoControllerViewModel& player);
    // Deletes the files of `exportedImages` (failures ignored) and empties
    // the four lists; the state stays.
    void removeExportedFiles();

    // Fires after every change of published state.
    Signal<> changed;

private:
    struct Outcome;
    void finish(Outcome outcome);
    void failWith(const Error& error);
    void publish(std::vector<std::filesystem::path> files, std::vector<OptionalDate> dates,
                 std::vector<std::optional<GeoLocation>> locations,
                 std::vector<std::optional<std::string>> identifiers,
                 std::vector<std::shared_ptr<const PixelBuffer>> thumbnails);

    DefaultsStore& m_userDefaults;
    const TelemetryService& m_telemetry;
    MainDispatcher& m_dispatcher;
    const PhotoAssetsService& m_photoAssets;
    std::set<ImageExportFormat> m_writableFormats;

    State m_state = State::configuring;
    bool m_showError = false;
    Progress m_progress;
    std::vector<std::filesystem::path> m_exportedImages;
    std::vector<OptionalDate> m_originalCreationDates;
    std::vector<std::optional<GeoLocation>> m_originalLocations;
    std::vector<std::optional<std::string>> m_sourceAssetIdentifiers;
    std::vector<std::shared_ptr<const PixelBuffer>> m_exportedThumbnails;
    std::uint64_t m_run = 0; // counts the exports started; late pictures of an earlier one are dropped
    ImageExportConfiguration m_configuration;

    // Told to the worker so a closing sheet does not wait for a long batch.
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
    // Posted outcomes act only while this lives.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    // Last: joined first, before the state the outcomes would touch goes.
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
