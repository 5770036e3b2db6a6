/*
 * Gives tests a uniform view of a filter value whatever record it holds. Both helpers visit the
 * payload and pick a branch at compile time: a bare slider, a record with a field table, or a LUT
 * list. One copies the sliders out, the other blanks ids so that values built separately can
 * compare equal.
 */
#pragma once

#include "GradingTools/Values/EditorFilterValue.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velisto::test {

// Satisfied by a record with a static fields() function, whose table lists its sliders.
template <class T>
concept HasFieldTable = requires {
    T::fields();
};

// Every slider of a value as (key path, slider), through the record's field table.
inline std::vector<std::pair<std::string, SliderConfig>> slidersOf(const EditorFilterValue& value) {
    return std::visit(
        [](const auto& record) {
            using T = std::decay_t<decltype(record)>;
            std::vector<std::pair<std::string, SliderConfig>> sliders;
            if constexpr (std::is_same_v<T, SliderConfig>) {
                // A bare slider has no field name, so its key path is empty.
                sliders.emplace_back("", record);
            } else if constexpr (HasFieldTable<T>) {
                for (const auto& field : T::fields().sliders) {
                    sliders.emplace_back(field.keyPath(), field.cref(record));
                }
            } else if constexpr (std::is_same_v<T, payload::Luts>) {
                for (const auto& entry : record.luts) {
                    // LUT intensities are keyed by entry id, so after withoutIds they share one
                    // empty key.
                    sliders.emplace_back(entry.id, entry.intensity);
                }
            }
            // Payloads that match no branch give an empty list.
            return sliders;
        },
        value.payload());
}

// The value with every id it holds (sliders, LUT entries, curve points) blanked,
// to compare values "apart from their ids".
inline EditorFilterValue withoutIds(EditorFilterValue value) {
    // The parameter is a copy, so clearing ids through the references leaves the caller's value
    // alone.
    std::visit(
        [](auto& record) {
            using T = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<T, SliderConfig>) {
                record.id.clear();
            } else if constexpr (HasFieldTable<T>) {
                for (const auto& field : T::fields().sliders) {
                    field.ref(record).id.clear();
                }
            } else if constexpr (std::is_same_v<T, payload::Luts>) {
                for (auto& entry : record.luts) {
                    entry.id.clear();
                    entry.intensity.id.clear();
                }
            } else if constexpr (std::is_same_v<T, payload::ResolveCurves>) {
                for (auto& [kind, state] : record.curves) {
                    for (auto& point : state.points) {
                        point.id.clear();
                    }
                }
            }
        },
        value.payload());
    return value;
}

} // namespace velisto::test
