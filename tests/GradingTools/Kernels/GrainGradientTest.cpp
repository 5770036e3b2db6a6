/*
 * Renders gradient fills through renderWorking and judges the linear, straight-alpha floats that
 * come back. Grain is switched off by a strength of 0 wherever end colours or a uniform fill are
 * compared, so the tight limits there depend on the gradient alone.
 */
#include "GradingTools/Kernels/GrainGradient.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using test::renderWorking;

const std::vector<Color> redToBlue{{1, 0, 0, 1}, {0, 0, 1, 1}};

TEST(GrainGradient, EqualArgumentsGiveEqualPixels) {
    const auto first = renderWorking(grainGradientStyle(redToBlue, 0.3, 3, 8, 120, 12));
    const auto second = renderWorking(grainGradientStyle(redToBlue, 0.3, 3, 8, 120, 12));
    ASSERT_EQ(first.width, 120);
    ASSERT_EQ(first.height, 12);
    EXPECT_TRUE(first.allFinite());
    EXPECT_EQ(first.maxDifference(second), 0.0f);
    // Grain: neighbouring cells of one colour differ; without it they do not.
    const auto plain = renderWorking(grainGradientStyle({{0.5f, 0.5f, 0.5f, 1}}, 0, 3, 0, 60, 6));
    const auto grainy = renderWorking(grainGradientStyle({{0.5f, 0.5f, 0.5f, 1}}, 0.3, 3, 0, 60, 6));
    EXPECT_EQ(plain.at(1, 1).r, plain.at(40, 4).r);
    float spread = 0;
    // Takes 20 samples along one row, x = 0, 3, up to 57, and keeps the largest distance in red
    // from pixel (1, 1). The upper limit works out at 0.066 + 0.001 = 0.067.
    for (int x = 0; x < 60; x += 3)
        spread = std::max(spread, std::abs(grainy.at(x, 1).r - grainy.at(1, 1).r));
    EXPECT_GT(spread, 0.01f);
    EXPECT_LT(spread, 0.3f * 0.22f + 1e-3f); // at most the strength around the colour
}

TEST(GrainGradient, TheEndsFollowTheStopsAndTheEdgesFade) {
    const auto fill = renderWorking(grainGradientStyle(redToBlue, 0, 3, 8, 100, 10));
    const auto left = fill.at(0, 5);
    const auto right = fill.at(99, 5);
    EXPECT_GT(left.r, 0.95f);
    EXPECT_LT(left.b, 0.05f);
    EXPECT_GT(right.b, 0.95f);
    EXPECT_LT(right.r, 0.05f);
    EXPECT_GT(fill.at(50, 5).a, 0.9f);
    EXPECT_LT(fill.at(50, 0).a, 0.05f); // soft towards the top and bottom
    // A width of 0 gives a null image. An empty stop list must still give a real one, because at()
    // reads the pixel without a bounds check.
    EXPECT_FALSE(grainGradientStyle(redToBlue, 0.3, 3, 8, 0, 10));
    const auto none = renderWorking(grainGradientStyle({}, 0.3, 3, 8, 20, 4));
    EXPECT_EQ(none.at(10, 2).a, 0.0f);
}

} // namespace
} // namespace velisto
