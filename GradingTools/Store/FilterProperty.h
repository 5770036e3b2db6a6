#pragma once

#include "GradingTools/Values/EditorFilterTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velisto {

// The record properties of the filter store, one per filter, in the store's
// declaration order (VELISTO_FILTER_STORE_ORDER, not the order of
// EditorFilterTypes). Each holds the record of the filter that names it in
// the catalogue: the one of its own name, except `hsl` (type `hsv`) and
// `noiseReduction` (type `noiseReducation`). A property is the store's key
// path: reading or writing through it is the store's observed read or write.
enum class FilterProperty : std::uint8_t {
#define VELISTO_PROPERTY(property) property,
    VELISTO_FILTER_STORE_ORDER(VELISTO_PROPERTY)
#undef VELISTO_PROPERTY
};

inline constexpr std::size_t filterPropertyCount = 0 VELISTO_FILTER_STORE_ORDER(VELISTO_COUNT_ROW);
static_assert(filterPropertyCount == editorFilterTypeCount, "one store property per filter");

// Every property, in declaration order.
std::span<const FilterProperty> allFilterProperties();

// The property's name ("hsl", "noiseReduction", ...).
std::string_view propertyName(FilterProperty property);

// The filter type whose record the property holds.
EditorFilterTypes filterType(FilterProperty property);

// The store's table from filter type to property: one entry per type, no
// property shared. Built at compile time, so it is never "first used" and
// never changes.
FilterProperty keyPathByFilterType(EditorFilterTypes type);

} // namespace velisto
