#pragma once

#include "TuCommon/Json/JsonKit.h"

#include <optional>
#include <string>

namespace velisto::fuzz {

// The text a value written as a T dumps to, when it decodes as one; a value
// that decodes must encode and dump again (a failure there traps).
template <class T>
std::optional<std::string> roundTrip(const json::Json& value) {
    auto decoded = json::decode<T>(value);
    if (!decoded)
        return std::nullopt;
    auto text = json::dump(json::encode(*decoded));
    if (!text)
        __builtin_trap();
    return std::move(*text);
}

} // namespace velisto::fuzz
