/*
 * Exercises the built-in image filters by name, through the shared registry, and checks the pixels
 * they give. Most tests build a constant image, apply one filter and render a single pixel in the
 * linear working space, where colours are premultiplied by alpha. Applying a filter yields a
 * recipe, and the pixels are computed when a render context draws it. Others check extents, error
 * results for bad inputs, or statistics over a whole render. The last one draws a chain of filters
 * in small tiles and compares it with the reference renderer.
 */
#include "Platform/ImageCore/Compositing.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/RenderContext.h"

#include "TestImages.h"
#include "support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace velisto {
namespace {

// Renders the one pixel that contains the point and returns its premultiplied values. Using floor,
// not truncation, keeps negative coordinates right: -0.5 belongs to pixel -1. A failed render is
// recorded and gives zeros, so the caller carries on.
Vec4 pixel(const ImagePtr& image, double x, double y) {
    RenderContext context;
    auto out = context.renderWorking(image, Rect{std::floor(x), std::floor(y), 1, 1});
    EXPECT_TRUE(out.has_value());
    if (!out)
        return {};
    const float* p = out->row<float>(0);
    return {p[0], p[1], p[2], p[3]};
}

// Takes straight colour and multiplies it by alpha, since the working colour is premultiplied: (1,
// 0, 0) at alpha 0.5 is stored as (0.5, 0, 0, 0.5). The crop gives the image a finite extent of 64
// by 64 at the origin.
ImagePtr constant(float r, float g, float b, float a = 1) {
    return Image::constantWorkingColor({r * a, g * a, b * a, a})->cropped(Rect{0, 0, 64, 64});
}

// An error is recorded as a test failure and returned as null. A filter can also succeed with a
// null image, so tests of that case call the registry directly.
ImagePtr apply(const std::string& name, FilterInputs inputs) {
    auto out = FilterRegistry::shared().apply(name, inputs);
    EXPECT_TRUE(out.has_value()) << name << ": " << (out ? "" : out.error().detail);
    return out ? *out : nullptr;
}

void expectNear(Vec4 a, Vec4 b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

// The inputs leave out the image, which the loop adds to a copy of them.
struct NeutralCase {
    std::string filter;
    FilterInputs inputs;
};

TEST(BuiltinFiltersTest, NeutralSettingsReturnTheInputItself) {
    // Empty input lists rely on the filter's defaults being neutral. The two temperature cases
    // have a neutral equal to the target, the second giving the target as a plain number that
    // stands for tint 0. The crop rectangle encloses the whole 16 by 16 source.
    const std::vector<NeutralCase> cases = {
        {"CIColorMatrix", {}},
        {"CIColorControls", {}},
        {"CIVibrance", {}},
        {"CIExposureAdjust", {}},
        {"CIToneCurve", {}},
        {"CITemperatureAndTint", {{"inputNeutral", Vec2{5000, 10}}, {"inputTargetNeutral", Vec2{5000, 10}}}},
        {"CITemperatureAndTint", {{"inputNeutral", Vec2{6500, 0}}, {"inputTargetNeutral", 6500.0}}},
        {"CIHighlightShadowAdjust", {{"inputRadius", 5.0}}},
        {"CIGaussianBlur", {{"inputRadius", 0.0}}},
        {"CICrop", {{"inputRectangle", Rect{-10, -10, 1000, 1000}}}},
        {"CIAffineTransform", {}},
        {"CILanczosScaleTransform", {}},
    };
    const ImagePtr source = Image::fromBuffer(test::patternBuffer(16, 16));
    for (const NeutralCase& c : cases) {
        FilterInputs inputs = c.inputs;
        inputs.set("inputImage", source);
        // Compares image handles and not pixels: a neutral filter must add no step to the recipe,
        // so an equal-looking new image would fail.
        EXPECT_EQ(apply(c.filter, inputs), source) << c.filter;
    }
}

TEST(BuiltinFiltersTest, FiltersWithoutInputImageGiveNoImage) {
    for (const char* name : {"CIColorMatrix", "CIGaussianBlur", "CIToneCurve", "CIColorCubeWithColorSpace",
                             "CILanczosScaleTransform", "CIMinimumComponent"}) {
        auto out = FilterRegistry::shared().apply(name, {});
        // A missing image is a success that holds null, which is distinct from the error results
        // of the next test.
        ASSERT_TRUE(out.has_value()) << name;
        EXPECT_EQ(*out, nullptr) << name;
    }
}

TEST(BuiltinFiltersTest, WrongInputsAreErrors) {
    auto filter = FilterRegistry::shared().make("CIGaussianBlur");
    ASSERT_TRUE(filter);
    // An image where a number is expected and an unknown key are both refused, while a valid
    // number is accepted.
    EXPECT_FALSE((*filter)->setValue("inputRadius", Image::empty()));
    EXPECT_FALSE((*filter)->setValue("inputNoSuchKey", 1.0));
    EXPECT_TRUE((*filter)->setValue("inputRadius", 3.0));
    (*filter)->setDefaults();
    // The radius set to 3 is gone: setDefaults brings back 10.
    EXPECT_EQ(std::get<double>(*(*filter)->value("inputRadius")), 10.0);
}

TEST(BuiltinFiltersTest, ColorMatrixWorksOnStraightColour) {
    // The masking step: alpha times 0.5, colours kept.
    auto out = apply("CIColorMatrix",
                     {{"inputImage", constant(0.2f, 0.4f, 0.8f)}, {"inputAVector", Vec4{0, 0, 0, 0.5f}}});
    // The straight colour stays (0.2, 0.4, 0.8) while alpha drops to 0.5, so each premultiplied
    // channel is halved.
    expectNear(pixel(out, 3, 3), {0.1f, 0.2f, 0.4f, 0.5f});
    auto luma = apply("CIColorMatrix", {{"inputImage", constant(1, 0, 0)},
                                        {"inputRVector", Vec4{0.299f, 0.587f, 0.114f, 0}},
                                        {"inputGVector", Vec4{0.299f, 0.587f, 0.114f, 0}},
                                        {"inputBVector", Vec4{0.299f, 0.587f, 0.114f, 0}},
                                        {"inputBiasVector", Vec4{0.1f, 0, 0, 0}}});
    // Pure red gives 0.299 in every channel, and the bias adds 0.1 to red alone. Alpha keeps its
    // default row and stays 1.
    expectNear(pixel(luma, 1, 1), {0.399f, 0.299f, 0.299f, 1});
}

TEST(BuiltinFiltersTest, CompositingFormulas) {
    const ImagePtr halfRed = constant(1, 0, 0, 0.5f), blue = constant(0, 0, 1);
    // Source over in premultiplied terms: (0.5, 0, 0, 0.5) plus half of the blue, since 1 - 0.5 of
    // the background shows through.
    expectNear(
        pixel(apply("CISourceOverCompositing", {{"inputImage", halfRed}, {"inputBackgroundImage", blue}}), 5,
              5),
        {0.5f, 0, 0.5f, 1});
    expectNear(pixel(apply("CIMultiplyCompositing", {{"inputImage", constant(0.5f, 0.5f, 0.5f)},
                                                     {"inputBackgroundImage", constant(0.5f, 1, 0.2f)}}),
                     1, 1),
               {0.25f, 0.5f, 0.1f, 1});
    // Sums above 1 are kept in colour, but alpha stays at 1 and does not become 2.
    expectNear(pixel(apply("CIAdditionCompositing", {{"inputImage", constant(0.5f, 0.5f, 0.5f)},
                                                     {"inputBackgroundImage", constant(0.7f, 1, 0.2f)}}),
                     1, 1),
               {1.2f, 1.5f, 0.7f, 1});
    // Luminosity: the background's colour at the foreground's luminance.
    const Vec4 lum =
        pixel(apply("CILuminosityBlendMode", {{"inputImage", constant(0.6f, 0.6f, 0.6f)},
                                              {"inputBackgroundImage", constant(0.2f, 0.1f, 0.05f)}}),
              1, 1);
    // The result has the foreground's luminance of 0.6, and the background's distance between red
    // and green, 0.2 - 0.1, is unchanged.
    EXPECT_NEAR(0.2126f * lum.x + 0.7152f * lum.y + 0.0722f * lum.z, 0.6f, 1e-5f);
    EXPECT_NEAR(lum.x - lum.y, 0.1f, 1e-5f);
    // Transparent foreground leaves every blend at the background, including extended values.
    const ImagePtr wide = constant(-0.25f, 1.5f, 3, 1);
    for (const char* name : {"CISourceOverCompositing", "CIScreenBlendMode", "CIOverlayBlendMode",
                             "CILuminosityBlendMode", "CIMultiplyBlendMode"})
        expectNear(pixel(apply(name, {{"inputImage", constant(0.3f, 0.3f, 0.3f, 0)},
                                      {"inputBackgroundImage", wide}}),
                         2, 2),
                   {-0.25f, 1.5f, 3, 1});
}

TEST(BuiltinFiltersTest, AdditiveBlendAddsColourAndKeepsCoverageInRange) {
    struct Case {
        Vec4 foreground, background; // straight colour, alpha
        float intensity;
        Vec4 expected; // premultiplied
    };
    // Expected values are premultiplied sums. At intensity 0.5 the first channel is 0.5 * 0.5 +
    // 0.7 = 0.95. With a foreground alpha of 0.5 it is 0.4 * 0.5 + 0.1 = 0.3. In the last case
    // colour is 0.15 + 0.2 = 0.35, while the alpha sum of 1.25 stops at 1.
    const Case cases[] = {
        // Opaque over opaque: colours add (past 1: extended values survive), alpha stays 1.
        {{0.5f, 0.5f, 0.5f, 1}, {0.7f, 1, 0.2f, 1}, 1, {1.2f, 1.5f, 0.7f, 1}},
        {{0.5f, 0.5f, 0.5f, 1}, {0.7f, 1, 0.2f, 1}, 0.5f, {0.95f, 1.25f, 0.45f, 1}},
        // A partly covered foreground still leaves an opaque background opaque.
        {{0.4f, 0.2f, 0.1f, 0.5f}, {0.1f, 0.1f, 0.1f, 1}, 1, {0.3f, 0.2f, 0.15f, 1}},
        // Over nothing, the foreground as it is.
        {{0.4f, 0.2f, 0.1f, 0.5f}, {0, 0, 0, 0}, 1, {0.2f, 0.1f, 0.05f, 0.5f}},
        // Two half-covered layers: coverage adds up to full, no further.
        {{0.2f, 0.2f, 0.2f, 0.75f}, {0.4f, 0.4f, 0.4f, 0.5f}, 1, {0.35f, 0.35f, 0.35f, 1}},
    };
    for (const Case& c : cases) {
        const Vec4 f = c.foreground, b = c.background;
        const ImagePtr blended = blendImages(constant(f.x, f.y, f.z, f.w), constant(b.x, b.y, b.z, b.w),
                                             BlendMode::Add, c.intensity);
        expectNear(pixel(blended, 4, 4), c.expected);
    }
    // Written with straight alpha, an opaque result keeps its colours (an
    // alpha above 1 would divide them).
    RenderContext context;
    // Two opaque layers make the case visible: with an alpha of 2, the red sum of 0.3 would come
    // out as 0.15.
    auto out = context.render(
        blendImages(constant(0.1f, 0.1f, 0.1f), constant(0.2f, 0.3f, 0.05f), BlendMode::Add),
        Rect{0, 0, 2, 2}, PixelFormat::RGBAFloat, ColorSpaceId::LinearSRGB, {.straightAlpha = true});
    ASSERT_TRUE(out.has_value());
    const float* p = out->row<float>(0);
    expectNear({p[0], p[1], p[2], p[3]}, {0.3f, 0.4f, 0.15f, 1});
}

TEST(BuiltinFiltersTest, BlendWithMaskFollowsTheMask) {
    const ImagePtr red = constant(1, 0, 0), black = constant(0, 0, 0);
    // Red and green differ so that the result tells which channel was read: the plain mask filter
    // gives 0.75, the green value and not the luminance of about 0.59, and the red mask filter
    // gives 0.25.
    const ImagePtr mask = Image::constantWorkingColor({0.25f, 0.75f, 0, 1});
    expectNear(pixel(apply("CIBlendWithMask",
                           {{"inputImage", red}, {"inputBackgroundImage", black}, {"inputMaskImage", mask}}),
                     1, 1),
               {0.75f, 0, 0, 1});
    expectNear(pixel(apply("CIBlendWithRedMask",
                           {{"inputImage", red}, {"inputBackgroundImage", black}, {"inputMaskImage", mask}}),
                     1, 1),
               {0.25f, 0, 0, 1});
    // Outside the mask's extent the background shows.
    const ImagePtr cropMask = mask->cropped(Rect{0, 0, 2, 2});
    expectNear(pixel(blendWithMask(red, black, cropMask), 10, 10), {0, 0, 0, 1});
}

TEST(BuiltinFiltersTest, MinimumComponentAndColourControls) {
    expectNear(pixel(apply("CIMinimumComponent", {{"inputImage", constant(0.2f, 0.5f, 0.9f)}}), 1, 1),
               {0.2f, 0.2f, 0.2f, 1});
    const Vec4 grey =
        pixel(apply("CIColorControls", {{"inputImage", constant(1, 0, 0)}, {"inputSaturation", 0.0}}), 1, 1);
    // With no saturation, red turns into its luminance, 0.2126, in all three channels.
    expectNear(grey, {0.2126f, 0.2126f, 0.2126f, 1});
    // Contrast scales the distance from 0.5: at 2, 0.75 becomes 1, 0.25 becomes 0, and 0.5 stays
    // where it is.
    expectNear(pixel(apply("CIColorControls",
                           {{"inputImage", constant(0.75f, 0.5f, 0.25f)}, {"inputContrast", 2.0}}),
                     1, 1),
               {1, 0.5f, 0, 1});
    // One stop doubles each channel, negative values and values above 1 included, with no
    // clamping.
    expectNear(
        pixel(apply("CIExposureAdjust", {{"inputImage", constant(0.2f, -0.5f, 2.5f)}, {"inputEV", 1.0}}), 1,
              1),
        {0.4f, -1, 5, 1});
}

TEST(BuiltinFiltersTest, VibranceFavoursMutedColours) {
    // Measures the spread between the largest and smallest channel: 0.1 for the muted input and
    // 0.85 for the vivid one.
    auto saturation = [](Vec4 p) { return std::max({p.x, p.y, p.z}) - std::min({p.x, p.y, p.z}); };
    const ImagePtr muted = constant(0.5f, 0.45f, 0.4f), vivid = constant(0.9f, 0.1f, 0.05f);
    const Vec4 m = pixel(apply("CIVibrance", {{"inputImage", muted}, {"inputAmount", 1.0}}), 1, 1);
    const Vec4 v = pixel(apply("CIVibrance", {{"inputImage", vivid}, {"inputAmount", 1.0}}), 1, 1);
    // Dividing by the input spreads compares relative gains. The next check is needed as well,
    // since this one would also pass if both colours lost saturation and the vivid one lost more.
    EXPECT_GT(saturation(m) / 0.1f, saturation(v) / 0.85f);
    EXPECT_GT(saturation(m), 0.1f);
}

TEST(BuiltinFiltersTest, ToneCurvePassesThroughItsPoints) {
    // Encoded 0.5 is linear 0.21404; the curve lifts it to encoded 0.7.
    const float mid = decodeTransfer(TransferFunction::SRGB, 0.5f);
    auto out =
        apply("CIToneCurve", {{"inputImage", constant(mid, mid, mid)}, {"inputPoint2", Vec2{0.5f, 0.7f}}});
    const Vec4 p = pixel(out, 1, 1);
    // The curve works on sRGB-encoded values, so the linear result is encoded again before it is
    // compared with the point's height.
    EXPECT_NEAR(encodeTransfer(TransferFunction::SRGB, p.x), 0.7f, 1e-4f);
    // The end points stay.
    expectNear(
        pixel(apply("CIToneCurve", {{"inputImage", constant(1, 0, 1)}, {"inputPoint2", Vec2{0.5f, 0.7f}}}), 1,
              1),
        {1, 0, 1, 1}, 1e-4f);
}

TEST(BuiltinFiltersTest, TemperatureAboveTargetWarms) {
    const ImagePtr white = constant(0.5f, 0.5f, 0.5f);
    // The target is left at its default. A neutral of 8500 pushes red above blue, and one of 4500
    // does the reverse.
    const Vec4 warm =
        pixel(apply("CITemperatureAndTint", {{"inputImage", white}, {"inputNeutral", Vec2{8500, 0}}}), 1, 1);
    const Vec4 cool =
        pixel(apply("CITemperatureAndTint", {{"inputImage", white}, {"inputNeutral", Vec2{4500, 0}}}), 1, 1);
    EXPECT_GT(warm.x, warm.z);
    EXPECT_LT(cool.x, cool.z);
    // Holding the temperature at 6500 isolates the tint: a positive value lowers green below both
    // red and blue.
    const Vec4 magenta =
        pixel(apply("CITemperatureAndTint", {{"inputImage", white}, {"inputNeutral", Vec2{6500, 30}}}), 1, 1);
    EXPECT_LT(magenta.y, magenta.x);
    EXPECT_LT(magenta.y, magenta.z);
}

TEST(BuiltinFiltersTest, HighlightShadowLiftsDarksAndRecoversBrights) {
    const ImagePtr dark = constant(0.02f, 0.02f, 0.02f), bright = constant(0.9f, 0.9f, 0.9f);
    const Vec4 lifted =
        pixel(apply("CIHighlightShadowAdjust", {{"inputImage", dark}, {"inputShadowAmount", 0.8}}), 1, 1);
    // The dark value of 0.02 must more than double, while the same shadow setting may move the
    // bright one by 0.01 at most.
    EXPECT_GT(lifted.x, 0.04f);
    const Vec4 kept =
        pixel(apply("CIHighlightShadowAdjust", {{"inputImage", bright}, {"inputShadowAmount", 0.8}}), 1, 1);
    EXPECT_NEAR(kept.x, 0.9f, 0.01f);
    const Vec4 recovered = pixel(
        apply("CIHighlightShadowAdjust", {{"inputImage", bright}, {"inputHighlightAmount", 0.3}}), 1, 1);
    EXPECT_LT(recovered.x, 0.75f);
}

TEST(BuiltinFiltersTest, GeneratorsGiveKnownValues) {
    // The point lies far from the origin to show that the generator has no edge. The colour is
    // sRGB, so red 0.5 decodes to 0.21404 before it is multiplied by alpha 0.5.
    expectNear(pixel(apply("CIConstantColorGenerator", {{"inputColor", Color{0.5f, 1, 0, 0.5f}}}), -1000, 77),
               {0.5f * 0.21404114f, 0.5f, 0, 0.5f});
    // Random: the same on every render, within [0, 1).
    const ImagePtr noise = apply("CIRandomGenerator", {});
    RenderContext context;
    auto a = context.renderWorking(noise, Rect{-20, 5, 64, 64});
    auto b = context.renderWorking(noise, Rect{-20, 5, 64, 64});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(test::compareImages(*a, *b).maxDifference, 0);
    double sum = 0;
    // Walks all four channels, alpha included, as plain floats. The range checks are assertions so
    // that a broken generator stops at the first bad value and does not report up to 16384 of
    // them.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64 * 4; ++x) {
            const float v = a->row<float>(y)[x];
            ASSERT_GE(v, 0);
            ASSERT_LT(v, 1);
            sum += v;
        }
    // For 16384 uniform values the mean should stray from 0.5 by roughly 0.002, so 0.02 leaves
    // ample room.
    EXPECT_NEAR(sum / (64 * 64 * 4), 0.5, 0.02);

    const FilterInputs linear = {{"inputPoint0", Vec2{0, 0}},
                                 {"inputPoint1", Vec2{100, 0}},
                                 {"inputColor0", Color{0, 0, 0, 1, ColorSpaceId::LinearSRGB}},
                                 {"inputColor1", Color{1, 1, 1, 1, ColorSpaceId::LinearSRGB}}};
    // Gradients are sampled at pixel centres: pixel 25 lies at 25.5 of 100, hence 0.255. The
    // colours are given in linear sRGB so that no decoding bends the ramp. Past the end point the
    // last colour continues.
    EXPECT_NEAR(pixel(apply("CILinearGradient", linear), 25, 0).x, 0.255f, 1e-5f);
    EXPECT_NEAR(pixel(apply("CILinearGradient", linear), 500, 0).x, 1, 1e-6f);
    // Pixel 49 has its centre at 49.5, just short of the middle, so the smooth ramp falls slightly
    // under 0.5 and needs the wider tolerance.
    EXPECT_NEAR(pixel(apply("CISmoothLinearGradient", linear), 49.5, 0).x, 0.5f, 0.01f);
    // The centre at 50.5 coincides with the centre of pixel 50, so distances are whole numbers:
    // pixel 65 is 15 away, halfway between the radii, and row 90 is 40 away, beyond the outer one.
    const ImagePtr radial =
        apply("CIRadialGradient", {{"inputCenter", Vec2{50.5f, 50.5f}},
                                   {"inputRadius0", 10.0},
                                   {"inputRadius1", 20.0},
                                   {"inputColor0", Color{1, 0, 0, 1, ColorSpaceId::LinearSRGB}},
                                   {"inputColor1", Color{0, 0, 1, 1, ColorSpaceId::LinearSRGB}}});
    expectNear(pixel(radial, 50, 50), {1, 0, 0, 1});
    expectNear(pixel(radial, 50, 90), {0, 0, 1, 1});
    EXPECT_NEAR(pixel(radial, 65, 50).x, 0.5f, 1e-3f);
}

TEST(BuiltinFiltersTest, HueSaturationValueDisc) {
    const ImagePtr disc =
        apply("CIHueSaturationValueGradient", {{"inputRadius", 40.0},
                                               {"inputValue", 1.0},
                                               {"inputDither", 0.0},
                                               {"inputColorSpace", ColorSpaceId::LinearSRGB}});
    EXPECT_EQ(disc->extent(), (Rect{0, 0, 80, 80}));
    // The disc's centre at 40 falls on a pixel corner, so this pixel is about 0.7 off it and
    // carries a trace of colour. That is why it is compared with a tolerance.
    const Vec4 centre = pixel(disc, 40, 40);
    EXPECT_NEAR(centre.x, centre.z, 0.05f);
    // Its centre is 38.5 from the middle, a saturation of about 0.96 and not quite 1, so the
    // limits are loose.
    const Vec4 east = pixel(disc, 78, 40); // hue 0 at full saturation: red
    EXPECT_GT(east.x, 0.9f);
    EXPECT_LT(east.y, 0.1f);
    // This corner pixel is about 54 from the middle, outside the radius of 40, and so fully
    // transparent.
    expectNear(pixel(disc, 1, 1), {0, 0, 0, 0});
}

TEST(BuiltinFiltersTest, GaussianBlurKeepsMassAndHasItsSigma) {
    for (double sigma : {2.0, 20.0}) {
        // An odd size gives an exact middle pixel, 150, and leaves room for a reach of 60 pixels
        // at sigma 20.
        const int size = 301;
        auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, size, size, ColorSpaceId::LinearSRGB);
        // Sets red and alpha of the middle pixel to 1: a single opaque point whose blurred image
        // is the kernel itself.
        buffer->row<float>(size / 2)[4 * (size / 2)] = 1;
        buffer->row<float>(size / 2)[4 * (size / 2) + 3] = 1;
        const ImagePtr delta = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
        const ImagePtr blurred = apply("CIGaussianBlur", {{"inputImage", delta}, {"inputRadius", sigma}});
        // A negative inset grows the extent by three sigma on each side: 6 pixels for sigma 2 and
        // 60 for sigma 20.
        EXPECT_EQ(blurred->extent(), delta->extent().insetBy(-std::ceil(3 * sigma), -std::ceil(3 * sigma)));
        RenderContext context;
        auto out = context.renderWorking(blurred, Rect{0, 0, size, size});
        ASSERT_TRUE(out);
        double mass = 0, second = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double v = out->row<float>(y)[4 * x];
                mass += v;
                // Sums the squared horizontal distance weighted by value. Divided by the mass this
                // is the variance, and its square root should be sigma.
                second += v * ((x - size / 2) * (x - size / 2));
            }
        EXPECT_NEAR(mass, 1, 0.01) << sigma;
        EXPECT_NEAR(std::sqrt(second / mass), sigma, sigma * 0.05) << sigma;
    }
    // A clamped constant stays constant.
    const ImagePtr flat =
        apply("CIGaussianBlur",
              {{"inputImage", constant(0.3f, 0.6f, 0.9f)->clampedToExtent()}, {"inputRadius", 20.0}});
    // The corner pixel is the hardest case: without the clamp, it would mix with the transparent
    // surroundings and darken.
    expectNear(pixel(flat, 0, 0), {0.3f, 0.6f, 0.9f, 1}, 1e-4f);
}

