#pragma once

#include "GradingTools/Values/RawValueTable.h"

#include <span>
#include <string_view>

namespace velisto {

// Specialise for an enumeration whose cases have fixed display titles:
//   static std::span<const std::string_view> titles();  // in declaration order
template <class E>
struct EnumTitles;

template <class E>
concept TitledEnum = requires {
    EnumTitles<E>::titles();
};

template <TitledEnum E>
std::string_view displayTitle(E value) {
    return EnumTitles<E>::titles()[caseIndex(value)];
}

} // namespace velisto
