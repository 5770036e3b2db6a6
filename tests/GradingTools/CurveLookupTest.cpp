/*
 * Tests applying sampled curve tables to an HSL colour with components from 0 to 1, and the
 * interpolated table read behind it. A height of 0.5 is neutral: hue is not shifted, and
 * saturation and luminance are multiplied by 1.
 */
#include "GradingTools/Values/CurveLookup.h"
#include "GradingTools/Values/CurveSampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace velisto {
namespace {

using CurveKind = ResolveCurvesLookup::CurveKind;

// A lookup of `count` samples, every table flat at 0.5, with `kind` at `height`.
ResolveCurvesLookup flatLookup(std::int64_t count, std::optional<CurveKind> kind = {}, float height = 0.5f) {
    ResolveCurvesLookup lookup;
    lookup.sampleCount = count;
    for (const CurveKind each : allCases<CurveKind>()) {
        // An empty optional never equals a CurveKind, so without a kind all tables stay at 0.5. A
        // count of 0 leaves them empty.
        lookup.table(each).assign(static_cast<std::size_t>(count), each == kind ? height : 0.5f);
    }
    return lookup;
}

using HSL = std::array<float, 3>;

TEST(CurveLookup, NeutralLookupsLeaveColoursUnchangedAfterClamping) {
    const ResolveCurvesLookup sampled =
        ResolveCurvesSampler::sample(payload::ResolveCurves{}, ResolveCurvesLookup::standardSampleCount);
    for (const ResolveCurvesLookup& lookup : {sampled, flatLookup(0)}) {
        EXPECT_EQ(lookup.applyToHSL({0.3f, 0.4f, 0.6f}), (HSL{0.3f, 0.4f, 0.6f}));
        EXPECT_EQ(lookup.applyToHSL({-0.2f, 1.4f, 2.0f}), (HSL{0.0f, 1.0f, 1.0f}));
        // Hue 1 and hue 0 are the same colour, and the result is reported as 0.
        EXPECT_EQ(lookup.applyToHSL({1.0f, 0.5f, 0.5f})[0], 0.0f);
    }
}

TEST(CurveLookup, HueCurveTurnsTheHueBack) {
    // The shift is 0.5 minus the height, here -0.25: 0.1 - 0.25 = -0.15, which wraps to 0.85.
    EXPECT_NEAR(flatLookup(512, CurveKind::hueVsHue, 0.75f).applyToHSL({0.1f, 0.5f, 0.5f})[0], 0.85f, 1e-6);
}

TEST(CurveLookup, SaturationCurveScalesAndClamps) {
    // The factor is twice the height. At height 1, 0.3 becomes 0.6, while 0.7 would become 1.4 and
    // is cut to 1.
    const ResolveCurvesLookup lookup = flatLookup(512, CurveKind::saturationVsSaturation, 1.0f);
    EXPECT_FLOAT_EQ(lookup.applyToHSL({0.2f, 0.3f, 0.5f})[1], 0.6f);
    EXPECT_FLOAT_EQ(lookup.applyToHSL({0.2f, 0.7f, 0.5f})[1], 1.0f);
    // 1.4 is read and scaled as 1.
    EXPECT_FLOAT_EQ(flatLookup(512).applyToHSL({0.2f, 1.4f, 0.5f})[1], 1.0f);
    // A height of 0 removes luminance.
    EXPECT_FLOAT_EQ(flatLookup(512, CurveKind::saturationVsLuminance, 0.0f).applyToHSL({0.2f, 0.3f, 0.5f})[2],
                    0.0f);
}

TEST(CurveLookup, TablesReadByLinearInterpolation) {
    ResolveCurvesLookup lookup = flatLookup(512);
    lookup.hueVsSaturation[255] = 0.2f;
    lookup.hueVsSaturation[256] = 0.6f;
    // 0.5 x 511 = 255.5: halfway between indexes 255 and 256.
    EXPECT_FLOAT_EQ(lookup.value(CurveKind::hueVsSaturation, 0.5f), 0.4f);
    // 2 x 511 would point far past the last index, 511, so the position has to be brought into
    // range before the read.
    EXPECT_FLOAT_EQ(lookup.value(CurveKind::hueVsSaturation, 2.0f), 0.5f);

    // With one sample, count - 1 is 0, so both positions read that sample.
    const ResolveCurvesLookup single = flatLookup(1, CurveKind::hueVsLuminance, 0.9f);
    EXPECT_FLOAT_EQ(single.value(CurveKind::hueVsLuminance, 0.0f), 0.9f);
    EXPECT_FLOAT_EQ(single.value(CurveKind::hueVsLuminance, 0.7f), 0.9f);
    EXPECT_FLOAT_EQ(flatLookup(0).value(CurveKind::hueVsLuminance, 0.7f), 0.5f);
    // Not a number reads as position 0 instead of indexing out of range.
    EXPECT_FLOAT_EQ(lookup.value(CurveKind::hueVsSaturation, std::nanf("")), 0.5f);
}

} // namespace
} // namespace velisto
