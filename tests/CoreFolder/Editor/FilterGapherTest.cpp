#include "CoreFolder/Editor/FilterGapher.h"

#include "EditorTestSupport.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

using test::compareImages;
using test::renderFloat;

class FilterGapherTest : public ::testing::Test {
protected:
    static ImagePtr imageOf(PixelBuffer buffer) {
        // Straight and opaque both fit here, because the ramp's alpha is 255 throughout.
        return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)),
                                 BufferImageOptions{.alphaPremultiplied = false, .opaque = true});
    }
    // A LUT reader whose every LUT halves the colours.
    LoadedLutsStore luts{
        [](const LUTValue&, std::optional<ColorSpaceId>) -> Expected<std::shared_ptr<const Filter>> {
            // Each vector scales its own channel by 0.5 and takes nothing from the other two. The
            // LUT's path and the colour space are ignored, so any LUT that gets loaded has the
            // same effect.
            auto filter = FilterRegistry::shared().make("CIColorMatrix").value();
            EXPECT_TRUE(filter->setValue("inputRVector", Vec4{0.5f, 0, 0, 0}));
            EXPECT_TRUE(filter->setValue("inputGVector", Vec4{0, 0.5f, 0, 0}));
            EXPECT_TRUE(filter->setValue("inputBVector", Vec4{0, 0, 0.5f, 0}));
            return std::shared_ptr<const Filter>(filter);
        }};
    FilterGapher gapher;
    ImagePtr ramp = imageOf(test::rampBuffer(64, 16));
};

TEST_F(FilterGapherTest, NeutralValuesKeepThePicture) {
    const ImagePtr out = gapher.render(luts, Filters{}, ramp, false, 0.5);
    EXPECT_LT(compareImages(renderFloat(ramp), renderFloat(out)).maxDifference, 1e-4);
    // A missing picture gives a null result, even with neutral filters.
    EXPECT_EQ(gapher.render(luts, Filters{}, nullptr, false, 0.5), nullptr);
}

// Regression: clarity was computed for every render but never chained.
TEST_F(FilterGapherTest, ClarityTakesPartInTheRender) {
    Filters filters;
    filters.clarity.value = 0.8;
    const ImagePtr out = gapher.render(luts, filters, ramp, false, 0.5);
    EXPECT_GT(compareImages(renderFloat(ramp), renderFloat(out)).maxDifference, 1e-3);
}

TEST_F(FilterGapherTest, OnlyLoadedLutsApplyAtTheirIntensity) {
    Filters filters;
    LUTValue loaded{"/luts/half.cube"};
    LUTValue missing{"/luts/missing.cube"};
    ASSERT_TRUE(luts.load(loaded).has_value());
    // The LUT that was never loaded comes first, so the test also shows that skipping it does not
    // stop the one after it.
    filters.luts = {missing, loaded};
    const PixelBuffer full = renderFloat(gapher.render(luts, filters, ramp, false, 0.5));
    // Column 63 is the white end of the ramp, 1.0 in linear light, so the halved red should be
    // 0.5.
    EXPECT_NEAR(full.row<float>(0)[4 * 63], renderFloat(ramp).row<float>(0)[4 * 63] * 0.5f, 1e-4);
    // Index 1 is the loaded LUT; at intensity 0 the original picture must come back.
    filters.luts[1].intensity = 0;
    EXPECT_LT(compareImages(renderFloat(ramp), renderFloat(gapher.render(luts, filters, ramp, false, 0.5)))
                  .maxDifference,
              1e-4);
}

TEST_F(FilterGapherTest, TheSplitShowsTheUneditedPictureOnTheLeft) {
    Filters filters;
    filters.exposure.value = 1;
    const PixelBuffer original = renderFloat(ramp);
    const PixelBuffer graded = renderFloat(gapher.render(luts, filters, ramp, false, 0.25));
    // The split value is the share of the width that shows the edit, counted from the right. At
    // 0.25 the 64 columns divide at 48, so column 10 is unedited and column 60 graded.
    const PixelBuffer split = renderFloat(gapher.render(luts, filters, ramp, true, 0.25));
    EXPECT_FLOAT_EQ(split.row<float>(8)[4 * 10], original.row<float>(8)[4 * 10]); // left three quarters
    EXPECT_FLOAT_EQ(split.row<float>(8)[4 * 60], graded.row<float>(8)[4 * 60]);
    // At the two ends one side takes the whole width: 0 shows only the unedited picture, 1 only
    // the graded one.
    const PixelBuffer allBefore = renderFloat(gapher.render(luts, filters, ramp, true, 0));
    EXPECT_LT(compareImages(original, allBefore).maxDifference, 1e-6);
    const PixelBuffer allAfter = renderFloat(gapher.render(luts, filters, ramp, true, 1));
    EXPECT_LT(compareImages(graded, allAfter).maxDifference, 1e-6);
}

