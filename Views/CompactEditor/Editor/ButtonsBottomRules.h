#pragma once

// The fixed rules of the editor's bottom tool bar, as tables and pure
// functions (no Qt): which tab buttons it shows and how, what a tap on a
// group button does, when focus mode dims it, how tall its slider panel
// may grow, and the environment the panel's group view is shown in.

#include "Views/CompactEditor/Controls/BottomButtonTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace velisto {

// One button of the tab row, left to right. The four panel tabs are
// FirstButtonType values; Crop runs a command of its own.
struct BottomTabButton {
    enum class Kind { filters, film, presets, masks, crop, exportLUT };
    Kind kind = Kind::filters;
    // Localised title (the button shows it as its accessible name).
    std::string title;
    // An icon-map symbol; empty where the button shows `image`.
    std::string icon;
    // A picture by name: of the LUT bundle ("cube_icon") or of the
    // interface pictures ("tab_film"); empty for none.
    std::string image;
    bool selected = false;
    // The accessibility identifier, "" for none.
    std::string identifier;
    bool operator==(const BottomTabButton&) const = default;
};

// What the creator of the bar supplies that decides its buttons.
struct BottomTabOptions {
    std::optional<FirstButtonType> selected;
    bool filmPanelEnabled = true;
    bool hasCrop = false;
    bool hasExportLUT = false;
};

// The tab row: Filters, Film (only with the film panel), Presets, Masks,
// Crop (only with a crop callback) and Export LUT (only with its callback).
std::vector<BottomTabButton> bottomTabButtons(const BottomTabOptions& options);

// A tap on Crop: the mode dialog when an automatic crop is offered, else
// the manual crop at once.
enum class CropTapOutcome { showModeDialog, manualCrop };
CropTapOutcome cropTapOutcome(bool hasSmartCrop);

// The crop-mode dialog's buttons, in order: "Manual Crop", "Auto Crop"
// (only with an automatic crop) and "Cancel".
enum class CropDialogChoice { manualCrop, autoCrop, cancel };
std::vector<CropDialogChoice> cropDialogChoices(bool hasSmartCrop);

// Focus mode dims the bar while a slider group's content is on screen.
bool isFocusDimmed(bool isSliderFocusActive, bool isSliderGroupOpen, bool showContent);

// The slider panel's height limit: the group's content height, none for
// no limit; on a tablet at most 420 (also when the group sets none).
inline constexpr double kPadSliderPanelCap = 420;
std::optional<double> sliderPanelMaxHeight(std::optional<double> contentPanelHeight, bool isPad);

// The opacities of the dimmed parts: the group row, the bar background and
// the mask overlay; and the slider panel's background.
inline constexpr double kDimmedOpacity = 0.01;
inline constexpr double kSliderPanelBackgroundOpacity = 0.7;
double barOpacity(bool focusDimmed);
double sliderPanelBackgroundOpacity(bool focusDimmed);

// The environment the slider panel's group view is shown in (the values it
// sets; the others are inherited from the screen).
struct SliderPanelEnvironment {
    bool colorGradeAllowsMultipleOpen = false;
    double colorGradeRadius = 130;
    bool colorGradeUsesCompactStyle = true;
    bool sliderFocusModeActive = false;
    std::string focusedSliderConfigId;
    // Every header element: title, menu and info.
    bool showsAllHeaderElements = true;
    bool showsOverflowMenu = false;
    bool operator==(const SliderPanelEnvironment&) const = default;
};
SliderPanelEnvironment sliderPanelEnvironment(bool focusDimmed, const std::string& focusedSliderConfigId);

// The slider panel's minimum height and the delay and length of the
// delayed scroll inside it.
inline constexpr double kSliderPanelMinHeight = 100;
inline constexpr int kPanelScrollDelayMs = 100;
inline constexpr int kPanelScrollDurationMs = 200;

} // namespace velisto