TEST(BuiltinFiltersTest, ColourCubeLooksUpTrilinearly) {
    const int n = 17;
    std::vector<float> identity, swap;
    // Table order matters: red runs fastest, then green, then blue, with four floats per entry.
    // The second table stores red and blue exchanged.
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                const float v[3] = {r / float(n - 1), g / float(n - 1), b / float(n - 1)};
                identity.insert(identity.end(), {v[0], v[1], v[2], 1});
                swap.insert(swap.end(), {v[2], v[1], v[0], 1});
            }
    auto bytes = [](const std::vector<float>& v) {
        return makeByteBlock(v.data(), v.size() * sizeof(float));
    };
    const auto pattern = test::patternBuffer(40, 30, false, ColorSpaceId::SRGB);
    const ImagePtr source = Image::fromBuffer(pattern);
    const ImagePtr same = apply(
        "CIColorCubeWithColorSpace",
        {{"inputImage", source}, {"inputCubeDimension", double(n)}, {"inputCubeData", bytes(identity)}});
    RenderContext context;
    // Rendered to sRGB, the pattern's own space, so the result can be compared directly with the
    // buffer it came from.
    auto a = context.render(same, source->extent(), PixelFormat::RGBAFloat, ColorSpaceId::SRGB);
    ASSERT_TRUE(a);
    EXPECT_LE(test::compareImages(*pattern, *a).maxDifference, 1e-5);
    // The recipe reads the table in place: it holds the block as long as it lives.
    ByteBlock swapBlock = bytes(swap);
    ImagePtr swapped = apply("CIColorCubeWithColorSpace", {{"inputImage", constant(0.1f, 0.2f, 0.7f)},
                                                           {"inputCubeDimension", double(n)},
                                                           {"inputCubeData", swapBlock},
                                                           {"inputColorSpace", ColorSpaceId::LinearSRGB}});
    EXPECT_GT(swapBlock.use_count(), 1);
    // Dropping the test's handle before rendering leaves the recipe as the holder of the table, so
    // the pixel read below depends on that share.
    swapBlock.reset();
    expectNear(pixel(swapped, 1, 1), {0.7f, 0.2f, 0.1f, 1});

    // Refused in turn: a dimension of 1, a dimension of 16 with data sized for 17, no data at all,
    // and a dimension so large that its cube overflows a 64-bit byte count.
    for (const auto& [dimension, data] : std::vector<std::pair<double, ByteBlock>>{
             {1, bytes(identity)}, {16, bytes(identity)}, {17, nullptr}, {1e9, bytes(identity)}}) {
        auto out = FilterRegistry::shared().apply(
            "CIColorCubeWithColorSpace",
            {{"inputImage", source}, {"inputCubeDimension", dimension}, {"inputCubeData", data}});
        EXPECT_FALSE(out) << dimension;
    }
}

