#pragma once

#include "GradingTools/Values/Json.h"
#include "GradingTools/Values/OptionEnums.h"

namespace velisto {

// The print paper is stored as its raw value, a single integer (-1 for none).
Json toJson(PrintPaperType paper);
// Fails for anything but an integer from -1 to 2; no paper is substituted.
template <>
Expected<PrintPaperType> fromJson<PrintPaperType>(const Json& json);

} // namespace velisto
