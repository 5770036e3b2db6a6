#include "Platform/UI/Tips.h"

#include <algorithm>

namespace velisto {

namespace {

using Kind = TipRule::Kind;

std::vector<TipDefinition> makeDefinitions() {
    const TipRule notShown{Kind::parameter, tipkey::isShown, false};
    const TipRule notBeenShown{Kind::parameter, tipkey::hasBeenShown, false};
    return {
        {TipId::colorGradeSlider,
         "ColorGradeSliderTip",
         "Color Grading",
         "Drag the circle to change adjustments. Double tap the circle to reset",
         {notShown},
         std::nullopt},
        {TipId::slider,
         "SliderTip",
         "Slider",
         "Drag the circle to change adjustments. Double tap to reset",
         {notShown},
         std::nullopt},
        {TipId::splitMaskOrientation,
         "SplitMaskOrientationTip",
         "Change Split Direction",
         "Long press to switch between vertical and horizontal split",
         {{Kind::event, tipkey::splitMaskTapped, true}, notBeenShown},
         1},
        {TipId::exportAsLUT,
         "ExportAsLUTTip",
         "Export as LUT",
         "Save your adjustments as a .cube file to use in other apps",
         {{Kind::event, tipkey::exportAsLUTTip, true}, notBeenShown},
         1},
        {TipId::highlightsShadowsChange,
         "HighlightsShadowsChangeTip",
         "Highlights & Shadows Updated",
         "Highlights and Shadows have been improved. Saved presets and projects may look slightly different. "
         "You "
         "can switch back to Legacy Highlights/Shadows here.",
         {{Kind::parameter, tipkey::isEligible, true}, notBeenShown},
         1},
        {TipId::lutSortStack,
         "LUTSortStackTip",
         "Sort or Stack LUTs",
         "Use the menu to sort LUTs or enable stacking",
         {{Kind::parameter, tipkey::hasMultipleLuts, true}, notBeenShown},
         1},
    };
}

} // namespace

const std::vector<TipDefinition>& tipDefinitions() {
    static const std::vector<TipDefinition> definitions = makeDefinitions();
    return definitions;
}

const TipDefinition& tipDefinition(TipId id) {
    const auto& all = tipDefinitions();
    return *std::find_if(all.begin(), all.end(), [id](const TipDefinition& d) { return d.id == id; });
}

std::optional<TipId> tipIdFromIdentifier(std::string_view identifier) {
    for (const TipDefinition& d : tipDefinitions())
        if (d.identifier == identifier)
            return d.id;
    return std::nullopt;
}

} // namespace velisto
