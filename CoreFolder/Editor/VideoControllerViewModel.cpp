/*
 * Creates and tears down the view model, selects its media and publishes its state. create() wires
 * the callbacks that need a weak pointer, so an object made by the constructor alone lacks them.
 * selectInput() then drives a change of medium: it renews the generation, lowers ready, stops the
 * old video, sets up the render controller on first use and starts the video or still load. Simple
 * setters go through publish(), which stays silent when the value is equal, while the setters of
 * the original and edited stills notify on every call.
 */
#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/Editor/EditorRenderEngine.h"
#include "CoreFolder/Editor/FilterGroupStateService.h"
#include "CoreFolder/RenderController/PipelineRenderEngine.h"
#include "GradingTools/Values/SliderGroup.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <chrono>

namespace velisto {

namespace {

// Stands in when no store is given, so m_lutsStore is set either way and each load through this
// one ends in an error instead of a null pointer.
std::shared_ptr<LoadedLutsStore> unreadableLutsStore() {
    return std::make_shared<LoadedLutsStore>(
        [](const LUTValue&, std::optional<ColorSpaceId>) -> Expected<std::shared_ptr<const Filter>> {
            return makeError("Velisto.LUT", 1, "The LUT could not be loaded.", "no LUT reader installed");
        });
}

// The LUTs saved edits resolve against, loaded into the editor's store on
// its media worker (LUT files are read off the main thread).
class EditorSavedLutLibrary final : public SavedLutLibrary {
public:
    // The store is shared but the worker is held weakly, so a library kept by a running apply does
    // not keep the editor's worker alive.
    EditorSavedLutLibrary(std::shared_ptr<LoadedLutsStore> store,
                          std::function<std::vector<LUTValue>()> candidates,
                          std::weak_ptr<SerialExecutor> worker)
        : m_store(std::move(store)), m_candidates(std::move(candidates)), m_worker(std::move(worker)) {}

    std::vector<LUTValue> candidates() const override {
        return m_candidates ? m_candidates() : std::vector<LUTValue>{};
    }

