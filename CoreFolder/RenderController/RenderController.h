#pragma once

// The editor's state and render driver, one per open editor.
//
// It holds the live filter values in their two forms (the classic `Filters`
// value and the `EditorFilters` store), the undo history, the before/after
// split, the brush settings, the colour tools' histogram and the mask layer
// stack, and renders a source image with every edit applied.
//
// Threads: main thread only. Renders on other threads (the video
// compositor, exports) never call into the controller: they take
// makeRenderSnapshot() on the main thread and render it through an
// EditRenderer of their own (engineFactory()).
//
// History bound: filtersHistory keeps at most kMaxFilterHistoryEntries
// entries; recording past the bound drops the oldest entry. undoStack only
// ever holds entries taken from filtersHistory, so it is bounded by the same
// number. Entries share unchanged filter records and drawn-mask images.
//
// Undo, redo and restore run synchronously: entries hold store snapshots
// (and the classic values) rather than saved edits, so restoring loads
// nothing and reads no LUT library.
//
// Kept pictures: the render of a still keeps its graded picture without the
// split (the after side) and the source through the crop (the before side),
// each keeping the pixels its first render computes (Image::keepingPixels();
// an uncropped source is its own pixels already).
// A render of the same source and the same grade, whatever its split, splits
// those two again: switching the split on or off, or moving its divider,
// grades nothing. A new grade, source or pipeline drops them and keeps the
// new render's; so do renders of video frames (which keep nothing) and a
// grade that left out a LUT still loading. At most the two pictures of one
// render are kept, 16 bytes a pixel each.

#include "CoreFolder/Masks/BrushProperties.h"
#include "CoreFolder/Masks/MaskLayersRender.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "CoreFolder/RenderController/EditRenderSnapshot.h"
#include "CoreFolder/RenderController/EditorState.h"
#include "CoreFolder/RenderController/FilterHistory.h"
#include "CoreFolder/RenderController/RenderPipelineType.h"
#include "CoreFolder/RenderController/SavedEditWriter.h"
#include "CoreFolder/RenderController/SplitMaskConfiguration.h"
#include "GradingTools/Store/EditorFilters.h"
#include "Presets/SavedEdit/SavedLutResolution.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Signal.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

// Undo steps kept. Each entry holds a whole edit with its layers and mask
// images, so a long session would otherwise grow without bound; the oldest
// steps go first.
inline constexpr std::size_t kMaxFilterHistoryEntries = 50;

// The published properties, named in change notifications.
enum class RenderControllerProperty {
    filtersV1,
    filters,
    filtersID,
    filtersHistory,
    undoStack,
    redoStack,
    splitMaskConfig,
    hueHistogram,
    inBeforeAfterVideoMode,
};

class RenderController {
public:
    struct Dependencies {
        // The app store's choice of live form; read at every operation.
        // Default: always version2.
        std::function<RenderPipelineType()> renderPipelineContext;
        // Makes the grading engine of each renderer. Default: ungraded.
        EditRenderEngineFactory engineFactory;
        // The brush drawings. Default: the process-wide registry.
        MaskRendererRegistry* maskRendererRegistry = nullptr;
        // The mask layer stack. Default: a stack of its own over the registry.
        std::shared_ptr<MaskLayersRender> maskLayersRender;
        // Writes saved edits for applySaved(). Default: the saved edit
        // model's writer (SavedEditModelWriter) over `savedLutLibrary`.
        std::shared_ptr<SavedEditWriter> savedEditWriter;
        // The LUTs the default writer resolves saved LUTs against and loads.
        // Default: a library that knows no LUTs, so saved edits apply
        // without their LUTs.
        std::shared_ptr<SavedLutLibrary> savedLutLibrary;
        // Where the default writer finishes applies whose LUTs loaded on
        // another thread. Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
    };

    RenderController();
    explicit RenderController(Dependencies dependencies);
    RenderController(const RenderController&) = delete;
    RenderController& operator=(const RenderController&) = delete;

