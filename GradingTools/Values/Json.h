#pragma once

#include "TuCommon/Error.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace velisto {

// Encoded forms of the grade's values that saved edits, presets and projects
// embed. Each value type provides `nlohmann::json toJson(const T&)` and a
// specialisation of fromJson<T>; decoding never throws.
template <class T>
Expected<T> fromJson(const nlohmann::json& json);

inline constexpr const char* valueErrorDomain = "GradingTools.Values";

enum class ValueErrorCode { decodingFailed = 1 };

// A decoding failure: `what` names the value, `detail` the offending key or text.
inline std::unexpected<Error> decodingError(const std::string& what, const std::string& detail) {
    return makeError(valueErrorDomain, static_cast<int>(ValueErrorCode::decodingFailed),
                     "The saved " + what + " could not be read.", detail,
                     "The file may be damaged or come from a newer version.");
}

} // namespace velisto
