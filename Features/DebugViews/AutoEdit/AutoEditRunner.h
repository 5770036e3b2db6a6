#pragma once

#include "Features/DebugViews/AutoEdit/AutoEditConfiguration.h"
#include "Features/DebugViews/AutoEdit/AutoEditPreset.h"

#include <vector>

namespace velisto {

// What the sheet's presenter starts a run through: the editor's runner
// implements it. Called on the main thread.
class AutoEditRunner {
public:
    virtual ~AutoEditRunner() = default;
    virtual void runAutoEdit(std::vector<AutoEditPreset> presets, AutoEditConfiguration configuration) = 0;
};

} // namespace velisto
