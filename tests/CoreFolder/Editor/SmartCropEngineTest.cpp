#include "CoreFolder/Editor/SmartCropEngine.h"

#include "EditorTestSupport.h"
#include "Platform/ImageCore/RenderContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>

namespace velisto {
namespace {

namespace Engine = SmartCropEngine;

ImagePtr imageOf(PixelBuffer buffer) {
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)),
                             BufferImageOptions{.alphaPremultiplied = false, .opaque = true});
}

// Candidates per size (width rounded), as cropRect asks for them.
std::map<int, int, std::greater<>> candidatesBySize(double targetWidth, double targetHeight, int w, int h) {
    Engine::Options options;
    options.targetCropWidth = targetWidth;
    options.targetCropHeight = targetHeight;
    std::map<int, int, std::greater<>> sizes;
    for (const auto& c : Engine::generateCandidates(options, w, h))
        ++sizes[static_cast<int>(std::lround(c.width))];
    return sizes;
}

TEST(SmartCropEngineTest, CandidateGridsAtThreeSizes) {
    // 4000 x 3000 at 4/3: analysed at 341 x 256, largest candidate 341 x 255.
    const auto landscape = candidatesBySize(341, 255, 341, 256);
    EXPECT_EQ(landscape, (std::map<int, int, std::greater<>>{{341, 1}, {307, 20}, {273, 63}}));
    // 3000 x 4000 at 1: analysed at 256 x 341, largest candidate 256 x 256.
    const auto portrait = candidatesBySize(256, 256, 256, 341);
    EXPECT_EQ(portrait, (std::map<int, int, std::greater<>>{{256, 11}, {230, 56}, {205, 126}}));
    const auto list = Engine::generateCandidates(Engine::Options{}, 64, 64);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].width, 64); // largest first, at the origin
    EXPECT_EQ(list[1].width, 57.6);
}

TEST(SmartCropEngineTest, ABlackImageGivesTheFirstCandidate) {
    RenderContext context;
    const ImagePtr black = Image::constantWorkingColor(Vec4{0, 0, 0, 1})->cropped(Rect{0, 0, 4000, 3000});
    const auto rect = Engine::cropRect(black, Engine::Options{}, 4.0 / 3, context);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->origin.x, 0);
    EXPECT_EQ(rect->origin.y, 0);
    EXPECT_NEAR(rect->size.width, 341 / (256.0 / 3000 * 4000), 1e-9);
    EXPECT_NEAR(rect->size.height, 255.0 / 256, 1e-9);
}

TEST(SmartCropEngineTest, AnUnusableAspectOrImageGivesNone) {
    RenderContext context;
    const ImagePtr grey = imageOf(test::solidBuffer(64, 48, 90, 90, 90));
    for (double aspect : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(Engine::cropRect(grey, Engine::Options{}, aspect, context)) << aspect;
    EXPECT_FALSE(Engine::cropRect(nullptr, Engine::Options{}, 1, context));
    EXPECT_FALSE(
        Engine::cropRect(Image::constantWorkingColor(Vec4{0, 0, 0, 1}), Engine::Options{}, 1, context));
    EXPECT_FALSE(Engine::resized(grey, 0, 10, context));
}

// A strong reduction samples only the rows it weighs, with the engine's
// bilinear taps: the pixels equal the engine's own scaling of the image,
// also where the sides do not divide evenly.
TEST(SmartCropEngineTest, AStrongReductionSamplesAsTheEngineScales) {
    RenderContext context;
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, 1003, 761).value();
    std::uint32_t state = 7;
    for (int y = 0; y < buffer.height(); ++y)
        for (int x = 0; x < buffer.width(); ++x) {
            std::uint8_t* p = buffer.row<std::uint8_t>(y) + 4 * x;
            for (int c = 0; c < 3; ++c) {
                state = state * 1664525u + 1013904223u;
                p[c] = static_cast<std::uint8_t>((x / 4 + y / 3 * (c + 1) + (state >> 27)) & 0xff);
            }
            p[3] = 255;
        }
    const ImagePtr image = imageOf(std::move(buffer));
    for (const auto& [width, height] : {std::pair{64, 48}, std::pair{100, 37}, std::pair{1003, 200}}) {
        const Engine::PixelData ours =
            Engine::pixelBuffer(Engine::resized(image, width, height, context), context);
        const Engine::PixelData engine = Engine::pixelBuffer(
            image->transformed(AffineTransform::scale(width / 1003.0, height / 761.0), Sampling::Linear),
            context);
        ASSERT_EQ(ours.width, width);
        ASSERT_EQ(ours.height, height);
        ASSERT_EQ(ours.pixels.size(), engine.pixels.size());
        double worst = 0;
        for (std::size_t i = 0; i < ours.pixels.size(); ++i)
            worst = std::max(worst, std::abs(ours.pixels[i] - engine.pixels[i]));
        EXPECT_LE(worst, 1) << width << " x " << height;
    }
}

