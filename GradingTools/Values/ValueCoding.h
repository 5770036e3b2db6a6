#pragma once

#include "GradingTools/Values/ColorValues.h"
#include "GradingTools/Values/EnumCoding.h"
#include "GradingTools/Values/HSLBands.h"
#include "GradingTools/Values/LUTReference.h"
#include "GradingTools/Values/OverlayTextures.h"
#include "GradingTools/Values/ResolveCurvesJson.h"
#include "GradingTools/Values/ToneCurves.h"
#include "TuCommon/Json/JsonKit.h"

// The JSON kit's Coding of the value model's records, so that the records
// that embed them (saved edits, presets, projects) read and write them with
// the value model's own rules: one coding per record.
namespace velisto::json {

template <class T>
struct ValueModelCoding {
    static Json encode(const T& value) { return toJson(value); }
    static Expected<T> decode(const Json& value) { return velisto::fromJson<T>(value); }
};

template <>
struct Coding<RGB> : ValueModelCoding<RGB> {};
template <>
struct Coding<CIVectorCodableWrapper> : ValueModelCoding<CIVectorCodableWrapper> {};
template <>
struct Coding<HSLFilterCore> : ValueModelCoding<HSLFilterCore> {};
template <>
struct Coding<payload::ToneCurves> : ValueModelCoding<payload::ToneCurves> {};
template <>
struct Coding<payload::ToneCurves::Data> : ValueModelCoding<payload::ToneCurves::Data> {};
template <>
struct Coding<payload::ResolveCurves> : ValueModelCoding<payload::ResolveCurves> {};
template <>
struct Coding<GrainOverlayFilter> : ValueModelCoding<GrainOverlayFilter> {};
template <>
struct Coding<LUTValue> : ValueModelCoding<LUTValue> {};

} // namespace velisto::json
