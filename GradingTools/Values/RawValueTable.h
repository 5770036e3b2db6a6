#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace velisto {

// One case of an enumeration with its stored raw value.
template <class E, class Raw>
struct EnumEntry {
    E value;
    Raw raw;
};

// Specialise for each enumeration whose cases carry raw values:
//   using Raw = std::string_view (or int);
//   static std::span<const EnumEntry<E, Raw>> entries();  // in declaration order
// The enumeration's underlying values must be the case indices 0..N-1.
template <class E>
struct EnumTraits;

template <class E>
constexpr std::size_t caseIndex(E value) {
    return static_cast<std::size_t>(std::to_underlying(value));
}

template <class E>
auto rawValue(E value) -> typename EnumTraits<E>::Raw {
    return EnumTraits<E>::entries()[caseIndex(value)].raw;
}

// The case whose raw value matches exactly (case-sensitive), or none.
template <class E>
std::optional<E> fromRawValue(typename EnumTraits<E>::Raw raw) {
    for (const auto& entry : EnumTraits<E>::entries()) {
        if (entry.raw == raw) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// Every case in declaration order.
template <class E>
auto allCases() {
    struct Cases {
        std::span<const EnumEntry<E, typename EnumTraits<E>::Raw>> entries;
        struct Iterator {
            const EnumEntry<E, typename EnumTraits<E>::Raw>* at;
            E operator*() const { return at->value; }
            Iterator& operator++() {
                ++at;
                return *this;
            }
            bool operator==(const Iterator&) const = default;
        };
        Iterator begin() const { return {entries.data()}; }
        Iterator end() const { return {entries.data() + entries.size()}; }
        std::size_t size() const { return entries.size(); }
        E operator[](std::size_t index) const { return entries[index].value; }
    };
    return Cases{EnumTraits<E>::entries()};
}

// True when entries()[i].value is the case with index i, for every i.
template <class E, class Raw, std::size_t N>
constexpr bool inDeclarationOrder(const EnumEntry<E, Raw> (&entries)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (caseIndex(entries[i].value) != i) {
            return false;
        }
    }
    return true;
}

} // namespace velisto
