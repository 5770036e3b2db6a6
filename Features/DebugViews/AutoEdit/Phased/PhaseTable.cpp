/*
 * Maps each phase to its caption and to the slider groups whose settings it shows. The lists are
 * cumulative: sliderGroups() starts from the first table, appends one more step for each later
 * phase, and returns as soon as the phase asked for is reached. The last phase bypasses the tables
 * and copies defaultOrder(), so its list follows that order and not the tables'.
 */
#include "Features/DebugViews/AutoEdit/Phased/PhaseTable.h"

#include <array>

namespace velisto {

namespace {

using G = SliderGroup;
constexpr G kCstAndLuts[] = {G::colorSpaceTransform, G::luts};
constexpr G kBasic[] = {G::balance, G::primaries, G::details};
constexpr G kColorTone[] = {G::colorGrade, G::primariesWheels, G::rgbMixer,   G::resolveCurves, G::toneCurves,
                            G::hsv,        G::colorSeparation, G::colorSlice, G::sixColorValue};
constexpr G kFilmTail[] = {G::grain, G::textures};

} // namespace

// The array is static, so the returned span stays valid after the call.
std::span<const AutoEditPhase> autoEditPhases() {
    static constexpr std::array phases{AutoEditPhase::cstAndLuts, AutoEditPhase::basicAdjustments,
                                       AutoEditPhase::colorTone, AutoEditPhase::filmAdjustments,
                                       AutoEditPhase::final};
    return phases;
}

std::string_view title(AutoEditPhase phase) {
    switch (phase) {
    case AutoEditPhase::cstAndLuts:
        return "CST + LUTS";
    case AutoEditPhase::basicAdjustments:
        return "BASIC ADJUSTMENTS";
    case AutoEditPhase::colorTone:
        return "COLOR TONE";
    case AutoEditPhase::filmAdjustments:
        return "FILM ADJUSTMENTS";
    case AutoEditPhase::final:
        // Leaves the switch so that the return below serves both this case and a value outside the
        // enum.
        break;
    }
    return "FINAL";
}

std::vector<SliderGroup> sliderGroups(AutoEditPhase phase) {
    if (phase == AutoEditPhase::final) {
        const auto order = defaultOrder();
        return {order.begin(), order.end()};
    }
    // From here on the order of the steps is the order of the result: basicAdjustments, for
    // example, gives colorSpaceTransform, luts, balance, primaries, details.
    std::vector<SliderGroup> groups(std::begin(kCstAndLuts), std::end(kCstAndLuts));
    if (phase == AutoEditPhase::cstAndLuts)
        return groups;
    groups.insert(groups.end(), std::begin(kBasic), std::end(kBasic));
    if (phase == AutoEditPhase::basicAdjustments)
        return groups;
    groups.insert(groups.end(), std::begin(kColorTone), std::end(kColorTone));
    if (phase == AutoEditPhase::colorTone)
        return groups;
    const auto film = filmTabGroups();
    groups.insert(groups.end(), film.begin(), film.end());
    groups.insert(groups.end(), std::begin(kFilmTail), std::end(kFilmTail));
    return groups;
}

} // namespace velisto
