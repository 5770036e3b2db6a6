#include "GradingTools/Store/FilterProperty.h"

#include <array>

namespace velisto {
namespace {

using T = EditorFilterTypes;

constexpr std::string_view propertyNames[] = {
#define VELISTO_PROPERTY(property) #property,
    VELISTO_FILTER_STORE_ORDER(VELISTO_PROPERTY)
#undef VELISTO_PROPERTY
};

struct FilterOfProperty {
    std::string_view property;
    EditorFilterTypes type;
};

// The catalogue's property column, in EditorFilterTypes order.
constexpr FilterOfProperty propertyOfFilter[] = {
#define VELISTO_SLIDER(type, raw, property, reach) {#property, T::type},
#define VELISTO_RECORD(type, raw, property, valueCase, reach) {#property, T::type},
    VELISTO_FILTERS(VELISTO_SLIDER, VELISTO_RECORD)
#undef VELISTO_SLIDER
#undef VELISTO_RECORD
};

// The filter type of each property, by declaration index; the build fails
// when a property names no filter or more than one.
constexpr auto typeByProperty = [] {
    std::array<EditorFilterTypes, filterPropertyCount> table{};
    for (std::size_t i = 0; i < filterPropertyCount; ++i) {
        std::size_t matches = 0;
        for (const FilterOfProperty& row : propertyOfFilter) {
            if (row.property == propertyNames[i]) {
                table[i] = row.type;
                ++matches;
            }
        }
        if (matches != 1) {
            throw "a store property must hold exactly one filter";
        }
    }
    return table;
}();

constexpr auto propertyList = [] {
    std::array<FilterProperty, filterPropertyCount> list{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = static_cast<FilterProperty>(i);
    }
    return list;
}();

// The inverse of typeByProperty: with as many properties as filters and each
// holding one, every type has exactly one property.
constexpr auto propertyByType = [] {
    std::array<FilterProperty, filterPropertyCount> table{};
    for (std::size_t i = 0; i < filterPropertyCount; ++i) {
        table[caseIndex(typeByProperty[i])] = static_cast<FilterProperty>(i);
    }
    return table;
}();

} // namespace

std::span<const FilterProperty> allFilterProperties() {
    return propertyList;
}

std::string_view propertyName(FilterProperty property) {
    return propertyNames[caseIndex(property)];
}

EditorFilterTypes filterType(FilterProperty property) {
    return typeByProperty[caseIndex(property)];
}

FilterProperty keyPathByFilterType(EditorFilterTypes type) {
    return propertyByType[caseIndex(type)];
}

} // namespace velisto
