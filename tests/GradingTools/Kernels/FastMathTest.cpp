// The fast transcendental functions of the per-pixel kernels against the
// standard library, and the row forms of kernels against their per-pixel
// definitions.
#include "GradingTools/Kernels/FastMath.h"
#include "GradingTools/Kernels/ColorKernels.h"
#include "GradingTools/Kernels/ShaderFilters.h"
#include "GradingTools/Kernels/SpatialKernels.h"
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velisto::kernels {
namespace {

TEST(FastMath, StaysWithinItsErrorBounds) {
    double log2Error = 0, exp2Error = 0, powError = 0, tanhError = 0;
    for (double x = 1e-30; x < 1e30; x *= 1.0007) {
        const auto f = static_cast<float>(x);
        const double exact = std::log2(static_cast<double>(f));
        log2Error = std::max(log2Error, std::fabs(fastLog2(f) - exact) / std::max(1.0, std::fabs(exact)));
    }
    for (double y = -126; y < 126; y += 0.0013) {
        const auto f = static_cast<float>(y);
        const double exact = std::exp2(static_cast<double>(f));
        exp2Error = std::max(exp2Error, std::fabs(fastExp2(f) - exact) / exact);
    }
    for (float e : {0.45f, 1 / 2.2f, 1 / 2.4f, 2.2f, 2.4f, 0.1f, 4.0f})
        for (double x = 1e-8; x < 1e4; x *= 1.0011) {
            const auto f = static_cast<float>(x);
            const double exact = std::pow(static_cast<double>(f), static_cast<double>(e));
            powError = std::max(powError, std::fabs(fastPow(f, e) - exact) / exact);
        }
    for (double z = -30; z < 30; z += 0.0007) {
        const auto f = static_cast<float>(z);
        tanhError = std::max(tanhError, std::fabs(fastTanh(f) - std::tanh(static_cast<double>(f))));
    }
    EXPECT_LT(log2Error, 2e-7);
    EXPECT_LT(exp2Error, 3e-7);
    EXPECT_LT(powError, 1e-5);
    EXPECT_LT(tanhError, 3e-7);
    // The edges the kernels rely on.
    EXPECT_EQ(fastPow(0.0f, 2.2f), 0.0f);
    EXPECT_EQ(fastPow(-1.0f, 2.2f), 0.0f);
    EXPECT_EQ(fastPow(std::nanf(""), 2.2f), 0.0f);
    EXPECT_EQ(fastTanh(0.0f), 0.0f);
    EXPECT_EQ(fastTanh(100.0f), 1.0f);
    EXPECT_EQ(fastTanh(-100.0f), -1.0f);
    EXPECT_TRUE(std::isfinite(fastExp2(std::numeric_limits<float>::infinity())));
    EXPECT_EQ(fastExp2(std::nanf("")), fastExp2(-126.0f));
    EXPECT_GT(fastExp2(-126.0f), 0.0f);
}

TEST(FastMath, TheGrainsRowNoiseIsItsNoise) {
    const GrainKernel grain({.grain = 0.3f, .size = 0.7f, .roughness = 1.4f, .time = 4.5f}, 1440);
    float row[GrainKernel::kMaxRowNoise];
    for (float y : {0.5f, 17.5f, 1439.5f}) {
        grain.rowNoise(100.5f, y, GrainKernel::kMaxRowNoise, row);
        for (int i = 0; i < GrainKernel::kMaxRowNoise; ++i)
            ASSERT_EQ(row[i], grain.noise(100.5f + static_cast<float>(i), y)) << i << ", " << y;
    }
}

TEST(FastMath, TheWheelsInOnePassAreTheWheelsInTurn) {
    ColorGradeMetalFilter shadows, midtones, highlights;
    shadows.style = 1, shadows.tint = {0.8f, 0.95f, 1.0f};
    midtones.style = 2, midtones.tint = {1.0f, 0.97f, 0.92f}, midtones.intensity = 0.6f;
    highlights.style = 0, highlights.tint = {1.0f, 0.9f, 0.78f};
    const ImagePtr picture = test::testPicture();
    const ImagePtr oneByOne = highlights.apply(midtones.apply(shadows.apply(picture)));
    const ColorGradeMetalFilter* wheels[] = {&shadows, &midtones, &highlights};
    const ImagePtr together = ColorGradeMetalFilter::applyInOrder(wheels, picture);
    EXPECT_LT(test::renderWorking(together).maxDifference(test::renderWorking(oneByOne)), 1e-5f);
    EXPECT_GT(test::renderWorking(together).maxDifference(test::renderWorking(picture)), 0.01f);

    const ColorGradeMetalFilter neutral;
    const ColorGradeMetalFilter* none[] = {&neutral};
    EXPECT_EQ(ColorGradeMetalFilter::applyInOrder(none, picture), picture);
}

} // namespace
} // namespace velisto::kernels
