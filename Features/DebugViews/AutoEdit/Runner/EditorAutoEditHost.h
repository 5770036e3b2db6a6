#pragma once

// The AutoEditHost of an open editor: forwards to its media view model
// (held weakly, so a run ends once the editor closes), its render controller
// and its player; scroll and panel requests go to the process-wide
// subjects. Main thread only.

#include "Features/DebugViews/AutoEdit/Runner/AutoEditHost.h"

#include "CoreFolder/Editor/MainThreadPlayer.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Features/DebugViews/AutoEdit/Output/AutoEditOutputs.h"

#include <functional>
#include <memory>

namespace velisto {

struct EditorAutoEditHostDependencies {
    // The app store's live form; default: always version2.
    std::function<RenderPipelineType()> renderPipelineType;
    // The editor's loaded LUTs (as given to the view model), if known.
    std::shared_ptr<LoadedLutsStore> lutsStore;
    // Default: the process-wide main dispatcher.
    MainDispatcher* dispatcher = nullptr;
    // The stack of the window the editor shows in: the window the screen
    // recording films and the run errors and the share sheet show over.
    // None: runs go unrecorded, errors go to the editor's alert and the
    // results stay where the runs wrote them.
    QPointer<PresentationStack> presentationStack;
    // Asked at the first recording, error or share when no stack was given
    // (the window may not exist yet when the runner is made).
    std::function<PresentationStack*()> findPresentationStack;
    // The pad's centred share sheet; none: a phone.
    QPointer<const DeviceTraits> deviceTraits;
};

class EditorAutoEditHost : public AutoEditHost {
public:
    using Dependencies = EditorAutoEditHostDependencies;

    EditorAutoEditHost(std::weak_ptr<VideoControllerViewModel> editor, Dependencies dependencies = {});

    bool isAlive() const override { return !m_editor.expired(); }
    MainDispatcher& dispatcher() override { return *m_dispatcher; }
    RenderPipelineType renderPipelineType() const override;

    const Medium* currentMedium() const override;
    ImagePtr inputOriginalImage() const override { return editor().inputOriginalImage(); }
    ImagePtr inputEdited() const override { return editor().inputEdited(); }
    void setInputEdited(ImagePtr image) override { editor().setInputEdited(std::move(image)); }
    void setFutureEditImageForSlider(ImagePtr image) override {
        editor().setFutureEditImageForSlider(std::move(image));
    }
    ImagePtr inputPreviewImage() const override;
    double duration() const override { return editor().duration(); }
    bool isHDR() const override { return editor().isHDR(); }
    bool useHDR() const override { return editor().useHDR(); }
    ColorSpaceType colorSpace() const override { return editor().colorSpace(); }
    std::optional<std::filesystem::path> videoURL() const override { return editor().videoURL(); }
    std::shared_ptr<LoadedLutsStore> lutsStore() const override { return m_dependencies.lutsStore; }
    std::shared_ptr<RenderContext> renderContext() const override { return editor().renderContext(); }

    bool runningBeforeAfterVideo() const override { return editor().runningBeforeAfterVideo(); }
    void setRunningBeforeAfterVideo(bool on) override { editor().setRunningBeforeAfterVideo(on); }
    bool screenRecording() const override { return editor().screenRecording(); }
    void setScreenRecording(bool on) override { editor().setScreenRecording(on); }
    std::optional<std::string> currentEvent() const override { return editor().currentEvent(); }
    void setCurrentEvent(std::optional<std::string> event) override {
        editor().setCurrentEvent(std::move(event));
    }
    std::optional<std::string> currentAutoEditBadge() const override {
        return editor().currentAutoEditBadge();
    }
    void setCurrentAutoEditBadge(std::optional<std::string> badge) override {
        editor().setCurrentAutoEditBadge(std::move(badge));
    }
    bool hideUIForAutoRun() const override { return editor().hideUIForAutoRun(); }
    void setHideUIForAutoRun(bool on) override { editor().setHideUIForAutoRun(on); }
    bool isShowingControls() const override { return editor().isShowingControls(); }
    void setIsShowingControls(bool on) override { editor().setIsShowingControls(on); }
    EditorLayoutType layoutState() const override { return editor().layoutState(); }
    void setLayoutState(EditorLayoutType layout) override { editor().setLayoutState(layout); }
    void appendSelectedColorGradeID(const std::string& id) override;

    RenderController& renderController() override { return editor().renderController(); }
    void setSplitMaskConfig(const SplitMaskConfiguration& config) override {
        editor().renderController().setSplitMaskConfig(config);
    }
    void setInBeforeAfterVideoMode(bool on) override {
        editor().renderController().setInBeforeAfterVideoMode(on);
    }
    ImagePtr render(const ImagePtr& source, bool ignoringSplit) override {
        return editor().renderController().render(source, std::nullopt, ignoringSplit);
    }

    void refreshPreview(bool force) override { editor().refreshPreview(force); }
    void requestStillRender() override { editor().refreshPreview(false); }
    void redrawPausedVideoFrame() override;
    void followEditWhilePlaying() override { editor().refreshPreview(false); }

    bool hasVideoPlayer() const override { return editor().videoPlayer() != nullptr; }
    double playerTime() const override;
    double playerRate() const override;
    void play() override;
    void pause() override;
    void seek(double seconds, std::function<void(bool finished)> done) override;

    std::shared_ptr<CompactBottomBar> bottomBar() const override {
        return editor().compactButtonsViewModel.lock();
    }
    void scrollToGroup(const std::string& groupRawValue) override;
    void scrollToFilterType(const std::string& filterTypeRawValue) override;
    void scrollToFilter(const std::string& filterID) override;
    void showPrimariesWheel(PrimariesWheelKind kind) override;
    void showColorSeparationSection(ColorSeparationFilterSection section) override;

    MainTask<std::expected<void, Error>> startScreenRecording() override;
    MainTask<> stopScreenRecording() override;
    void showRunError(const std::string& title, const std::string& message) override;
    void shareFiles(std::vector<std::filesystem::path> files) override;
    void shareFiles(std::vector<std::filesystem::path> files, const std::string& runName) override;

private:
    // Only called while isAlive(): the runner checks at every resumption.
    VideoControllerViewModel& editor() const;
    MainThreadPlayer& mainThreadPlayer();
    // The outputs over the window's stack, made on first use; null without one.
    AutoEditOutputs* outputs();

    std::weak_ptr<VideoControllerViewModel> m_editor;
    Dependencies m_dependencies;
    MainDispatcher* m_dispatcher;
    // Follows the editor's current player.
    std::unique_ptr<MainThreadPlayer> m_player;
    // With a presentation stack only.
    std::unique_ptr<AutoEditOutputs> m_outputs;
};

} // namespace velisto
