#include "Views/CompactEditor/Editor/ButtonsBottomRules.h"

#include "TuCommon/Localization.h"

#include <algorithm>

namespace velisto {

std::vector<BottomTabButton> bottomTabButtons(const BottomTabOptions& options) {
    using Kind = BottomTabButton::Kind;
    const auto is = [&](FirstButtonType tab) { return options.selected == tab; };
    std::vector<BottomTabButton> buttons;
    buttons.push_back(
        {Kind::filters, localized("Filters"), "slider.horizontal.3", "", is(FirstButtonType::filters)});
    if (options.filmPanelEnabled)
        buttons.push_back({Kind::film, localized("Film"), "", "tab_film", is(FirstButtonType::film)});
    const bool presets = is(FirstButtonType::presets);
    buttons.push_back({Kind::presets, localized("Presets"),
                       presets ? "square.stack.3d.up.fill" : "square.stack.3d.up", "", presets,
                       "editor_presets"});
    const bool masks = is(FirstButtonType::masks);
    buttons.push_back(
        {Kind::masks, localized("Masks"), masks ? "theatermasks.fill" : "theatermasks", "", masks});
    if (options.hasCrop)
        buttons.push_back({Kind::crop, localized("Crop"), "crop", "", false});
    if (options.hasExportLUT)
        buttons.push_back({Kind::exportLUT, localized("Export LUT"), "", "cube_icon", false});
    return buttons;
}

CropTapOutcome cropTapOutcome(bool hasSmartCrop) {
    return hasSmartCrop ? CropTapOutcome::showModeDialog : CropTapOutcome::manualCrop;
}

std::vector<CropDialogChoice> cropDialogChoices(bool hasSmartCrop) {
    if (hasSmartCrop)
        return {CropDialogChoice::manualCrop, CropDialogChoice::autoCrop, CropDialogChoice::cancel};
    return {CropDialogChoice::manualCrop, CropDialogChoice::cancel};
}

bool isFocusDimmed(bool isSliderFocusActive, bool isSliderGroupOpen, bool showContent) {
    return isSliderFocusActive && isSliderGroupOpen && showContent;
}

std::optional<double> sliderPanelMaxHeight(std::optional<double> contentPanelHeight, bool isPad) {
    if (!isPad)
        return contentPanelHeight;
    return std::min(contentPanelHeight.value_or(kPadSliderPanelCap), kPadSliderPanelCap);
}

double barOpacity(bool focusDimmed) {
    return focusDimmed ? kDimmedOpacity : 1.0;
}

double sliderPanelBackgroundOpacity(bool focusDimmed) {
    return focusDimmed ? kDimmedOpacity : kSliderPanelBackgroundOpacity;
}

SliderPanelEnvironment sliderPanelEnvironment(bool focusDimmed, const std::string& focusedSliderConfigId) {
    SliderPanelEnvironment environment;
    environment.sliderFocusModeActive = focusDimmed;
    environment.focusedSliderConfigId = focusedSliderConfigId;
    return environment;
}

} // namespace velisto
