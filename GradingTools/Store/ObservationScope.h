#pragma once

#include "GradingTools/Store/FilterProperty.h"
#include "TuCommon/Signal.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace velisto {

class EditorFilters;

// Collects which properties of filter stores a piece of work reads (a view
// model evaluating a panel, for example), so that it can be told when one of
// exactly those changes and of nothing else. While a scope lives it is the
// current scope of its thread; every observed read of a store registers there
// (nested scopes: the innermost). Main thread, like the stores.
class ObservationScope {
public:
    struct Access {
        const EditorFilters* store = nullptr;
        std::size_t slot = 0; // a FilterProperty, or EditorFilters::disabledSlot

        bool operator==(const Access&) const = default;
    };

    ObservationScope();
    ~ObservationScope();
    ObservationScope(const ObservationScope&) = delete;
    ObservationScope& operator=(const ObservationScope&) = delete;

    // Each property at most once, in the order of the first read.
    const std::vector<Access>& accesses() const { return m_accesses; }
    bool hasRead(const EditorFilters& store, FilterProperty property) const;
    bool hasReadDisabled(const EditorFilters& store) const;

    // Calls `onChange` once, after the first change of any property read so
    // far; later changes are not reported (track again to keep observing).
    // The stores read must be alive now; the subscription may outlive them.
    [[nodiscard]] Subscription onChange(std::function<void()> onChange) const;

    // Called by the stores on every observed read.
    static void recordAccess(const EditorFilters& store, std::size_t slot);

private:
    ObservationScope* m_previous = nullptr;
    std::vector<Access> m_accesses;
};

} // namespace velisto