    void load(const LUTValue& lut, std::shared_ptr<const Image> image, std::function<void()> done) override {
        // An apply that outlived its editor goes on without loading (its
        // controller ignores the result).
        auto worker = m_worker.lock();
        if (!worker) {
            // Here `done` runs at once on the caller's thread; on the normal path below it runs on
            // the worker.
            if (done)
                done();
            return;
        }
        // The job captures the store and the values it needs, not `this`, so it can run after the
        // library is gone. A failed load is only logged and `done` still runs, so one unreadable
        // LUT does not hold up the apply waiting for it.
        worker->submit([store = m_store, lut, image = std::move(image), done = std::move(done)] {
            if (auto loaded = store->load(lut, image, ColorSpaceId::Rec709); !loaded)
                VELISTO_LOG(LogLevel::Warning,
                            "A LUT of a saved edit could not be loaded: ", loaded.error().detail);
            if (done)
                done();
        });
    }

private:
    std::shared_ptr<LoadedLutsStore> m_store;
    std::function<std::vector<LUTValue>()> m_candidates;
    std::weak_ptr<SerialExecutor> m_worker;
};

// Makes a new UUID on each call, so selecting the same medium again gives an input with another
// identifier.
VSModels::LUTListValue mediumInput(const VSModels::PhotoPickerModel& medium) {
    return {makeUUIDString(), std::nullopt, medium.photo, nullptr};
}

} // namespace

std::shared_ptr<VideoControllerViewModel>
VideoControllerViewModel::create(std::vector<Medium> inputs, int index, Dependencies dependencies) {
    auto viewModel =
        std::make_shared<VideoControllerViewModel>(std::move(inputs), index, std::move(dependencies));
    // Render controller changes reach observers of the view model on the
    // next main-thread turn.
    std::weak_ptr<VideoControllerViewModel> weak = viewModel;
    viewModel->m_cancellables.add(viewModel->m_renderController->onChange([weak](RenderControllerProperty) {
        if (auto self = weak.lock())
            self->postToMain(
                [](VideoControllerViewModel& vm) { vm.changed(VideoControllerProperty::renderController); });
    }));
    // Unlike the change notification above, a reload is not posted: the preview refreshes within
    // the controller's own call.
    viewModel->m_renderController->onReload = [weak] {
        if (auto self = weak.lock())
            self->refreshPreview(false);
    };
    return viewModel;
}

// Members are initialised in the order the class declares them. m_dispatcher comes before
// m_dependencies, so it reads the argument before that is moved from; swapping the two
// declarations would break this.
VideoControllerViewModel::VideoControllerViewModel(std::vector<Medium> inputs, int index,
                                                   Dependencies dependencies)
    : m_dispatcher(dependencies.dispatcher ? dependencies.dispatcher : &mainDispatcher()),
      m_dependencies(std::move(dependencies)),
      m_lutsStore(m_dependencies.lutsStore ? m_dependencies.lutsStore : unreadableLutsStore()),
      m_inputs(std::move(inputs)), m_imageID(makeUUIDString()),
      m_histogramService(std::chrono::duration<double>(0.1), *m_dispatcher),
      m_histogramWorker(
          std::make_unique<SerialExecutor>("editor-histo", SerialExecutor::WhenDestroyed::dropQueued)),
      m_mediaWorker(std::make_shared<SerialExecutor>("editor-media")) {
    // The controller is built in the body because it needs m_mediaWorker, which is declared after
    // it and so does not exist yet when the controller's turn in the initialiser list comes.
    RenderController::Dependencies controller;
    controller.renderPipelineContext = m_dependencies.renderPipelineType;
    controller.engineFactory = makeEditorEngineFactory(m_lutsStore);
    controller.savedLutLibrary = std::make_shared<EditorSavedLutLibrary>(
        m_lutsStore, m_dependencies.savedLutCandidates, m_mediaWorker);
    controller.dispatcher = m_dispatcher;
    // A raw pointer: m_dependencies owns the registry and is declared before the controller, so it
    // is destroyed after it.
    controller.maskRendererRegistry = m_dependencies.maskRendererRegistry.get();
    m_renderController = std::make_unique<RenderController>(std::move(controller));
    // With three inputs, index 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs its upper bound to be no less than its lower one.
    m_currentIndex = m_inputs.empty() ? 0 : std::clamp(index, 0, static_cast<int>(m_inputs.size()) - 1);
    if (!m_inputs.empty())
        m_input = mediumInput(currentMedium());
    m_filterGroupState = FilterGroupStateService(DefaultsStore::standard()).load();
    // A given callback has the last word: a null context from it is kept and does not fall back to
    // the shared one.
    m_renderContext = m_dependencies.renderContext ? m_dependencies.renderContext()
                                                   : RenderContextManager::shared().context();
}

// Cuts the ties from outside before any member goes. The player is shared and may outlive the view
// model, so its observers and composition hook are taken off here and not left to its own
// destruction.
VideoControllerViewModel::~VideoControllerViewModel() {
    if (m_videoLoadTask)
        m_videoLoadTask->cancel();
    removePlayerObservers();
    m_histogramService.detach();
    if (m_videoPlayer)
        m_videoPlayer->setCompositionHook({});
    if (m_renderContext)
        m_renderContext->reclaim();
}

Subscription VideoControllerViewModel::onChange(std::function<void(VideoControllerProperty)> callback) const {
    return m_changed.connect(std::move(callback));
}

Subscription VideoControllerViewModel::onInputEdited(std::function<void(const ImagePtr&)> callback) const {
    return m_onInputEdited.connect(std::move(callback));
}

Subscription VideoControllerViewModel::onPlayToEnd(std::function<void()> callback) const {
    return m_onPlayToEnd.connect(std::move(callback));
}

// The task gets the view model as non-const although this method is const; the cast is sound
// because create() makes the object non-const. The locked pointer keeps the view model alive until
// the task returns.
void VideoControllerViewModel::postToMain(std::function<void(VideoControllerViewModel&)> task) const {
    std::weak_ptr<const VideoControllerViewModel> weak = weak_from_this();
    dispatcher().post([weak, task = std::move(task)] {
        if (auto self = std::const_pointer_cast<VideoControllerViewModel>(weak.lock()))
            task(*self);
    });
}

void VideoControllerViewModel::setFilterGroupState(FilterGroupState state) {
    publish(m_filterGroupState, std::move(state), VideoControllerProperty::filterGroupState);
}

void VideoControllerViewModel::setIsScrubbing(bool on) {
    publish(m_isScrubbing, on, VideoControllerProperty::isScrubbing);
}

void VideoControllerViewModel::setIsShowingControls(bool on) {
    publish(m_isShowingControls, on, VideoControllerProperty::isShowingControls);
}

void VideoControllerViewModel::setLayoutState(EditorLayoutType layout) {
    // Must be read before publish() overwrites m_layoutState, or leaving the masks panel would go
    // unnoticed.
    const bool leavesMasks = m_layoutState == EditorLayoutType::masks && layout != EditorLayoutType::masks;
    publish(m_layoutState, layout, VideoControllerProperty::layoutState);
    // The masks panel closing leaves the qualifier editor it shows.
    if (leavesMasks)
        m_renderController->maskLayersRender().setPresentedLuminanceRangeMaskID(std::nullopt);
}

void VideoControllerViewModel::setFutureEditImageForSlider(ImagePtr image) {
    publish(m_futureEditImageForSlider, std::move(image), VideoControllerProperty::futureEditImageForSlider);
}

void VideoControllerViewModel::setReady(bool ready) {
    // Only a rise counts, so calling this with true twice restores nothing the second time.
    const bool wasReady = m_ready;
    publish(m_ready, ready, VideoControllerProperty::ready);
    if (ready && !wasReady && m_pendingProject) {
        // The pending project is emptied before the callback runs, so it is handed over once, and
        // a project the callback itself sets stays pending for the next rise. Without a callback
        // it is dropped.
        const std::string project = *std::exchange(m_pendingProject, std::nullopt);
        if (m_dependencies.restoreProject)
            m_dependencies.restoreProject(project);
    }
}

void VideoControllerViewModel::setInputOriginalImage(ImagePtr image) {
    m_inputOriginalImage = std::move(image);
    m_renderController->maskLayersRender().setPreviewSourceImage(m_inputOriginalImage);
    // Changes a copy and sets it back whole, so the other histogram fields keep their values and
    // the controller's setter sees the change.
    HistogramState histogram = m_renderController->hueHistogram();
    histogram.colorShiftSourceBins.clear();
    m_renderController->setHueHistogram(std::move(histogram));
    changed(VideoControllerProperty::inputOriginalImage);
}

void VideoControllerViewModel::setInputEdited(ImagePtr image) {
    // Stored before either signal goes out, so a listener that reads inputEdited() finds the new
    // image. A null image is sent too, as when selectInput() clears the still for a video.
    m_inputEdited = std::move(image);
    changed(VideoControllerProperty::inputEdited);
    m_onInputEdited.send(m_inputEdited);
}

std::optional<PixelSize> VideoControllerViewModel::mediaSize() const {
    if (currentIsVideo())
        return m_videoFrameSize;
    // An infinite extent has no size that fits an int, so it counts as unknown. Finite sides are
    // cut, not rounded: 99.9 gives 99.
    if (!m_inputOriginalImage || !m_inputOriginalImage->extent().isFinite())
        return std::nullopt;
    const Rect e = m_inputOriginalImage->extent();
    return PixelSize{static_cast<int>(e.width), static_cast<int>(e.height)};
}

void VideoControllerViewModel::publishError(const Error& error) {
    if (m_dependencies.alert)
        m_dependencies.alert->error.send(error);
}

void VideoControllerViewModel::setupOnce() {
    if (m_didSetupLoad)
        return;
    // Set before the work, so a call that comes back in during reset() returns at once. Later
    // selections skip the reset and do not subscribe a second time.
    m_didSetupLoad = true;
    m_renderController->reset();
    setupBindings();
}

// Of the controller's properties only the split mask configuration refreshes the preview here;
// create() has a separate subscription that passes every change on to observers.
void VideoControllerViewModel::setupBindings() {
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    m_cancellables.add(m_renderController->onChange([weak](RenderControllerProperty property) {
        if (property != RenderControllerProperty::splitMaskConfig)
            return;
        if (auto self = weak.lock())
            self->refreshPreview(false);
    }));
}

void VideoControllerViewModel::selectInput(int index, bool forceReload) {
    if (index < 0 || index >= static_cast<int>(m_inputs.size()))
        return;
    // Choosing the current medium again only redraws it. The m_didSetupLoad test lets the first
    // selection through, since m_currentIndex already holds the starting index before anything is
    // loaded.
    if (!forceReload && index == m_currentIndex && m_didSetupLoad) {
        refreshPreview(true);
        return;
    }
    // Renewed first, so that results still on their way for the previous medium no longer match.
    ++m_mediaGeneration;
    publish(m_currentIndex, index, VideoControllerProperty::currentIndex);
    m_input = mediumInput(currentMedium());
    // Sent directly because a forced reload keeps the index, and publish() above then says
    // nothing.
    changed(VideoControllerProperty::input);
    // Lowering ready makes the next setReady(true) a rise, which is what releases a pending
    // project.
    setReady(false);
    stopVideo();
    setupOnce();

    const Medium& medium = currentMedium();
    if (medium.mediaType == Medium::MediaType::video) {
        // A still left from a photo of the same list would take the still
        // path on every refresh and the video would stop following edits.
        if (m_inputOriginalImage)
            setInputOriginalImage(nullptr);
        if (m_inputEdited)
            setInputEdited(nullptr);
        if (medium.photo && medium.photo->extent().isFinite()) {
            const Rect e = medium.photo->extent();
            // Gives observers a size from the medium's own picture before the video load starts.
            // The optional is spelled out because publish() deduces one type from both the field
            // and the value.
            publish(
                m_videoFrameSize,
                std::optional<PixelSize>(PixelSize{static_cast<int>(e.width), static_cast<int>(e.height)}),
                VideoControllerProperty::videoFrameSize);
        }
        loadVideo(medium);
        return;
    }
    loadImageInput(medium.url);
}

} // namespace velisto