// A linear working-space picture: a dark left half and a bright right half,
// each with +-`noise` in a pixel checkerboard.
ImagePtr noisyEdge(float noise) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, 64, 16, ColorSpaceId::LinearSRGB).value();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pixels with an odd x + y get the noise added, the others subtracted. With noise 0.01
            // the left half alternates between 0.19 and 0.21, the right between 0.79 and 0.81.
            const float level = (x < 32 ? 0.2f : 0.8f) + ((x + y) % 2 ? noise : -noise);
            float* p = buffer.row<float>(y) + 4 * x;
            p[0] = p[1] = p[2] = level;
            // With alpha 1 premultiplied and straight colours are equal, so the levels reach the
            // filters as written.
            p[3] = 1;
        }
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)),
                             BufferImageOptions{.alphaPremultiplied = true, .opaque = true});
}

float redAt(const PixelBuffer& buffer, int x, int y) {
    return buffer.row<float>(y)[4 * x];
}

TEST_F(FilterGapherTest, BlackPointLowersEveryChannel) {
    const ImagePtr grey = noisyEdge(0);
    Filters filters;
    // A value of 2 takes 0.06 off both halves, 0.2 to 0.14 and 0.8 to 0.74, so this is an offset
    // and not a scale. Red is checked on the dark side, blue on the bright side, and alpha must
    // stay 1.
    filters.blackPoint.value = 2;
    const PixelBuffer out = renderFloat(gapher.render(luts, filters, grey, false, 0.5));
    EXPECT_NEAR(redAt(out, 10, 8), 0.2f - 0.06f, 1e-4);
    EXPECT_NEAR(out.row<float>(8)[4 * 50 + 2], 0.8f - 0.06f, 1e-4);
    EXPECT_FLOAT_EQ(out.row<float>(8)[4 * 50 + 3], 1);
}

TEST_F(FilterGapherTest, NoiseReductionSmoothsNoiseAndKeepsTheEdge) {
    const ImagePtr noisy = noisyEdge(0.01f);
    Filters filters;
    // Neighbours start 0.02 apart, so the 0.004 limits below ask for at least a fivefold drop.
    // Across the edge the levels differ by 0.6, of which more than 0.55 must remain.
    filters.denoise.value = 0.02;
    const PixelBuffer out = renderFloat(gapher.render(luts, filters, noisy, false, 0.5));
    // Inside each half the checkerboard all but vanishes...
    EXPECT_LT(std::abs(redAt(out, 10, 8) - redAt(out, 11, 8)), 0.004f);
    EXPECT_LT(std::abs(redAt(out, 50, 8) - redAt(out, 51, 8)), 0.004f);
    // ...while the step between the halves stays a step.
    EXPECT_GT(redAt(out, 33, 8) - redAt(out, 30, 8), 0.55f);
    // Smoothing must also keep the average level of the half, not just even it out.
    EXPECT_NEAR(redAt(out, 10, 8), 0.2f, 0.01f);
}

TEST_F(FilterGapherTest, AGlobalColourWheelTintsThePicture) {
    Filters filters;
    // Green and blue are equal in the wheel's colour, so they must come out equal in the picture
    // too.
    filters.colorGrade.global.color = RGB{1, 0.4, 0.4};
    filters.colorGrade.global.opacity = 1;
    const PixelBuffer before = renderFloat(ramp);
    const PixelBuffer out = renderFloat(gapher.render(luts, filters, ramp, false, 0.5));
    const float* in = before.row<float>(8) + 4 * 40;
    const float* graded = out.row<float>(8) + 4 * 40;
    // The ramp is grey, so red minus green starts at about 0 and the tint alone has to open the
    // gap of 0.02.
    EXPECT_GT(graded[0] - graded[1], in[0] - in[1] + 0.02f) << "red rises against green";
    EXPECT_NEAR(graded[1], graded[2], 1e-4) << "green and blue move alike";
}

TEST_F(FilterGapherTest, TheSelectedGrainTextureIsBlendedAtItsIntensity) {
    const ImagePtr grey = noisyEdge(0);
    const PixelBuffer before = renderFloat(grey);
    Filters filters;
    filters.filmGrainFilter.selected = GrainOverlayFiltersOptions::ripped;
    // The texture stays selected here, so this checks the intensity and not the selection.
    filters.filmGrainFilter.intensity = 0;
    EXPECT_LT(
        compareImages(before, renderFloat(gapher.render(luts, filters, grey, false, 0.5))).maxDifference,
        1e-6)
        << "intensity 0 shows nothing";
    filters.filmGrainFilter.intensity = 1;
    const ImagePtr out = gapher.render(luts, filters, grey, false, 0.5);
    // The texture must not enlarge the picture or crop it.
    EXPECT_EQ(out->extent(), grey->extent());
    const PixelBuffer grained = renderFloat(out);
    EXPECT_GT(compareImages(before, grained).maxDifference, 0.01) << "the bundle's texture shows";
    // "ripped" is added: nothing gets darker.
    for (int x = 0; x < 64; ++x)
        EXPECT_GE(redAt(grained, x, 8), redAt(before, x, 8) - 1e-5f) << x;
}

} // namespace
} // namespace velisto
