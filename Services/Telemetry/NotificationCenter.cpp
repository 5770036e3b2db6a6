/*
 * Keeps one signal per name: observe() connects a callback to it and post() sends it, both on the
 * thread that constructed the centre. No lock guards the map; the thread assertion stands in for
 * one.
 */
#include "Services/Telemetry/NotificationCenter.h"

#include <cassert>

namespace velisto {

NotificationCenter::NotificationCenter() : m_owningThread(std::this_thread::get_id()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

Subscription NotificationCenter::observe(std::string_view name, Callback callback) {
    assertOwningThread();
    // The map's transparent comparator lets a string_view be looked up without building a string;
    // one is made only for a new name.
    auto found = m_signals.find(name);
    if (found == m_signals.end())
        found = m_signals.emplace(std::string(name), std::make_unique<Signal<>>()).first;
    return found->second->connect([callback = std::move(callback)] { callback(); });
}

void NotificationCenter::post(std::string_view name) const {
    assertOwningThread();
    // A name never observed has no signal, so the post does nothing and adds no entry.
    const auto found = m_signals.find(name);
    if (found != m_signals.end())
        found->second->send();
}

std::size_t NotificationCenter::observerCount(std::string_view name) const {
    const auto found = m_signals.find(name);
    return found == m_signals.end() ? 0 : found->second->connectionCount();
}

void NotificationCenter::assertOwningThread() const {
    assert(std::this_thread::get_id() == m_owningThread &&
           "post to a NotificationCenter on its own thread: use mainDispatcher().post() from others");
}

} // namespace velisto
