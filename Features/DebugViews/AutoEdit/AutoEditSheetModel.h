#pragma once

// The state and rules of the auto edit sheet: the chosen presets, the
// configuration, the recents and the start button. Plain C++ on the main
// thread; the QObject face lays it out.
//
// Invariants: `selectedPresetIDs` is the set of the ids of
// `selectedPresets`, no id occurs twice, and `selectedFilter` is the first
// preset's id (none when nothing is chosen).

#include "Features/DebugViews/AutoEdit/AutoEditConfiguration.h"
#include "Features/DebugViews/AutoEdit/AutoEditPreset.h"
#include "Features/DebugViews/AutoEdit/RecentAutoEdits.h"
#include "Services/Presets/PresetsViewModel.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velisto {

class AutoEditSheetModel {
public:
    using PresetGroups = std::function<const std::vector<PresetsViewModel::PresetGroup>&()>;
    using StartAction = std::function<void(std::vector<AutoEditPreset>, AutoEditConfiguration)>;

    AutoEditSheetModel(PresetGroups presetGroups, RecentAutoEditStore recents, StartAction onStart);

    const AutoEditConfiguration& configuration() const { return m_configuration; }
    // Edits through the controls; a change of mode runs the mode rule.
    void updateConfiguration(const std::function<void(AutoEditConfiguration&)>& edit);
    void setMode(AutoEditMode mode);

    const std::vector<AutoEditPreset>& selectedPresets() const { return m_selectedPresets; }
    const std::set<std::string>& selectedPresetIDs() const { return m_selectedPresetIDs; }
    const std::optional<std::string>& selectedFilter() const { return m_selectedFilter; }
    const std::vector<RecentAutoEditSelection>& recentSelections() const { return m_recentSelections; }
    const std::vector<RecentAutoEditTitle>& recentTitles() const { return m_recentTitles; }

    // The sheet appeared: each recents list loads while it is empty.
    void appeared();
    // A preset picked in the grid.
    void onSelect(const SavedPresetsValue& preset);
    // A selected preset's chip.
    void removeSelected(const std::string& id);
    // A recent selection's chip.
    void applyRecentSelection(const std::vector<std::string>& ids);
    bool hasAvailablePreset(const std::vector<std::string>& ids) const;
    // The start button: remembers (in the preset modes) and hands over.
    void start();

    bool showsPresetSection() const { return usesPresets(m_configuration.mode); }
    // The modes whose grid marks several presets.
    bool multiSelects() const;
    bool showsSelectedPresetsRow() const;
    std::string startLabel() const;
    bool canStart() const;

    std::optional<SavedPresetsValue> savedPreset(const std::string& id) const;
    std::vector<SavedPresetsValue> savedPresets(const std::vector<std::string>& ids) const;

private:
    void modeChanged();
    void selectionChanged();
    void rememberRecentSelection();
    void rememberRecentTitle();

    PresetGroups m_presetGroups;
    RecentAutoEditStore m_recents;
    StartAction m_onStart;
    AutoEditConfiguration m_configuration;
    std::vector<AutoEditPreset> m_selectedPresets;
    std::set<std::string> m_selectedPresetIDs;
    std::optional<std::string> m_selectedFilter;
    std::vector<RecentAutoEditSelection> m_recentSelections;
    std::vector<RecentAutoEditTitle> m_recentTitles;
};

} // namespace velisto
