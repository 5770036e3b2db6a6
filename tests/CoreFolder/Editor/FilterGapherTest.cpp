#include "CoreFolder/Editor/FilterGapher.h"

#include "EditorTestSupport.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "support/ImageCompare.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using test::compareImages;
using test::renderFloat;

class FilterGapherTest : public ::testing::Test {
protected:
    static ImagePtr imageOf(PixelBuffer buffer) {
        return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)),
                                 BufferImageOptions{.alphaPremultiplied = false, .opaque = true});
    }
    // A LUT reader whose every LUT halves the colours.
    LoadedLutsStore luts{
        [](const LUTValue&, std::optional<ColorSpaceId>) -> Expected<std::shared_ptr<const Filter>> {
            auto filter = FilterRegistry::shared().make("CIColorMatrix").value();
            (void)filter->setValue("inputRVector", Vec4{0.5f, 0, 0, 0});
            (void)filter->setValue("inputGVector", Vec4{0, 0.5f, 0, 0});
            (void)filter->setValue("inputBVector", Vec4{0, 0, 0.5f, 0});
            return std::shared_ptr<const Filter>(filter);
        }};
    FilterGapher gapher;
    ImagePtr ramp = imageOf(test::rampBuffer(64, 16));
};

TEST_F(FilterGapherTest, NeutralValuesKeepThePicture) {
    const ImagePtr out = gapher.render(luts, Filters{}, ramp, false, 0.5);
    EXPECT_LT(compareImages(renderFloat(ramp), renderFloat(out)).maxDifference, 1e-4);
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
    filters.luts = {missing, loaded};
    const PixelBuffer full = renderFloat(gapher.render(luts, filters, ramp, false, 0.5));
    EXPECT_NEAR(full.row<float>(0)[4 * 63], renderFloat(ramp).row<float>(0)[4 * 63] * 0.5f, 1e-4);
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
    const PixelBuffer split = renderFloat(gapher.render(luts, filters, ramp, true, 0.25));
    EXPECT_FLOAT_EQ(split.row<float>(8)[4 * 10], original.row<float>(8)[4 * 10]); // left three quarters
    EXPECT_FLOAT_EQ(split.row<float>(8)[4 * 60], graded.row<float>(8)[4 * 60]);
    const PixelBuffer allBefore = renderFloat(gapher.render(luts, filters, ramp, true, 0));
    EXPECT_LT(compareImages(original, allBefore).maxDifference, 1e-6);
    const PixelBuffer allAfter = renderFloat(gapher.render(luts, filters, ramp, true, 1));
    EXPECT_LT(compareImages(graded, allAfter).maxDifference, 1e-6);
}

} // namespace
} // namespace velisto
