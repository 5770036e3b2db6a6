#pragma once

// The video export of one opening of the video export sheet: the remembered
// settings and the custom bit-rate field, the page of the sheet, and the
// runs: a video run (one video or a batch, encoded one after another) and a
// still run (the frame under the playhead, graded, as a HEIC photo).
//
// Threads: main thread for every member. A video run drives the editor on
// the main thread (each target is made current, loaded, and its
// composition settings taken), while the encode runs on the model's worker
// through one VideoMaker. A still run grabs, grades and writes its frame on
// the same worker. The worker holds nothing of the model and posts its
// outcomes back through the dispatcher; the model owns and joins it.
//
// One run at a time: a start while a run or a still is in progress is
// ignored (the running flag is set synchronously, so two quick taps start
// one run). Outcomes and progress reports carry their run's id; those of a
// cancelled or finished run are dropped, and a file a dropped outcome
// wrote is deleted.
//
// After any video run the editor is back on the medium it showed, reloaded,
// with its before/after split as it was. Files of earlier targets of a
// failed or cancelled run are deleted. The still is rendered without the
// split (the editor's own split is never touched) and can be cancelled.

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Features/VideoDetails/Export/VideoExportSettings.h"
#include "Features/VideoDetails/Export/VideoMaker.h"
#include "Services/Media/PhotoAssetsService.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Signal.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

// The custom bit rate the empty field and unreadable text stand for.
inline constexpr int kDefaultCustomBitRate = 35;

class ExportAVideoViewModel {
public:
    using Medium = VSModels::PhotoPickerModel;
    // `exportPage` is the settings page (the word `export` is reserved).
    enum class ViewState { menu, loading, exportPage, stillImage, done };

    // One medium to export and its position in the editor's inputs.
    struct ExportTarget {
        Medium model;
        int index = 0;
    };

    struct Dependencies {
        // Default: the standard store.
        DefaultsStore* userDefaults = nullptr;
        // Default: TelemetryService::shared().
        const TelemetryService* telemetry = nullptr;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
        // Locations, capture dates and Photos videos. Default: PhotoAssetsService::shared().
        const PhotoAssetsService* photoAssets = nullptr;
        // Free bytes for the disk-full alert. Default: availableStorage().
        std::function<std::optional<std::int64_t>()> availableBytes;
        // Held for a video run so the screen does not lock; none holds nothing.
        std::function<std::shared_ptr<void>()> keepAwake;
        // How long a target may take to load in the editor before it fails.
        std::chrono::milliseconds loadTimeout = std::chrono::seconds(30);
    };

    ExportAVideoViewModel() : ExportAVideoViewModel(Dependencies{}) {}
    explicit ExportAVideoViewModel(Dependencies dependencies);
    // Cancels the encoder and any run, then joins the worker.
    ~ExportAVideoViewModel();
    ExportAVideoViewModel(const ExportAVideoViewModel&) = delete;
    ExportAVideoViewModel& operator=(const ExportAVideoViewModel&) = delete;

    // ---- Settings ------------------------------------------------------------
    const VideoExportSettings& exportSettings() const { return m_exportSettings; }
    // Publishes and stores the record (every call stores).
    void setExportSettings(const VideoExportSettings& settings);
    const std::string& customBitRateInput() const { return m_customBitRateInput; }
    // The stored preset, or for a stored custom rate the field's value.
    ExportConfig::BitRate effectiveBitRate() const;
    int customBitRateValue() const { return customBitRateValue(m_customBitRateInput); }
    // Optional sign then ASCII digits within 64 bits, clamped to 0..100;
    // kDefaultCustomBitRate for empty or unreadable text.
    static int customBitRateValue(const std::string& text);
    // A custom rate is clamped and written into the field; a preset leaves
    // the field as it is.
    void selectBitRate(ExportConfig::BitRate bitRate);
    // One keystroke of the custom field (UTF-8): only Unicode numbers are
    // kept; they must read as ASCII digits within 64 bits, else the old
    // text's value is kept. The field shows the clamped value, or stays
    // empty when nothing was kept. The stored rate is the one in effect.
    void setCustomBitRateInput(const std::string& text);

