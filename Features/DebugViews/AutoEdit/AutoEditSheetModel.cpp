/*
 * Holds the state behind the auto edit sheet: the configuration, the chosen presets and the recent
 * selections and titles. Edits to the configuration pass through updateConfiguration, which
 * notices a new mode and lets modeChanged adapt the overlays and the selection. Changes to the
 * preset list end in selectionChanged, which derives the id set and the filter from it again.
 * start stores the recents for modes with a preset section, then hands presets and configuration
 * to the start callback.
 */
#include "Features/DebugViews/AutoEdit/AutoEditSheetModel.h"

#include <algorithm>

namespace velisto {
namespace {

using M = AutoEditMode;

// Strips ASCII white space at both ends, so "  Hi \n" becomes "Hi".
std::string trimmed(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto begin = std::ranges::find_if_not(text, isSpace);
    // The backward search stops at begin, so a text of nothing but spaces gives an empty string
    // instead of crossing iterators.
    auto end = std::find_if_not(text.rbegin(), std::make_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

// What the start button says and requires in one mode. A preset sequence, for example, needs two
// presets and begins with its overlays off.
struct StartRow {
    std::string_view label;
    // Presets needed; -1: the staggered export needs a chosen panel instead.
    int minimumPresets;
    // Whether a mode change turns the text overlays on.
    bool overlaysOn;
};

// In mode declaration order.
constexpr StartRow startRows[] = {
    {"Start", 1, true},  {"Export Carousel", 0, true}, {"Start", 2, false},  {"Start", 0, false},
    {"Start", 0, false}, {"Export", -1, false},        {"Render", 0, false}, {"Render", 0, true},
    {"Render", 2, true}, {"Render", 0, true},          {"Render", 2, true},  {"Render", 0, true},
};
// Guards the number of rows, not their order, which must follow the enum because rows are looked
// up by case index.
static_assert(std::size(startRows) == 12);

} // namespace

AutoEditSheetModel::AutoEditSheetModel(PresetGroups presetGroups, RecentAutoEditStore recents,
                                       StartAction onStart)
    : m_presetGroups(std::move(presetGroups)), m_recents(recents), m_onStart(std::move(onStart)) {}

void AutoEditSheetModel::updateConfiguration(const std::function<void(AutoEditConfiguration&)>& edit) {
    const auto before = m_configuration.mode;
    edit(m_configuration);
    // Runs after the edit, so an edit that changes the mode and showTextOverlays together ends
    // with the new mode's overlay default. Edits that keep the mode leave the user's overlay
    // choice alone.
    if (m_configuration.mode != before)
        modeChanged();
}

void AutoEditSheetModel::setMode(AutoEditMode mode) {
    updateConfiguration([mode](AutoEditConfiguration& c) { c.mode = mode; });
}

// Loads a list only while it is empty, so appearing again doesn't replace entries already held.
void AutoEditSheetModel::appeared() {
    if (m_recentSelections.empty())
        m_recentSelections = m_recents.loadSelections();
    if (m_recentTitles.empty())
        m_recentTitles = m_recents.loadTitles();
}

bool AutoEditSheetModel::multiSelects() const {
    return showsPresetSection() && m_configuration.mode != M::sliderWalkthrough;
}

bool AutoEditSheetModel::showsSelectedPresetsRow() const {
    return multiSelects() && !m_selectedPresets.empty();
}

void AutoEditSheetModel::onSelect(const SavedPresetsValue& saved) {
    if (!showsPresetSection())
        return;
    auto preset = AutoEditPreset::from(saved);
    if (m_configuration.mode == M::sliderWalkthrough) {
        // The walkthrough works on one preset, so a pick replaces the selection, and picking the
        // same preset again keeps it chosen.
        m_selectedPresets = {std::move(preset)};
    } else if (m_selectedPresetIDs.contains(preset.id)) {
        // In the other modes a second pick removes the preset. Picks keep their order: A, B, then
        // A twice more ends as B, A.
        std::erase_if(m_selectedPresets, [&](const AutoEditPreset& p) { return p.id == preset.id; });
    } else {
        m_selectedPresets.push_back(std::move(preset));
    }
    selectionChanged();
}

void AutoEditSheetModel::removeSelected(const std::string& id) {
    if (!m_selectedPresetIDs.contains(id))
        return;
    std::erase_if(m_selectedPresets, [&](const AutoEditPreset& p) { return p.id == id; });
    selectionChanged();
}

// Has to follow each change of m_selectedPresets, because onSelect and removeSelected trust the id
// set to mirror the list. The filter is the first preset's id, or empty without a selection.
void AutoEditSheetModel::selectionChanged() {
    m_selectedPresetIDs.clear();
    for (const auto& preset : m_selectedPresets)
        m_selectedPresetIDs.insert(preset.id);
    m_selectedFilter = m_selectedPresets.empty() ? std::nullopt : std::optional(m_selectedPresets.front().id);
}

void AutoEditSheetModel::modeChanged() {
    const auto mode = m_configuration.mode;
    m_configuration.showTextOverlays = startRows[caseIndex(mode)].overlaysOn;
    // Entering the walkthrough with A, B and C chosen keeps A; the ids are then rebuilt so that B
    // and C no longer count as selected.
    if (mode == M::sliderWalkthrough && m_selectedPresets.size() > 1) {
        m_selectedPresets.resize(1);
        selectionChanged();
    }
}

// Asks for the groups on each call and returns a copy of the first entry with this id, or nullopt
// if there is none.
std::optional<SavedPresetsValue> AutoEditSheetModel::savedPreset(const std::string& id) const {
    for (const auto& group : m_presetGroups())
        for (const auto& entry : group.values)
            if (entry.id == id)
                return entry.preset;
    return std::nullopt;
}

// Keeps the order of the ids and skips those that no longer match a preset.
std::vector<SavedPresetsValue> AutoEditSheetModel::savedPresets(const std::vector<std::string>& ids) const {
    std::vector<SavedPresetsValue> found;
    for (const auto& id : ids)
        if (auto preset = savedPreset(id))
            found.push_back(std::move(*preset));
    return found;
}

bool AutoEditSheetModel::hasAvailablePreset(const std::vector<std::string>& ids) const {
    return std::ranges::any_of(ids, [&](const std::string& id) { return savedPreset(id).has_value(); });
}

void AutoEditSheetModel::applyRecentSelection(const std::vector<std::string>& ids) {
    const auto found = savedPresets(ids);
    // If none of the remembered presets is found, the current selection and mode stay as they are.
    if (found.empty())
        return;
    m_selectedPresets.clear();
    for (const auto& preset : found)
        m_selectedPresets.push_back(AutoEditPreset::from(preset));
    selectionChanged();
    // The mode follows what was found, not what was remembered: three ids of which one still
    // exists open the walkthrough, two or more the preset sequence.
    setMode(found.size() == 1 ? M::sliderWalkthrough : M::presetSequence);
}

std::string AutoEditSheetModel::startLabel() const {
    return std::string(startRows[caseIndex(m_configuration.mode)].label);
}

bool AutoEditSheetModel::canStart() const {
    const int minimum = startRows[caseIndex(m_configuration.mode)].minimumPresets;
    // A negative minimum marks the staggered export, which needs at least one chosen panel and
    // ignores the preset count.
    if (minimum < 0)
        return !m_configuration.staggeredExportSelections.empty();
    return static_cast<int>(m_selectedPresets.size()) >= minimum;
}

// Doesn't consult canStart, so the caller has to. The recents are saved before the callback runs.
void AutoEditSheetModel::start() {
    if (showsPresetSection()) {
        rememberRecentSelection();
        rememberRecentTitle();
    }
    if (m_onStart)
        m_onStart(m_selectedPresets, m_configuration);
}

void AutoEditSheetModel::rememberRecentSelection() {
    if (m_selectedPresets.empty())
        return;
    RecentAutoEditSelection entry;
    // Joins the ids in order, so presets a and b give the id "a|b", and the reverse order gives a
    // different one.
    for (const auto& preset : m_selectedPresets) {
        if (!entry.presetIDs.empty())
            entry.id += "|";
        entry.id += preset.id;
        entry.presetIDs.push_back(preset.id);
        entry.presetNames.push_back(preset.name);
    }
    // The list is moved into withRecent and must be assigned back, or the member would be left in
    // a moved-from state.
    m_recentSelections = withRecent(std::move(m_recentSelections), std::move(entry));
    m_recents.saveSelections(m_recentSelections);
}

void AutoEditSheetModel::rememberRecentTitle() {
    const auto title = trimmed(m_configuration.firstText);
    // A blank first text isn't remembered. Otherwise the trimmed title serves as its own id, while
    // the configuration keeps the text as typed.
    if (title.empty())
        return;
    m_recentTitles = withRecent(std::move(m_recentTitles), RecentAutoEditTitle{title, title});
    m_recents.saveTitles(m_recentTitles);
}

} // namespace velisto
