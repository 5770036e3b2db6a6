/*
 * Keeps the edit's records and disabled set behind shared pointers to const objects. A write swaps
 * in a new object, then changed() drops the cached snapshot and signals the slot; an observed read
 * first registers its slot with the current ObservationScope. Since stored objects are replaced
 * and not edited, snapshots taken earlier keep their values.
 */
#include "GradingTools/Store/EditorFilters.h"

#include "GradingTools/Store/ObservationScope.h"
#include "TuCommon/Logger.h"

namespace velisto {
namespace {

// A property's slot is its declaration index, 0 to 52, and disabledSlot is 53. The same number
// indexes m_records, m_signals and the accesses of a scope.
std::size_t slotOf(FilterProperty property) {
    return static_cast<std::size_t>(property);
}

} // namespace

// The disabled set starts empty rather than null, and each record slot is filled, because the
// reads below dereference both without a check.
EditorFilters::EditorFilters() : m_disabled(std::make_shared<const DisabledFilters>()) {
    for (const FilterProperty property : allFilterProperties()) {
        m_records[slotOf(property)] =
            std::make_shared<const FilterSliderConfig>(defaultValue(filterType(property)));
    }
}

FilterSliderConfig EditorFilters::get(FilterProperty property) const {
    recordAccess(slotOf(property));
    return *m_records[slotOf(property)];
}

FilterSliderConfig EditorFilters::config(EditorFilterTypes type) const {
    return get(keyPathByFilterType(type));
}

// The comparison reads the stored record directly, so a write through here registers no access and
// does not make the current scope depend on the property. True means the record was accepted, also
// when it was equal and nothing was signalled.
bool EditorFilters::set(FilterProperty property, const FilterSliderConfig& record) {
    if (!accepts(property, record)) {
        return false;
    }
    Record& stored = m_records[slotOf(property)];
    if (*stored == record) {
        return true;
    }
    // A snapshot may still share the old record, so the slot gets a new object.
    stored = std::make_shared<const FilterSliderConfig>(record);
    changed(slotOf(property));
    return true;
}

DisabledFilters EditorFilters::disabled() const {
    recordAccess(disabledSlot);
    return *m_disabled;
}

void EditorFilters::setDisabled(const DisabledFilters& disabled) {
    // Compares members, not pointers, so a separate set with the same types counts as unchanged.
    if (*m_disabled == disabled) {
        return;
    }
    m_disabled = std::make_shared<const DisabledFilters>(disabled);
    changed(disabledSlot);
}

FilterBinding EditorFilters::binding(EditorFilterTypes type, std::shared_ptr<EditorFilters> store) {
    const FilterProperty property = keyPathByFilterType(type);
    // The setter drops the result of set(), so through a binding a refused record shows only in
    // the log.
    return FilterBinding{
        [store, property] { return store->get(property); },
        [store, property](const FilterSliderConfig& record) { store->set(property, record); },
    };
}

std::vector<FilterBinding> EditorFilters::bindings(SliderGroup group,
                                                   const std::shared_ptr<EditorFilters>& store) {
    const auto types = filterTypes(group);
    std::vector<FilterBinding> result;
    result.reserve(types.size());
    for (const EditorFilterTypes type : types) {
        result.push_back(binding(type, store));
    }
    return result;
}

bool EditorFilters::isGroupModified(SliderGroup group) const {
    for (const EditorFilterTypes type : filterTypes(group)) {
        // Stopping early loses no change that matters: if the second of three filters is modified,
        // only the first two are registered, and the answer stays true whatever happens to the
        // third.
        if (config(type).value.isModified()) {
            return true;
        }
    }
    return false;
}

bool EditorFilters::isEnabled(EditorFilterTypes type) const {
    recordAccess(disabledSlot);
    return !m_disabled->contains(type);
}

void EditorFilters::setEnabled(bool enabled, EditorFilterTypes type) {
    // Going through modifyDisabled() means the change is made on a copy of the set, and that the
    // write also registers an access to the disabled slot.
    modifyDisabled([&](DisabledFilters& disabled) {
        if (enabled) {
            disabled.erase(type);
        } else {
            disabled.insert(type);
        }
    });
}

// The whole disabled set is one slot, so the first registration already covers each type of the
// panel, wherever the loop stops.
bool EditorFilters::isGroupEnabled(SliderGroup group) const {
    for (const EditorFilterTypes type : filterTypes(group)) {
        recordAccess(disabledSlot);
        if (m_disabled->empty() || !m_disabled->contains(type)) {
            return true;
        }
    }
    return false;
}

void EditorFilters::setGroupEnabled(bool enabled, SliderGroup group) {
    for (const EditorFilterTypes type : filterTypes(group)) {
        setEnabled(enabled, type);
    }
}

Subscription EditorFilters::onChange(FilterProperty property, std::function<void()> callback) const {
    return onSlotChange(slotOf(property), std::move(callback));
}

Subscription EditorFilters::onDisabledChange(std::function<void()> callback) const {
    return onSlotChange(disabledSlot, std::move(callback));
}

Subscription EditorFilters::onSlotChange(std::size_t slot, std::function<void()> callback) const {
    // at() checks the slot because callers pass it as a plain number: 53 is the last valid one,
    // and 54 throws std::out_of_range.
    return m_signals.at(slot).connect([callback = std::move(callback)] { callback(); });
}

// Built on the first call after a change and then handed out again. Copying m_records copies
// pointers, not records. No access is registered, so taking a snapshot inside a scope does not
// subscribe it to the store.
std::shared_ptr<const FilterSnapshot> EditorFilters::snapshot() const {
    if (!m_snapshot) {
        m_snapshot = std::make_shared<const FilterSnapshot>(m_records, m_disabled);
    }
    return m_snapshot;
}

bool EditorFilters::accepts(FilterProperty property, const FilterSliderConfig& record) {
    const EditorFilterTypes expected = filterType(property);
    // Both checks are needed, as a record can carry the right type and still hold a value of
    // another case.
    if (record.type == expected && record.value.kind() == valueCase(expected)) {
        return true;
    }
    VELISTO_LOG_ERROR("Refused a filter record of type \"", rawValue(record.type), "\" with value case ",
                      caseIndex(record.value.kind()), " for the store property \"", propertyName(property),
                      "\"");
    return false;
}

void EditorFilters::recordAccess(std::size_t slot) const {
    ObservationScope::recordAccess(*this, slot);
}

void EditorFilters::changed(std::size_t slot) {
    // The cache goes before the signal, otherwise a listener that calls snapshot() would get the
    // state from before the change.
    m_snapshot.reset();
    m_signals[slot].send();
}

} // namespace velisto
