#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Views/FilterControls/HueSaturationDisc.h"

#include <gtest/gtest.h>

#include <array>

namespace velisto {
namespace {

// The straight sRGB colour of the pixel at (x, y), top row first.
std::array<float, 4> pixel(const ImagePtr& image, int x, int y) {
    RenderContext context(RenderContextOptions{.threadCount = 1});
    const Rect extent = image->extent();
    RenderRequest request;
    request.straightAlpha = true;
    auto rendered = context.render(image, extent, PixelFormat::RGBAFloat, ColorSpaceId::SRGB, request);
    EXPECT_TRUE(rendered);
    const float* p = rendered->row<float>(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

TEST(HueSaturationValueGradient, IsADiscOfFourTenthsOfTheRadiusAtTheValue) {
    const double value = 0.6;
    const ImagePtr disc = hueSaturationValueGradient(100, value);
    ASSERT_TRUE(disc);
    // A wheel of 100 points gives the generator a radius of 40.
    EXPECT_EQ(disc->extent(), (Rect{0, 0, 80, 80}));

    const auto centre = pixel(disc, 40, 40);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(centre[c], value, 0.02) << "grey of the value at the centre, channel " << c;
    EXPECT_NEAR(centre[3], 1, 1e-4);

    // Hue 0 lies on the rim at angle 0 (to the right of the centre).
    const auto rim = pixel(disc, 78, 40);
    EXPECT_NEAR(rim[0], value, 0.02);
    EXPECT_LT(rim[1], 0.1);
    EXPECT_LT(rim[2], 0.1);
    EXPECT_NEAR(rim[3], 1, 1e-4);

    EXPECT_EQ(pixel(disc, 0, 0)[3], 0) << "transparent outside the disc";
    EXPECT_EQ(pixel(disc, 79, 79)[3], 0);
}

TEST(HueSaturationValueGradient, IsMadeOncePerRadiusAndValue) {
    const ImagePtr first = hueSaturationValueGradient(120, 0.8);
    EXPECT_EQ(hueSaturationValueGradient(120, 0.8), first);
    EXPECT_NE(hueSaturationValueGradient(120, 0.9), first);
    EXPECT_NE(hueSaturationValueGradient(121, 0.8), first);
    // The colour wheels' faded disc is drawn from the same cached gradient.
    EXPECT_TRUE(hueSaturationDisc(120, 0.8));
    EXPECT_EQ(hueSaturationValueGradient(120, 0.8), first);
}

} // namespace
} // namespace velisto
