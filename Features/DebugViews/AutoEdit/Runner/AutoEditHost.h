#pragma once

// Everything an auto edit run touches of the open editor, behind one
// interface: the editor's media state and run flags, its render controller
// (grade, history, mask stack, renders), the player, the refreshes, the
// scroll and panel requests, the compact bottom bar, the screen recorder,
// the alerts and the share sheet.
//
// The editor's adapter (EditorAutoEditHost) forwards to the open editor; the
// tests' fake (tests/Features/DebugViews/AutoEdit/Runner/FakeAutoEditHost.h)
// records every write with its virtual time.
//
// Rules for the runner's code:
// - Write the run flags, the layout, the split and the before/after mode
//   through the setters here, never through renderController() directly:
//   the fake records these calls (equal writes included).
// - Grade writes go record by record into renderController().currentFilters()
//   (EditorFilters::binding), read once at the start of a step.
// - Main thread only. `isAlive()` false means the editor is gone: the run
//   ends at its next resumption and no other member may be called.

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/Editor/CompactBottomBar.h"
#include "CoreFolder/Editor/EditorMediaTypes.h"
#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "CoreFolder/RenderController/RenderController.h"
#include "GradingTools/Values/ColorSpaceType.h"
#include "Presets/SavedEdit/SharedValueRecords.h"
#include "TuCommon/Error.h"
#include "TuCommon/MainTask.h"
#include "Views/GradingPanels/ColorSeparationPanel.h"
#include "Views/GradingPanels/PrimariesWheels.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class AutoEditHost {
public:
    using Medium = VSModels::PhotoPickerModel;

    virtual ~AutoEditHost() = default;

    // False once the editor is gone.
    virtual bool isAlive() const = 0;
    virtual MainDispatcher& dispatcher() = 0;
    // The app store's live form; runs happen only under version2.
    virtual RenderPipelineType renderPipelineType() const = 0;

    // ---- Media -------------------------------------------------------------
    // The element of `inputs` at `currentIndex`, or null when the index
    // does not name one.
    virtual const Medium* currentMedium() const = 0;
    // The open photo's source still; null while a video is open.
    virtual ImagePtr inputOriginalImage() const = 0;
    // The still the preview shows.
    virtual ImagePtr inputEdited() const = 0;
    // Stores it and sends it on the editor's onInputEdited.
    virtual void setInputEdited(ImagePtr image) = 0;
    virtual void setFutureEditImageForSlider(ImagePtr image) = 0;
    // The preview image of the open item (`input.image`), for applySaved.
    virtual ImagePtr inputPreviewImage() const = 0;
    virtual double duration() const = 0;
    virtual bool isHDR() const = 0;
    virtual bool useHDR() const = 0;
    virtual ColorSpaceType colorSpace() const = 0;
    // The open video's file, when one is open.
    virtual std::optional<std::filesystem::path> videoURL() const = 0;
    // The editor's loaded LUTs (the LUT filters of off-screen renders).
    virtual std::shared_ptr<LoadedLutsStore> lutsStore() const = 0;
    // The render context off-screen renders and encodes use; null when the
    // editor has none. Default: the app's shared one.
    virtual std::shared_ptr<RenderContext> renderContext() const { return RenderContextManager::shared().context(); }

    // ---- Run flags and layout ------------------------------------------------
    virtual bool runningBeforeAfterVideo() const = 0;
    virtual void setRunningBeforeAfterVideo(bool on) = 0;
    virtual bool screenRecording() const = 0;
    virtual void setScreenRecording(bool on) = 0;
    virtual std::optional<std::string> currentEvent() const = 0;
    virtual void setCurrentEvent(std::optional<std::string> event) = 0;
    virtual std::optional<std::string> currentAutoEditBadge() const = 0;
    virtual void setCurrentAutoEditBadge(std::optional<std::string> badge) = 0;
    virtual bool hideUIForAutoRun() const = 0;
    virtual void setHideUIForAutoRun(bool on) = 0;
    virtual bool isShowingControls() const = 0;
    virtual void setIsShowingControls(bool on) = 0;
    virtual EditorLayoutType layoutState() const = 0;
    virtual void setLayoutState(EditorLayoutType layout) = 0;
    // Appends to filterGroupState's selectedColorGradeIds (the colour grade
    // panel shows that wheel).
    virtual void appendSelectedColorGradeID(const std::string& id) = 0;

    // ---- Render controller -----------------------------------------------------
    // Reads, history (currentEntry, restore, recordHistory, applySaved),
    // the mask stack and snapshots for off-screen renders.
    virtual RenderController& renderController() = 0;
    virtual void setSplitMaskConfig(const SplitMaskConfiguration& config) = 0;
    virtual void setInBeforeAfterVideoMode(bool on) = 0;
    // The source graded with the current edits (RenderController::render).
    virtual ImagePtr render(const ImagePtr& source, bool ignoringSplit) = 0;

    // ---- Refreshes -----------------------------------------------------------
    virtual void refreshPreview(bool force) = 0;
    // A photo: a debounced re-render of the still (the render subject).
    virtual void requestStillRender() = 0;
    // A paused video: composes the frame on screen again, from a posted task.
    virtual void redrawPausedVideoFrame() = 0;
    // A playing video: hands the new edit to the composition; the next
    // frame shows it (no redraw).
    virtual void followEditWhilePlaying() = 0;

    // ---- Player (absent while a photo is open) ------------------------------
    virtual bool hasVideoPlayer() const = 0;
    virtual double playerTime() const = 0;
    virtual double playerRate() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Exact seek; `done` runs on the main thread with whether it finished.
    virtual void seek(double seconds, std::function<void(bool finished)> done) = 0;

    // ---- Panels and scrolling ---------------------------------------------------
    // The compact editor's bottom bar while its screen lives, else null.
    virtual std::shared_ptr<CompactBottomBar> bottomBar() const = 0;
    virtual void scrollToGroup(const std::string& groupRawValue) = 0;
    virtual void scrollToFilterType(const std::string& filterTypeRawValue) = 0;
    virtual void scrollToFilter(const std::string& filterID) = 0;
    virtual void showPrimariesWheel(PrimariesWheelKind kind) = 0;
    virtual void showColorSeparationSection(ColorSeparationFilterSection section) = 0;

    // ---- Recording and results --------------------------------------------------
    // Starts recording the app's window; sets screenRecording while it runs.
    // An unavailable or refused recorder is an error (the run goes on).
    virtual MainTask<std::expected<void, Error>> startScreenRecording() = 0;
    // Stops and hands the file to the library save; returns at once when
    // nothing records.
    virtual MainTask<> stopScreenRecording() = 0;
    // A run failure: an alert with the title, the message and "OK".
    virtual void showRunError(const std::string& title, const std::string& message) = 0;
    // Offers the files in the share sheet.
    virtual void shareFiles(std::vector<std::filesystem::path> files) = 0;
    // The same, with the run's name ("Phased render", "Staggered export")
    // beginning the log lines of a sheet that could not be shown.
    virtual void shareFiles(std::vector<std::filesystem::path> files, const std::string& runName) {
        static_cast<void>(runName);
        shareFiles(std::move(files));
    }
};

} // namespace velisto
