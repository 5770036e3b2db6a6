#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velisto {

// The owner of one connection. Destroying it (or calling cancel()) ends the
// connection; it is safe to outlive the signal it came from. Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto cancelFn = std::exchange(m_cancel, nullptr))
            cancelFn();
    }
    bool isActive() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// Keeps subscriptions alive for as long as their owner lives.
class SubscriptionBag {
public:
    void add(Subscription subscription) { m_items.push_back(std::move(subscription)); }
    void clear() { m_items.clear(); }
    bool empty() const { return m_items.empty(); }

private:
    std::vector<Subscription> m_items;
};

// A list of callbacks invoked in connection order by send().
//
// Single-threaded by contract: connect, cancel and send all happen on one
// thread (the main thread for every store and view model). A slot may cancel
// any subscription, connect new slots or destroy the signal while it runs:
// cancelled slots are not called afterwards, slots connected during a send
// first run on the next send.
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(const Args&...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription connect(Slot slot) {
        auto entry = std::make_shared<Entry>(Entry{m_state->nextId++, std::move(slot), true});
        m_state->entries.push_back(entry);
        std::weak_ptr<State> weakState = m_state;
        const std::uint64_t id = entry->id;
        return Subscription([weakState, id] {
            if (auto state = weakState.lock())
                state->disconnect(id);
        });
    }

    void send(const Args&... args) const {
        // A snapshot, so slots may change the connection list while we run.
        const auto snapshot = m_state->entries;
        for (const auto& entry : snapshot) {
            if (entry->connected)
                entry->slot(args...);
        }
    }

    std::size_t connectionCount() const { return m_state->entries.size(); }

private:
    struct Entry {
        std::uint64_t id = 0;
        Slot slot;
        bool connected = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 0;

        void disconnect(std::uint64_t id) {
            std::erase_if(entries, [id](const std::shared_ptr<Entry>& entry) {
                if (entry->id != id)
                    return false;
                entry->connected = false;
                return true;
            });
        }
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace velisto
