#pragma once

// A least-recently-used cache bounded by an entry count and a total cost
// (bytes, say). put() and get() make an entry the most recent; an insert past
// either bound drops the least recent entries until both hold again (an entry
// costlier than the whole bound is not kept). Not thread-safe: the owner
// locks.

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace velisto {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    using Cost = std::function<std::size_t(const Value&)>;

    LruCache(
        std::size_t maxCount, std::size_t maxCost, Cost cost = [](const Value&) { return 1; })
        : m_maxCount(maxCount), m_maxCost(maxCost), m_cost(std::move(cost)) {}

    std::optional<Value> get(const Key& key) {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return std::nullopt;
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return found->second->value;
    }

    bool contains(const Key& key) const { return m_index.contains(key); }

    void put(const Key& key, Value value) {
        remove(key);
        const std::size_t cost = m_cost(value);
        if (cost > m_maxCost || m_maxCount == 0)
            return;
        m_entries.push_front(Entry{key, std::move(value), cost});
        m_index.emplace(key, m_entries.begin());
        m_totalCost += cost;
        while (m_entries.size() > m_maxCount || m_totalCost > m_maxCost)
            eraseEntry(std::prev(m_entries.end()));
    }

    void remove(const Key& key) {
        if (const auto found = m_index.find(key); found != m_index.end())
            eraseEntry(found->second);
    }

    template <class Predicate>
    void removeIf(Predicate predicate) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            const auto next = std::next(it);
            if (predicate(it->key))
                eraseEntry(it);
            it = next;
        }
    }

    void clear() {
        m_entries.clear();
        m_index.clear();
        m_totalCost = 0;
    }

    std::size_t count() const { return m_entries.size(); }
    std::size_t totalCost() const { return m_totalCost; }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost = 0;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void eraseEntry(Iterator it) {
        m_totalCost -= it->cost;
        m_index.erase(it->key);
        m_entries.erase(it);
    }

    std::size_t m_maxCount;
    std::size_t m_maxCost;
    Cost m_cost;
    std::list<Entry> m_entries; // most recent first
    std::unordered_map<Key, Iterator, Hash> m_index;
    std::size_t m_totalCost = 0;
};

} // namespace velisto
