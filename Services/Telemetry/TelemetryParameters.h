#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace velisto {

// One value of an event's parameters.
using TelemetryValue = std::variant<bool, std::int64_t, double, std::string>;

// An event's parameters, keyed by name. Events take them as
// std::optional<TelemetryParameters>: "no parameters" (none) and "empty
// parameters" (an empty map) are different calls and stay apart in every
// provider, down to the lines written.
using TelemetryParameters = std::map<std::string, TelemetryValue>;

} // namespace velisto
