#pragma once

// The media side of one open editor: the list of media and the current one,
// the still of a photo or the player and live grading of a video, the HDR
// and colour-space state, the histogram feed and the crop hand-off. It owns
// the editor's RenderController.
//
// Threads: the main thread (the dispatcher's) for everything. File decoding,
// media probing, frame capture, smart-crop suggestions and histogram counts
// run on the view model's workers; their results come back through the
// dispatcher and are applied only while the medium they were made for is
// still current (a generation counter renewed by every selection and load).
// Workers and player callbacks never hold the view model, so it is always
// destroyed on the main thread.
//
// Failures to open a photo or play a video are logged and published to the
// editor's alert; the editor stays on the medium with `ready` false.
//
// Made through create(): closures handed out hold the view model weakly and
// do nothing once it is gone.

#include "CoreFolder/Editor/CompactBottomBar.h"
#include "CoreFolder/Editor/EditorMediaTypes.h"
#include "CoreFolder/Editor/EditorVideoComposition.h"
#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/StillImageLoader.h"
#include "CoreFolder/Editor/VideoHistogramService.h"
#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "CoreFolder/RenderController/RenderController.h"
#include "Presets/SavedEdit/SharedValueRecords.h"
#include "TuCommon/Binding.h"
#include "TuCommon/Debounce.h"
#include "TuCommon/ErrorAlert.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Signal.h"
#include "TuCommon/TaskHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

// Published properties, named in change notifications.
enum class VideoControllerProperty {
    videoPlayer,
    input,
    inputs,
    currentIndex,
    filterGroupState,
    lastSelectedLUT,
    loadingLUTID,
    colorSpace,
    videoFrameSize,
    isScrubbing,
    isShowingControls,
    duration,
    ready,
    inputOriginalImage,
    futureEditImageForSlider,
    inputEdited,
    imageID,
    isHDR,
    useHDR,
    layoutState,
    imageDetails,
    // Any change of the owned render controller.
    renderController,
    selectedLUTFolder,
    runningBeforeAfterVideo,
    screenRecording,
    currentEvent,
    currentAutoEditBadge,
    hideUIForAutoRun,
};

// What the view model works with; every member has a default.
struct VideoControllerDependencies {
    // Default: the process-wide main dispatcher.
    MainDispatcher* dispatcher = nullptr;
    // Default: the shared context of RenderContextManager. Return null to
    // run without one (nothing is graded or measured then).
    std::function<std::shared_ptr<RenderContext>()> renderContext;
    // The app's loaded LUTs; default: a store of its own whose reader
    // reports every LUT as unreadable.
    std::shared_ptr<LoadedLutsStore> lutsStore;
    // The LUTs saved edits (presets, projects) may name, in lookup order
    // (lutCandidates() of the app store's lists); the ones an applied edit
    // names are loaded into `lutsStore`. Default: none, so saved edits
    // apply without their LUTs.
    std::function<std::vector<LUTValue>()> savedLutCandidates;
    // The app store's live form; default: always version2.
    std::function<RenderPipelineType()> renderPipelineType;
    // The editor's one alert; failures are published there when given.
    std::shared_ptr<ErrorAlertModel> alert;
    // Default: SmartCropEngine on the shared render context.
    SmartCropFunction smartCropEngine = defaultSmartCropFunction();
    ExternalMediaAccess externalMedia;
    // Restores a project's edits once its medium is ready.
    std::function<void(const std::string& projectID)> restoreProject;
    PlayerOptions playerOptions;
    // The brush drawings of this editor's masks; default: the process-wide
    // registry. A second editor over the same batch (the filter help) gives
    // its own, so clearing its masks never erases the open edit's drawings.
    std::shared_ptr<MaskRendererRegistry> maskRendererRegistry;
};

class VideoControllerViewModel : public std::enable_shared_from_this<VideoControllerViewModel> {
public:
    using Medium = VSModels::PhotoPickerModel;

    using Dependencies = VideoControllerDependencies;

    // `inputs` must not be empty; the index is clamped into it.
    static std::shared_ptr<VideoControllerViewModel> create(std::vector<Medium> inputs, int index,
                                                            Dependencies dependencies = {});
    ~VideoControllerViewModel();
    VideoControllerViewModel(const VideoControllerViewModel&) = delete;
    VideoControllerViewModel& operator=(const VideoControllerViewModel&) = delete;

    [[nodiscard]] Subscription onChange(std::function<void(VideoControllerProperty)> callback) const;
    // Each new preview image: the unedited still once after a load, then
    // every rendered one.
    [[nodiscard]] Subscription onInputEdited(std::function<void(const ImagePtr&)> callback) const;
    [[nodiscard]] Subscription onPlayToEnd(std::function<void()> callback) const;

