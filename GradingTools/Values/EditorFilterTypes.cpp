/*
 * Expands the filter catalogue into one table and answers questions about a filter by indexing it
 * with the filter's enum value. The name entries are derived from the same rows, so names, value
 * cases and reach stay in step. Default records are also built from a row, either fresh on request
 * or copied from a shared map filled on first use.
 */
#include "GradingTools/Values/EditorFilterTypes.h"

#include "TuCommon/Uuid.h"

#include <array>

namespace velisto {
namespace {

using Case = EditorFilterValue::Case;
using A = AdjustmentType;

// One catalogue row. The slider is set only for single-slider filters, and its presence decides
// how the default value is built.
struct FilterTypeRow {
    std::string_view raw;
    Case valueCase;
    std::optional<AdjustmentType> slider;
    FilterReach reach;
};

// Rows carry no enum value of their own. Their position is the value, which holds because the enum
// expands the same list in the same order.
constexpr FilterTypeRow filterTypeRows[] = {
#define VELISTO_SLIDER(type, raw, property, reach) {raw, Case::slider, A::type, FilterReach::reach},
#define VELISTO_RECORD(type, raw, property, valueCase, reach)                                                \
    {raw, Case::valueCase, std::nullopt, FilterReach::reach},
    VELISTO_FILTERS(VELISTO_SLIDER, VELISTO_RECORD)
#undef VELISTO_SLIDER
#undef VELISTO_RECORD
};

const auto filterTypeEntries = [] {
    std::array<EnumEntry<EditorFilterTypes, std::string_view>, std::size(filterTypeRows)> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<EditorFilterTypes>(i), filterTypeRows[i].raw};
    }
    return entries;
}();

} // namespace

std::span<const EnumEntry<EditorFilterTypes, std::string_view>> EnumTraits<EditorFilterTypes>::entries() {
    return filterTypeEntries;
}

EditorFilterValue::Case valueCase(EditorFilterTypes type) {
    return filterTypeRows[caseIndex(type)].valueCase;
}

FilterReach reach(EditorFilterTypes type) {
    return filterTypeRows[caseIndex(type)].reach;
}

std::optional<AdjustmentType> sliderAdjustment(EditorFilterTypes type) {
    return filterTypeRows[caseIndex(type)].slider;
}

FilterSliderConfig defaultValue(EditorFilterTypes type) {
    const FilterTypeRow& row = filterTypeRows[caseIndex(type)];
    // A slider row must pass its own adjustment, since the generic default for the slider case is
    // an exposure slider whatever the filter.
    EditorFilterValue value = row.slider ? EditorFilterValue(SliderConfig(*row.slider))
                                         : EditorFilterValue::defaultOf(row.valueCase);
    return FilterSliderConfig{makeUUIDString(), type, std::move(value)};
}

const std::map<EditorFilterTypes, FilterSliderConfig>& defaultFilterSliderConfigs() {
    static const std::map<EditorFilterTypes, FilterSliderConfig> defaults = [] {
        std::map<EditorFilterTypes, FilterSliderConfig> table;
        for (const EditorFilterTypes type : allCases<EditorFilterTypes>()) {
            table.emplace(type, defaultValue(type));
        }
        return table;
    }();
    return defaults;
}

FilterSliderConfig cachedDefault(EditorFilterTypes type) {
    const auto& table = defaultFilterSliderConfigs();
    if (const auto found = table.find(type); found != table.end()) {
        return found->second;
    }
    // Used only if the map lacks the type; unlike a map copy, this record gets a new id on each
    // call.
    return defaultValue(type);
}

} // namespace velisto