ByteBlock floats(std::vector<float> values) {
    return makeByteBlock(values.data(), values.size() * sizeof(float));
}

TEST(BuiltinFiltersTest, ColorCubeDomainsAndShapers) {
    // Linear sRGB is the working space: the kernel sees the values as they are.
    const auto cube = [](FilterInputs inputs, Vec4 colour) {
        inputs.set("inputImage", constant(colour.x, colour.y, colour.z, colour.w));
        inputs.set("inputColorSpace", ColorSpaceId::LinearSRGB);
        return pixel(apply("CIColorCubeWithColorSpace", inputs), 1, 1);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The 2-point identity over -1..2 per channel: its corners hold the domain's ends.
    std::vector<float> corners;
    // The bits of i choose the corner, with red as the lowest bit to match the table order: i = 5
    // gives (2, -1, 2).
    for (int i = 0; i < 8; ++i)
        for (int c = 0; c < 4; ++c)
            corners.push_back(c == 3 ? 1.0f : ((i >> c) & 1 ? 2.0f : -1.0f));
    const FilterInputs wide{{"inputCubeDimension", 2.0},
                            {"inputCubeData", floats(corners)},
                            {"inputCubeDomainMin", Vec3{-1, -1, -1}},
                            {"inputCubeDomainMax", Vec3{2, 2, 2}}};
    expectNear(cube(wide, {-0.5f, 0.4f, 1.5f, 1}), {-0.5f, 0.4f, 1.5f, 1});
    expectNear(cube(wide, {-3, 5, inf, 1}), {-1, 2, 2, 1}); // clamped to the domain
    // NaN goes to the lower end of the domain, -1, which is -0.5 after multiplying by alpha 0.5.
    // The other channels pass through and are halved.
    expectNear(cube(wide, {nan, 0.25f, 0.5f, 0.5f}), {-0.5f, 0.125f, 0.25f, 0.5f});

    // A shaper alone: 0, 0.25, 1 over 0..1 on every channel, linear between.
    const FilterInputs curve{{"inputShaperData", floats({0, 0, 0, 0.25f, 0.25f, 0.25f, 1, 1, 1})}};
    // Three entries sit at 0, 0.5 and 1. An input of 0.75 is halfway between 0.25 and 1, giving
    // 0.625, and 0.25 gives 0.125.
    expectNear(cube(curve, {0.5f, 0.75f, 0.25f, 1}), {0.25f, 0.625f, 0.125f, 1});
    // Inputs outside the domain take the end entries and NaN takes the first. The 1 for green
    // shows as 0.5 because of alpha.
    expectNear(cube(curve, {-1, 2, nan, 0.5f}), {0, 0.5f, 0, 0.5f});
    // The shaper (over 0..2 here) feeds the cube: the wide identity after it.
    FilterInputs both = wide;
    both.set("inputShaperData", floats({0, 0, 0, 0.25f, 0.25f, 0.25f, 1, 1, 1}));
    both.set("inputShaperDomainMax", Vec3{2, 2, 2});
    // Over 0..2 an input of 1 falls on the middle entry, 0.25, and 1.5 lies at 0.75, giving 0.625.
    // The wide cube then returns these values unchanged.
    expectNear(cube(both, {1, 0.5f, 1.5f, 1}), {0.25f, 0.125f, 0.625f, 1});

    for (const auto& [what, inputs] : std::vector<std::pair<const char*, FilterInputs>>{
             {"inverted cube domain",
              {{"inputCubeDimension", 2.0},
               {"inputCubeData", floats(corners)},
               {"inputCubeDomainMax", Vec3{1, 0, 1}}}},
             {"shaper of 13 bytes", {{"inputShaperData", makeByteBlock(corners.data(), 13)}}},
             {"shaper of one entry", {{"inputShaperData", floats({0, 0, 0})}}},
             {"inverted shaper domain",
              {{"inputShaperData", floats({0, 0, 0, 1, 1, 1})}, {"inputShaperDomainMin", Vec3{2, 0, 0}}}},
         }) {
        FilterInputs withImage = inputs;
        // With a valid image supplied, the refusal must come from the table or its domain.
        withImage.set("inputImage", constant(0.5f, 0.5f, 0.5f));
        EXPECT_FALSE(FilterRegistry::shared().apply("CIColorCubeWithColorSpace", withImage)) << what;
    }
}

TEST(BuiltinFiltersTest, GeometryFilters) {
    const ImagePtr source = Image::fromBuffer(test::patternBuffer(100, 80));
    // The rectangle is given as a four-component vector and is cut to the source: from 20, only 60
    // of the 200 rows remain in an image 80 high.
    EXPECT_EQ(apply("CICrop", {{"inputImage", source}, {"inputRectangle", Vec4{10, 20, 30, 200}}})->extent(),
              (Rect{10, 20, 30, 60}));
    const ImagePtr moved =
        apply("CIAffineTransform",
              {{"inputImage", source}, {"inputTransform", AffineTransform::translation(10, 0)}});
    // Shifting right by 10 means that output pixel 15 shows source pixel 5.
    expectNear(pixel(moved, 15, 7), pixel(source, 5, 7));
    const ImagePtr half = apply("CILanczosScaleTransform", {{"inputImage", source}, {"inputScale", 0.5}});
    EXPECT_EQ(half->extent(), (Rect{0, 0, 50, 40}));
    const ImagePtr flat =
        apply("CILanczosScaleTransform", {{"inputImage", constant(0.2f, 0.4f, 0.6f)}, {"inputScale", 0.37}});
    // The corner keeps its full colour and alpha, so resampling at the border must not mix in
    // transparent pixels.
    expectNear(pixel(flat, 0, 0), {0.2f, 0.4f, 0.6f, 1}, 1e-5f);
    // A smooth ramp keeps its value at the mapped position.
    expectNear(pixel(half, 20, 10),
               pixel(source, 40, 20) + (pixel(source, 41, 21) - pixel(source, 40, 20)) * 0.5f, 2e-3f);
    // A negative scale is an error and not a mirrored image.
    EXPECT_FALSE(FilterRegistry::shared().apply("CILanczosScaleTransform",
                                                {{"inputImage", source}, {"inputScale", -1.0}}));
}

TEST(BuiltinFiltersTest, BuiltinRecipesRenderTheSameTiledAndAsReference) {
    // The size is not a multiple of the tile size used below, so image edges fall inside tiles.
    const ImagePtr source = Image::fromBuffer(test::patternBuffer(203, 131, true));
    // Clamping before the blur keeps the borders opaque, and the crop then restores a finite
    // extent.
    const ImagePtr blurred =
        apply("CIGaussianBlur", {{"inputImage", source->clampedToExtent()}, {"inputRadius", 13.0}})
            ->cropped(source->extent());
    const ImagePtr graded = apply("CIColorControls", {{"inputImage", blurred}, {"inputSaturation", 1.3}});
    const ImagePtr scaled = apply("CILanczosScaleTransform", {{"inputImage", graded}, {"inputScale", 0.7}});
    // The noise covers 60 by 60 pixels, so the region holds both blended and plain background
    // areas.
    const ImagePtr recipe = blendImages(apply("CIRandomGenerator", {})->cropped(Rect{0, 0, 60, 60}), scaled,
                                        BlendMode::Overlay, 0.5f);
    // Small tiles and several threads put many tile borders through the blurred and scaled parts,
    // where a pixel depends on neighbours in other tiles.
    RenderContext tiled(RenderContextOptions{.threadCount = 3, .tileWidth = 40, .tileHeight = 22});
    RenderContext reference(RenderContextOptions{.threadCount = 1, .reference = true});
    // Starts at -5 and ends past the scaled image, which is about 142 by 92, so empty surroundings
    // are compared too.
    const Rect region{-5, -5, 150, 100};
    auto a = tiled.renderWorking(recipe, region);
    auto b = reference.renderWorking(recipe, region);
    ASSERT_TRUE(a && b);
    const auto diff = test::compareImages(*b, *a);
    EXPECT_LE(diff.maxDifference, 1e-5) << diff;
}

} // namespace
} // namespace velisto
