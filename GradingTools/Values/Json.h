#pragma once

#include "TuCommon/Error.h"

#include <nlohmann/json_fwd.hpp>

namespace velisto {

// Encoded forms of the grade's values that saved edits, presets and projects
// embed. They are coded with the product's JSON kit (TuCommon/Json/JsonKit.h)
// and follow its rules: objects keep the key order their format gives, types
// are strict, dates are seconds since 2001-01-01, and failures are the kit's
// errors carrying the coding path of the failing key.
//
// Each value type provides `Json toJson(const T&)` and a specialisation of
// fromJson<T>; decoding never throws.

// The kit's JSON type (json::Json), named here without pulling in the whole
// library for every user of the value model.
using Json = nlohmann::ordered_json;

template <class T>
Expected<T> fromJson(const Json& json);

} // namespace velisto