    // ---- State --------------------------------------------------------------
    RenderController& renderController() { return *m_renderController; }
    const RenderController& renderController() const { return *m_renderController; }
    const std::shared_ptr<RenderContext>& renderContext() const { return m_renderContext; }
    const std::shared_ptr<Player>& videoPlayer() const { return m_videoPlayer; }
    const VSModels::LUTListValue& input() const { return m_input; }
    const std::vector<Medium>& inputs() const { return m_inputs; }
    // The editor's alert (Dependencies::alert), or null.
    const std::shared_ptr<ErrorAlertModel>& alert() const { return m_dependencies.alert; }
    int currentIndex() const { return m_currentIndex; }
    const Medium& currentMedium() const { return m_inputs[static_cast<std::size_t>(m_currentIndex)]; }
    bool currentIsVideo() const { return currentMedium().mediaType == Medium::MediaType::video; }
    const FilterGroupState& filterGroupState() const { return m_filterGroupState; }
    void setFilterGroupState(FilterGroupState state);
    const std::optional<std::string>& lastSelectedLUT() const { return m_lastSelectedLUT; }
    const std::optional<std::string>& loadingLUTID() const { return m_loadingLUTID; }
    ColorSpaceType colorSpace() const { return m_colorSpace; }
    const std::optional<PixelSize>& videoFrameSize() const { return m_videoFrameSize; }
    bool isScrubbing() const { return m_isScrubbing; }
    void setIsScrubbing(bool on);
    bool isShowingControls() const { return m_isShowingControls; }
    void setIsShowingControls(bool on);
    double duration() const { return m_duration; }
    bool ready() const { return m_ready; }
    // Every writer goes through here: a rise from false to true hands a
    // pending project to restoreProject.
    void setReady(bool ready);
    const std::optional<std::string>& pendingProject() const { return m_pendingProject; }
    void setPendingProject(std::optional<std::string> projectID) { m_pendingProject = std::move(projectID); }
    std::optional<std::string> currentProject;
    int baselineHistoryDepth = 1;
    const ImagePtr& inputOriginalImage() const { return m_inputOriginalImage; }
    // Also hands the image to the mask layers' preview source and empties
    // the colour-shift source bins.
    void setInputOriginalImage(ImagePtr image);
    const ImagePtr& futureEditImageForSlider() const { return m_futureEditImageForSlider; }
    void setFutureEditImageForSlider(ImagePtr image);
    const ImagePtr& inputEdited() const { return m_inputEdited; }
    // Stores the image and sends it on onInputEdited, also when unchanged.
    void setInputEdited(ImagePtr image);
    const std::string& imageID() const { return m_imageID; }
    bool isHDR() const { return m_isHDR; }
    bool useHDR() const { return m_useHDR; }
    EditorLayoutType layoutState() const { return m_layoutState; }
    void setLayoutState(EditorLayoutType layout);
    const ImageDetails& imageDetails() const { return m_imageDetails; }
    const std::optional<EditorVideoAsset>& videoAsset() const { return m_videoAsset; }
    const std::optional<std::filesystem::path>& videoURL() const { return m_videoURL; }
    const std::shared_ptr<EditorVideoComposition>& videoComposition() const { return m_videoComposition; }
    VideoHistogramService& histogramService() { return m_histogramService; }
    bool isReloadingHistogram() const { return m_isReloadingHistogram; }
    // The displayed size of the medium: the video's frame size, or the still's.
    std::optional<PixelSize> mediaSize() const;
    // The still the mask layers preview over and pick colours from: the mask
    // stack's preview source, which follows inputOriginalImage.
    const ImagePtr& maskPreviewSourceImage() const {
        return m_renderController->maskLayersRender().previewSourceImage();
    }

    // ---- Media ----------------------------------------------------------------
    void selectInput(int index, bool forceReload = false);
    void loadVideo(const Medium& medium);
    // The URL to open for a video: for an external medium the file its
    // bookmark resolves to, whose source becomes currentExternalSource();
    // otherwise the medium's own URL, and the held source is dropped.
    std::filesystem::path prepareExternalSource(const Medium& medium);
    const std::shared_ptr<ExternalAssetSource>& currentExternalSource() const {
        return m_currentExternalSource;
    }
    void configurePlayer(const EditorVideoAsset& asset);
    void stopVideo();
    void removePlayerObservers();