namespace velisto {

// This setter and those below announce a change only when the value differs, so callers may repeat
// a value without waking observers.
void VideoControllerViewModel::setSelectedLUTFolder(std::optional<VSModels::LUTFolder> folder) {
    publish(m_selectedLUTFolder, std::move(folder), VideoControllerProperty::selectedLUTFolder);
}

void VideoControllerViewModel::setRunningBeforeAfterVideo(bool on) {
    publish(m_runningBeforeAfterVideo, on, VideoControllerProperty::runningBeforeAfterVideo);
}

void VideoControllerViewModel::setScreenRecording(bool on) {
    publish(m_screenRecording, on, VideoControllerProperty::screenRecording);
}

void VideoControllerViewModel::setCurrentEvent(std::optional<std::string> event) {
    publish(m_currentEvent, std::move(event), VideoControllerProperty::currentEvent);
}

void VideoControllerViewModel::setCurrentAutoEditBadge(std::optional<std::string> badge) {
    publish(m_currentAutoEditBadge, std::move(badge), VideoControllerProperty::currentAutoEditBadge);
}

void VideoControllerViewModel::setHideUIForAutoRun(bool on) {
    publish(m_hideUIForAutoRun, on, VideoControllerProperty::hideUIForAutoRun);
}

// Each access locks the editor anew. Once it is gone, reading gives a default HistogramState and
// writing does nothing, so a panel may outlive its editor.
Binding<HistogramState> hueHistogramBinding(std::weak_ptr<VideoControllerViewModel> model) {
    return {[model] {
                const auto editor = model.lock();
                return editor ? editor->renderController().hueHistogram() : HistogramState{};
            },
            [model](const HistogramState& state) {
                if (const auto editor = model.lock())
                    editor->renderController().setHueHistogram(state);
            }};
}

std::function<Subscription(std::function<void()>)>
hueHistogramObserver(std::weak_ptr<VideoControllerViewModel> model) {
    // Subscribing happens when the returned function is called, not here, so each call makes its
    // own subscription. With the editor gone the caller gets an empty one and `changed` is never
    // run.
    return [model = std::move(model)](std::function<void()> changed) {
        const auto editor = model.lock();
        if (!editor)
            return Subscription{};
        return editor->renderController().onChange(
            [changed = std::move(changed)](RenderControllerProperty property) {
                // The controller reports all its properties through one signal; without this test
                // a panel would redraw on every edit.
                if (property == RenderControllerProperty::hueHistogram)
                    changed();
            });
    };
}

} // namespace velisto
