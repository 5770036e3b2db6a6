#pragma once

#include "Presets/SavedEdit/SavedPresetsValue.h"

#include <string>

namespace velisto {

// One preset chosen for a run: a copy of the saved preset, so later changes
// of the stored preset do not reach a configured run.
struct AutoEditPreset {
    std::string id;
    std::string name;
    SavableFiltersModel filters;
    SavedPresetsValue saved;

    static AutoEditPreset from(const SavedPresetsValue& preset) {
        return {preset.id, preset.name, preset.filters, preset};
    }
};

} // namespace velisto