    // ---- Composition and refresh ---------------------------------------------
    std::shared_ptr<EditorVideoComposition> makeGpuComposition(CompositionQuality quality) const;
    void applyVideoCompositionSafely(std::shared_ptr<EditorVideoComposition> composition);
    void updateVideoComposition();
    void followFrameSize();
    void setUseHDR(bool on);
    // The preview area in device pixels; the preview composes no larger than
    // it (zero: not known, the capped size is used).
    void setPreviewDisplaySize(PixelSize size);
    PixelSize previewDisplaySize() const { return m_previewDisplaySize; }
    void refreshPreview(bool force = false);
    void applyEdits();
    void undo();
    void redo();
    // For a video, queues forceVideoHistogramRefresh on the main thread.
    void scheduleHistogramReload();
    // The app's notifications, delivered on the main thread: a new preview
    // quality rebuilds a video's composition; new highlight and shadow masks
    // also re-render a photo.
    void previewQualityChanged();
    void highlightsShadowsPathChanged();

    // ---- Stills -----------------------------------------------------------------
    void loadImageInput(const std::filesystem::path& url);
    void renderImage();

    // ---- Histograms -------------------------------------------------------------
    // One pass at a time on the histogram worker (calls during a pass fold
    // into one more): the mode's result (hue bins, RGB channels or, in the
    // four scope modes, the scope picture) of the edited photo or the
    // feed's latest frame, written only while the mode still matches.
    void reloadHistogram();
    // Attaches the histogram feed to the current player (its callback holds
    // the view model weakly and reloads) and schedules a forced refresh;
    // detaches it when there is no player. Run on every change of the player.
    void updateHistogramFeed();
    // Forces the feed to pass the next frame, hands it the frame on screen
    // (so a paused player is counted) and reloads when a frame is held and
    // no pass runs.
    void forceVideoHistogramRefresh();
    // Hue counts smoothed circularly at sigma 3, saturation and luminance at
    // sigma 2. Thread-safe.
    static HSLHistogramBins smoothedHSL(const HSLHistogramBins& counts);

    // ---- LUTs (classic filter set) ---------------------------------------------
    // Adds the placement's LUT to the classic stack, or removes the LUT at
    // `index` when its path matches; records an undo step only when the stack
    // changed. `completion` runs on the main thread when done.
    void applyLUT(const UniqueLUTValue& placement, int index, bool add,
                  std::function<void()> completion = {});

    // ---- Crop -------------------------------------------------------------------
    // Completions run on the main thread, later than the call.
    void cropSourceImage(std::function<void(ImagePtr)> completion);
    void prepareCropPayload(std::function<void(std::optional<CropPayload>)> completion);
    void smartCrop(std::function<void(std::optional<CropPayload>)> completion);
    void smartCropRect(const ImagePtr& image, double targetAspect,
                       std::function<void(std::optional<RectF>)> completion);
    // The smart-crop action: with a suggestion and `applyImmediately`, applies
    // it and completes with none; without `applyImmediately`, completes with
    // the suggestion (its rectangle may be absent); with no suggestion (a
    // video, no still) or none to apply, completes with prepareCropPayload's
    // payload of the current crop. Callers pass the setting
    // AppSettings::smartCropApplyImmediately.
    void runSmartCrop(bool applyImmediately, std::function<void(std::optional<CropPayload>)> completion);
    void applyCrop(const RectF& rect, std::optional<payload::Crop::TransformPayload> transformation,
                   std::optional<payload::Crop::InfoPayload> cropInfo);
    // The crop of the store being edited (the selected layer's, else the global one).
    payload::Crop currentCrop() const;

    // ---- Automatic runs and the LUT list ---------------------------------------
    const std::optional<VSModels::LUTFolder>& selectedLUTFolder() const { return m_selectedLUTFolder; }
    void setSelectedLUTFolder(std::optional<VSModels::LUTFolder> folder);
    bool runningBeforeAfterVideo() const { return m_runningBeforeAfterVideo; }
    void setRunningBeforeAfterVideo(bool on);
    bool screenRecording() const { return m_screenRecording; }
    void setScreenRecording(bool on);
    // The text of the current step of an automatic run; stopVideo() clears it.
    const std::optional<std::string>& currentEvent() const { return m_currentEvent; }
    void setCurrentEvent(std::optional<std::string> event);
    const std::optional<std::string>& currentAutoEditBadge() const { return m_currentAutoEditBadge; }
    void setCurrentAutoEditBadge(std::optional<std::string> badge);
    bool hideUIForAutoRun() const { return m_hideUIForAutoRun; }
    void setHideUIForAutoRun(bool on);
    // The compact editor's bottom bar, set by that screen.
    std::weak_ptr<CompactBottomBar> compactButtonsViewModel;
    // The running project save; the next save chains after it.
    std::shared_ptr<TaskHandle> currentSaveTask;
    // The running load of a Photos-library video; teardown cancels it.
    const std::shared_ptr<TaskHandle>& videoLoadTask() const { return m_videoLoadTask; }

    VideoControllerViewModel(std::vector<Medium> inputs, int index, Dependencies dependencies);

private:
    struct HistogramJob;
    struct HistogramResult;

