/*
 * Decides by pure functions which controls the editor bar shows and how its history menu is
 * enabled, and converts items and entries to and from names. The layout function takes the
 * permitted items and the editor's state, and returns flags for the separate buttons plus an
 * ordered row for the trailing group. Nothing here keeps state, so equal inputs give equal results
 * and callers can compare two layouts to detect a change.
 */
#include "Views/CompactEditor/Editor/EditorToolbarItems.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velisto {

namespace {

constexpr std::array<std::pair<EditorToolbarItem, std::string_view>, 9> kItemNames{{
    {EditorToolbarItem::cancel, "cancel"},
    {EditorToolbarItem::autoFilterMaker, "autoFilterMaker"},
    {EditorToolbarItem::historyMenu, "historyMenu"},
    {EditorToolbarItem::splitMask, "splitMask"},
    {EditorToolbarItem::savePreset, "savePreset"},
    {EditorToolbarItem::hdrToggle, "hdrToggle"},
    {EditorToolbarItem::optionsMenu, "optionsMenu"},
    {EditorToolbarItem::exportMedia, "exportMedia"},
    {EditorToolbarItem::exportLUT, "exportLUT"},
}};

} // namespace

EditorToolbarLayout editorToolbarLayout(const EditorToolbarInputs& inputs) {
    EditorToolbarLayout layout;
    // A default layout has every flag false and an empty trailing row.
    if (inputs.runningBeforeAfterVideo)
        return layout;
    // A membership test, so duplicates in the list show a control once.
    const auto has = [&](EditorToolbarItem item) {
        return std::find(inputs.items.begin(), inputs.items.end(), item) != inputs.items.end();
    };
    const bool fullscreen = inputs.layoutState == EditorLayoutType::fullscreen;
    const bool regular = inputs.layoutState == EditorLayoutType::regular;

    layout.showsCancel = has(EditorToolbarItem::cancel);
    layout.showsAutoFilterMaker = has(EditorToolbarItem::autoFilterMaker);
    if (has(EditorToolbarItem::historyMenu))
        layout.trailing.push_back(EditorToolbarEntry::historyMenu);
    // Array order is row order. With historyMenu, splitMask, savePreset and optionsMenu permitted
    // in full screen, split and preset drop out and the row is historyMenu, divider, optionsMenu.
    const std::array<std::pair<EditorToolbarEntry, bool>, 4> divided{{
        {EditorToolbarEntry::splitMask, has(EditorToolbarItem::splitMask) && !fullscreen},
        {EditorToolbarEntry::savePreset, has(EditorToolbarItem::savePreset) && regular},
        {EditorToolbarEntry::hdrToggle, has(EditorToolbarItem::hdrToggle) && inputs.isHDR},
        {EditorToolbarEntry::optionsMenu, has(EditorToolbarItem::optionsMenu)},
    }};
    for (const auto& [entry, shown] : divided) {
        if (!shown)
            continue;
        // Pushed only along with its entry, so a hidden entry leaves no stray divider.
        layout.trailing.push_back(EditorToolbarEntry::divider);
        layout.trailing.push_back(entry);
    }
    layout.showsExport = has(EditorToolbarItem::exportMedia);
    return layout;
}

HistoryMenuState historyMenuState(bool canUndo, bool canRedo, bool canReset, bool isSliderFocusActive) {
    HistoryMenuState state;
    state.undoEnabled = canUndo;
    state.redoEnabled = canRedo;
    state.resetVisible = !isSliderFocusActive;
    state.resetEnabled = canReset;
    // Reset counts only while visible: with canReset alone true, slider focus disables the whole
    // menu although resetEnabled stays true.
    state.menuEnabled = canUndo || canRedo || (!isSliderFocusActive && canReset);
    return state;
}

std::string_view rawValue(EditorToolbarItem item) {
    for (const auto& [value, name] : kItemNames)
        if (value == item)
            return name;
    return {};
}

// The match is exact and case-sensitive; an unknown name gives nullopt, which lets callers skip
// it.
std::optional<EditorToolbarItem> editorToolbarItem(std::string_view raw) {
    for (const auto& [value, name] : kItemNames)
        if (name == raw)
            return value;
    return std::nullopt;
}

std::string_view rawValue(EditorToolbarEntry entry) {
    switch (entry) {
    case EditorToolbarEntry::divider:
        return "divider";
    case EditorToolbarEntry::historyMenu:
        return "historyMenu";
    case EditorToolbarEntry::splitMask:
        return "splitMask";
    case EditorToolbarEntry::savePreset:
        return "savePreset";
    case EditorToolbarEntry::hdrToggle:
        return "hdrToggle";
    case EditorToolbarEntry::optionsMenu:
        return "optionsMenu";
    }
    return {};
}

} // namespace velisto
