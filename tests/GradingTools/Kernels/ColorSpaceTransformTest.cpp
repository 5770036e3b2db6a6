#include "GradingTools/Kernels/ColorSpaceTransformFilter.h"
#include "GradingTools/Kernels/ColorSpaceTransformMath.h"

#include <OpenColorIO/OpenColorIO.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace velisto {
namespace {

namespace OCIO = OCIO_NAMESPACE;
using cst::Adaptation;
using Triple = std::array<double, 3>;

// Our transform in double precision, with a chosen white adaptation.
Triple ours(int inSpace, int inGamma, int outSpace, int outGamma, Adaptation adaptation, Triple v) {
    for (double& c : v)
        c = cst::decode(inGamma, c);
    v = colormath::apply(cst::gamutConversion(inSpace, outSpace, adaptation), v);
    for (double& c : v)
        c = cst::encode(outGamma, c);
    return v;
}

Triple ocio(const std::string& style, Triple v) {
    auto transform = OCIO::BuiltinTransform::Create();
    transform->setStyle(style.c_str());
    const auto cpu = OCIO::Config::CreateRaw()->getProcessor(transform)->getDefaultCPUProcessor();
    float p[3] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    cpu->applyRGB(p);
    return {p[0], p[1], p[2]};
}

// Encoded signal values covering black to the top of the code range.
std::vector<Triple> encodedSamples() {
    std::vector<Triple> samples;
    for (double r = 0.0; r <= 1.0; r += 0.125)
        for (double g = 0.05; g <= 1.0; g += 0.2)
            for (double b = 0.1; b <= 1.0; b += 0.3)
                samples.push_back({r, g, b});
    return samples;
}

// XYZ (D65) of in-gamut Rec.709 colours.
std::vector<Triple> xyzSamples() {
    std::vector<Triple> samples;
    const auto toXyz = cst::rgbToXyz(cst::kRec709ColorSpace);
    for (double r = 0.02; r <= 1.0; r += 0.24)
        for (double g = 0.03; g <= 1.0; g += 0.24)
            for (double b = 0.05; b <= 1.0; b += 0.3)
                samples.push_back(colormath::apply(toXyz, {r, g, b}));
    return samples;
}

struct OcioCase {
    std::string style;
    int inSpace, inGamma, outSpace, outGamma;
    Adaptation adaptation; // the one the OpenColorIO transform is built with
    bool xyzInput;
    // The ACES reference of ACEScc ends in a clamp to non-negative values,
    // which is no part of the curve or the gamut (we keep such colours).
    bool clampsNegative = false;
};

Triple clampedIf(bool clamp, Triple v) {
    if (clamp)
        for (double& c : v)
            c = std::max(c, 0.0);
    return v;
}

// Every OpenColorIO 2.1 built-in whose curve and gamut we share.
const std::vector<OcioCase> kOcioCases = {
    {"ACEScct_to_ACES2065-1", 1, 1, 0, 11, Adaptation::Cat02, false},
    {"ACEScc_to_ACES2065-1", 1, 0, 0, 11, Adaptation::Cat02, false, true},
    {"ACEScg_to_ACES2065-1", 1, 11, 0, 11, Adaptation::Cat02, false},
    {"ARRI_ALEXA-LOGC-EI800-AWG_to_ACES2065-1", 3, 3, 0, 11, Adaptation::Cat02, false},
    {"SONY_SLOG3-SGAMUT3.CINE_to_ACES2065-1", 8, 14, 0, 11, Adaptation::Cat02, false},
    {"RED_LOG3G10-RWG_to_ACES2065-1", 7, 13, 0, 11, Adaptation::Bradford, false},
    {"UTILITY - ACES-AP0_to_CIE-XYZ-D65_BFD", 0, 11, 14, 11, Adaptation::Bradford, false},
    {"UTILITY - ACES-AP1_to_CIE-XYZ-D65_BFD", 1, 11, 14, 11, Adaptation::Bradford, false},
    {"UTILITY - ACES-AP1_to_LINEAR-REC709_BFD", 1, 11, 13, 11, Adaptation::Bradford, false},
    {"DISPLAY - CIE-XYZ-D65_to_sRGB", 14, 11, 13, 15, Adaptation::Bradford, true},
    {"DISPLAY - CIE-XYZ-D65_to_G2.2-REC.709", 14, 11, 13, 8, Adaptation::Bradford, true},
    {"DISPLAY - CIE-XYZ-D65_to_REC.1886-REC.709", 14, 11, 13, 9, Adaptation::Bradford, true},
    {"DISPLAY - CIE-XYZ-D65_to_REC.1886-REC.2020", 14, 11, 12, 9, Adaptation::Bradford, true},
    {"DISPLAY - CIE-XYZ-D65_to_G2.6-P3-D65", 14, 11, 11, 10, Adaptation::Bradford, true},
    {"DISPLAY - CIE-XYZ-D65_to_G2.6-P3-DCI-BFD", 14, 11, 9, 10, Adaptation::Bradford, true},
    {"DISPLAY - CIE-XYZ-D65_to_G2.6-P3-D60-BFD", 14, 11, 10, 10, Adaptation::Bradford, true},
};

TEST(ColorSpaceTransformMath, MatchesOpenColorIOForEverySharedCurveAndGamut) {
    for (const auto& c : kOcioCases) {
        SCOPED_TRACE(c.style);
        double worst = 0;
        for (const Triple& v : c.xyzInput ? xyzSamples() : encodedSamples()) {
            const Triple expected = ocio(c.style, v);
            const Triple actual = clampedIf(
                c.clampsNegative, ours(c.inSpace, c.inGamma, c.outSpace, c.outGamma, c.adaptation, v));
            for (int i = 0; i < 3; ++i) {
                // Relative above 1, where the log curves reach hundreds.
                const double scale = std::max(1.0, std::fabs(expected[i]));
                worst = std::max(worst, std::fabs(actual[i] - expected[i]) / scale);
            }
        }
        EXPECT_LT(worst, 1e-4);
    }
}

TEST(ColorSpaceTransformMath, TheFilterPathMatchesOpenColorIOWithItsOwnAdaptation) {
    // The kernel runs in float with CAT02 adaptation: compare it where
    // OpenColorIO adapts the same way.
    for (const auto& c : kOcioCases) {
        if (c.adaptation != Adaptation::Cat02)
            continue;
        SCOPED_TRACE(c.style);
        const auto plan =
            ColorSpaceTransformPlan::make(c.inSpace, c.inGamma, c.outSpace, c.outGamma, false, 0, 0);
        for (const Triple& v : encodedSamples()) {
            const Triple expected = ocio(c.style, v);
            const auto actual = plan.apply({float(v[0]), float(v[1]), float(v[2])});
            const Triple got = clampedIf(c.clampsNegative, {actual.r, actual.g, actual.b});
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(got[i], expected[i], 1e-4 * std::max(1.0, std::fabs(expected[i])));
        }
    }
}

TEST(ColorSpaceTransformMath, EverySpaceAndGammaRoundTripsThroughTheWorkingSpace) {
    constexpr int kWorkingSpace = 5; // DaVinci Wide Gamut, linear
    for (int space = 0; space < cst::kColorSpaceCount; ++space) {
        for (int gamma = 0; gamma < cst::kGammaCount; ++gamma) {
            SCOPED_TRACE("space " + std::to_string(space) + " gamma " + std::to_string(gamma));
            const auto in =
                ColorSpaceTransformPlan::make(space, gamma, kWorkingSpace, cst::kLinearGamma, false, 0, 0);
            const auto out =
                ColorSpaceTransformPlan::make(kWorkingSpace, cst::kLinearGamma, space, gamma, false, 0, 0);
            double exactWorst = 0;
            float kernelWorst = 0;
            for (const Triple& v : encodedSamples()) {
                // The maths itself, in double precision, gives the signal back.
                const Triple back =
                    ours(kWorkingSpace, cst::kLinearGamma, space, gamma, Adaptation::Cat02,
                         ours(space, gamma, kWorkingSpace, cst::kLinearGamma, Adaptation::Cat02, v));
                for (int i = 0; i < 3; ++i)
                    exactWorst = std::max(exactWorst, std::fabs(back[i] - v[i]));
                // The float kernel keeps the light to float precision; judged
                // in linear light, relative to the colour's largest channel,
                // because a power curve's infinite slope at black magnifies
                // any rounding of a channel near zero.
                const kernels::Rgb source{float(v[0]), float(v[1]), float(v[2])};
                const kernels::Rgb result = out.apply(in.apply(source));
                const float a[3] = {source.r, source.g, source.b}, b[3] = {result.r, result.g, result.b};
                float peak = 1e-3f;
                for (float c : a)
                    peak = std::max(peak, std::fabs(cst::decode(gamma, c)));
                for (int i = 0; i < 3; ++i)
                    kernelWorst = std::max(
                        kernelWorst, std::fabs(cst::decode(gamma, b[i]) - cst::decode(gamma, a[i])) / peak);
            }
            EXPECT_LT(exactWorst, 2e-6); // power curves turn a 1e-16 residual at black into 1e-6
            EXPECT_LT(kernelWorst, 1e-5f);
        }
    }
}

TEST(ColorSpaceTransformMath, CurvesInvertInBothDirections) {
    for (int gamma = 0; gamma < cst::kGammaCount; ++gamma) {
        SCOPED_TRACE("gamma " + std::to_string(gamma));
        for (double y = 0.0; y <= 1.0; y += 1.0 / 64)
            EXPECT_NEAR(cst::encode(gamma, cst::decode(gamma, y)), y, 1e-9);
        // Linear values from just above black to far above white. Apple Log
        // holds below -0.056 and ACEScc below 0, so start above both.
        for (double x = 0.001; x < 40.0; x *= 1.7)
            EXPECT_NEAR(cst::decode(gamma, cst::encode(gamma, x)), x, 1e-9 * std::max(1.0, x));
    }
}

// The render kernel's fast row forms of every curve against the exact
// curves: encoded values over the code range and beyond, linear values from
// deep shadows to highlights, negatives included.
TEST(ColorSpaceTransformMath, TheFastRowsFollowTheExactCurves) {
    std::vector<float> encoded, linear;
    for (float v = -0.2f; v <= 1.5f; v += 0.0007f)
        encoded.push_back(v);
    for (float x = -0.5f; x <= 64.0f; x = x < 0.01f ? x + 1e-4f : x * 1.003f)
        linear.push_back(x);
    for (int gamma = 0; gamma < cst::kGammaCount; ++gamma) {
        SCOPED_TRACE("gamma " + std::to_string(gamma));
        std::vector<float> decoded = encoded, reencoded = linear;
        cst::decodeRow(gamma, decoded.data(), static_cast<int>(decoded.size()));
        cst::encodeRow(gamma, reencoded.data(), static_cast<int>(reencoded.size()));
        double worst = 0;
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            const double exact = cst::decode(gamma, encoded[i]);
            worst = std::max(worst, std::fabs(decoded[i] - exact) / std::max(1.0, std::fabs(exact)));
        }
        for (std::size_t i = 0; i < linear.size(); ++i) {
            const double exact = cst::encode(gamma, linear[i]);
            worst = std::max(worst, std::fabs(reencoded[i] - exact) / std::max(1.0, std::fabs(exact)));
        }
        EXPECT_LT(worst, 1e-5);
    }
    // A whole transform, rows against pixels.
    const auto plan = ColorSpaceTransformPlan::make(5, 11, 13, 12, true, 1000, 100);
    float r[3] = {0.02f, 0.5f, 7.0f}, g[3] = {0.3f, 0.18f, 3.0f}, b[3] = {0.9f, 0.0f, -0.1f};
    const float r0[3] = {r[0], r[1], r[2]}, g0[3] = {g[0], g[1], g[2]}, b0[3] = {b[0], b[1], b[2]};
    plan.applyRow(r, g, b, 3);
    for (int i = 0; i < 3; ++i) {
        const kernels::Rgb exact = plan.apply({r0[i], g0[i], b0[i]});
        EXPECT_NEAR(r[i], exact.r, 1e-5f);
        EXPECT_NEAR(g[i], exact.g, 1e-5f);
        EXPECT_NEAR(b[i], exact.b, 1e-5f);
    }
}