    MainDispatcher& dispatcher() const { return *m_dispatcher; }
    void changed(VideoControllerProperty property) { m_changed.send(property); }
    template <class T>
    void publish(T& field, T value, VideoControllerProperty property);
    // Runs `task` on the main thread later, if the view model still exists.
    void postToMain(std::function<void(VideoControllerViewModel&)> task) const;
    void setupOnce();
    void setupBindings();
    void setupRenderDebouncer();
    // Follows the stores the preview renders from: any change of them
    // refreshes the preview at the next turn (a drag writes its values
    // there and reports only its start and end).
    void observeEditStores();
    void publishError(const Error& error);
    void finishStillLoad(std::uint64_t generation, Expected<EditorStill> loaded);
    void playerStatusChanged(std::uint64_t generation, PlayerStatus status);
    void playerReady();
    void finishHistogramReload(const std::optional<std::string>& taskID);
    void applyHistogramResult(const HistogramJob& job, const HistogramResult& result);
    std::shared_ptr<const EditRenderSnapshot> videoEditSnapshot() const;

    MainDispatcher* m_dispatcher;
    Dependencies m_dependencies;
    std::shared_ptr<LoadedLutsStore> m_lutsStore;
    std::unique_ptr<RenderController> m_renderController;
    std::shared_ptr<RenderContext> m_renderContext;
    std::shared_ptr<Player> m_videoPlayer;
    VSModels::LUTListValue m_input;
    std::vector<Medium> m_inputs;
    int m_currentIndex = 0;
    FilterGroupState m_filterGroupState;
    std::optional<std::string> m_lastSelectedLUT;
    std::optional<std::string> m_loadingLUTID;
    ColorSpaceType m_colorSpace = ColorSpaceType::sRGB;
    std::optional<PixelSize> m_videoFrameSize;
    bool m_isScrubbing = false;
    bool m_isShowingControls = true;
    double m_duration = 0;
    bool m_ready = false;
    std::optional<std::string> m_pendingProject;
    ImagePtr m_inputOriginalImage;
    ImagePtr m_futureEditImageForSlider;
    ImagePtr m_inputEdited;
    std::string m_imageID;
    bool m_isHDR = false;
    bool m_useHDR = false;
    PixelSize m_previewDisplaySize;
    EditorLayoutType m_layoutState = EditorLayoutType::regular;
    ImageDetails m_imageDetails;
    std::optional<EditorVideoAsset> m_videoAsset;
    std::optional<std::filesystem::path> m_videoURL;
    std::shared_ptr<EditorVideoComposition> m_videoComposition;
    std::optional<TimeObserverId> m_boundaryTimeObserver;
    std::weak_ptr<Player> m_boundaryTimeObserverPlayer;
    bool m_isReloadingHistogram = false;
    bool m_pendingHistogramReload = false;
    bool m_didSetupLoad = false;
    bool m_didSetupDebouncer = false;
    // Renewed by every selection and load; late results of older ones are dropped.
    std::uint64_t m_mediaGeneration = 0;
    VideoHistogramService m_histogramService;
    std::unique_ptr<Debouncer<int>> m_renderDebouncer;
    Subscription m_editStoresObservation;
    bool m_editStoresChangePending = false;
    SubscriptionBag m_cancellables;
    mutable Signal<VideoControllerProperty> m_changed;
    mutable Signal<ImagePtr> m_onInputEdited;
    mutable Signal<> m_onPlayToEnd;
    // Declared last: destroyed first, so their queued work finishes while
    // everything it could reach still exists.
    std::unique_ptr<SerialExecutor> m_histogramWorker;
    // Shared only so the saved-LUT loader can tell that it is gone.
    std::shared_ptr<SerialExecutor> m_mediaWorker;
    std::shared_ptr<ExternalAssetSource> m_currentExternalSource;
    std::optional<VSModels::LUTFolder> m_selectedLUTFolder;
    bool m_runningBeforeAfterVideo = false;
    bool m_screenRecording = false;
    std::optional<std::string> m_currentEvent;
    std::optional<std::string> m_currentAutoEditBadge;
    bool m_hideUIForAutoRun = false;
    std::shared_ptr<TaskHandle> m_videoLoadTask;
};

template <class T>
void VideoControllerViewModel::publish(T& field, T value, VideoControllerProperty property) {
    if (field == value)
        return;
    field = std::move(value);
    changed(property);
}

// The editor's hue histogram as the filter panels take it: read and written
// through the render controller, and heard of each time it is counted again
// (a panel may be built before the first count). Both hold the editor weakly.
Binding<HistogramState> hueHistogramBinding(std::weak_ptr<VideoControllerViewModel> model);
std::function<Subscription(std::function<void()>)>
hueHistogramObserver(std::weak_ptr<VideoControllerViewModel> model);

} // namespace velisto
