/*
 * Drives the sheet model through mode changes, preset picks and starts, and checks the selection,
 * configuration and recents that result. The fixture owns the preset groups, the defaults store
 * and a log of started runs, and sheets made within one test share all three. Presets handed to
 * the start callback land in that log, so a test can compare what was passed on with what was
 * remembered. The last test needs no sheet: it applies option rows straight to a configuration.
 */
#include "Features/DebugViews/AutoEdit/AutoEditSheetModel.h"
#include "Features/DebugViews/AutoEdit/AutoEditOptions.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using M = AutoEditMode;

// The name is derived from the id, so "a" gives "Name a", which the recents test expects to find
// stored beside the id.
SavedPresetsValue preset(const std::string& id) {
    SavedPresetsValue p;
    p.id = id;
    p.name = "Name " + id;
    return p;
}

class AutoEditSheetModelTest : public ::testing::Test {
protected:
    AutoEditSheetModelTest() {
        PresetsViewModel::PresetGroup group;
        // Only these four ids exist in the groups. Tests use others, such as "gone" or "x", to
        // stand for presets that are no longer available.
        for (const char* id : {"a", "b", "c", "d"})
            group.values.push_back({id, preset(id), nullptr});
        groups.push_back(std::move(group));
    }
    std::unique_ptr<AutoEditSheetModel> makeSheet() {
        // Both lambdas capture the fixture, so a sheet must not outlive it; as a local of the test
        // body it is destroyed first. The explicit reference return type hands out the groups
        // without copying them.
        auto sheet = std::make_unique<AutoEditSheetModel>(
            [this]() -> const std::vector<PresetsViewModel::PresetGroup>& { return groups; },
            RecentAutoEditStore(defaults),
            [this](std::vector<AutoEditPreset> presets, AutoEditConfiguration c) {
                started.push_back({std::move(presets), std::move(c)});
            });
        sheet->appeared();
        return sheet;
    }
    // Keeps selection order, which selectedPresetIDs() loses because it returns a sorted set.
    static std::vector<std::string> ids(const AutoEditSheetModel& sheet) {
        std::vector<std::string> result;
        for (const auto& p : sheet.selectedPresets())
            result.push_back(p.id);
        return result;
    }
    // Selects one id at a time, so a repeated id toggles in a mode that allows several presets.
    void pick(AutoEditSheetModel& sheet, std::initializer_list<const char*> picks) {
        for (const char* id : picks)
            sheet.onSelect(preset(id));
    }

    std::vector<PresetsViewModel::PresetGroup> groups;
    // Each sheet's recents store is built on this object, which lets a second sheet in the same
    // test find what the first one recorded.
    DefaultsStore defaults{std::filesystem::path{}};
    std::vector<std::pair<std::vector<AutoEditPreset>, AutoEditConfiguration>> started;
};

