/*
 * Keeps the fixed texts and flags of the auto edit modes in one constexpr table and answers
 * lookups from it. The raw-value and title lists that the enum traits hand out are cut from that
 * table at compile time, so a mode's name, title and flags can't drift apart. The description and
 * flag lookups index the table by the mode's case index, which makes row order part of the
 * contract. The staggered export's selection modes have a smaller pair of parallel arrays.
 */
#include "Features/DebugViews/AutoEdit/AutoEditMode.h"

#include <algorithm>
#include <array>

namespace velisto {
namespace {

using M = AutoEditMode;

// The two flags come last and default to false, so a row may leave them out: carouselTutorial
// gives neither, while lookReelRender gives only usesPresets and so has no run.
struct ModeRow {
    EnumEntry<M, std::string_view> entry;
    std::string_view title;
    std::string_view description;
    bool usesPresets = false;
    bool hasRun = false;
};

constexpr ModeRow modeRows[] = {
    {{M::sliderWalkthrough, "sliderWalkthrough"},
     "Slider walkthrough",
     "Animate one preset by scrolling sliders",
     true,
     true},
    {{M::carouselTutorial, "carouselTutorial"},
     "Carousel tutorial",
     "Export a social carousel: before/after, then one slide per tool with its settings"},
    {{M::presetSequence, "presetSequence"},
     "Preset sequence",
     "Cycle through multiple presets on a timer",
     true,
     true},
    {{M::phasedVideoSequence, "phasedVideoSequence"},
     "Phased recording",
     "Screen-record the editor while applying filter groups in phases",
     false,
     true},
    {{M::phasedVideoRender, "phasedVideoRender"},
     "Phased render",
     "Export a video that applies filter groups by timestamp",
     false,
     true},
    {{M::staggeredExport, "staggeredExport"},
     "Staggered export",
     "Export a pair: one without selected tools, then the full render",
     false,
     true},
    {{M::cinematicReveal, "cinematicReveal"},
     "Cinematic reveal",
     "Render raw footage, then sweep the full grade across the frame"},
    {{M::gradeBuildRender, "gradeBuildRender"},
     "Graded build",
     "Render the grade assembling smoothly in phases, no cuts"},
    {{M::lookReelRender, "lookReelRender"},
     "Look reel",
     "Render selected presets cycling with wipe transitions",
     true},
    {{M::wipeProgression, "wipeProgression"},
     "Wipe progression",
     "Hold a still frame and wipe the grade on one tool at a time; the clip starts moving on the last wipe"},
    {{M::lookGridRender, "lookGridRender"},
     "Look grid",
     "Render presets side by side in an animated grid, winner takes the frame",
     true},
    {{M::phaseGridRender, "phaseGridRender"},
     "Phase grid",
     "Render log, CST + LUTs, color tone, and film side by side; the final grade takes the frame"},
};

// Copies one member of the rows into an array of its own, because the traits return spans over
// contiguous values and a span can't step over the other members of a row.
template <class Row, std::size_t N, class Field>
constexpr auto column(const Row (&rows)[N], Field field) {
    // The member access yields a const reference, which an array can't hold, so the type is
    // stripped first.
    std::array<std::remove_cvref_t<decltype(rows[0].*field)>, N> result{};
    for (std::size_t i = 0; i < N; ++i)
        result[i] = rows[i].*field;
    return result;
}

constexpr auto modeEntries = column(modeRows, &ModeRow::entry);
constexpr auto modeTitles = column(modeRows, &ModeRow::title);
// Stops the build when a row sits at another place than its case index. The lookups below
// subscript modeRows without searching, so swapping two rows would otherwise give both modes the
// other's texts and flags.
static_assert(std::ranges::all_of(modeEntries, [i = std::size_t{0}](const auto& entry) mutable {
    return caseIndex(entry.value) == i++;
}));

constexpr EnumEntry<StaggeredExportSelectionMode, std::string_view> selectionEntries[] = {
    {StaggeredExportSelectionMode::excludeSelected, "excludeSelected"},
    {StaggeredExportSelectionMode::includeOnlySelected, "includeOnlySelected"},
};
static_assert(inDeclarationOrder(selectionEntries));
// Matched to selectionEntries by position; the assertion above checks the entries only, so these
// titles have to be kept in the same order by hand.
constexpr std::string_view selectionTitles[] = {"Exclude Selected", "Only Include Selected"};

} // namespace

// The span views a namespace-scope array, so it stays valid for the whole program.
std::span<const EnumEntry<AutoEditMode, std::string_view>> EnumTraits<AutoEditMode>::entries() {
    return modeEntries;
}
std::span<const std::string_view> EnumTitles<AutoEditMode>::titles() {
    return modeTitles;
}

std::span<const EnumEntry<StaggeredExportSelectionMode, std::string_view>>
EnumTraits<StaggeredExportSelectionMode>::entries() {
    return selectionEntries;
}
std::span<const std::string_view> EnumTitles<StaggeredExportSelectionMode>::titles() {
    return selectionTitles;
}

// Expects a declared mode, as the index goes into the table unchecked.
std::string_view modeDescription(AutoEditMode mode) {
    return modeRows[caseIndex(mode)].description;
}
bool usesPresets(AutoEditMode mode) {
    return modeRows[caseIndex(mode)].usesPresets;
}
bool hasRun(AutoEditMode mode) {
    return modeRows[caseIndex(mode)].hasRun;
}

} // namespace velisto
