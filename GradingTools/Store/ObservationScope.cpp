/*
 * Tracks store reads through a per-thread pointer to the innermost scope: constructing a scope
 * installs it, store reads append to its list, and destruction restores the previous one.
 * onChange() then turns the collected list into one-shot connections.
 */
#include "GradingTools/Store/ObservationScope.h"

#include "GradingTools/Store/EditorFilters.h"

#include <algorithm>
#include <memory>

namespace velisto {
namespace {

thread_local ObservationScope* currentScope = nullptr;

} // namespace

// Scopes on a thread must end in the reverse order of their creation, or the restored pointer
// would name the wrong scope.
ObservationScope::ObservationScope() : m_previous(currentScope) {
    currentScope = this;
}

ObservationScope::~ObservationScope() {
    currentScope = m_previous;
}

bool ObservationScope::hasRead(const EditorFilters& store, FilterProperty property) const {
    return std::ranges::find(m_accesses, Access{&store, static_cast<std::size_t>(property)}) !=
           m_accesses.end();
}

bool ObservationScope::hasReadDisabled(const EditorFilters& store) const {
    return std::ranges::find(m_accesses, Access{&store, EditorFilters::disabledSlot}) != m_accesses.end();
}

Subscription ObservationScope::onChange(std::function<void()> onChange) const {
    // Shared by every connection: the first change reports and cancels them all.
    struct State {
        std::function<void()> callback;
        std::vector<Subscription> connections;
    };
    auto state = std::make_shared<State>();
    state->callback = std::move(onChange);
    // The connections hold the state weakly, so the returned subscription alone keeps it alive
    // once this call ends.
    std::weak_ptr<State> weakState = state;
    for (const Access& access : m_accesses) {
        state->connections.push_back(access.store->onSlotChange(access.slot, [weakState] {
            const auto locked = weakState.lock();
            if (!locked || !locked->callback) {
                return;
            }
            // Taking the callback out first makes a further change during the call find it empty
            // and return. The local copy also outlives the connections cleared next.
            const auto callback = std::exchange(locked->callback, nullptr);
            locked->connections.clear();
            callback();
        }));
    }
    return Subscription([state] {
        state->callback = nullptr;
        state->connections.clear();
    });
}

void ObservationScope::recordAccess(const EditorFilters& store, std::size_t slot) {
    if (currentScope == nullptr) {
        return;
    }
    const Access access{&store, slot};
    // Listing a slot once keeps onChange() to one connection per slot.
    if (std::ranges::find(currentScope->m_accesses, access) == currentScope->m_accesses.end()) {
        currentScope->m_accesses.push_back(access);
    }
}

} // namespace velisto
