#pragma once

#include "GradingTools/Values/AdjustmentType.h"
#include "GradingTools/Values/SliderGroup.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace velisto {

// The keys of the individual controls of the filter panels, in catalogue
// order (VELISTO_AUTO_EDIT_KEYS). A key is a control's stable identity across the app (slider rows
// and wheels take its raw value as their identity; the help screen lists a
// panel's keys), so raw values never change. Titles repeat across panels:
// a title names a control only together with its panel.
enum class AutoEditSliderType : std::uint8_t {
#define VELISTO_KEY(key, ...) key,
    VELISTO_AUTO_EDIT_KEYS(VELISTO_KEY, VELISTO_KEY, VELISTO_KEY)
#undef VELISTO_KEY
};

template <>
struct EnumTraits<AutoEditSliderType> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<AutoEditSliderType, Raw>> entries();
};

// The localised short title.
std::string title(AutoEditSliderType key);
// The panel that holds the control.
SliderGroup group(AutoEditSliderType key);
// The adjustment the control drives: the adjustment of the same name, except
// for the listed exceptions; none for the colour space pickers, the colour
// shift, the two curve editors and the aspect-ratio chooser.
std::optional<AdjustmentType> adjustmentType(AutoEditSliderType key);
// Every key of a panel, in catalogue order (none for rgbMixer).
std::span<const AutoEditSliderType> cases(SliderGroup group);
// The first key, in catalogue order, that drives `type`; none when no key does.
std::optional<AutoEditSliderType> autoEditKey(AdjustmentType type);
// The key a slider row of `type` carries: autoEditKey(), else exposure (the
// rows' shared fallback, so every row has a key).
AutoEditSliderType autoEditKeyOrExposure(AdjustmentType type);

} // namespace velisto