TEST_F(AutoEditSheetModelTest, SelectReplacesTogglesOrIgnoresByMode) {
    auto sheet = makeSheet();
    // A new sheet is in the walkthrough mode, which holds one preset, so "b" replaces "a".
    pick(*sheet, {"a", "b"});
    EXPECT_EQ(ids(*sheet), std::vector<std::string>{"b"});
    EXPECT_EQ(sheet->selectedFilter(), "b");

    sheet->setMode(M::presetSequence);
    pick(*sheet, {"a", "c"}); // after the kept "b"
    EXPECT_EQ(ids(*sheet), (std::vector<std::string>{"b", "a", "c"}));
    // Picking a selected preset again removes it. The filter then moves to "a", now first in the
    // selection.
    pick(*sheet, {"b"});
    EXPECT_EQ(ids(*sheet), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(sheet->selectedFilter(), "a");
    // A preset picked again goes to the end, not back to its former place.
    pick(*sheet, {"b"});
    EXPECT_EQ(ids(*sheet), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(sheet->selectedPresetIDs(), (std::set<std::string>{"a", "b", "c"}));
    sheet->removeSelected("a");
    // Removing an id that is not selected changes nothing.
    sheet->removeSelected("zz");
    EXPECT_EQ(ids(*sheet), (std::vector<std::string>{"c", "b"}));

    // This mode ignores picks but keeps the selection made earlier.
    sheet->setMode(M::staggeredExport);
    pick(*sheet, {"d"});
    EXPECT_EQ(ids(*sheet), (std::vector<std::string>{"c", "b"}));
}

TEST_F(AutoEditSheetModelTest, ModeChangesSetOverlaysAndTheWalkthroughKeepsOnePreset) {
    auto sheet = makeSheet();
    // Expected values alternate, with presetSequence repeated as an "off" step where needed. From
    // the second entry on, each change must flip the flag, so a mode that left it alone would
    // fail.
    const std::pair<M, bool> overlays[] = {
        {M::presetSequence, false},  {M::carouselTutorial, true},   {M::phasedVideoSequence, false},
        {M::gradeBuildRender, true}, {M::phasedVideoRender, false}, {M::lookReelRender, true},
        {M::staggeredExport, false}, {M::wipeProgression, true},    {M::cinematicReveal, false},
        {M::lookGridRender, true},   {M::presetSequence, false},    {M::phaseGridRender, true},
        {M::presetSequence, false},  {M::sliderWalkthrough, true}};
    for (const auto& [mode, on] : overlays) {
        sheet->setMode(mode);
        EXPECT_EQ(sheet->configuration().showTextOverlays, on) << rawValue(mode);
    }
    sheet->setMode(M::presetSequence);
    pick(*sheet, {"c", "a", "b"});
    // Entering the walkthrough keeps the first preset picked, "c", not the latest. Going back to
    // the sequence does not restore the others.
    sheet->setMode(M::sliderWalkthrough);
    EXPECT_EQ(ids(*sheet), std::vector<std::string>{"c"});
    EXPECT_EQ(sheet->selectedPresetIDs(), std::set<std::string>{"c"});
    sheet->setMode(M::presetSequence);
    EXPECT_EQ(ids(*sheet), std::vector<std::string>{"c"});
}

TEST_F(AutoEditSheetModelTest, StartTable) {
    struct Row {
        M mode;
        const char* label;
        // Smallest selection that allows a start; 0 means the mode can start with none.
        int presetsNeeded;
    };
    const Row rows[] = {{M::sliderWalkthrough, "Start", 1}, {M::carouselTutorial, "Export Carousel", 0},
                        {M::presetSequence, "Start", 2},    {M::phasedVideoSequence, "Start", 0},
                        {M::phasedVideoRender, "Start", 0}, {M::staggeredExport, "Export", 0},
                        {M::cinematicReveal, "Render", 0},  {M::gradeBuildRender, "Render", 0},
                        {M::lookReelRender, "Render", 2},   {M::wipeProgression, "Render", 0},
                        {M::lookGridRender, "Render", 2},   {M::phaseGridRender, "Render", 0}};
    for (const Row& row : rows) {
        for (int count = 0; count <= 2; ++count) {
            auto sheet = makeSheet();
            // Picks are made in the sequence mode because it accepts several, then carried into
            // the mode under test, which might replace or ignore them.
            sheet->setMode(M::presetSequence);
            for (int i = 0; i < count; ++i)
                sheet->onSelect(preset(std::string(1, static_cast<char>('a' + i))));
            sheet->setMode(row.mode);
            if (row.mode == M::sliderWalkthrough && count > 0) {
                ASSERT_EQ(sheet->selectedPresets().size(), 1u);
            }
            EXPECT_EQ(sheet->startLabel(), row.label);
            // The walkthrough trims two picks to one, so count 2 gives have 1, enough for its
            // minimum of 1. lookReelRender keeps the count, so 1 is below its minimum of 2 and the
            // start is refused.
            const int have = row.mode == M::sliderWalkthrough ? std::min(count, 1) : count;
            EXPECT_EQ(sheet->canStart(), have >= row.presetsNeeded) << rawValue(row.mode) << " " << count;
        }
    }
    auto sheet = makeSheet();
    sheet->setMode(M::staggeredExport);
    // This mode needs no presets, but it does need at least one export selection.
    sheet->updateConfiguration([](AutoEditConfiguration& c) { c.staggeredExportSelections.clear(); });
    EXPECT_FALSE(sheet->canStart());
}

TEST_F(AutoEditSheetModelTest, StartRemembersOnlyInThePresetModes) {
    auto sheet = makeSheet();
    sheet->setMode(M::presetSequence);
    pick(*sheet, {"a", "b"});
    sheet->updateConfiguration([](AutoEditConfiguration& c) { c.firstText = "  My title \n"; });
    sheet->start();
    // An identical second start is passed on again, yet adds no second recent entry.
    sheet->start();
    ASSERT_EQ(sheet->recentSelections().size(), 1u);
    EXPECT_EQ(sheet->recentSelections()[0],
              (RecentAutoEditSelection{"a|b", {"a", "b"}, {"Name a", "Name b"}}));
    ASSERT_EQ(sheet->recentTitles().size(), 1u);
    // The remembered title is trimmed, while the configuration passed on keeps its whitespace.
    EXPECT_EQ(sheet->recentTitles()[0].value, "My title");
    EXPECT_EQ(started.back().second.firstText, "  My title \n");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started.back().first.size(), 2u);

    // The first "a" removes it, leaving "b"; the second appends it. Order is part of the recent
    // id, so "b|a" is a new entry and goes in front of "a|b".
    pick(*sheet, {"a", "a"}); // another order: b, a
    // A title of whitespace alone is not remembered.
    sheet->updateConfiguration([](AutoEditConfiguration& c) { c.firstText = " \n "; });
    sheet->start();
    EXPECT_EQ(sheet->recentSelections().size(), 2u);
    EXPECT_EQ(sheet->recentSelections()[0].id, "b|a");
    EXPECT_EQ(sheet->recentTitles().size(), 1u);

    for (const M mode : {M::phasedVideoRender, M::staggeredExport, M::carouselTutorial, M::cinematicReveal}) {
        sheet->setMode(mode);
        sheet->updateConfiguration([](AutoEditConfiguration& c) { c.firstText = "Other"; });
        sheet->start();
    }
    EXPECT_EQ(sheet->recentSelections().size(), 2u);
    EXPECT_EQ(sheet->recentTitles().size(), 1u);

    // A reopened sheet starts from the defaults; the recents come back.
    auto reopened = makeSheet();
    EXPECT_EQ(reopened->configuration().mode, M::sliderWalkthrough);
    EXPECT_TRUE(reopened->selectedPresets().empty());
    EXPECT_EQ(reopened->recentSelections().size(), 2u);
    EXPECT_EQ(reopened->recentTitles().size(), 1u);
}

TEST_F(AutoEditSheetModelTest, ApplyingARecentSelection) {
    auto sheet = makeSheet();
    sheet->setMode(M::lookGridRender);
    // The missing id is dropped and the rest keep their order. Several presets left select the
    // sequence mode, which also turns off the overlays lookGridRender had on.
    sheet->applyRecentSelection({"a", "gone", "c", "b"});
    EXPECT_EQ(ids(*sheet), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(sheet->configuration().mode, M::presetSequence);
    EXPECT_FALSE(sheet->configuration().showTextOverlays);

    // With one preset left, the walkthrough is chosen instead.
    sheet->applyRecentSelection({"gone", "d"});
    EXPECT_EQ(ids(*sheet), std::vector<std::string>{"d"});
    EXPECT_EQ(sheet->configuration().mode, M::sliderWalkthrough);
    EXPECT_TRUE(sheet->configuration().showTextOverlays);

    // With none left, the current selection stays. hasAvailablePreset() needs just one known id to
    // be true.
    sheet->applyRecentSelection({"gone", "x"});
    EXPECT_EQ(ids(*sheet), std::vector<std::string>{"d"});
    EXPECT_FALSE(sheet->hasAvailablePreset({"gone", "x"}));
    EXPECT_TRUE(sheet->hasAvailablePreset({"gone", "a"}));
}

TEST_F(AutoEditSheetModelTest, OptionRowsBindTheirFields) {
    AutoEditConfiguration c;
    const auto carousel = optionRows(M::carouselTutorial);
    // The label must match a row exactly, trailing space included, because the find result is
    // dereferenced directly.
    const auto row = [&](std::string_view label) -> const OptionRow& {
        return *std::ranges::find_if(carousel, [&](const OptionRow& r) { return r.label == label; });
    };
    // Layout and readout pairing.
    const auto& layout = std::get<PickerBinding>(row("Layout").field);
    const auto& readout = std::get<PickerBinding>(row("Readout").field);
    EXPECT_EQ(layout.titles(c).size(), 3u);
    layout.set(c, 2);
    // The layout choices depend on the readout: this one leaves two of the three, with stacked
    // selected. Switching back leaves the layout as it is.
    readout.set(c, 1);
    EXPECT_EQ(c.carouselLayout, CarouselLayoutStyle::stacked);
    EXPECT_EQ(layout.titles(c), (std::vector<std::string_view>{"Overlay", "Stacked"}));
    readout.set(c, 0);
    EXPECT_EQ(c.carouselLayout, CarouselLayoutStyle::stacked);

    // Video-only rows hide and keep their values.
    const auto& slide = row("Slide length: ");
    EXPECT_FALSE(isVisible(slide, c));
    std::get<PickerBinding>(row("Output").field).set(c, 1);
    // Set while the row is visible; the value must survive the output switching away and back.
    setStepperValue(slide, c, 6.5);
    std::get<PickerBinding>(row("Output").field).set(c, 0);
    EXPECT_FALSE(isVisible(slide, c));
    std::get<PickerBinding>(row("Output").field).set(c, 1);
    EXPECT_TRUE(isVisible(slide, c));
    EXPECT_EQ(rowLabel(slide, c), "Slide length: 6.5s");

    // Stepper limits and formats.
    const auto& media = row("Media height: ");
    EXPECT_EQ(rowLabel(media, c), "Media height: 65%");
    // Out-of-range values are clamped to the nearest limit, so 0.2 becomes 40% and 0.9 becomes
    // 85%.
    setStepperValue(media, c, 0.2);
    EXPECT_EQ(rowLabel(media, c), "Media height: 40%");
    setStepperValue(media, c, 0.9);
    EXPECT_EQ(rowLabel(media, c), "Media height: 85%");
    const auto& slides = row("Max slides: ");
    setStepperValue(slides, c, 2);
    EXPECT_EQ(c.carouselMaxSlides, 3);
    setStepperValue(slides, c, 21);
    EXPECT_EQ(rowLabel(slides, c), "Max slides: 20");
    setStepperValue(slide, c, 1);
    EXPECT_EQ(c.carouselSlideDuration, 1.5);
    setStepperValue(row("Settings ramp: "), c, 4);
    EXPECT_EQ(c.carouselRampDuration, 3);

    // Rows are taken by position from here on, so reordering a mode's rows changes which one is
    // checked.
    const auto& transition = optionRows(M::lookReelRender)[2];
    EXPECT_EQ(rowLabel(transition, c), "Transition: 0.35s");
    EXPECT_EQ(optionRows(M::phasedVideoSequence)[3].label, "Show \xEF\xA3\xBF Edited on iPhone");
    EXPECT_EQ(optionRows(M::wipeProgression)[9].label, "Show  Edited on iPhone");
    EXPECT_EQ(optionRows(M::phaseGridRender)[6].label, "Show Badge");
}

} // namespace
} // namespace velisto
