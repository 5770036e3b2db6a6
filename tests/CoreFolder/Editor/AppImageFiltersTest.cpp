/*
 * Compares the app's image filters with reference pictures: the untouched input, the same effect
 * built from stock filters, or values that follow from the colour arithmetic. imageOf wraps a test
 * buffer, outputOf sets the image and inputs on a filter object and fetches its result, and both
 * sides are rendered to float before comparing. Most filters are constructed directly, since two
 * of the classes are kept out of the registry.
 */
#include "CoreFolder/VideoFilters/AppImageFilters.h"
#include "CoreFolder/VideoFilters/AppFilters.h"
#include "CoreFolder/VideoFilters/MultiBandHSVFilter.h"

#include "EditorTestSupport.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace velisto::imagefilters {
namespace {

using test::compareImages;
using test::renderFloat;

// The buffer holds straight, not premultiplied, alpha. Pass opaque as false when the alpha bytes
// matter, as the half-transparent multi-band case does.
ImagePtr imageOf(PixelBuffer buffer, bool opaque = true) {
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)),
                             BufferImageOptions{.alphaPremultiplied = false, .opaque = opaque});
}

// Cases that reuse one filter object either run the defaults first or set the same input again on
// each call, so they do not depend on whether older values persist. Keep to that order when adding
// calls.
ImagePtr outputOf(Filter& filter, const ImagePtr& input, const FilterInputs& inputs = {}) {
    filter.setImage(input);
    EXPECT_TRUE(filter.setInputs(inputs).has_value());
    auto out = filter.output();
    EXPECT_TRUE(out.has_value()) << (out ? "" : out.error().detail);
    return out ? *out : nullptr;
}

// A missing image must give success with a null image, not an error. That is why the result is
// asserted before it is dereferenced.
TEST(AppImageFiltersTest, EveryFilterWithoutAnImageGivesNone) {
    const std::vector<std::function<FilterPtr()>> makers = {
        [] { return std::make_shared<BrightnessFilter>(); }, [] { return std::make_shared<TextureFilter>(); },
        [] { return std::make_shared<ScatterWarp>(); }, [] { return std::make_shared<ScatterFilter>(); },
        [] { return std::make_shared<MultiBandHSVFilter>(); }};
    for (const auto& make : makers) {
        FilterPtr filter = make();
        auto out = filter->output();
        ASSERT_TRUE(out.has_value()) << filter->name();
        EXPECT_EQ(*out, nullptr) << filter->name();
    }
}

TEST(AppImageFiltersTest, RegisteredNamesMakeTheAppFilters) {
    registerCustomFilters();
    for (const char* name : {"BrightnessFilter", "ScatterFilter", "MultiBandHSV"}) {
        auto filter = FilterRegistry::shared().make(name);
        ASSERT_TRUE(filter.has_value()) << name;
        // The registered name and the object's own name must agree; for the multi-band filter this
        // is the short form, not the class name.
        EXPECT_EQ((*filter)->name(), name);
    }
    // These two classes can be constructed directly but must stay unavailable by name.
    EXPECT_FALSE(FilterRegistry::shared().contains("ScatterWarp"));
    EXPECT_FALSE(FilterRegistry::shared().contains("TextureFilter"));
}

TEST(AppImageFiltersTest, BrightnessIsSkippedAtZeroAndMatchesColourControlsOtherwise) {
    const ImagePtr input = imageOf(test::rampBuffer(32, 8));
    BrightnessFilter filter;
    // At the default brightness the same image object comes back, so no extra step enters the
    // image graph.
    EXPECT_EQ(outputOf(filter, input), input);
    const ImagePtr shifted = outputOf(filter, input, {{"inputBrightness", -0.4}});
    const ImagePtr reference =
        input->applyingFilter("CIColorControls", FilterInputs{{"inputBrightness", -0.4}}).value();
    EXPECT_LT(compareImages(renderFloat(reference), renderFloat(shifted)).maxDifference, 1e-6);
}

TEST(AppImageFiltersTest, TextureAtZeroKeepsColoursAndAtMinusOneGivesTheBlur) {
    const ImagePtr input = imageOf(test::rampBuffer(48, 16));
    TextureFilter filter;
    EXPECT_LT(compareImages(renderFloat(input), renderFloat(outputOf(filter, input))).maxDifference, 1e-5);
    // The reference clamps first, so the blur mixes repeated edge pixels at the border instead of
    // transparent black. Clamping makes the extent unbounded, and the crop afterwards restores the
    // input's size for the comparison.
    const ImagePtr blurred = input->clampedToExtent()
                                 ->applyingFilter("CIGaussianBlur", FilterInputs{{"inputRadius", 3.0}})
                                 .value()
                                 ->cropped(input->extent());
    EXPECT_LT(
        compareImages(renderFloat(blurred), renderFloat(outputOf(filter, input, {{"inputIntensity", -1.0}})))
            .maxDifference,
        1e-5);
}

