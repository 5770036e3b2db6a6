/*
 * Checks the app's custom filters by running them on small synthetic pictures and comparing the
 * resulting floats with values worked out by hand. A pixel case builds its picture with flat or
 * edge, sends it through run, which registers the filters and applies one by name, and reads the
 * result back through pixels. Where a setting should switch a filter off, the image pointer itself
 * is compared, which needs no render. The cases share the registries behind shared(), so none may
 * count on finding them empty.
 */
#include "CoreFolder/VideoFilters/AppFilters.h"

#include "CoreFolder/Masks/VariableBlur.h"
#include "CoreFolder/VideoFilters/AppFilterKernels.h"
#include "GradingTools/Kernels/FilterShaderLibrary.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/RenderContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace velisto {
namespace {

constexpr Rect kTile{0, 0, 32, 32};

// Takes straight colour and premultiplies it, because working-space pixels carry colour already
// multiplied by alpha: red 1 at alpha 0.5 is stored as 0.5. The constant colour has no bounds of
// its own, so the crop gives it the tile's extent.
ImagePtr flat(float r, float g, float b, float a = 1) {
    return Image::constantWorkingColor(Vec4{r * a, g * a, b * a, a})->cropped(kTile);
}

// Left half dark, right half bright: an edge for the sharpening filters.
ImagePtr edge() {
    // The bright half covers columns 16 to 31 and lies over the dark tile, so column 15 is the
    // last dark one and column 16 the first bright one. The sharpening case indexes exactly these
    // two.
    return flat(0.8f, 0.8f, 0.8f)->cropped(Rect{16, 0, 16, 32})->composited(flat(0.2f, 0.2f, 0.2f));
}

// Renders the tile in a context of its own, so calls from several threads share no context. Rows
// are appended one after another, which puts pixel (x, y) at index (y * 32 + x) * 4.
std::vector<float> pixels(const ImagePtr& image) {
    RenderContext context;
    auto buffer = context.renderWorking(image, kTile);
    EXPECT_TRUE(buffer) << (buffer ? "" : buffer.error().detail);
    std::vector<float> values;
    for (int y = 0; y < buffer->height(); ++y) {
        const float* row = buffer->row<float>(y);
        values.insert(values.end(), row, row + 4 * buffer->width());
    }
    return values;
}

// Registers on each call, so a case passes whether it runs alone or after others. A null return
// can mean a failed apply, which is also reported as a test failure, or a filter that succeeded
// without producing an image.
ImagePtr run(const std::string& name, FilterInputs inputs) {
    registerCustomFilters();
    auto out = FilterRegistry::shared().apply(name, inputs);
    EXPECT_TRUE(out) << name << ": " << (out ? "" : out.error().detail);
    return out ? *out : nullptr;
}

TEST(AppFiltersTest, RegisteredByNameWithTheirDefaults) {
    registerCustomFilters();
    // The second call is deliberate: run registers again each time, so repeating the registration
    // must be harmless.
    registerCustomFilters();
    auto unsharp = FilterRegistry::shared().make("UnsharpMaskFilter");
    ASSERT_TRUE(unsharp);
    // These defaults are exactly representable in binary, so plain equality is enough.
    EXPECT_EQ((*unsharp)->inputs().number("inputAmount"), 0.25);
    EXPECT_EQ((*unsharp)->inputs().number("inputRadius"), 4);
    EXPECT_EQ((*unsharp)->inputs().number("inputThreshold"), 0.25);
    EXPECT_EQ((*unsharp)->description().categories, std::vector<std::string>{"CustomFilters"});
    for (std::string_view name : kCustomFilterNames) {
        auto made = FilterRegistry::shared().make(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ((*made)->name(), name);
    }
    // An unknown name is refused in two ways: the registry gives an empty result, the factory
    // function a null pointer.
    EXPECT_FALSE(FilterRegistry::shared().make("NoSuchFilter"));
    EXPECT_EQ(makeCustomFilter("NoSuchFilter"), nullptr);
}

// What the app registers at start passes the start-up check: no kernel or
// filter name of the app's is taken twice or refused.
TEST(AppFiltersTest, TheAppsRegistrationsPassTheStartUpCheck) {
    // All four sets are registered before the check, since a name clash between two of them can
    // only show once both are in.
    registerFilterShaderLibrary();
    registerCustomFilters();
    registerAppFilterKernels();
    registerVariableBlurFilter();
    const auto checked = checkImageRegistrations(FilterRegistry::shared(), KernelRegistry::shared());
    EXPECT_TRUE(checked) << checked.error().detail;
}

TEST(AppFiltersTest, NeutralSettingsReturnTheInput) {
    const ImagePtr input = flat(0.3f, 0.5f, 0.7f);
    // An amount of 0.01 is small but not zero, and must still count as no grain: the very same
    // image object comes back.
    EXPECT_EQ(run("FilmGrainFilter", {{"inputImage", input}, {"inputAmount", 0.01}}), input);
    EXPECT_EQ(run("FilmGrainFilter", {{"inputImage", input}, {"inputSize", 0.0}}), input);
    auto blackPoint = makeBlackPointFilter();
    blackPoint->setImage(input);
    EXPECT_EQ(blackPoint->outputImage(), input);
    EXPECT_EQ(run("OpacityFilter", {{"inputImage", input}}), input);
    auto pass = makePassThroughFilter();
    pass->setImage(input);
    EXPECT_EQ(pass->outputImage(), input);
    // Clarity 0 blends its sharpened layer at opacity 0: the picture is unchanged.
    const auto clarity = pixels(run("ClarityFilter", {{"inputImage", edge()}, {"inputClarity", 0.0}}));
    const auto original = pixels(edge());
    for (std::size_t i = 0; i < original.size(); ++i)
        ASSERT_NEAR(clarity[i], original[i], 1e-5) << i;
    // No input image is not an error. run would report a failed apply, so this also requires the
    // filter to succeed with a null image.
    EXPECT_EQ(run("DehazeFilter", {}), nullptr);
}

TEST(AppFiltersTest, DehazeNeverDividesByZero) {
    struct Case {
        double distance;
        double slope;
    };
    // Distance 1 makes the divisor 1 - d zero, 1.5 makes it negative (-0.5), and -0.3 lifts it
    // above 1. The slope case checks that a sloped haze stays finite too.
    for (const Case c : {Case{0.2, 0}, Case{1.0, 0}, Case{1.5, 0}, Case{0.5, 0.05}, Case{-0.3, 0}}) {
        SCOPED_TRACE(c.distance);
        const auto values = pixels(run("DehazeFilter", {{"inputImage", flat(0.6f, 0.6f, 0.6f)},
                                                        {"inputDistance", c.distance},
                                                        {"inputSlope", c.slope}}));
        for (float v : values)
            ASSERT_TRUE(std::isfinite(v));
    }
    // (t - d) / (1 - d) with white haze: 0.6 at distance 0.5 becomes 0.2.
    const auto half =
        pixels(run("DehazeFilter", {{"inputImage", flat(0.6f, 0.6f, 0.6f)}, {"inputDistance", 0.5}}));
    EXPECT_NEAR(half[0], 0.2f, 1e-5);
    EXPECT_NEAR(half[3], 1.0f, 1e-5);
}

TEST(AppFiltersTest, OpacityScalesAlphaAndComposites) {
    const auto faded = pixels(run("OpacityFilter", {{"inputImage", flat(1, 0, 0)}, {"inputOpacity", 0.5}}));
    // The buffer is premultiplied, so halving the opacity halves red along with alpha.
    EXPECT_NEAR(faded[3], 0.5f, 1e-5);
    EXPECT_NEAR(faded[0], 0.5f, 1e-5);
    const auto over = pixels(run(
        "OpacityFilter",
        {{"inputImage", flat(1, 0, 0)}, {"inputBackgroundImage", flat(0, 0, 1)}, {"inputOpacity", 0.25}}));
    // Source over background: red 1 * 0.25, blue 1 * (1 - 0.25) = 0.75, alpha 0.25 + 0.75 = 1.
    EXPECT_NEAR(over[0], 0.25f, 1e-5);
    EXPECT_NEAR(over[2], 0.75f, 1e-5);
    EXPECT_NEAR(over[3], 1.0f, 1e-5);
}

TEST(AppFiltersTest, BlackPointLowersEveryChannel) {
    auto filter = makeBlackPointFilter();
    ASSERT_TRUE(filter->setInputs({{"inputImage", flat(0.5f, 0.02f, 0.9f)}, {"inputBlackPoint", 1.0}}));
    const auto values = pixels(filter->outputImage());
    // A black point of 1 takes 0.03 from each colour channel: 0.5 becomes 0.47 and 0.9 becomes
    // 0.87. Green would reach 0.02 - 0.03 = -0.01 and is held at 0. Alpha is left alone.
    EXPECT_NEAR(values[0], 0.47f, 1e-5);
    EXPECT_NEAR(values[1], 0.0f, 1e-6);
    EXPECT_NEAR(values[2], 0.87f, 1e-5);
    EXPECT_NEAR(values[3], 1.0f, 1e-6);
}

TEST(AppFiltersTest, UnsharpMaskOvershootsAtEdges) {
    const auto sharp = pixels(
        run("UnsharpMaskFilter",
            {{"inputImage", edge()}, {"inputAmount", 1.0}, {"inputRadius", 2.0}, {"inputThreshold", 0.01}}));
    // Start of row 16, halfway down the tile and so far from its top and bottom borders. Column 0
    // of that row is 16 pixels from the edge, eight times the radius of 2.
    const std::size_t row = 16 * 32 * 4;
    EXPECT_LT(sharp[row + 15 * 4], 0.2f) << "dark side of the edge darkens";
    EXPECT_GT(sharp[row + 16 * 4], 0.8f) << "bright side brightens";
    EXPECT_NEAR(sharp[row], 0.2f, 1e-4) << "far from the edge nothing changes";
}

TEST(AppFiltersTest, FilmGrainRendersTheSameOnManyThreadsAtOnce) {
    const ImagePtr input = flat(0.4f, 0.4f, 0.4f);
    const std::vector<double> amounts{0.3, 0.6, 0.9, 0.45};
    std::vector<std::vector<float>> serial;
    for (double amount : amounts)
        serial.push_back(pixels(run("FilmGrainFilter", {{"inputImage", input}, {"inputAmount", amount}})));
    // Amounts 0.3 and 0.9 must give different pixels. Otherwise the comparison at the end would
    // pass even if threads received each other's results.
    EXPECT_NE(serial[0], serial[2]);

    // The same filter object used by one thread per amount: no filter is shared.
    std::vector<std::vector<float>> parallel(amounts.size());
    std::vector<std::thread> threads;
    // The result vector already has its full size, so each thread writes only its own element and
    // nothing is reallocated. The index is captured by value because the loop goes on changing it.
    for (std::size_t i = 0; i < amounts.size(); ++i)
        threads.emplace_back([&, i] {
            // The repeats make the threads overlap for longer, and since run registers first,
            // registration happens concurrently as well. Only the last repeat's pixels are kept
            // for the comparison.
            for (int repeat = 0; repeat < 3; ++repeat)
                parallel[i] =
                    pixels(run("FilmGrainFilter", {{"inputImage", input}, {"inputAmount", amounts[i]}}));
        });
    for (auto& thread : threads)
        thread.join();
    // Exact float equality is intended: grain must depend on its inputs alone, not on thread or
    // timing.
    EXPECT_EQ(parallel, serial);
}

TEST(AppFiltersTest, ColorGradeAndMaskingAlphaByName) {
    const ImagePtr input = flat(0.5f, 0.5f, 0.5f);
    const ImagePtr tinted = run("ColorGradeFilter", {{"inputImage", input},
                                                     {"inputStyle", std::string("global")},
                                                     {"inputOpacity", 1.5},
                                                     {"inputGreen", 1.0},
                                                     {"inputBlue", 0.5}});
    const auto values = pixels(tinted);
    // The input is grey, so any difference between red and blue comes from the tint. Only the
    // order is checked, not an exact colour.
    EXPECT_GT(values[0], values[2]);
    auto inner = FilterRegistry::shared().make("CIColorMatrix");
    ASSERT_TRUE(inner);
    // With its red row zeroed, the inner filter outputs no red. A masked red strictly between 0
    // and 0.5 therefore shows that both the original and the filtered picture contribute.
    ASSERT_TRUE((*inner)->setValue("inputRVector", Vec4{0, 0, 0, 0}));
    const auto masked = pixels(
        run("MaskingAlphaFilter", {{"inputImage", input}, {"inputFilter", *inner}, {"inputAttribute", 0.5}}));
    EXPECT_LT(masked[0], 0.5f);
    EXPECT_GT(masked[0], 0.0f);
}

} // namespace
} // namespace velisto