TEST(SmartCropEngineTest, ThirdsPeakOnTheThirdLine) {
    EXPECT_DOUBLE_EQ(Engine::thirds(1.0 / 3), 1.0);
    EXPECT_DOUBLE_EQ(Engine::thirds(1.0 / 3 + 1.0 / 8), 0.0);
    EXPECT_DOUBLE_EQ(Engine::thirds(1.0 / 3 - 1.0 / 8), 0.0);
    EXPECT_GT(Engine::thirds(1.0 / 3 + 1.0 / 16), 0.0);
    EXPECT_DOUBLE_EQ(Engine::thirds(1.0), 0.0);
}

Engine::PixelData pixels(int w, int h, std::array<double, 4> fill) {
    Engine::PixelData data{w, h, {}};
    for (int i = 0; i < w * h; ++i)
        data.pixels.insert(data.pixels.end(), fill.begin(), fill.end());
    return data;
}

TEST(SmartCropEngineTest, FeatureValuesOfSinglePixels) {
    // A white dot on black: full detail at the dot, none around it.
    Engine::PixelData dot = pixels(3, 3, {0, 0, 0, 255});
    std::fill_n(dot.pixels.begin() + 16, 3, 255.0);
    Engine::FeatureMap features{3, 3, std::vector<double>(36, 0.0)};
    Engine::detectEdges(dot, features);
    EXPECT_EQ(features.cells[4 * 4 + 1], 255);
    EXPECT_EQ(features.cells[4 * 0 + 1], 0);
    EXPECT_DOUBLE_EQ(Engine::brightness(dot.pixels.data() + 16), 1.3 * 255);

    struct Case {
        std::array<double, 4> rgba;
        double skin, saturation;
    };
    const Case cases[] = {
        // The skin direction itself: the reference is 1.06 long, so even its own
        // direction scores 0.938, and it is just saturated enough to count.
        {{199, 145, 112, 255}, 176.5, 15.804},
        {{255, 0, 0, 255}, 0, 255},   // saturated red
        {{128, 128, 128, 255}, 0, 0}, // grey
        {{0, 0, 0, 255}, 0, 0},       // black: no direction at all
        {{40, 29, 22, 255}, 0, 0},    // skin hue but too dark (L / 255 below 0.2)
    };
    const Engine::Options options;
    for (const Case& c : cases) {
        const Engine::PixelData one = pixels(1, 1, c.rgba);
        Engine::FeatureMap map{1, 1, std::vector<double>(4, 0.0)};
        Engine::detectSkin(options, one, map);
        Engine::detectSaturation(options, one, map);
        EXPECT_NEAR(map.cells[0], c.skin, 0.1) << c.rgba[0];
        EXPECT_NEAR(map.cells[2], c.saturation, 0.01) << c.rgba[0];
    }
}

TEST(SmartCropEngineTest, DownsamplingMixesMeansAndMaxima) {
    Engine::FeatureMap features{2, 2, std::vector<double>(16, 0.0)};
    features.cells[0] = 100; // skin of one pixel
    features.cells[1] = 40;  // detail of one pixel
    features.cells[2] = 80;  // saturation
    const auto map = Engine::downsample(features, 2);
    ASSERT_EQ(map.width, 1);
    EXPECT_DOUBLE_EQ(map.cells[0], 25 * 0.5 + 100 * 0.5);
    EXPECT_DOUBLE_EQ(map.cells[1], 10 * 0.7 + 40 * 0.3);
    EXPECT_DOUBLE_EQ(map.cells[2], 20);
    EXPECT_EQ(Engine::downsample(features, 3).width, 0);
}

// y counts from the top: a bright face in the upper part of a tall photo
// gives a crop at the top, not at the bottom.
TEST(SmartCropEngineTest, ASkinBlobInTheTopHalfPullsTheCropUp) {
    PixelBuffer buffer = test::solidBuffer(300, 600, 30, 30, 30);
    for (int y = 60; y < 200; ++y)
        for (int x = 100; x < 200; ++x) {
            auto* p = buffer.row<std::uint8_t>(y) + 4 * x;
            p[0] = 230;
            p[1] = 168;
            p[2] = 130;
            if ((x / 6 + y / 6) % 2 == 0) // some texture for the detail term
                p[0] = 210, p[1] = 150, p[2] = 118;
        }
    RenderContext context;
    const auto rect = Engine::cropRect(imageOf(std::move(buffer)), Engine::Options{}, 1, context);
    ASSERT_TRUE(rect);
    EXPECT_LT(rect->origin.y, 0.15);
    EXPECT_LE(rect->origin.y + rect->size.height, 1.0);
    EXPECT_NEAR(rect->size.width * 300, rect->size.height * 600, 3); // square in pixels
}

} // namespace
} // namespace velisto
