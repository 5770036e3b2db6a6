#pragma once

#include "GradingTools/Store/FilterProperty.h"
#include "GradingTools/Store/FilterSnapshot.h"
#include "GradingTools/Values/SliderGroup.h"
#include "TuCommon/Binding.h"
#include "TuCommon/Signal.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace velisto {

class EditorFilters;

// A get and a set function over one record of a store, as a panel's control
// holds it. Both keep the store alive; get is the store's observed read, set
// its equality-guarded write.
using FilterBinding = Binding<FilterSliderConfig>;

// The filter store of one edit: one record per filter of the grade (53) and
// the set of switched-off filter types. Every mask layer, preset, project and
// the LUT baker hold stores of their own; a reset makes a new store.
//
// Observation is per property: each record and the disabled set has its own
// change signal, sent after the change on the writing thread. A write of a
// record equal to the stored one (same id, same type, equal value, slider ids
// included) is skipped without a signal; an in-place modification always
// signals. Reads register with the current ObservationScope.
//
// Writes keep each record paired with its property: a record of another
// filter type, or whose value holds another case than its type's, is refused
// and logged.
//
// Main thread only, like the screens that use it. Render threads and the video
// compositor take snapshot(), an immutable copy sharing unchanged records.
class EditorFilters {
public:
    // The observation slot of the disabled set, after the 53 record slots.
    static constexpr std::size_t disabledSlot = filterPropertyCount;

    // A store in the initial state: for every property a fresh default record
    // of its filter type (a new id, new slider ids), and nothing disabled.
    EditorFilters();
    EditorFilters(const EditorFilters&) = delete;
    EditorFilters& operator=(const EditorFilters&) = delete;

    // A copy of the record; registers an access.
    FilterSliderConfig get(FilterProperty property) const;
    // The record of a filter type through keyPathByFilterType(); registers an access.
    FilterSliderConfig config(EditorFilterTypes type) const;

    // Stores `record` and signals, unless it equals the stored record (then
    // nothing happens). Returns false when the record was refused for not
    // matching the property.
    bool set(FilterProperty property, const FilterSliderConfig& record);
    // Hands the stored record to `mutation` and signals afterwards, also when
    // nothing changed and also when `mutation` throws. A mutation that breaks
    // the record's pairing is undone (and logged).
    template <class Mutation>
    void modify(FilterProperty property, Mutation&& mutation);

    DisabledFilters disabled() const;
    // Stores the set and signals, unless it has the same members.
    void setDisabled(const DisabledFilters& disabled);
    template <class Mutation>
    void modifyDisabled(Mutation&& mutation);

    // Store access by filter type and by panel.
    static FilterBinding binding(EditorFilterTypes type, std::shared_ptr<EditorFilters> store);
    // One binding per filter type of the panel, in the panel's order.
    static std::vector<FilterBinding> bindings(SliderGroup group,
                                               const std::shared_ptr<EditorFilters>& store);
    // Whether a filter of the panel differs from its default; stops (and stops
    // registering reads) at the first that does. Disabled filters count.
    bool isGroupModified(SliderGroup group) const;
    bool isEnabled(EditorFilterTypes type) const;
    // Enables or disables one filter type; signals the disabled set on every
    // call, also when the set did not change.
    void setEnabled(bool enabled, EditorFilterTypes type);
    // True while any filter type of the panel is enabled.
    bool isGroupEnabled(SliderGroup group) const;
    // setEnabled() for each filter type of the panel, in its order: one signal each.
    void setGroupEnabled(bool enabled, SliderGroup group);

    // Change signals, one per record property and one for the disabled set.
    [[nodiscard]] Subscription onChange(FilterProperty property, std::function<void()> callback) const;
    [[nodiscard]] Subscription onDisabledChange(std::function<void()> callback) const;
    // The signal of an observation slot (a property index or disabledSlot).
    [[nodiscard]] Subscription onSlotChange(std::size_t slot, std::function<void()> callback) const;

    // The whole store as it stands, for other threads; the same snapshot
    // until the next change.
    std::shared_ptr<const FilterSnapshot> snapshot() const;

private:
    using Record = std::shared_ptr<const FilterSliderConfig>;

    // Whether the record may be stored in the property; logs a refusal.
    static bool accepts(FilterProperty property, const FilterSliderConfig& record);
    void recordAccess(std::size_t slot) const;
    void changed(std::size_t slot);

    FilterSnapshot::Records m_records;
    std::shared_ptr<const DisabledFilters> m_disabled;
    mutable std::array<Signal<>, filterPropertyCount + 1> m_signals;
    mutable std::shared_ptr<const FilterSnapshot> m_snapshot;
};

template <class Mutation>
void EditorFilters::modify(FilterProperty property, Mutation&& mutation) {
    recordAccess(static_cast<std::size_t>(property));
    auto edited = std::make_shared<FilterSliderConfig>(*m_records[static_cast<std::size_t>(property)]);
    // The signal goes out however the mutation ends.
    struct Announce {
        EditorFilters* store;
        std::size_t slot;
        ~Announce() { store->changed(slot); }
    } announce{this, static_cast<std::size_t>(property)};
    std::forward<Mutation>(mutation)(*edited);
    if (accepts(property, *edited)) {
        m_records[static_cast<std::size_t>(property)] = std::move(edited);
    }
}

template <class Mutation>
void EditorFilters::modifyDisabled(Mutation&& mutation) {
    recordAccess(disabledSlot);
    DisabledFilters edited = *m_disabled;
    struct Announce {
        EditorFilters* store;
        ~Announce() { store->changed(disabledSlot); }
    } announce{this};
    std::forward<Mutation>(mutation)(edited);
    m_disabled = std::make_shared<const DisabledFilters>(std::move(edited));
}

} // namespace velisto
