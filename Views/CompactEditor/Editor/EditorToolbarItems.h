#pragma once

// What the editor's navigation bar shows: the back button and the auto
// edit button on the leading side; the history menu, the split button,
// save as preset, the HDR toggle and the options menu on the trailing side (each of the last four with a
// divider of its own before it); the export button at the trailing end.
// While a before/after video runs every item is hidden. The bar places no
// control for `exportLUT`, whatever the list holds: the LUT export lives in
// the bottom bar.

#include "CoreFolder/Editor/EditorMediaTypes.h"

#include <optional>
#include <string_view>
#include <vector>

namespace velisto {

enum class EditorToolbarItem {
    cancel,
    autoFilterMaker,
    historyMenu,
    splitMask,
    savePreset,
    hdrToggle,
    optionsMenu,
    exportMedia,
    exportLUT,
};

// The trailing group's entries, in row order.
enum class EditorToolbarEntry { divider, historyMenu, splitMask, savePreset, hdrToggle, optionsMenu };

struct EditorToolbarInputs {
    // The items that may be shown; their order does not matter.
    std::vector<EditorToolbarItem> items;
    // None counts as not full screen (and not regular).
    std::optional<EditorLayoutType> layoutState;
    bool runningBeforeAfterVideo = false;
    bool isHDR = false;
};

struct EditorToolbarLayout {
    bool showsCancel = false;
    std::vector<EditorToolbarEntry> trailing;
    bool showsExport = false;
    // The leading auto edit button, after the back button.
    bool showsAutoFilterMaker = false;
    bool operator==(const EditorToolbarLayout&) const = default;
};

EditorToolbarLayout editorToolbarLayout(const EditorToolbarInputs& inputs);

// The history menu: disabled as a whole when there is nothing to undo or
// redo and Reset is hidden (slider focus) or unusable; Reset is hidden
// during slider focus.
struct HistoryMenuState {
    bool menuEnabled = false;
    bool undoEnabled = false;
    bool redoEnabled = false;
    bool resetVisible = false;
    bool resetEnabled = false;
    bool operator==(const HistoryMenuState&) const = default;
};

HistoryMenuState historyMenuState(bool canUndo, bool canRedo, bool canReset, bool isSliderFocusActive);

std::string_view rawValue(EditorToolbarItem item);
std::optional<EditorToolbarItem> editorToolbarItem(std::string_view raw);
std::string_view rawValue(EditorToolbarEntry entry);

} // namespace velisto
