#pragma once

#include "GradingTools/Values/ColorValues.h"
#include "GradingTools/Values/LUTValue.h"
#include "GradingTools/Values/OptionEnums.h"
#include "GradingTools/Values/OverlayTextures.h"
#include "GradingTools/Values/RawValueTable.h"
#include "GradingTools/Values/ResolveCurves.h"
#include "GradingTools/Values/ToneCurves.h"
#include "TuCommon/Json/JsonKit.h"

#include <string>
#include <string_view>
#include <type_traits>

// The JSON coding of the grading module's values as saved edits embed them:
// enumerations by raw value, colours, HSL band vectors, curves and LUT
// references.
namespace velisto::json {

template <class E>
concept RawValueEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::entries();
};

// An enumeration with a raw-value table: its raw string or integer, compared
// exactly.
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

// Saved colour-grade wheels name their range by one letter ("H", "S", "M",
// "G"); the filter's own style names ("highlights", "shadow", ...) are read
// too, since both forms have been written. Letters are always written.
template <>
struct Coding<ColorGradeStyle> {
    static Json encode(ColorGradeStyle value) { return std::string(shortLabel(value)); }
    static Expected<ColorGradeStyle> decode(const Json& value);
};

// {"r", "g", "b"}, all required.
template <>
struct Coding<RGB> {
    static Json encode(const RGB& value);
    static Expected<RGB> decode(const Json& value);
};

// A list of numbers; the value model keeps what fits of a list of other than
// three numbers.
template <>
struct Coding<CIVectorCodableWrapper> {
    static Json encode(const CIVectorCodableWrapper& value);
    static Expected<CIVectorCodableWrapper> decode(const Json& value);
};

// The value model's own form (levels resampled to five on reading).
template <>
struct Coding<payload::ToneCurves> {
    static Json encode(const payload::ToneCurves& value);
    static Expected<payload::ToneCurves> decode(const Json& value);
};

// The value model's own form (missing kinds get their default points).
template <>
struct Coding<payload::ResolveCurves> {
    static Json encode(const payload::ResolveCurves& value);
    static Expected<payload::ResolveCurves> decode(const Json& value);
};

// {"id", "selected"?, "intensity"}; read by the value model's rules.
template <>
struct Coding<GrainOverlayFilter> {
    static Json encode(const GrainOverlayFilter& value);
    static Expected<GrainOverlayFilter> decode(const Json& value);
};

// {"path", "lutName"?, "resourceType", "isUserUpload", "intensity",
// "createdAt"?}. "path" (a file URL) and "resourceType" are required,
// "lutName" must be a string when present; the flag, the intensity and the
// date read leniently (false, 1.0, none) and never fail. The date is in the
// documents' form (seconds since 2001), so this coding is the saved model's,
// not the value model's (which writes ISO 8601 text).
template <>
struct Coding<LUTValue> {
    static Json encode(const LUTValue& value);
    static Expected<LUTValue> decode(const Json& value);
};

} // namespace velisto::json
