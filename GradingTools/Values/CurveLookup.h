#pragma once

#include "GradingTools/Values/ResolveCurves.h"

#include <array>
#include <cstdint>
#include <vector>

namespace velisto {

// The six hue, saturation and luminance curves sampled into evenly spaced
// tables: value i of a table is the curve's height at x = i / (sampleCount - 1)
// (at x = 0 when sampleCount is 1). Tables follow the order of CurveKind and
// each holds sampleCount values. A plain value; every operation is pure and
// may run on any thread.
struct ResolveCurvesLookup {
    using CurveKind = payload::ResolveCurves::CurveKind;

    // The count the curves filter samples with; its texture is this wide.
    static constexpr std::int64_t standardSampleCount = 512;

    std::int64_t sampleCount = 0;
    std::vector<float> hueVsHue;
    std::vector<float> hueVsSaturation;
    std::vector<float> hueVsLuminance;
    std::vector<float> luminanceVsSaturation;
    std::vector<float> saturationVsSaturation;
    std::vector<float> saturationVsLuminance;

    bool operator==(const ResolveCurvesLookup&) const = default;

    const std::vector<float>& table(CurveKind kind) const;
    std::vector<float>& table(CurveKind kind);

    // 2 x sampleCount texels of four IEEE half floats (bit patterns), the
    // first row before the second: row 1 texel j is (hueVsHue, hueVsSaturation,
    // hueVsLuminance, luminanceVsSaturation)[j], row 2 texel j is
    // (saturationVsSaturation, saturationVsLuminance)[j] followed by 0 and 1.
    // Packs only lookups whose tables hold sampleCount values.
    std::vector<std::uint16_t> halfFloatTexels() const;

    // The table of `kind` read at x (clamped to 0...1) by linear
    // interpolation; 0.5 for an empty table, the single value of a table of one.
    float value(CurveKind kind, float x) const;

    // A colour given as (hue in turns, saturation, luminance), each clamped to
    // 0...1, adjusted by the six curves: the hue curve turns the hue back by
    // (height - 0.5), the others scale saturation or luminance by 2 x height.
    // The hue comes back in [0, 1); saturation and luminance in 0...1.
    std::array<float, 3> applyToHSL(std::array<float, 3> hsl) const;
};

} // namespace velisto