TEST(ColorSpaceTransformMath, PublishedAnchorValues) {
    struct Anchor {
        int gamma;
        double linear;
        double encoded;
    };
    const Anchor anchors[] = {
        {3, 0.18, 0.391007},         // LogC3 EI 800 mid grey
        {4, 0.18, 0.278396},         // LogC4 mid grey
        {14, 0.18, 420.0 / 1023.0},  // S-Log3 mid grey at code 420
        {13, 0.18, 0.333333},        // Log3G10 puts mid grey at a third
        {5, 0.18, 0.336043},         // DaVinci Intermediate
        {1, 0.18, 0.4135884},        // ACEScct
        {15, 0.0031308, 0.04044994}, // sRGB at its break
    };
    for (const auto& a : anchors) {
        SCOPED_TRACE("gamma " + std::to_string(a.gamma));
        EXPECT_NEAR(cst::encode(a.gamma, a.linear), a.encoded, 2e-4);
    }
}

TEST(ColorSpaceTransformMath, GamutMatricesKeepWhiteAndInvert) {
    for (int from = 0; from < cst::kColorSpaceCount; ++from) {
        for (int to = 0; to < cst::kColorSpaceCount; ++to) {
            const auto forward = cst::gamutConversion(from, to);
            const auto back = cst::gamutConversion(to, from);
            const auto identity = back * forward;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    EXPECT_NEAR(identity[i][j], i == j ? 1.0 : 0.0, 1e-9);
            if (from == cst::kXyzColorSpace || to == cst::kXyzColorSpace)
                continue;
            const auto white = colormath::apply(forward, {1, 1, 1});
            for (double w : white)
                EXPECT_NEAR(w, 1.0, 1e-9) << from << " -> " << to;
        }
    }
}

