#pragma once

// The stages a phased run shows one after another: the ungraded footage,
// then the grade rebuilt in the five cumulative phases ("CST + LUTS" ...
// "FINAL"). Each stage owns its filter store and mask layers (each layer
// with a store of its own), copied from the grade when the run starts, so
// later edits in the editor never reach a stage. A stage keeps only the
// switched-off filters among the types it copies.
//
// Main thread only, like the stores they copy.

#include "CoreFolder/Masks/ImageLayers.h"
#include "GradingTools/Store/EditorFilters.h"
#include "GradingTools/Values/SliderGroup.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velisto {

struct PhasedVideoRenderState {
    std::shared_ptr<EditorFilters> filters;
    std::vector<ImageLayers::Container> masks;
    // The caption drawn on the stage's frames; none draws nothing.
    std::optional<std::string> label;
};

// One phase as its stage is built: its caption and cumulative panels; the
// complete phase ("FINAL") copies the whole grade and its layers instead.
struct PhasedStage {
    std::string title;
    std::vector<SliderGroup> groups;
    bool complete = false;
};

// The raw stage's caption.
inline constexpr std::string_view kRawVideoLabel = "RAW VIDEO";

// Sets each listed record of `into` to the record of `from` (id included).
void copyRecords(std::span<const EditorFilterTypes> types, const EditorFilters& from, EditorFilters& into);
// The filter types of the panels, panel by panel, each type once (first kept).
std::vector<EditorFilterTypes> filterTypes(std::span<const SliderGroup> groups);
// A new store holding the crop record and then `types` of `from`, every
// other record at its default; its disabled set is the members of `from`'s
// among the copied types.
std::shared_ptr<EditorFilters> reducedFilterStore(const EditorFilters& from,
                                                  std::span<const EditorFilterTypes> types);
// Copies of the layers (same masks, id, name and enabled flag) whose stores
// hold only the crop and the panels' tools of each layer's own store.
std::vector<ImageLayers::Container> maskLayers(const std::vector<ImageLayers::Container>& layers,
                                               std::span<const SliderGroup> keeping);
// The colour space transform that makes ungraded footage look like flat log.
payload::ColorSpaceTransform fakeLogTransform();
// The ungraded store: every default, the grade's crop, and with
// `fakeLogStart` the fake log transform.
std::shared_ptr<EditorFilters> rawPhaseFilters(const EditorFilters& grade, bool fakeLogStart);

// The raw stage, then one per phase. With `showTextOverlays` off no stage
// has a label.
std::vector<PhasedVideoRenderState>
makePhasedVideoRenderStates(const EditorFilters& grade, const std::vector<ImageLayers::Container>& layers,
                            std::span<const PhasedStage> phases, bool showTextOverlays, bool fakeLogStart);
// The raw stage (no phase) or one phase's stage, built alone (the phased
// recording builds each just before it shows it).
PhasedVideoRenderState makePhasedVideoRenderState(const PhasedStage* phase, const EditorFilters& grade,
                                                  const std::vector<ImageLayers::Container>& layers,
                                                  bool showTextOverlays, bool fakeLogStart);

} // namespace velisto