// Regression: blurring the unclamped input mixed transparent black into the
// borders, so a flat picture got a dark, see-through frame.
TEST(AppImageFiltersTest, TextureKeepsTheEdgesOfAFlatPicture) {
    // Blurring a flat colour gives the same colour, so no intensity, softening or sharpening, may
    // change this picture. Any difference has to come from the borders.
    const ImagePtr input = imageOf(test::solidBuffer(40, 30, 180, 120, 60));
    TextureFilter filter;
    for (double intensity : {-1.0, 0.5, 1.0}) {
        const PixelBuffer out = renderFloat(outputOf(filter, input, {{"inputIntensity", intensity}}));
        EXPECT_LT(compareImages(renderFloat(input), out).maxDifference, 1e-4) << intensity;
    }
}

TEST(AppImageFiltersTest, ScattersWithRadiusZeroReproduceTheInput) {
    const ImagePtr input = imageOf(test::rampBuffer(40, 20));
    ScatterWarp warp;
    ScatterFilter scatter;
    EXPECT_LT(
        compareImages(renderFloat(input), renderFloat(outputOf(warp, input, {{"inputScatterRadius", 0.0}})))
            .maxDifference,
        1e-5);
    // Smoothness is zeroed along with the radius, so the check does not rest on that input's
    // default.
    EXPECT_LT(compareImages(renderFloat(input), renderFloat(outputOf(scatter, input,
                                                                     {{"inputScatterRadius", 0.0},
                                                                      {"inputScatterSmoothness", 0.0}})))
                  .maxDifference,
              1e-5);
}

TEST(AppImageFiltersTest, ScatterMovesPixelsWithinTheRadiusAndTheWarpRepeatsItself) {
    const ImagePtr input = imageOf(test::rampBuffer(64, 8));
    ScatterWarp warp;
    const PixelBuffer first = renderFloat(outputOf(warp, input, {{"inputScatterRadius", 3.0}}));
    const PixelBuffer second = renderFloat(outputOf(warp, input, {{"inputScatterRadius", 3.0}}));
    // The difference must be exactly zero: the warp's displacement has to be repeatable, or a
    // picture would change between renders of the same settings. The next check makes sure that
    // something moved at all.
    EXPECT_EQ(compareImages(first, second).maxDifference, 0.0);
    EXPECT_GT(compareImages(renderFloat(input), first).maxDifference, 0.0);
    ScatterFilter scatter;
    const PixelBuffer scattered =
        renderFloat(outputOf(scatter, input, {{"inputScatterRadius", 2.0}, {"inputScatterSmoothness", 0.0}}));
    // A ramp step is 1/63 per pixel: a move of at most two pixels (plus the
    // bilinear neighbour) changes a value by little more than two steps.
    const PixelBuffer original = renderFloat(input);
    EXPECT_GT(compareImages(original, scattered).maxDifference, 0.0);
    // Leaves out four columns on each side, more than the two pixels of radius plus one bilinear
    // neighbour, so samples from outside the picture cannot enter. Even three ramp steps are 3/63,
    // about 0.048, well under the limit of 0.1.
    for (int x = 4; x < 60; ++x) {
        const float a = original.row<float>(4)[4 * x];
        const float b = scattered.row<float>(4)[4 * x];
        EXPECT_LE(std::abs(a - b), 0.1f) << x;
    }
}

TEST(AppImageFiltersTest, MultiBandHsvNeutralKeepsColoursAndMakesThemOpaque) {
    PixelBuffer buffer = test::solidBuffer(4, 1, 200, 80, 40, 128);
    // Not opaque, so the alpha of 128/255 reaches the filter and its rise to 1 can be seen. Colour
    // and alpha are checked separately below because only alpha may change.
    const ImagePtr input = imageOf(std::move(buffer), false);
    MultiBandHSVFilter filter;
    const PixelBuffer out = renderFloat(outputOf(filter, input));
    const PixelBuffer in = renderFloat(input);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(out.row<float>(0)[c], in.row<float>(0)[c], 1e-5);
    EXPECT_FLOAT_EQ(out.row<float>(0)[3], 1.0f);
}

TEST(AppImageFiltersTest, MultiBandHsvShiftsActOnTheirBands) {
    MultiBandHSVFilter filter;
    // A grey sits at the start of the red band: only the value factor acts.
    const ImagePtr grey = imageOf(test::solidBuffer(2, 1, 128, 128, 128));
    const PixelBuffer greyIn = renderFloat(grey);
    const PixelBuffer greyOut =
        renderFloat(outputOf(filter, grey, {{"inputRedShift", Vec3{0.3f, 2.0f, 0.5f}}}));
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(greyOut.row<float>(0)[c], greyIn.row<float>(0)[c] * 0.5f, 1e-5);
    // Half a turn on red makes cyan.
    const ImagePtr red = imageOf(test::solidBuffer(2, 1, 255, 0, 0));
    // Red has hue 0, and adding 0.5 of a turn lands on cyan (0, 1, 1). The factors of 1 keep
    // saturation and value full.
    const PixelBuffer cyan = renderFloat(outputOf(filter, red, {{"inputRedShift", Vec3{0.5f, 1, 1}}}));
    EXPECT_NEAR(cyan.row<float>(0)[0], 0.0f, 1e-4);
    EXPECT_NEAR(cyan.row<float>(0)[1], 1.0f, 1e-4);
    EXPECT_NEAR(cyan.row<float>(0)[2], 1.0f, 1e-4);
}

} // namespace
} // namespace velisto::imagefilters