TEST(ColorSpaceTransformMath, ToneMappingCompressesFromPeakToPeak) {
    EXPECT_FLOAT_EQ(cst::toneMap(0.18f, 10000, 100), 0.18f);
    EXPECT_FLOAT_EQ(cst::toneMap(0.5f, 10000, 100), 0.5f);
    EXPECT_FLOAT_EQ(cst::toneMap(100.0f, 10000, 100), 1.0f);
    EXPECT_FLOAT_EQ(cst::toneMap(500.0f, 10000, 100), 1.0f);
    EXPECT_FLOAT_EQ(cst::toneMap(3.0f, 100, 1000), 3.0f); // expanding is not its job
    float previous = 0;
    for (float x = 0.01f; x < 120.0f; x *= 1.1f) {
        const float y = cst::toneMap(x, 10000, 100);
        EXPECT_GE(y, previous);
        EXPECT_LE(y, 1.0f);
        previous = y;
    }
}

TEST(ColorSpaceTransformFilter, ParametersAndNeutrality) {
    ColorSpaceTransformFilter filter;
    const ShaderParameters expected = {
        {"inputColorSpace", 13},   {"inputGamma", 12},         {"outputColorSpace", 13}, {"outputGamma", 12},
        {"toneMappingEnabled", 0}, {"maxInputNits", 10000.0f}, {"maxOutputNits", 100.0f}};
    EXPECT_EQ(filter.parameters(), expected);
    EXPECT_TRUE(filter.isNeutral());
    filter.toneMappingEnabled = true;
    EXPECT_EQ(filter.parameters()[4].second, KernelArg{1});
    EXPECT_FALSE(filter.isNeutral());
    filter.toneMappingEnabled = false;
    filter.inputColorSpace = 5;
    filter.inputGamma = 5;
    EXPECT_EQ(filter.parameters()[0].second, KernelArg{5});
    EXPECT_FALSE(filter.isNeutral());
    filter.inputColorSpace = 99; // not a code: the picture is left alone
    EXPECT_TRUE(filter.isNeutral());
}

} // namespace
} // namespace velisto
