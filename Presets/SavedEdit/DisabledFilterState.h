/*
 * Keeps the switched-off filters and colour-grade styles together and codes them to and from one
 * JSON object. The set coding handles a set of any element type that has a coding of its own: it
 * writes element by element and reads by way of the vector coding. The object coding then uses it
 * for the styles.
 */
#pragma once

#include "GradingTools/Store/FilterSnapshot.h"
#include "GradingTools/Values/AdjustmentType.h"
#include "GradingTools/Values/EnumCoding.h"
#include "TuCommon/Json/JsonKit.h"

#include <set>

namespace velisto {

// The filters and colour-grade styles switched off in a project or layer.
// JSON: {"filters": [...], "colorGradeStyles": [...]}, both always written
// and both required; repeated strings read as one member.
struct DisabledFilterState {
    DisabledFilters filters;
    std::set<AdjustmentType> colorGradeStyles;
    bool empty() const { return filters.empty() && colorGradeStyles.empty(); }
    bool operator==(const DisabledFilterState&) const = default;
};

namespace json {

template <class E>
struct Coding<std::set<E>> {
    static Json encode(const std::set<E>& values) {
        Json array = Json::array();
        // A std::set is walked in sorted order, so equal sets give the same array whatever order
        // their members were added in.
        for (const E& value : values)
            array.push_back(Coding<E>::encode(value));
        return array;
    }
    static Expected<std::set<E>> decode(const Json& value) {
        auto list = Coding<std::vector<E>>::decode(value);
        if (!list)
            return std::unexpected(std::move(list.error()));
        // Repeats collapse here: an array of three strings with one repeated becomes a set of two,
        // and writing it back gives two.
        return std::set<E>(list->begin(), list->end());
    }
};

template <>
struct Coding<DisabledFilterState> {
    static Json encode(const DisabledFilterState& value) {
        Json object = Json::object();
        put(object, "filters", value.filters);
        put(object, "colorGradeStyles", value.colorGradeStyles);
        return object;
    }
    static Expected<DisabledFilterState> decode(const Json& value) {
        // Settles that the value is an object before any key is looked up in it.
        if (auto isObject = expectObject(value); !isObject)
            return std::unexpected(std::move(isObject.error()));
        VELISTO_JSON_TRY(filters, required<DisabledFilters>(value, "filters"));
        VELISTO_JSON_TRY(styles, required<std::set<AdjustmentType>>(value, "colorGradeStyles"));
        return DisabledFilterState{std::move(filters), std::move(styles)};
    }
};

} // namespace json
} // namespace velisto
