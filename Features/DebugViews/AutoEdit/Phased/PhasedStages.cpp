/*
 * Turns each auto edit phase into a stage with its title, its slider groups and a flag set only
 * for the final phase.
 */
#include "Features/DebugViews/AutoEdit/Phased/PhasedStages.h"

#include "Features/DebugViews/AutoEdit/Runner/AutoEditPhase.h"

namespace velisto {

std::vector<PhasedStage> phasedStages() {
    std::vector<PhasedStage> stages;
    for (AutoEditPhase phase : kAutoEditPhases)
        stages.push_back({std::string(title(phase)), sliderGroups(phase), phase == AutoEditPhase::final});
    return stages;
}

} // namespace velisto
