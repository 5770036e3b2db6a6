#pragma once

// The auto edit runner over an open editor: it drives the live editor
// through an AutoEditHost to make demonstration content of the grade (the
// slider walkthrough, the preset sequence, the phased recording and render,
// the staggered stills). Every routine is a MainTask on the host's
// dispatcher; one run at a time.
//
// Files: the run core, reveals, interpolation, tool updates, walkthrough and
// sequence in this folder; the tool walk and mask replay in ../Walk, the
// phased runs in ../Phased, the staggered export in ../Staggered (all built
// into this one library, since they are members of one class).
//
// Lifetime: the runner holds its host and owns its run; destroying the
// runner ends a run where it waits, and a run ends at its next resumption
// once the host reports the editor gone. Main thread only.

#include "Features/DebugViews/AutoEdit/AutoEditRunner.h"
#include "Features/DebugViews/AutoEdit/Runner/AutoEditHost.h"
#include "Features/DebugViews/AutoEdit/Runner/AutoEditWalkOptions.h"

#include "CoreFolder/Masks/MaskTypes.h"
#include "GradingTools/Store/EditorFilters.h"
#include "TuCommon/MainTask.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velisto {

class LiveAutoEditRunner : public AutoEditRunner, public std::enable_shared_from_this<LiveAutoEditRunner> {
public:
    template <class T>
    using SliderKeyPath = SliderConfig T::*;

    static std::shared_ptr<LiveAutoEditRunner> create(std::shared_ptr<AutoEditHost> host);
    explicit LiveAutoEditRunner(std::shared_ptr<AutoEditHost> host);

    AutoEditHost& host() { return *m_host; }

    // ---- Run core ------------------------------------------------------------
    // Starts a run unless one runs (then logs and returns). Returns after the
    // run reached its first wait.
    void runAutoEdit(std::vector<AutoEditPreset> presets, AutoEditConfiguration configuration) override;
    // The run itself: the pipeline check, the run's copy of the
    // configuration and the dispatch over the modes.
    MainTask<> run(std::vector<AutoEditPreset> presets, AutoEditConfiguration configuration);
    bool isRunning() const;
    // Readies the before/after split for a reveal: six writes in order.
    void prepareSplitReveal(bool enabled);

    // ---- Split wipes -----------------------------------------------------------
    MainTask<> animateSplitPosition(double from, double to, double duration);
    MainTask<> wipeImages(ImagePtr from, ImagePtr to, double duration);

    // ---- Preview refresh and reveal ----------------------------------------------
    void refreshAutoEditPreview();
    MainTask<> revealRenderedImage(ImagePtr image);
    void setMaskVisibility(MaskVisibility visibility, const std::string& layerID);
    void showMasksLayout();
    void setLayoutState(EditorLayoutType layout);
    // The panels the tool walk visits: defaultOrder() without the excluded ones.
    // `order`: the display order to follow (the editor's by default).
    static std::vector<SliderGroup> autoEditToolGroups(std::span<const SliderGroup> order = defaultOrder());
    // The redraw after a direct write: a photo renders (debounced), a paused
    // video redraws its frame, a playing one only follows the edit.
    void refreshAfterWrite();

    // ---- Interpolation of tool values ----------------------------------------------
    MainTask<> applyColorSeparationSliders(std::vector<SliderKeyPath<payload::ColorSeparation>> keyPaths,
                                           payload::ColorSeparation target, double duration);
    MainTask<> animateColorSeparationSliders(std::vector<SliderKeyPath<payload::ColorSeparation>> keyPaths,
                                             payload::ColorSeparation target, double duration);
    MainTask<> applyPrimariesWheelsSliders(std::vector<SliderKeyPath<payload::PrimariesWheels>> keyPaths,
                                           payload::PrimariesWheels target, double duration);
    MainTask<> animatePrimariesWheelsSliders(std::vector<SliderKeyPath<payload::PrimariesWheels>> keyPaths,
                                             payload::PrimariesWheels target, double duration);
    MainTask<> applyColorGradeSlider(SliderKeyPath<payload::ColorGrading> keyPath, SliderConfig target,
                                     double duration);
    MainTask<> animateColorGradeSlider(SliderKeyPath<payload::ColorGrading> keyPath, SliderConfig target,
                                       double duration);

    // ---- Tool update step ------------------------------------------------------------
    MainTask<> updateTool(EditorFilterTypes tool, std::shared_ptr<const EditorFilters> target, bool refresh,
                          double duration);

    // ---- Tool walk, scrolling, wheels, mask replay (../Walk) --------------------------
    // The playback position a walkthrough starts a video from.
    double autoEditStartTime() const;
    MainTask<> walkTools(std::shared_ptr<const EditorFilters> target, AutoEditWalkOptions options,
                         std::optional<std::string> badgePrefix, double holdDuration,
                         double animationDuration);
    MainTask<> scrollToTool(EditorFilterTypes tool, SliderGroup group, bool showSliders);
    MainTask<> animateColorSeparation(std::shared_ptr<const EditorFilters> target,
                                      AutoEditWalkOptions options, double holdDuration,
                                      double animationDuration);
    MainTask<> animateColorGradeComponent(SliderKeyPath<payload::ColorGrading> component,
                                          std::shared_ptr<const EditorFilters> target, bool showSliders,
                                          double holdDuration, double animationDuration);
    MainTask<> animatePrimariesWheels(std::shared_ptr<const EditorFilters> target, bool showSliders,
                                      double holdDuration, double animationDuration);
    MainTask<> replayMaskLayers(const AutoEditPreset& preset, AutoEditWalkOptions options,
                                double holdDuration, double animationDuration);

    // ---- Runs ---------------------------------------------------------------------
    MainTask<> runSliderWalkthrough(AutoEditConfiguration configuration, AutoEditPreset preset,
                                    bool isStandalone);
    MainTask<> runPresetSequence(AutoEditConfiguration configuration, std::vector<AutoEditPreset> presets);
    MainTask<> runPhasedVideoSequence(AutoEditConfiguration configuration);
    MainTask<> runPhasedVideoRender(AutoEditConfiguration configuration);
    MainTask<> runStaggeredExport(AutoEditConfiguration configuration);

    // ---- Shared pieces of the runs -------------------------------------------------
    // Starts the screen recording; a failure is logged and the run goes on.
    MainTask<> startScreenRecordingOrLog();
    // The walkthrough's durations for the options.
    static double holdDuration(bool showSliders) { return showSliders ? 0.6 : 0.4; }
    static double animationDuration(bool showSliders) { return showSliders ? 0.4 : 0.2; }

    // Seeks the player exactly and waits for the seek.
    MainTask<> seekPlayer(double seconds);
    // A scratch store holding the preset's values.
    MainTask<std::shared_ptr<EditorFilters>> targetGrade(const AutoEditPreset& preset);

private:
    std::shared_ptr<AutoEditHost> m_host;
    // The current or last run; owned here, so the runner's end ends it.
    std::shared_ptr<MainTaskRun> m_run;
};

} // namespace velisto
