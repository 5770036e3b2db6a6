#include "GradingTools/Values/SliderGroup.h"

#include "TuCommon/Localization.h"

#include <algorithm>
#include <array>

namespace velisto {
namespace {

using G = SliderGroup;

struct GroupRow {
    std::string_view raw;
    std::string_view title;
    std::span<const EditorFilterTypes> filters;
    bool supportsEnableToggle = true;
};

// The catalogue names a panel's filters bare; they are EditorFilterTypes.
namespace filter_lists {
using enum EditorFilterTypes;
#define VELISTO_UNPARENTHESISE(...) __VA_ARGS__
#define VELISTO_GROUP(group, raw, title, toggles, filters)                                                   \
    constexpr EditorFilterTypes group##Filters[] = {VELISTO_UNPARENTHESISE filters};
VELISTO_SLIDER_GROUPS(VELISTO_GROUP)
#undef VELISTO_GROUP
#undef VELISTO_UNPARENTHESISE
} // namespace filter_lists

constexpr GroupRow groupRows[] = {
#define VELISTO_GROUP(group, raw, title, toggles, filters)                                                   \
    {raw, title, filter_lists::group##Filters, toggles},
    VELISTO_SLIDER_GROUPS(VELISTO_GROUP)
#undef VELISTO_GROUP
};

const auto groupEntries = [] {
    std::array<EnumEntry<SliderGroup, std::string_view>, std::size(groupRows)> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<SliderGroup>(i), groupRows[i].raw};
    }
    return entries;
}();

#define VELISTO_TAB_GROUP(group) G::group,
constexpr SliderGroup filtersTab[] = {VELISTO_FILTERS_TAB(VELISTO_TAB_GROUP)};
constexpr SliderGroup filmTab[] = {VELISTO_FILM_TAB(VELISTO_TAB_GROUP)};
constexpr SliderGroup longListOrder[] = {VELISTO_LONG_LIST_ORDER(VELISTO_TAB_GROUP)};
#undef VELISTO_TAB_GROUP

} // namespace

std::span<const EnumEntry<SliderGroup, std::string_view>> EnumTraits<SliderGroup>::entries() {
    return groupEntries;
}

std::string title(SliderGroup group) {
    return localized(groupRows[caseIndex(group)].title);
}

std::span<const EditorFilterTypes> filterTypes(SliderGroup group) {
    return groupRows[caseIndex(group)].filters;
}

bool supportsEnableToggle(SliderGroup group) {
    return groupRows[caseIndex(group)].supportsEnableToggle;
}

std::span<const SliderGroup> filtersTabGroups() {
    return filtersTab;
}

std::span<const SliderGroup> filmTabGroups() {
    return filmTab;
}

std::vector<SliderGroup> combinedTabGroups() {
    std::vector<SliderGroup> groups(std::size(filtersTab) + std::size(filmTab));
    const auto filmStart = std::copy(std::begin(filtersTab), std::end(filtersTab), groups.begin());
    std::copy(std::begin(filmTab), std::end(filmTab), filmStart);
    return groups;
}

std::span<const SliderGroup> defaultOrder() {
    return longListOrder;
}

} // namespace velisto
