#pragma once

#include "GradingTools/Values/OptionEnums.h"
#include "GradingTools/Values/ValueCoding.h"
#include "TuCommon/Json/JsonKit.h"

#include <string>

// The JSON coding of the grading module's values as saved edits embed them.
// Enumerations, colours, HSL band vectors, curves, the grain overlay and LUT
// references are coded by the value model itself (ValueCoding.h); only the
// colour-grade wheel style has a saved form of its own.
namespace velisto::json {

// Saved colour-grade wheels name their range by one letter ("H", "S", "M",
// "G"); the filter's own style names ("highlights", "shadow", ...) are read
// too, since both forms have been written. Letters are always written.
template <>
struct Coding<ColorGradeStyle> {
    static Json encode(ColorGradeStyle value) { return std::string(shortLabel(value)); }
    static Expected<ColorGradeStyle> decode(const Json& value);
};

} // namespace velisto::json
