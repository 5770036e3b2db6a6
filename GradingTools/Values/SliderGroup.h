#pragma once

#include "GradingTools/Values/EditorFilterTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velisto {

// The editor panels (VELISTO_SLIDER_GROUPS). Raw values are stored in the
// settings (the open panels) and sent as scroll targets, so they never
// change.
enum class SliderGroup : std::uint8_t {
#define VELISTO_GROUP(group, raw, title, toggles, filters) group,
    VELISTO_SLIDER_GROUPS(VELISTO_GROUP)
#undef VELISTO_GROUP
};
inline constexpr std::size_t sliderGroupCount = 0 VELISTO_SLIDER_GROUPS(VELISTO_COUNT_ROW);

template <>
struct EnumTraits<SliderGroup> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<SliderGroup, Raw>> entries();
};

// The localised panel title.
std::string title(SliderGroup group);
// The filters the panel shows, in its order.
std::span<const EditorFilterTypes> filterTypes(SliderGroup group);
// False for the panels that cannot be switched off as a whole.
bool supportsEnableToggle(SliderGroup group);

std::span<const SliderGroup> filtersTabGroups();
std::span<const SliderGroup> filmTabGroups();
// The Filters tab followed by the Film tab.
std::vector<SliderGroup> combinedTabGroups();
// The order of the long filter list.
std::span<const SliderGroup> defaultOrder();

} // namespace velisto
