#pragma once

#include "GradingTools/Values/FilterCatalogue.h"
#include "GradingTools/Values/RawValueTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velisto {

// Every adjustable slider parameter of the grade, in catalogue order
// (VELISTO_ADJUSTMENTS). The order is stored nowhere, but allCases() and the
// catalogue rows follow it.
enum class AdjustmentType : std::uint8_t {
#define VELISTO_ADJUSTMENT(type, raw, titleKey, lower, upper, step, defaultValue, filterRange) type,
    VELISTO_ADJUSTMENTS(VELISTO_ADJUSTMENT, , )
#undef VELISTO_ADJUSTMENT
};
inline constexpr std::size_t adjustmentTypeCount = 0 VELISTO_ADJUSTMENTS(VELISTO_COUNT_ROW, , );

// The closed range [lower, upper] of a slider or of the number a filter takes.
struct ClosedRange {
    double lower = 0;
    double upper = 0;

    bool operator==(const ClosedRange&) const = default;
};

// The range and neutral value of the number that a slider hands to its filter.
struct FilterRange {
    ClosedRange range;
    double defaultValue = 0;

    bool operator==(const FilterRange&) const = default;
};

// One row of the adjustment catalogue: how the control of a parameter behaves.
struct AdjustmentSpec {
    std::string_view rawValue;
    std::string_view titleKey;
    ClosedRange bounds;
    double step = 0;
    double defaultValue = 0;
    std::optional<FilterRange> filterRange;
};

template <>
struct EnumTraits<AdjustmentType> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<AdjustmentType, Raw>> entries();
};

// The catalogue row of a parameter (bounds, step, default, filter range).
const AdjustmentSpec& adjustmentSpec(AdjustmentType type);

// The localised display title; looked up on every call.
std::string title(AdjustmentType type);

// True for the four colour-grade colours, which the editor shows as wheels.
bool isColorWheel(AdjustmentType type);

// The two kinds of control the editor draws for a parameter.
enum class EditorControlTypes : std::uint8_t { slider, colorWheel };

template <>
struct EnumTraits<EditorControlTypes> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<EditorControlTypes, Raw>> entries();
};

} // namespace velisto
