#pragma once

#include "GradingTools/Values/EditorFilterValue.h"
#include "GradingTools/Values/FilterCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace velisto {

// The 53 filters of the grade (listed in FilterCatalogue.h). Each keys one
// record of the filter store and fixes the case of its value: the 23
// single-slider filters share `slider` (with the adjustment of the same
// name); the others have a case each.
enum class EditorFilterTypes : std::uint8_t {
#define VELISTO_SLIDER(type, raw, property, reach) type,
#define VELISTO_RECORD(type, raw, property, valueCase, reach) type,
    VELISTO_FILTERS(VELISTO_SLIDER, VELISTO_RECORD)
#undef VELISTO_SLIDER
#undef VELISTO_RECORD
};
inline constexpr std::size_t editorFilterTypeCount = 0 VELISTO_FILTERS(VELISTO_COUNT_ROW, VELISTO_COUNT_ROW);

template <>
struct EnumTraits<EditorFilterTypes> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<EditorFilterTypes, Raw>> entries();
};

// Whether a filter's result at a pixel depends on that pixel's colour alone
// (`point`: a colour fold or a LUT cube can hold it) or also on other pixels,
// the pixel's position or alpha (`area`).
enum class FilterReach : std::uint8_t { point, area };
FilterReach reach(EditorFilterTypes type);

// The case of EditorFilterValue that a filter's record holds.
EditorFilterValue::Case valueCase(EditorFilterTypes type);
// The adjustment of a single-slider filter; none for the structured ones.
std::optional<AdjustmentType> sliderAdjustment(EditorFilterTypes type);

// The record of one filter in the editor's store.
struct FilterSliderConfig {
    std::string id;
    EditorFilterTypes type;
    EditorFilterValue value;

    bool operator==(const FilterSliderConfig&) const = default;
};

// A new record with a fresh id and the filter's neutral value (fresh slider ids).
FilterSliderConfig defaultValue(EditorFilterTypes type);

// One default record per filter, built once on first use (thread-safe) and
// never changed.
const std::map<EditorFilterTypes, FilterSliderConfig>& defaultFilterSliderConfigs();

// A copy of the filter's record in defaultFilterSliderConfigs(), so every call
// yields the same id; the render pipeline renders disabled filters with it.
FilterSliderConfig cachedDefault(EditorFilterTypes type);
inline FilterSliderConfig defaultFilterSliderConfig(EditorFilterTypes type) {
    return cachedDefault(type);
}

} // namespace velisto
