/*
 * Reads sampled curve tables, to adjust one HSL colour or to pack them as a two-row texture. A
 * read picks the table by curve kind, clamps the position and interpolates between neighbouring
 * samples. The colour adjustment is built on those reads, while the packing converts the stored
 * samples to half floats without interpolating. A height of 0.5 is neutral: it leaves the hue in
 * place and scales saturation or luminance by 1.
 */
#include "GradingTools/Values/CurveLookup.h"

#include <Imath/half.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace velisto {
namespace {

using CurveKind = ResolveCurvesLookup::CurveKind;

// A NaN counts as 0: the evaluation expects finite input, and a NaN must not
// reach the table index.
float clampUnit(float x) {
    if (!(x > 0)) {
        return 0;
    }
    return x > 1 ? 1 : x;
}

float readTable(const std::vector<float>& table, float x) {
    const std::size_t n = table.size();
    if (n == 0) {
        return 0.5f;
    }
    if (n == 1) {
        return table[0];
    }
    // With five values and x = 0.6, p is 2.4, so the result is 0.6 of entry 2 plus 0.4 of entry 3.
    // At x = 1 the position is the last index, and the limit on j keeps the read inside the table.
    const float p = clampUnit(x) * static_cast<float>(n - 1);
    const float floorP = std::floor(p);
    const std::size_t i = static_cast<std::size_t>(floorP);
    const std::size_t j = std::min(i + 1, n - 1);
    return table[i] + (p - floorP) * (table[j] - table[i]);
}

// The tables in the order of CurveKind.
constexpr std::vector<float> ResolveCurvesLookup::*tableMembers[] = {
    &ResolveCurvesLookup::hueVsHue,
    &ResolveCurvesLookup::hueVsSaturation,
    &ResolveCurvesLookup::hueVsLuminance,
    &ResolveCurvesLookup::luminanceVsSaturation,
    &ResolveCurvesLookup::saturationVsSaturation,
    &ResolveCurvesLookup::saturationVsLuminance,
};

float clampFactorResult(float value) {
    if (value <= 0) {
        return 0;
    }
    return value > 1 ? 1 : value;
}

} // namespace

// The kind's index selects the member pointer, so a new curve kind needs its table at the same
// position in tableMembers.
const std::vector<float>& ResolveCurvesLookup::table(CurveKind kind) const {
    return this->*tableMembers[caseIndex(kind)];
}

std::vector<float>& ResolveCurvesLookup::table(CurveKind kind) {
    return this->*tableMembers[caseIndex(kind)];
}

std::vector<std::uint16_t> ResolveCurvesLookup::halfFloatTexels() const {
    const std::size_t n = sampleCount > 0 ? static_cast<std::size_t>(sampleCount) : 0;
    std::vector<std::uint16_t> texels;
    texels.reserve(8 * n);
    for (std::size_t j = 0; j < n; ++j) {
        for (const float value :
             {hueVsHue[j], hueVsSaturation[j], hueVsLuminance[j], luminanceVsSaturation[j]}) {
            texels.push_back(imath_float_to_half(value));
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        for (const float value : {saturationVsSaturation[j], saturationVsLuminance[j], 0.0f, 1.0f}) {
            texels.push_back(imath_float_to_half(value));
        }
    }
    return texels;
}

float ResolveCurvesLookup::value(CurveKind kind, float x) const {
    return readTable(table(kind), x);
}

std::array<float, 3> ResolveCurvesLookup::applyToHSL(std::array<float, 3> hsl) const {
    const float h = clampUnit(hsl[0]);
    const float s = clampUnit(hsl[1]);
    const float l = clampUnit(hsl[2]);

    // A hue of 0.1 with a height of 0.75 gives -0.15, which wraps to 0.85.
    float hue = h - (value(CurveKind::hueVsHue, h) - 0.5f);
    hue -= std::trunc(hue);
    if (hue < 0) {
        hue += 1;
    }
    // The factors are read at the incoming h, s and l, not at adjusted values, so no curve affects
    // where another is read. A saturation of 0.4 with heights 0.75, 0.5 and 0.5 becomes 0.6.
    const float saturation = s * (2 * value(CurveKind::hueVsSaturation, h)) *
                             (2 * value(CurveKind::luminanceVsSaturation, l)) *
                             (2 * value(CurveKind::saturationVsSaturation, s));
    const float luminance =
        l * (2 * value(CurveKind::hueVsLuminance, h)) * (2 * value(CurveKind::saturationVsLuminance, s));
    return {hue, clampFactorResult(saturation), clampFactorResult(luminance)};
}

} // namespace velisto
