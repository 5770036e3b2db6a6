#pragma once

#include "GradingTools/Store/FilterProperty.h"

#include <array>
#include <atomic>
#include <memory>
#include <set>
#include <span>

namespace velisto {

// The set of switched-off filter types of an edit.
using DisabledFilters = std::set<EditorFilterTypes>;

// An immutable copy of a filter store's 53 records and disabled set, for
// render threads and the video compositor, which never read the live store.
// Records are shared, not copied: a snapshot taken after one change shares
// the 52 unchanged records with the one before it. A snapshot never changes,
// so every member may be called from any thread.
class FilterSnapshot {
public:
    using Records = std::array<std::shared_ptr<const FilterSliderConfig>, filterPropertyCount>;

    // Every entry of `records` and `disabled` must be set.
    FilterSnapshot(Records records, std::shared_ptr<const DisabledFilters> disabled);

    const FilterSliderConfig& record(FilterProperty property) const;
    // The record of a filter type, through the store's type-to-property table.
    const FilterSliderConfig& config(EditorFilterTypes type) const;
    const DisabledFilters& disabled() const { return *m_disabled; }
    bool isEnabled(EditorFilterTypes type) const { return !m_disabled->contains(type); }

    // A snapshot in which every type of `types` that is disabled here holds
    // its cached default record (defaultFilterSliderConfig()) instead of its
    // own, the rest shared with this one. Which disabled filters render so is
    // the render pipeline's rule; it passes the types.
    FilterSnapshot withDefaultsForDisabled(std::span<const EditorFilterTypes> types) const;

    // Whether both snapshots hold the very same record object for `property`
    // (no copy was made between them).
    bool sharesRecord(const FilterSnapshot& other, FilterProperty property) const;

private:
    Records m_records;
    std::shared_ptr<const DisabledFilters> m_disabled;
};

// Hands the newest snapshot from the main thread to a render thread: the
// main thread publishes, any thread takes the latest. Lock-free for readers
// where the platform's atomic shared pointer is.
class FilterSnapshotChannel {
public:
    void publish(std::shared_ptr<const FilterSnapshot> snapshot) { m_latest.store(std::move(snapshot)); }
    // Null until something was published.
    std::shared_ptr<const FilterSnapshot> latest() const { return m_latest.load(); }

private:
    std::atomic<std::shared_ptr<const FilterSnapshot>> m_latest;
};

} // namespace velisto
