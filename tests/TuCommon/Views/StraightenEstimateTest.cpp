/*
 * Runs the tilt estimator on generated brightness images whose line angle is known, and on noise
 * or malformed images where it must find nothing. lineImage and noiseImage make the inputs, and
 * estimateTilt gives back a found flag, an angle and a confidence that is printed on failure. The
 * last two tests start one step earlier, from a pixel buffer that downscaledLuma turns into the
 * brightness image.
 */
#include "TuCommon/Views/StraightenEstimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>

namespace velisto {

namespace {

constexpr double kRadians = std::numbers::pi / 180;

// A picture whose value depends only on the signed distance `d` (pixels)
// of a pixel's centre from a line through the centre turned clockwise by
// `tiltDegrees` from the horizontal (or, with `vertical`, from the vertical).
LumaImage lineImage(int w, int h, double tiltDegrees, bool vertical,
                    const std::function<float(double)>& profile) {
    // The cast comes before the multiplication, so the product is computed as size_t and not as
    // int.
    LumaImage image{w, h, std::vector<float>(static_cast<std::size_t>(w) * h)};
    const double a = (tiltDegrees + (vertical ? 90 : 0)) * kRadians;
    // Normal of the line direction (cos a, sin a), y down.
    const double nx = -std::sin(a);
    // At tilt 0 the normal is (0, 1), so d is negative above the centre and grows downwards. At +5
    // it is about (-0.09, 1.00), which makes the line fall to the right.
    const double ny = std::cos(a);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The 0.5 moves from the pixel's corner to its centre: with w = 480, column 0 is at
            // -239.5 and column 479 at +239.5.
            const double d = (x + 0.5 - w / 2.0) * nx + (y + 0.5 - h / 2.0) * ny;
            image.values[static_cast<std::size_t>(y) * w + x] = profile(d);
        }
    }
    return image;
}

// A dark ground under a bright sky, the edge a pixel wide (area coverage).
float stepEdge(double d) {
    // Above the line (d <= -0.5) this gives 0.8, on it 0.5, and below it (d >= 0.5) 0.2.
    return static_cast<float>(0.2 + 0.6 * std::clamp(0.5 - d, 0.0, 1.0));
}

float stripesOfPeriod(double d, double period) {
    return static_cast<float>(0.5 + 0.4 * std::sin(2 * std::numbers::pi * d / period));
}
// Fixes the period so that the function fits the plain float (*)(double) pointer in the case
// table.
float stripes(double d) {
    return stripesOfPeriod(d, 24);
}

LumaImage noiseImage(int w, int h, unsigned seed) {
    // A fixed seed keeps the noise the same from run to run.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(0, 1);
    LumaImage image{w, h, std::vector<float>(static_cast<std::size_t>(w) * h)};
    for (float& v : image.values)
        v = uniform(random);
    return image;
}

// In degrees.
constexpr double kTolerance = 0.25;

} // namespace

TEST(StraightenEstimate, FindsTheTiltOfStraightLines) {
    struct Case {
        const char* name;
        double tilt;
        bool vertical;
        float (*profile)(double);
    };
    const Case cases[] = {
        {"horizon falling to the right", 5, false, stepEdge},
        {"horizon rising to the right", -3, false, stepEdge},
        {"level horizon", 0, false, stepEdge},
        {"stripes at +5", 5, false, stripes},
        {"stripes at -3", -3, false, stripes},
        {"upright stripes", 0, false, stripes},
        {"walls leaning clockwise", 5, true, stripes},
        {"walls leaning counter-clockwise", -3, true, stepEdge},
        {"a small tilt", 0.6, false, stripes},
        {"near the end of the range", -12.5, false, stepEdge},
    };
    for (const Case& c : cases) {
        const StraightenEstimate estimate = estimateTilt(lineImage(480, 360, c.tilt, c.vertical, c.profile));
        EXPECT_TRUE(estimate.found) << c.name << " confidence " << estimate.confidence;
        EXPECT_NEAR(estimate.tiltDegrees, c.tilt, kTolerance) << c.name;
    }
}

// Without a result the angle must be exactly 0, so a caller that applies it anyway turns nothing.
// The malformed images, such as 10 x 10 with only two values, must be turned down before their
// pixels are read by size.
TEST(StraightenEstimate, NoAdjustmentWithoutClearLines) {
    struct Case {
        const char* name;
        LumaImage image;
    };
    const Case cases[] = {
        {"noise", noiseImage(480, 360, 7)},
        {"other noise", noiseImage(333, 500, 42)},
        {"flat", LumaImage{64, 48, std::vector<float>(64 * 48, 0.5f)}},
        {"lines outside the range", lineImage(480, 360, 30, false, stripes)},
        {"too small", LumaImage{2, 2, {0, 1, 1, 0}}},
        {"values that do not fill the size", LumaImage{10, 10, {0, 1}}},
        {"empty", LumaImage{}},
    };
    for (const Case& c : cases) {
        const StraightenEstimate estimate = estimateTilt(c.image);
        EXPECT_FALSE(estimate.found) << c.name << " confidence " << estimate.confidence;
        EXPECT_EQ(estimate.tiltDegrees, 0) << c.name;
    }
}

