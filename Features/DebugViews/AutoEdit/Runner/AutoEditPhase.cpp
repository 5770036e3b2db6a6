/*
 * Gives each phase its caption and its cumulative panel list. The list is stacked from fixed parts
 * in phase order, except for the last phase, which takes the caller's order as it is.
 */
#include "Features/DebugViews/AutoEdit/Runner/AutoEditPhase.h"

namespace velisto {

namespace {

using G = SliderGroup;

constexpr std::array<G, 2> kCstAndLuts{G::colorSpaceTransform, G::luts};
constexpr std::array<G, 3> kBasic{G::balance, G::primaries, G::details};
constexpr std::array<G, 9> kColorTone{G::colorGrade,      G::primariesWheels, G::rgbMixer,
                                      G::resolveCurves,   G::toneCurves,      G::hsv,
                                      G::colorSeparation, G::colorSlice,      G::sixColorValue};

// The film tab's panels, then grain and textures; made once.
const std::vector<G>& filmPart() {
    // Built on the first call and shared by reference afterwards, so a later change in
    // filmTabGroups() would not show here.
    static const std::vector<G> part = [] {
        const std::span<const G> film = filmTabGroups();
        std::vector<G> groups(film.begin(), film.end());
        groups.push_back(G::grain);
        groups.push_back(G::textures);
        return groups;
    }();
    return part;
}

} // namespace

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
        return "FINAL";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::vector<SliderGroup> sliderGroups(AutoEditPhase phase, std::span<const SliderGroup> order) {
    // Tested first because final is the greatest enumerator and would pass each comparison below.
    if (phase == AutoEditPhase::final)
        return {order.begin(), order.end()};
    std::vector<G> groups;
    const auto append = [&groups](auto&& part) { groups.insert(groups.end(), part.begin(), part.end()); };
    append(kCstAndLuts);
    // These comparisons rely on the enumerators being declared in phase order. For colorTone the
    // first two pass and the last fails, giving 2 + 3 + 9 = 14 panels.
    if (phase >= AutoEditPhase::basicAdjustments)
        append(kBasic);
    if (phase >= AutoEditPhase::colorTone)
        append(kColorTone);
    if (phase >= AutoEditPhase::filmAdjustments)
        append(filmPart());
    return groups;
}

} // namespace velisto
