#pragma once

// The editor's preset operations over its media view model: save the
// current grade as a new user preset, replace a stored preset's grade with
// the current one, and apply a preset to the open edit as one undo step.
//
// Threads: main thread. The store writes on its worker; every `done` runs
// once on the main thread. Presets saved or updated here carry no mask
// layers (the edit's layers stay in the edit): the library gets an empty
// map of drawn-mask images, so an update also removes the preset's stored
// mask images.

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Presets/SavedEdit/SavedPresetsValue.h"
#include "Services/Store/VelistoStore.h"

#include <functional>
#include <string>

namespace velisto {

inline constexpr const char* kDefaultPresetName = "Filter";

// The saved form of the open edit's base grade, taken from the store of the
// store's pipeline: the `EditorFilters` store for version2, the classic
// values for version1, each on the neutral model.
struct PresetCapture {
    SavableFiltersModel filters;

    static PresetCapture capture(const RenderController& controller, RenderPipelineType pipeline);
};

// A new preset named "Filter" (the library numbers it), version 2, an
// empty "histroical" and an empty category, stored first; then the store's
// presets reload. A failed save is passed on and nothing reloads.
void saveAsNewPreset(VideoControllerViewModel& viewModel, VelistoStore& store, VelistoStore::Done done = {});

// `preset` with the current grade, no mask layers and version 2 (id, name,
// createdAt, histroical, category and isUser kept) replaces the stored one;
// then the presets reload. A preset that is not stored fails and nothing
// reloads.
void updatePreset(VideoControllerViewModel& viewModel, VelistoStore& store, const SavedPresetsValue& preset,
                  VelistoStore::Done done = {});

// Writes the preset's filters into the store being edited (the selected
// mask layer's, else the base) with one undo step naming the preset, then
// rebuilds a video's composition or re-renders a photo's preview. Mask
// layers and "histroical" are not applied. `done` runs after the refresh.
void applyPreset(VideoControllerViewModel& viewModel, const SavedPresetsValue& preset,
                 std::function<void()> done = {});

} // namespace velisto
