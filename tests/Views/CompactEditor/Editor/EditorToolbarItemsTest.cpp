/*
 * Checks the pure functions that decide what the editor toolbar shows, with tables of inputs and
 * expected results and no editor behind them. The layout function turns the configured items, the
 * layout type and two flags into the leading button, the trailing entries and the export and auto
 * filter buttons. A second function derives the state of the history menu, and the last test
 * converts item names both ways.
 */
#include "Views/CompactEditor/Editor/EditorToolbarItems.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Item = EditorToolbarItem;
using Entry = EditorToolbarEntry;

// Cancel, autoFilterMaker and exportMedia never appear among the trailing entries below; they set
// flags of the layout instead.
const std::vector<Item> kCompactItems{Item::cancel,      Item::autoFilterMaker, Item::historyMenu,
                                      Item::splitMask,   Item::savePreset,      Item::hdrToggle,
                                      Item::optionsMenu, Item::exportMedia};

TEST(EditorToolbarLayout, WhatShowsForEachState) {
    struct Case {
        const char* name;
        EditorToolbarInputs inputs;
        EditorToolbarLayout expected;
    };
    const auto regular = EditorLayoutType::regular;
    // The inputs are the items, the layout type, whether a before/after video runs and whether the
    // content is HDR. The results are cancel, the trailing entries, export and autoFilterMaker,
    // the last left out where it keeps its default. A divider belongs to the entry after it:
    // optionsMenu alone still gives a divider and itself, while historyMenu alone gives none.
    const std::vector<Case> cases{
        {"everything, regular, HDR",
         {kCompactItems, regular, false, true},
         {true,
          {Entry::historyMenu, Entry::divider, Entry::splitMask, Entry::divider, Entry::savePreset,
           Entry::divider, Entry::hdrToggle, Entry::divider, Entry::optionsMenu},
          true,
          true}},
        {"a before/after video hides every item", {kCompactItems, regular, true, true}, {false, {}, false}},
        {"the HDR toggle only for HDR content",
         {kCompactItems, regular, false, false},
         {true,
          {Entry::historyMenu, Entry::divider, Entry::splitMask, Entry::divider, Entry::savePreset,
           Entry::divider, Entry::optionsMenu},
          true,
          true}},
        {"full screen: no split, no save",
         {kCompactItems, EditorLayoutType::fullscreen, false, false},
         {true, {Entry::historyMenu, Entry::divider, Entry::optionsMenu}, true, true}},
        {"filters: the split but no save",
         {kCompactItems, EditorLayoutType::filters, false, false},
         {true,
          {Entry::historyMenu, Entry::divider, Entry::splitMask, Entry::divider, Entry::optionsMenu},
          true,
          true}},
        {"no layout: the split but no save",
         {kCompactItems, std::nullopt, false, false},
         {true,
          {Entry::historyMenu, Entry::divider, Entry::splitMask, Entry::divider, Entry::optionsMenu},
          true,
          true}},
        {"without exportMedia no export",
         {{Item::cancel, Item::historyMenu}, regular, false, false},
         {true, {Entry::historyMenu}, false}},
        {"exportLUT places nothing, autoFilterMaker its button",
         {{Item::autoFilterMaker, Item::exportLUT}, regular, false, false},
         {false, {}, false, true}},
        {"a later item brings its divider alone",
         {{Item::optionsMenu}, regular, false, false},
         {false, {Entry::divider, Entry::optionsMenu}, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editorToolbarLayout(c.inputs), c.expected) << c.name;
}

TEST(EditorToolbarLayout, TheHistoryMenu) {
    // In these rows the menu is enabled when undo or redo is possible, or when reset is possible
    // outside slider focus. Focus hides Reset but leaves resetEnabled as canReset, as the second
    // row shows. A failure prints the four flags as digits, so the first row reads 0010.
    struct Case {
        bool canUndo, canRedo, canReset, focus;
        HistoryMenuState expected;
    };
    // menuEnabled, undoEnabled, redoEnabled, resetVisible, resetEnabled
    for (const Case& c : {
             Case{false, false, true, false, {true, false, false, true, true}},  // only Reset usable
             Case{false, false, true, true, {false, false, false, false, true}}, // focus: disabled, no Reset
             Case{true, false, false, true, {true, true, false, false, false}},  // focus: Undo works
             Case{false, false, false, false, {false, false, false, true, false}}, // nothing to do
             Case{false, true, false, false, {true, false, true, true, false}},
         })
        EXPECT_EQ(historyMenuState(c.canUndo, c.canRedo, c.canReset, c.focus), c.expected)
            << c.canUndo << c.canRedo << c.canReset << c.focus;
}

TEST(EditorToolbarLayout, ItemNamesRoundTrip) {
    for (Item item : kCompactItems)
        EXPECT_EQ(editorToolbarItem(rawValue(item)), item);
    // Tested apart because exportLUT is not among the compact items, and a name that matches no
    // item has to give an empty optional, not a default item.
    EXPECT_EQ(editorToolbarItem("exportLUT"), Item::exportLUT);
    EXPECT_EQ(editorToolbarItem("nothing"), std::nullopt);
}

} // namespace
} // namespace velisto
