#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velisto {

// The elements in order, each value only at its first position.
template <class T, class Hash = std::hash<T>>
std::vector<T> uniqued(const std::vector<T>& elements) {
    std::unordered_set<T, Hash> seen;
    std::vector<T> result;
    for (const T& element : elements) {
        if (seen.insert(element).second)
            result.push_back(element);
    }
    return result;
}

// `elements` sorted by the position of each element's key in `order` (the
// last position of a key listed twice wins); elements whose key is not listed
// go last. Stable: equal ranks keep their input order.
template <class T, class Key, class KeyOf>
std::vector<T> sortedMatching(std::vector<T> elements, const std::vector<Key>& order, KeyOf keyOf) {
    std::unordered_map<Key, std::size_t> position;
    for (std::size_t i = 0; i < order.size(); ++i)
        position[order[i]] = i;
    const auto rank = [&](const T& element) {
        const auto found = position.find(std::invoke(keyOf, element));
        return found == position.end() ? order.size() : found->second;
    };
    std::stable_sort(elements.begin(), elements.end(),
                     [&](const T& a, const T& b) { return rank(a) < rank(b); });
    return elements;
}

// The case after `value` in `allCases` (declaration order), wrapping from the
// last to the first. `value` must be one of `allCases`.
template <class E>
E nextCase(E value, std::span<const E> allCases) {
    const auto found = std::find(allCases.begin(), allCases.end(), value);
    if (found == allCases.end() || std::next(found) == allCases.end())
        return allCases.front();
    return *std::next(found);
}

// The element at `index`, absent when the index is out of range.
template <class Container>
auto safeElement(const Container& container, std::size_t index)
    -> std::optional<typename Container::value_type> {
    if (index >= std::size(container))
        return std::nullopt;
    return *std::next(std::begin(container), static_cast<std::ptrdiff_t>(index));
}

// The larger of `value` and `lower`, capped at `upper`.
template <class T>
T clamped(const T& value, const T& lower, const T& upper) {
    return std::min(std::max(value, lower), upper);
}

} // namespace velisto
