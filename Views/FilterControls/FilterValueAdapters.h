#pragma once

// The glue between a filter's record in the store and the tool panel that
// edits its payload. Plain C++ (no Qt), main thread only.
//
// - caseAdapter<P>(filter): the typed binding a panel edits. A read gives
//   the payload when the record holds P's case, else a fallback; a write
//   puts P's case into the record (id and type stay) and writes the whole
//   record back. Writes report nothing: reporting is the edit reporter's.
// - The fallback is built once per filter type: the type's catalogue
//   default when that holds P's case, else P's family default. So it keeps
//   its ids from read to read, and a first write stores the record's own
//   type's default, never another filter's.
// - The slider case keeps the stored slider and takes only `currentValue`
//   from the written one (a row writes a whole SliderConfig; bounds, ids and
//   colours of the record stay as stored).
// - lookupAdapter<P>(toggles, onAction): a header accessory's binding over
//   the whole group: the first record holding P's case is read and written;
//   a write is followed by one configUpdate (not editing) with that record.
//   Without such a record a read gives the family default and a write does
//   nothing.

#include "GradingTools/Store/ControlUpdates.h"
#include "TuCommon/Binding.h"

#include <functional>
#include <map>
#include <vector>

namespace velisto {

using GroupActionHandler = std::function<void(const HeaderGroupAction&)>;

// The fallback payload of case P for a record of filter type `type`.
template <class P>
const P& caseFallback(EditorFilterTypes type) {
    static const std::map<EditorFilterTypes, P> ownDefaults = [] {
        std::map<EditorFilterTypes, P> defaults;
        for (const auto& [filterType, record] : defaultFilterSliderConfigs())
            if (const P* held = record.value.template get<P>())
                defaults.emplace(filterType, *held);
        return defaults;
    }();
    if (const auto found = ownDefaults.find(type); found != ownDefaults.end())
        return found->second;
    if constexpr (std::is_same_v<P, SliderConfig>) {
        static const SliderConfig family{AdjustmentType::exposure};
        return family;
    } else {
        static const P family{};
        return family;
    }
}

// The payload of case P in `record`, or its fallback.
template <class P>
P payloadOrFallback(const FilterSliderConfig& record) {
    if (const P* held = record.value.template get<P>())
        return *held;
    return caseFallback<P>(record.type);
}

// `record` with `written` put into its value by the rule of case P.
template <class P>
FilterSliderConfig withPayload(FilterSliderConfig record, const P& written) {
    if constexpr (std::is_same_v<P, SliderConfig>) {
        SliderConfig stored = payloadOrFallback<SliderConfig>(record);
        stored.currentValue = written.currentValue;
        record.value = stored;
    } else {
        record.value = written;
    }
    return record;
}

template <class P>
Binding<P> caseAdapter(FilterBinding filter) {
    return Binding<P>{
        [filter] { return payloadOrFallback<P>(filter.get()); },
        [filter](const P& written) { filter.set(withPayload<P>(filter.get(), written)); },
    };
}

// The edit reporter of one filter: each call sends configUpdate with the
// record as it stands at the call and the flag as passed.
std::function<void(bool)> editReporter(FilterBinding filter, GroupActionHandler onAction);

// The enable action of a plain slider row: asks to switch the filter on
// when it is off, off when it is on.
std::function<void()> filterEnableAction(EditorFilterTypes type, DisabledFilters disabled,
                                         GroupActionHandler onAction);

template <class P>
Binding<P> lookupAdapter(std::vector<FilterBinding> toggles, GroupActionHandler onAction) {
    auto firstHolding = [toggles]() -> const FilterBinding* {
        for (const FilterBinding& binding : toggles)
            if (binding.get().value.template get<P>())
                return &binding;
        return nullptr;
    };
    return Binding<P>{
        [firstHolding] {
            if (const FilterBinding* found = firstHolding())
                return payloadOrFallback<P>(found->get());
            if constexpr (std::is_same_v<P, SliderConfig>)
                return SliderConfig{AdjustmentType::exposure};
            else
                return P{};
        },
        [firstHolding, onAction](const P& written) {
            const FilterBinding* found = firstHolding();
            if (!found)
                return;
            found->set(withPayload<P>(found->get(), written));
            if (onAction)
                onAction(HeaderGroupAction{
                    HeaderGroupAction::ConfigUpdate{SliderConfigUpdate{found->get(), false}}});
        },
    };
}

} // namespace velisto