    // ---- Published state ---------------------------------------------------------
    ViewState viewState() const { return m_viewState; }
    // The sheet's own moves between the menu and the settings page.
    void setViewState(ViewState state);
    double progress() const { return m_progress; }
    const std::optional<VideoExportError>& exportError() const { return m_exportError; }
    const std::optional<std::filesystem::path>& savedURL() const { return m_savedURL; }
    const std::vector<std::filesystem::path>& exportedURLs() const { return m_exportedURLs; }
    const std::vector<OptionalDate>& originalCreationDates() const { return m_originalCreationDates; }
    const std::vector<std::optional<GeoLocation>>& originalLocations() const { return m_originalLocations; }
    int currentExportIndex() const { return m_currentExportIndex; }
    int totalExports() const { return m_totalExports; }
    bool exportingStill() const { return m_exportingStill; }
    bool isRunning() const { return m_run != nullptr || m_still != nullptr; }

    // ---- Runs ------------------------------------------------------------------
    // The videos among `media` (or, without media, the editor's current
    // medium) that the editor holds, each at the first position of its id.
    static std::vector<ExportTarget> makeExportTargets(const std::optional<std::vector<Medium>>& media,
                                                       const VideoControllerViewModel& player);
    // Sends "export_video_start" with "itemCount" and starts a video run.
    // Ignored while a run exists and when there is nothing to export.
    void startVideoExport(const std::shared_ptr<VideoControllerViewModel>& player,
                          const std::optional<std::vector<Medium>>& media);
    // Sends "export_image_start" ("source" "video_still", "itemCount" 1) and
    // exports the frame under the playhead. Ignored on the still's result
    // page and while a run exists.
    void startStillExport(const std::shared_ptr<VideoControllerViewModel>& player);
    // Stops the running video run or still, deletes this sheet's temporary
    // exports and resets the results; the sheet goes to the menu or to the
    // settings page.
    void cancelExport(bool returnToMenu);
    // Deletes the files of exportedURLs and savedURL that lie inside the
    // app's temporary folder; the published fields stay.
    void removeTemporaryExports();

    // Fires after every change of published state.
    Signal<> changed;

    // What the worker hands back for one target or one still (ExportAVideoRuns.h).
    struct EncodeOutcome;
    struct StillOutcome;

private:
    struct Run;
    struct Still;

    void performExport(const std::shared_ptr<VideoControllerViewModel>& player,
                       std::vector<ExportTarget> targets);
    void startTarget();
    void awaitLoad(const std::shared_ptr<VideoControllerViewModel>& player);
    void targetLoaded();
    void encodeFinished(EncodeOutcome outcome);
    void progressReported(std::uint64_t runID, std::size_t target, double fraction);
    void failRun(const Error& error);
    void finishExportRun();
    void makeStill(const std::shared_ptr<VideoControllerViewModel>& player);
    void stillFinished(StillOutcome outcome);
    void failStill(const Error& error);
    SerialExecutor& worker();
    // Runs `task` on the main thread later, while this model lives.
    void post(std::function<void()> task);
    template <class Outcome>
    void postOutcome(Outcome outcome, void (ExportAVideoViewModel::*handle)(Outcome));

    DefaultsStore& m_userDefaults;
    const TelemetryService& m_telemetry;
    MainDispatcher& m_dispatcher;
    const PhotoAssetsService& m_photoAssets;
    Dependencies m_dependencies;

    VideoExportSettings m_exportSettings;
    std::string m_customBitRateInput;
    double m_progress = 0;
    std::optional<VideoExportError> m_exportError;
    ViewState m_viewState = ViewState::menu;
    std::optional<std::filesystem::path> m_savedURL;
    std::vector<std::filesystem::path> m_exportedURLs;
    std::vector<OptionalDate> m_originalCreationDates;
    std::vector<std::optional<GeoLocation>> m_originalLocations;
    int m_currentExportIndex = 0;
    int m_totalExports = 0;
    bool m_exportingStill = false;

    std::uint64_t m_lastRunID = 0;
    std::unique_ptr<Run> m_run;
    std::unique_ptr<Still> m_still;
    // Posted work acts only while this lives.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    VideoMaker m_videoMaker;
    // Last: joined first, while the maker it calls still exists.
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
