/*
 * Chooses the panel kind for a filter value and derives what a group header shows. panelSlot()
 * indexes a table by case number, and compile-time checks tie that table to the enum. The header
 * functions work only from the values passed in; runGroupSwitch() alone acts, by sending a request
 * to the handler it is given.
 */
#include "Views/FilterControls/FilterPanelDispatch.h"

#include <array>

namespace velisto {
namespace {

using C = EditorFilterValue::Case;

// `kind` serves the order check alone: panelSlot() finds a row by its position and does not
// compare the case.
struct SlotRow {
    C kind;
    FilterPanelSlot slot;
};

// In case order.
constexpr SlotRow slotRows[] = {
    {C::slider, {"AdjustControlItemView"}},
    {C::colorSpaceTransform, {"ColorSpaceTransformFilterSlider", true}},
    {C::colorGrade, {"ColorGradeFilterSlider", false, 0, 4}},
    {C::grain, {"GrainFilterSlider", true}},
    {C::chromaticAberration, {"ChromaticAberrationFilterSlider", true}},
    {C::bloom, {"BloomFilterSlider", true}},
    {C::diffusion, {"DiffusionFilterSlider", true}},
    {C::hsv, {"HSLFilterSlider"}},
    {C::colorSeparation, {"ColorSeparationFilterSlider"}},
    {C::colorSlice, {"ColorSliceFilterSlider", true, 4}},
    {C::primariesWheels, {"PrimariesWheelsFilterSlider", true, 4}},
    {C::rgbMixer, {"RGBMixerFilterSlider", true, 4}},
    {C::filmDensity, {"FilmDensityFilterSlider", true}},
    {C::filmSaturation, {"FilmSaturationFilterSlider", true}},
    {C::foliage, {"FoliageFilterSlider", true}},
    {C::desatch, {"DesatchFilterSlider", true}},
    {C::sixColorValue, {"SixColorValueFilterSlider", true}},
    {C::tetra, {"TetraFilterSlider", true}},
    {C::halation, {"HalationFilterSlider", true}},
    {C::printSimulation, {"PrintSimulationFilterSlider"}},
    {C::luts, {"LUTSelectionFilterSlider"}},
    {C::textures, {"OverlayFilterSliderView", true}},
    {C::toneCurves, {"ToneCurveFilterSlider"}},
    {C::resolveCurves, {"ResolveCurvesView"}},
    {C::technicolor3Strip, {"Technicolor3StripFilterSlider", true}},
    {C::splitTone2499Log, {"SplitTone2499LogFilterSlider", true}},
    {C::bleachBypass, {"BleachBypassFilterSlider", true}},
    {C::lensDistortion, {"LensDistortionFilterSlider", true}},
    {C::crtEmulation, {"CRTEmulationFilterSlider", true}},
    {C::blanking, {"BlankingFilterSlider", true}},
    {C::crop, {}},
};
// Stops the build when a case is added without a row; panelSlot() would otherwise read past the
// end of the table.
static_assert(std::size(slotRows) == EditorFilterValue::caseCount);

// Checks that row i holds case i. Two swapped rows would pass the size check, yet each case would
// get the other's panel.
constexpr bool inCaseOrder() {
    for (std::size_t i = 0; i < std::size(slotRows); ++i)
        if (static_cast<std::size_t>(slotRows[i].kind) != i)
            return false;
    return true;
}
static_assert(inCaseOrder());

} // namespace

FilterPanelSlot panelSlot(EditorFilterValue::Case kind, bool colorGradeUsesCompactStyle) {
    // The compact style replaces the whole slot, not just the kind, so the bottom padding of 4 in
    // the table row becomes 0 here.
    if (kind == C::colorGrade && colorGradeUsesCompactStyle)
        return {"ColorGradeFilterSliderSmall"};
    return slotRows[static_cast<std::size_t>(kind)].slot;
}

// The names are registry keys. GroupedFilterSliderViewModel looks them up when it is constructed,
// and a name without an entry leaves the header with no accessory.
std::string_view headerAccessoryKind(SliderGroup group) {
    switch (group) {
    case SliderGroup::toneCurves:
        return "ToneCurveFilterSliderPresetsView";
    case SliderGroup::luts:
        return "LUTSortMenuView";
    case SliderGroup::colorSeparation:
        return "ColorSeparationDisplayModeMenu";
    case SliderGroup::technicolor3Strip:
        return "Technicolor3StripPresetsView";
    default:
        return {};
    }
}

bool groupTitleIsHeavy(const FilterGroupToggle& toggle) {
    return toggle.hasChanges && !toggle.isOpen;
}

// Sends the wanted state rather than a flip: an enabled group sends false. `toggle` stays as it
// is, so the header follows only once its owner has computed a new one. The handler is tested
// first because calling an empty std::function throws.
void runGroupSwitch(SliderGroup group, const FilterGroupToggle& toggle, const GroupActionHandler& onAction) {
    if (!supportsEnableToggle(group) || !onAction)
        return;
    onAction(HeaderGroupAction{HeaderGroupAction::SetGroupEnabled{!toggle.isEnabled}});
}

HeaderLayout headerLayout(bool title, bool menu, bool info, bool showsHeaderPadding, bool showsOverflowMenu) {
    HeaderLayout layout;
    layout.showsRow = title || menu || info;
    layout.showsTitle = title;
    layout.showsAccessory = menu;
    // The overflow menu depends on the menu element: with `menu` false it stays hidden, whatever
    // the flag says.
    layout.showsOverflowMenu = menu && showsOverflowMenu;
    layout.showsInfo = info;
    // Either condition is enough. Padding without elements gives an area with no row, and a single
    // element gives an area even when padding is off.
    layout.hasHeaderArea = showsHeaderPadding || layout.showsRow;
    return layout;
}

} // namespace velisto