// The same picture is searched twice, so only the range decides: 20 degrees lies outside the
// default one and inside 45.
TEST(StraightenEstimate, TheRangeBoundsTheSearch) {
    const LumaImage tilted = lineImage(480, 360, 20, false, stripes);
    EXPECT_FALSE(estimateTilt(tilted).found);
    const StraightenEstimate wide = estimateTilt(tilted, 45);
    EXPECT_TRUE(wide.found);
    EXPECT_NEAR(wide.tiltDegrees, 20, kTolerance);
}

TEST(StraightenEstimate, LinesOnTopOfNoiseStillCount) {
    LumaImage image = lineImage(480, 360, -3, false, stepEdge);
    const LumaImage noise = noiseImage(480, 360, 3);
    // The edge keeps a contrast of 0.8 * 0.6 = 0.48 against noise of at most 0.1. The angle may
    // therefore be off by twice the usual tolerance.
    for (std::size_t i = 0; i < image.values.size(); ++i)
        image.values[i] = 0.8f * image.values[i] + 0.1f * noise.values[i];
    const StraightenEstimate estimate = estimateTilt(image);
    EXPECT_TRUE(estimate.found) << estimate.confidence;
    EXPECT_NEAR(estimate.tiltDegrees, -3, 2 * kTolerance);
}

// Through a full-size 8-bit buffer: the shrink (reading every second pixel
// here) keeps the angle, one factor on both axes.
TEST(StraightenEstimate, ShrinksABufferWithoutBendingItsLines) {
    constexpr int w = 2600, h = 1400;
    // The wide period leaves room for the shrink: 80 pixels become about 80 * 512 / 2600 = 15.8,
    // still clear stripes.
    const LumaImage source = lineImage(w, h, 5, false, [](double d) { return stripesOfPeriod(d, 80); });
    auto made = PixelBuffer::make(PixelFormat::RGBA8, w, h);
    ASSERT_TRUE(made);
    for (int y = 0; y < h; ++y) {
        // The row pointer is fetched for every y, so the test does not assume that rows follow
        // each other without padding.
        auto* row = made->row<std::uint8_t>(y);
        for (int x = 0; x < w; ++x) {
            const auto v = static_cast<std::uint8_t>(std::lround(source.at(x, y) * 255));
            row[4 * x + 0] = v;
            row[4 * x + 1] = v;
            row[4 * x + 2] = v;
            row[4 * x + 3] = 255;
        }
    }
    const LumaImage luma = downscaledLuma(*made);
    EXPECT_EQ(luma.width, kStraightenAnalysisSide);
    EXPECT_EQ(luma.height, 276) << "1400 * 512 / 2600, rounded up";
    const StraightenEstimate estimate = estimateTilt(luma);
    EXPECT_TRUE(estimate.found);
    EXPECT_NEAR(estimate.tiltDegrees, 5, kTolerance);

    // An empty buffer gives an empty image.
    EXPECT_EQ(downscaledLuma(PixelBuffer{}).width, 0);
    const LumaImage small = downscaledLuma(*made, 3000);
    EXPECT_EQ(small.width, w) << "never enlarged";
    EXPECT_EQ(small.height, h);
}

TEST(StraightenEstimate, LumaWeighsTheChannels) {
    auto made = PixelBuffer::make(PixelFormat::RGBAFloat, 40, 30);
    ASSERT_TRUE(made);
    // Each colour fills 8 of the 40 columns, so shrinking to 5 columns gives one colour per output
    // pixel, and the height is 30 * 5 / 40 = 3.75, rounded up to 4. The first three show the
    // weights of green, red and blue. The NaN pixel must come out as 0 and the overbright one as
    // 1.
    const float pixels[][4] = {{0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {NAN, 0, 0, 1}, {8, 8, 8, 1}};
    for (int y = 0; y < 30; ++y) {
        auto* row = made->row<float>(y);
        for (int x = 0; x < 40; ++x)
            std::copy_n(pixels[x / 8], 4, &row[4 * x]);
    }
    const LumaImage luma = downscaledLuma(*made, 5);
    ASSERT_EQ(luma.width, 5);
    ASSERT_EQ(luma.height, 4);
    const float expected[] = {0.7152f, 0.2126f, 0.0722f, 0, 1};
    for (int x = 0; x < 5; ++x)
        EXPECT_NEAR(luma.at(x, 1), expected[x], 1e-4) << "column " << x;
}

} // namespace velisto
