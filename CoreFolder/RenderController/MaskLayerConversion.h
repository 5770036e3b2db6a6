#pragma once

#include "CoreFolder/Masks/ImageLayers.h"
#include "Presets/SavedEdit/SavedMaskLayersModel.h"

#include <functional>
#include <memory>
#include <vector>

namespace velisto {

// Between the editor's live mask layers and their saved form.
//
// Of the shape data only a drawn mask's id survives a save and reopen (it
// names the mask's stored image and its brush renderer); radial, linear and
// luminance-range data and mask settings get fresh ids on opening. Layer and
// mask ids survive. Combination modes read "add" and "subtract" as such and
// any other text as intersect; visibility "full" and "dotOnly" read as such,
// any other text as lines only, and a full overlay is written as "linesOnly"
// (the overlay mode is a per-session view choice, not part of the edit).

// Main thread: reads the live layers and their stores only.
SavedMaskLayersModel::Layer savedMaskLayer(const ImageLayers::Container& container);
SavedMaskLayersModel savedMaskLayers(const std::vector<ImageLayers::Container>& layers);

// The filters and colour-grade styles switched off in a store; none when
// nothing is.
std::optional<DisabledFilterState> disabledFilterState(const EditorFilters& store);

// The live shape of a saved one, with the luminance-range completion rules.
MaskType maskType(const SavedMaskLayersModel::MaskTypeValue& saved);

// Applies a saved edit to a fresh store and calls `done` once it is in (the
// editor passes its SavedEditApplier with the current input image).
using ApplySavedFilters = std::function<void(
    const SavableFiltersModel& saved, std::shared_ptr<EditorFilters> store, std::function<void()> done)>;

// Rebuilds the live layers, one after another in saved order (each layer's
// filters are applied before the next starts), then calls `done` with them.
// An empty stack calls `done` at once without making a store.
void makeMaskLayers(const SavedMaskLayersModel& saved, ApplySavedFilters apply,
                    std::function<void(std::vector<ImageLayers::Container>)> done);

} // namespace velisto
