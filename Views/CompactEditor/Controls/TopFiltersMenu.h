#pragma once

#include "Presets/SavedEdit/SharedValueRecords.h"
#include "TuCommon/Views/MyLayout.h"

#include <vector>

namespace velisto {

// The commands of the editor's floating top menu, reported to its screen.
enum class TopFiltersMenuAction {
    undo,
    redo,
    reset,
    toggleFilters,
    toggleMasks,
    toggleSplitMask,
    crop,
    smartCrop,
    toggleFullscreen,
    presentFullScreenVideo,
    saveAsPreset,
    exportLUT,
};

// The entries of the menu's row, in row order; a separator stands before
// every control but the first.
enum class TopMenuEntry {
    separator,
    undoMenu,
    filtersSwitch,
    masksSwitch,
    split,
    crop,
    smartCrop,
    fullscreenSwitch,
    fullScreenVideo,
    exportLUT,
    saveMenu,
};

using EditorLayout = MyLayout::LayoutType;
using EditorMediaType = VSModels::PhotoPickerModel::MediaType;

// The row for a layout, a medium and the hide-mask flag, separators included.
std::vector<TopMenuEntry> topMenuEntries(EditorLayout layout, EditorMediaType mediaType, bool hideMaskOption);

} // namespace velisto
