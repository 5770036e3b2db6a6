/*
 * Grows one vector of slider groups and copies it into a stage after each step, from 2 groups to 5
 * to 14 and then the film groups, so moving an insertion above a push_back also adds its groups to
 * that earlier stage.
 */
#pragma once

// The runs' five phases as stages, for the tests of the stage builders.

#include "Features/DebugViews/AutoEdit/Phased/PhasedVideoRenderState.h"

#include <vector>

namespace velisto::test {

inline std::vector<PhasedStage> phasedStages() {
    using G = SliderGroup;
    std::vector<G> groups{G::colorSpaceTransform, G::luts};
    std::vector<PhasedStage> stages{{"CST + LUTS", groups}};
    groups.insert(groups.end(), {G::balance, G::primaries, G::details});
    stages.push_back({"BASIC ADJUSTMENTS", groups});
    groups.insert(groups.end(), {G::colorGrade, G::primariesWheels, G::rgbMixer, G::resolveCurves,
                                 G::toneCurves, G::hsv, G::colorSeparation, G::colorSlice, G::sixColorValue});
    stages.push_back({"COLOR TONE", groups});
    const auto film = filmTabGroups();
    groups.insert(groups.end(), film.begin(), film.end());
    groups.insert(groups.end(), {G::grain, G::textures});
    stages.push_back({"FILM ADJUSTMENTS", groups});
    const auto order = defaultOrder();
    // The last stage takes the whole default order instead of the grown vector and is the only one
    // to set the third field.
    stages.push_back({"FINAL", {order.begin(), order.end()}, true});
    return stages;
}

} // namespace velisto::test
