/*
 * Reads a frozen set of records by property or filter type, and derives variants by copying the
 * pointer array and replacing single entries, which leaves the source snapshot untouched.
 */
#include "GradingTools/Store/FilterSnapshot.h"

#include <cassert>

namespace velisto {

FilterSnapshot::FilterSnapshot(Records records, std::shared_ptr<const DisabledFilters> disabled)
    : m_records(std::move(records)), m_disabled(std::move(disabled)) {
    assert(m_disabled);
}

const FilterSliderConfig& FilterSnapshot::record(FilterProperty property) const {
    return *m_records[static_cast<std::size_t>(property)];
}

const FilterSliderConfig& FilterSnapshot::config(EditorFilterTypes type) const {
    return record(keyPathByFilterType(type));
}

FilterSnapshot FilterSnapshot::withDefaultsForDisabled(std::span<const EditorFilterTypes> types) const {
    Records records = m_records;
    for (const EditorFilterTypes type : types) {
        // Disabled types outside `types` keep their own records. With three types passed and one
        // of them disabled, one entry is replaced and 52 stay shared.
        if (!isEnabled(type)) {
            records[static_cast<std::size_t>(keyPathByFilterType(type))] =
                std::make_shared<const FilterSliderConfig>(defaultFilterSliderConfig(type));
        }
    }
    return FilterSnapshot(std::move(records), m_disabled);
}

bool FilterSnapshot::sharesRecord(const FilterSnapshot& other, FilterProperty property) const {
    const auto index = static_cast<std::size_t>(property);
    // Compares addresses, so two separate records with equal contents give false.
    return m_records[index] == other.m_records[index];
}

} // namespace velisto
