/*
 * Checks how picking a colour sets the windows of a luminance range mask, and how such a record
 * turns an image into a matte. The picking tests sample a patch of one colour at a normalised
 * point and read the hue, saturation and brightness windows that come back. The matte test renders
 * a grey image outside the brightness window, once for each value of the inverted argument.
 */
#include "CoreFolder/Masks/LuminanceRangeMask.h"
#include "MaskTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velisto {

namespace {

// One colour fills the whole patch, so the result does not depend on which pixels around the point
// are sampled. Rows are packed without padding, 36 bytes for the default size of 9.
SamplingPixels patch(std::uint8_t r, std::uint8_t g, std::uint8_t b, int size = 9) {
    SamplingPixels pixels;
    pixels.width = pixels.height = size;
    pixels.rowBytes = static_cast<std::size_t>(size) * 4;
    pixels.bytes.resize(pixels.rowBytes * size);
    for (std::size_t i = 0; i < pixels.bytes.size(); i += 4) {
        pixels.bytes[i] = r;
        pixels.bytes[i + 1] = g;
        pixels.bytes[i + 2] = b;
    }
    return pixels;
}

} // namespace

TEST(LuminanceRangeMask, PickOnGreyKeepsTheHueWindow) {
    LuminanceRangeMaskData data;
    data.hueCenter = 0.3;
    data.hueWidth = 0.4;
    const auto picked = sampledQualifier(data, patch(128, 128, 128), {0.5, 0.5});
    ASSERT_TRUE(picked);
    // Grey has no hue to centre on, so the hue test is switched off and its window stays as it
    // was.
    EXPECT_FALSE(picked->hueEnabled);
    EXPECT_DOUBLE_EQ(picked->hueCenter, 0.3);
    EXPECT_DOUBLE_EQ(picked->hueWidth, 0.4);
    // 128 / 255 is about 0.502, so the window runs from 0.402 to 0.602.
    EXPECT_NEAR(picked->low, 128 / 255.0 - 0.1, 1e-9);
    EXPECT_NEAR(picked->high, 128 / 255.0 + 0.1, 1e-9);
    // The saturation is 0, and the lower edge stops there instead of going to -0.1.
    EXPECT_DOUBLE_EQ(picked->satLow, 0);
    EXPECT_NEAR(picked->satHigh, 0.1, 1e-9);
    EXPECT_EQ(picked->id, data.id);
}

TEST(LuminanceRangeMask, PickOnColourCentresTheHue) {
    const auto picked = sampledQualifier(LuminanceRangeMaskData{}, patch(0, 0, 255), {0.1, 0.9});
    ASSERT_TRUE(picked);
    EXPECT_TRUE(picked->hueEnabled);
    // Pure blue lies at 240 of 360 degrees.
    EXPECT_NEAR(picked->hueCenter, 2.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(picked->hueWidth, 0.08) << "one hue: the narrowest window";
    EXPECT_FALSE(sampledQualifier(LuminanceRangeMaskData{}, patch(0, 0, 255), {1.2, 0.5}))
        << "outside the image";
}

// The inverted argument alone decides the inversion; a default record runs
// the range test only.
TEST(LuminanceRangeMask, MatteFollowsTheInvertedArgument) {
    const ImagePtr grey = Image::constantColor({0.5f, 0.5f, 0.5f, 1})->cropped({0, 0, 8, 8});
    LuminanceRangeMaskData data;
    data.hueEnabled = false;
    data.satEnabled = false;
    data.low = 0.9; // mid grey is outside the window
    // Set against the argument on purpose: if this field were read, the first matte would be 1
    // instead of 0.
    data.isInverted = true;
    const auto matte = test::renderPixels(makeLuminanceRangeMaskImage(data, grey, false, false), 8, 8);
    EXPECT_NEAR(test::red(matte, 4, 4), 0, 1e-4);
    const auto inverted = test::renderPixels(makeLuminanceRangeMaskImage(data, grey, true, false), 8, 8);
    EXPECT_NEAR(test::red(inverted, 4, 4), 1, 1e-4);
    EXPECT_EQ(makeLuminanceRangeMaskImage(data, nullptr, false, false), nullptr);
}

} // namespace velisto
