#pragma once

#include "GradingTools/Values/Json.h"
#include "GradingTools/Values/RawValueTable.h"
#include "TuCommon/Json/JsonKit.h"

#include <string>
#include <type_traits>

// The JSON kit's coding of the value model's enumerations: each case as its
// raw value (a string or an integer), compared exactly, letter case included.
namespace velisto::json {

static_assert(std::is_same_v<velisto::Json, Json>, "the value model codes with the kit's JSON type");

template <class E>
concept RawValueEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::entries();
};

template <RawValueEnum E>
struct Coding<E> {
    using Raw = typename EnumTraits<E>::Raw;

    static Json encode(E value) {
        if constexpr (std::is_same_v<Raw, std::string_view>) {
            return std::string(rawValue(value));
        } else {
            return rawValue(value);
        }
    }

    static Expected<E> decode(const Json& value) {
        if constexpr (std::is_same_v<Raw, std::string_view>) {
            return decodeCase<E, std::string>(value, "enumeration",
                                              [](const std::string& raw) { return fromRawValue<E>(raw); });
        } else {
            return decodeCase<E, int>(value, "enumeration", [](int raw) { return fromRawValue<E>(raw); });
        }
    }
};

} // namespace velisto::json
