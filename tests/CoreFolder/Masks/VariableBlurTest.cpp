#include "CoreFolder/Masks/VariableBlur.h"
#include "MaskTestSupport.h"
#include "Platform/ImageCore/FilterRegistry.h"

#include <gtest/gtest.h>

namespace velisto {

using test::channel;
using test::renderPixels;

// A vertical edge blurred where the mask is on and left sharp where it is off.
TEST(VariableBlur, MaskDecidesWhereTheBlurApplies) {
    const ImagePtr white = Image::constantWorkingColor({1, 1, 1, 1})->cropped({20, 0, 20, 40});
    const ImagePtr edge =
        white->composited(Image::constantWorkingColor({0, 0, 0, 1}))->cropped({0, 0, 40, 40});
    // Mask on in the top half (engine y >= 20), off below.
    const ImagePtr mask = Image::constantWorkingColor({1, 0, 0, 1})
                              ->cropped({0, 20, 40, 20})
                              ->composited(Image::constantWorkingColor({0, 0, 0, 1}))
                              ->cropped({0, 0, 40, 40});
    registerVariableBlurFilter();
    auto blurred = FilterRegistry::shared().apply(
        kVariableBlurFilterName,
        {{"inputImage", edge}, {"inputMask", mask}, {"inputRadius", 6.0}, {"inputMaxSampleCount", 8.0}});
    ASSERT_TRUE(blurred && *blurred);
    const PixelBuffer out = renderPixels(*blurred, 40, 40);
    // Buffer row 5 is in the top half, row 35 in the bottom half.
    EXPECT_GT(channel(out, 19, 5, 0), 0.1f) << "blurred across the edge";
    EXPECT_LT(channel(out, 20, 5, 0), 0.9f);
    EXPECT_NEAR(channel(out, 19, 35, 0), 0, 1e-6) << "sharp where the mask is off";
    EXPECT_NEAR(channel(out, 20, 35, 0), 1, 1e-6);

    EXPECT_EQ(variableBlur(edge, 6, 8, false, mask, {}, false), edge) << "disabled: the image itself";
}

} // namespace velisto
