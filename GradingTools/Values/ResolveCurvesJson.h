#pragma once

#include "GradingTools/Values/Json.h"
#include "GradingTools/Values/ResolveCurves.h"

namespace velisto {

// {"activeCurve": kind, "bezierEnabled": bool, "curves": [kind, {"points":
// [...]}, kind, {...}, ...]}; every property of every point and handle is
// written, defaults included.
Json toJson(const payload::ResolveCurves& value);
// "activeCurve", "bezierEnabled" and "curves" may be missing or null
// (hueVsHue, false, no curves); kinds missing from "curves" get their default
// points and every curve is sorted into point order. Anything else missing,
// mistyped or unknown fails the whole value; a point id must be a UUID.
template <>
Expected<payload::ResolveCurves> fromJson<payload::ResolveCurves>(const Json& json);

} // namespace velisto