    // ---- Live values ------------------------------------------------------
    const Filters& filtersV1() const { return m_filtersV1; }
    // Stores the classic values and renews filtersID.
    void setFiltersV1(Filters filters);
    const std::shared_ptr<EditorFilters>& filters() const { return m_filters; }
    // Stores the global store and renews filtersID.
    void setFilters(std::shared_ptr<EditorFilters> filters);
    const std::optional<std::string>& filtersID() const { return m_filtersID; }

    // The store the filter panels edit: the selected layer's, else the global one.
    std::shared_ptr<EditorFilters> currentFilters() const;
    void setCurrentFilters(std::shared_ptr<EditorFilters> filters);

    const SplitMaskConfiguration& splitMaskConfig() const { return m_splitMaskConfig; }
    void setSplitMaskConfig(const SplitMaskConfiguration& config);
    // The brush settings of drawn masks; observed through their own signal.
    BrushProperties& brushSettings() { return m_brushSettings; }
    const BrushProperties& brushSettings() const { return m_brushSettings; }
    const HistogramState& hueHistogram() const { return m_hueHistogram; }
    void setHueHistogram(HistogramState histogram);
    bool inBeforeAfterVideoMode() const { return m_inBeforeAfterVideoMode; }
    void setInBeforeAfterVideoMode(bool on);

    MaskLayersRender& maskLayersRender() { return *m_maskLayersRender; }
    const MaskLayersRender& maskLayersRender() const { return *m_maskLayersRender; }
    MaskRendererRegistry& maskRendererRegistry() { return *m_maskRendererRegistry; }

    // Stored by the media view model; nothing here calls it.
    std::function<void()> onReload;

    [[nodiscard]] Subscription onChange(std::function<void(RenderControllerProperty)> callback) const;
    // Calls `callback` after every change of a record or disabled set in the
    // stores a render reads now (the edit's store and each mask layer's).
    // Stores that replace them later are not followed: subscribe again after
    // each render.
    [[nodiscard]] Subscription onEditStoresChange(std::function<void()> callback) const;

    // ---- Rendering --------------------------------------------------------
    // The graded image of `source`: a video frame with its time, a still
    // without one. `ignoringSplit` leaves the before/after split out
    // (generated content). Never fails: the source comes back when nothing
    // could be rendered.
    ImagePtr render(const ImagePtr& source, std::optional<double> timeSeconds = std::nullopt,
                    bool ignoringSplit = false);
    // Everything a render reads, frozen, for a render on another thread.
    std::shared_ptr<const EditRenderSnapshot> makeRenderSnapshot(bool ignoringSplit = false) const;
    // Makes engines for renderers of other threads (one each).
    const EditRenderEngineFactory& engineFactory() const { return m_engineFactory; }
    const EditRenderer& renderer() const { return m_renderer; }
    EditRenderer& renderer() { return m_renderer; }

    // ---- History ------------------------------------------------------------
    const std::vector<FilterHistory>& filtersHistory() const { return m_filtersHistory; }
    const std::vector<FilterHistory>& undoStack() const { return m_undoStack; }
    const std::vector<FilterHistory>& redoStack() const { return m_redoStack; }
    const std::optional<std::string>& lastStoredMaskEventID() const { return m_lastStoredMaskEventID; }

