/*
 * Checks the coverage that the shared GradientGenerator gives radial and linear masks, and how
 * mask values compare, hash and convert. The rendering tests hand over normalised data, let the
 * generator scale it to the render size, draw the returned image into a pixel buffer and read the
 * red channel, where 1 is on and 0 is off. Contexts that are not gradients and sizes without area
 * must give a null image. The last test renders nothing: it covers the value types and the way
 * back from pixels to fractions of the image.
 */
#include "CoreFolder/Masks/GradientGenerator.h"
#include "MaskTestSupport.h"

#include <gtest/gtest.h>

namespace velisto {

using test::red;
using test::renderPixels;

namespace {

// The inverted argument sets the flag of the parameters, which is separate from the isInverted
// field inside the data. normalizeBefore is on because the data holds fractions that still have to
// be scaled by the size.
GradientParameters radialParameters(NormalizedRadialGradientData data, SizeF size, bool inverted = false) {
    return {.context = data, .size = size, .isInverted = inverted, .normalizeBefore = true};
}

} // namespace

// Both radii follow the width: on 200 x 100 radii of 0.25 are a circle of 50
// pixels around (100, 50), solid out to feathering x R = 20.
TEST(GradientGenerator, RadialMaskIsACircleScaledByTheWidth) {
    const NormalizedRadialGradientData data{"r", {0.5, 0.5}, 0.25f, 0.25f, 0, 0.4, false};
    const NormalizedRadialGradientData pixels = GradientGenerator::radialInPixels(data, {200, 100});
    EXPECT_DOUBLE_EQ(pixels.center.x, 100);
    // Unlike the radii, the centre's y scales with the height: 0.5 x 100 = 50.
    EXPECT_DOUBLE_EQ(pixels.center.y, 50);
    EXPECT_FLOAT_EQ(pixels.radiusX, 50);
    EXPECT_FLOAT_EQ(pixels.radiusY, 50);
    EXPECT_FLOAT_EQ(pixels.innerRadius, 20);
    // The scaled record gets an id of its own, so the id tells the two apart.
    EXPECT_NE(pixels.id, data.id);

    const ImagePtr image = GradientGenerator::shared().makeGradient(radialParameters(data, {200, 100}));
    ASSERT_TRUE(image);
    const PixelBuffer out = renderPixels(image, 200, 100);
    // Pixel centres: column 100 is at x 100.5.
    EXPECT_NEAR(red(out, 100, 50), 1, 1e-5) << "inside the solid part";
    // Column 134 has its centre 34.5 pixels from x 100. The falloff spans the 30 pixels from 20 to
    // 50, so the value is 1 - 14.5 / 30, about 0.52.
    EXPECT_NEAR(red(out, 134, 50), 1 - (34.5 - 20) / 30, 0.01) << "on the falloff";
    // Row 15 is 34.5 pixels above the centre. A vertical radius taken from the height would be 25
    // and leave this pixel at 0.
    EXPECT_NEAR(red(out, 100, 15), 1 - (34.5 - 20) / 30, 0.01) << "a circle: the same falloff upwards";
    EXPECT_NEAR(red(out, 160, 50), 0, 1e-6) << "outside the radius";

    const ImagePtr inverted =
        GradientGenerator::shared().makeGradient(radialParameters(data, {200, 100}, true));
    const PixelBuffer flipped = renderPixels(inverted, 200, 100);
    EXPECT_NEAR(red(flipped, 100, 50), 0, 1e-6);
    EXPECT_NEAR(red(flipped, 160, 50), 1, 1e-6);

    NormalizedRadialGradientData both = data;
    both.isInverted = true;
    const PixelBuffer cancelled = renderPixels(
        GradientGenerator::shared().makeGradient(radialParameters(both, {200, 100}, true)), 200, 100);
    EXPECT_NEAR(red(cancelled, 100, 50), 1, 1e-5)
        << "inverting on both the points and the parameters cancels";
}

// Top-left normalised points: a centre at the top and an end at the bottom
// run from on at the top row to off at the bottom row.
TEST(GradientGenerator, LinearMaskRunsFromCentreToEnd) {
    const NormalizedGradientPoints points{"l", {0, 0}, {0, 1}, false};
    const ImagePtr image = GradientGenerator::shared().makeGradient(
        {.context = points, .size = {10, 100}, .normalizeBefore = true});
    ASSERT_TRUE(image);
    const PixelBuffer out = renderPixels(image, 10, 100);
    // Row 0 is sampled at y 0.5, slightly past the centre point, so the value is close to 1 but
    // need not reach it.
    EXPECT_NEAR(red(out, 5, 0), 1, 0.01);
    EXPECT_NEAR(red(out, 5, 50), 0.5, 0.02);
    EXPECT_NEAR(red(out, 5, 99), 0, 0.01);
}

TEST(GradientGenerator, NothingForOtherKindsOrNoArea) {
    const auto& generator = GradientGenerator::shared();
    // The size has area in these three calls, so the null can only come from the kind of context.
    EXPECT_EQ(generator.makeGradient({.context = DrawMaskData{}, .size = {10, 10}}), nullptr);
    EXPECT_EQ(generator.makeGradient({.context = LuminanceRangeMaskData{}, .size = {10, 10}}), nullptr);
    EXPECT_EQ(generator.makeGradient({.context = ImageMask{}, .size = {10, 10}}), nullptr);
    EXPECT_EQ(generator.makeGradient(
                  {.context = NormalizedRadialGradientData{}, .size = {0, 0}, .normalizeBefore = true}),
              nullptr);
    // One side of 0 is enough to leave no area.
    EXPECT_EQ(generator.makeGradient(
                  {.context = NormalizedGradientPoints{}, .size = {0, 10}, .normalizeBefore = true}),
              nullptr);
}

TEST(MaskTypes, EqualityAndHashFollowEveryField) {
    NormalizedRadialGradientData a{"r", {0.5, 0.5}, 0.25f, 0.25f, 0, 0.2, false};
    NormalizedRadialGradientData b = a;
    // The id stays "r" in both records, so a comparison by id alone would miss this change.
    b.feathering = 0.3;
    EXPECT_NE(MaskType(a), MaskType(b));
    EXPECT_NE(hashValue(MaskType(a)), hashValue(MaskType(b)));
    // Two default image masks are interchangeable, unlike two default luminance records, whose ids
    // differ.
    EXPECT_EQ(MaskType(ImageMask{}), MaskType(ImageMask{}));
    EXPECT_EQ(hashValue(MaskType(ImageMask{})), hashValue(MaskType(ImageMask{})));
    EXPECT_NE(LuminanceRangeMaskData{}.id, LuminanceRangeMaskData{}.id) << "each record has a fresh id";

    // This record is in pixels: 40 / 200 gives the vertical radius of 0.2, where dividing by the
    // height would give 0.4.
    const NormalizedRadialGradientData points{"p", {100, 50}, 50, 40, 0, 0.4, true};
    const auto normalized = points.normalized({200, 100});
    EXPECT_DOUBLE_EQ(normalized.center.x, 0.5);
    EXPECT_DOUBLE_EQ(normalized.center.y, 0.5);
    EXPECT_FLOAT_EQ(normalized.radiusY, 0.2f) << "the vertical radius is a fraction of the width";
    // A width of 0 cannot be divided by; the call must still return a record with this id.
    EXPECT_EQ(points.normalized({0, 100}).id, "p");
}

} // namespace velisto