    // Appends a snapshot of the current state, unless `skip` is set, the
    // event id equals the last recorded one (one event, one entry) or the
    // snapshot repeats the newest entry (sameEdit(); the remembered event id
    // and undoStack stay then). Empties undoStack.
    void recordHistory(bool skip = false, std::optional<std::string> presetID = std::nullopt,
                       std::optional<std::string> eventID = std::nullopt);
    std::map<std::string, MaskFilterHistory> maskFilterHistories() const;
    // The current state as one entry (filters, disabled sets, layers with
    // their values, selection, drawn-mask images, the newest preset id):
    // a restore point that restore() brings back whole.
    FilterHistory currentEntry() const { return makeEntry(lastSelectedPresetID()); }
    void undo();
    void redo();
    void restore(const FilterHistory& entry);
    // Neutral values, no layers, a history of one neutral entry.
    void reset();
    // Writes a saved edit into the current store (or the classic values)
    // and records an entry when asked. The write may finish later (LUTs load
    // first); `done` runs once it has (and not at all when the controller is
    // gone by then). `image` becomes the image of the loaded LUTs.
    void applySaved(const SavableFiltersModel& saved, std::optional<std::string> presetID, ImagePtr image,
                    bool recordHistory, std::function<void()> done = {});
    void applyDisabledState(const std::optional<DisabledFilterState>& state);
    // The writer applySaved() uses; project restores write mask layers' edits through it.
    const std::shared_ptr<SavedEditWriter>& savedEditWriter() const { return m_savedEditWriter; }
    std::optional<std::string> lastSelectedPresetID() const;
    bool hasNoEdits() const;

    // ---- Mask actions and colour-tool display modes ---------------------------
    void performMaskAction(const MaskMenuActionType& action);
    // One edit of several actions: one mask-change event at the end.
    void performMaskActions(const std::vector<MaskMenuActionType>& actions);
    // Switches the colour separation and colour slice previews off in every
    // store; re-renders only when that changed something.
    void resetColorToolDisplayModes();

private:
    RenderPipelineType pipelineType() const;
    void renewFiltersID();
    void changed(RenderControllerProperty property) { m_changed.send(property); }
    FilterHistory makeEntry(std::optional<std::string> presetID) const;
    // The drawings with every bitmap equal to the last entry's replaced by
    // that entry's shared one, so unchanged drawings are stored once.
    DrawMaskBitmaps sharedWithPrevious(DrawMaskBitmaps images) const;
    void appendEntry(FilterHistory entry);

    // The pictures of one still render, for the renders after it.
    struct KeptPictures {
        ImagePtr source;
        // The grade they show (its split is not read).
        std::shared_ptr<const EditRenderSnapshot> edit;
        ImagePtr after;
        ImagePtr before;
    };
    // The still render of a version2 edit: the kept pictures split again
    // when they show `edit`'s grade of `source`, else a new render, kept.
    ImagePtr renderStill(const ImagePtr& source, std::shared_ptr<const EditRenderSnapshot> edit);

    std::function<RenderPipelineType()> m_renderPipelineContext;
    EditRenderEngineFactory m_engineFactory;
    Filters m_filtersV1;
    std::shared_ptr<EditorFilters> m_filters;
    std::optional<std::string> m_filtersID;
    std::vector<FilterHistory> m_filtersHistory;
    std::vector<FilterHistory> m_undoStack;
    std::vector<FilterHistory> m_redoStack;
    SplitMaskConfiguration m_splitMaskConfig;
    BrushProperties m_brushSettings;
    HistogramState m_hueHistogram;
    bool m_inBeforeAfterVideoMode = false;
    std::optional<std::string> m_lastStoredMaskEventID;
    MaskRendererRegistry* m_maskRendererRegistry;
    std::shared_ptr<MaskLayersRender> m_maskLayersRender;
    std::shared_ptr<SavedEditWriter> m_savedEditWriter;
    EditRenderer m_renderer;
    std::optional<KeptPictures> m_kept;
    // Expires with the controller: late completions check it first.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    mutable Signal<RenderControllerProperty> m_changed;
};

// A new store holding the snapshot's records and disabled set.
std::shared_ptr<EditorFilters> makeStore(const FilterSnapshot& snapshot);

// The seed of the store's grain, if it has one.
std::optional<double> grainSeedOf(const EditorFilters& store);
// Gives a store whose grain has no seed `previous`, or a fresh seed without
// one, so that an edit in the editor keeps one seed from then on.
void keepGrainSeed(EditorFilters& store, std::optional<double> previous);

} // namespace velisto
