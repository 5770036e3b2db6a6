#include "GradingTools/Kernels/BloomFilter.h"
#include "GradingTools/Kernels/DiffusionFilter.h"
#include "GradingTools/Kernels/HalationFilter.h"
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>

namespace velisto {
namespace {

using test::renderWorking;
using test::testPicture;

std::vector<LevelSize> sizes(std::initializer_list<std::pair<int, int>> list) {
    std::vector<LevelSize> out;
    for (auto [w, h] : list)
        out.push_back({w, h});
    return out;
}

TEST(GlowPyramids, LevelSizesMatchTheWorkedValues) {
    struct Case {
        int width, height;
        std::vector<LevelSize> expected;
    };
    const Case cases[] = {
        {4000, 3000,
         sizes({{2000, 1500},
                {1000, 750},
                {500, 375},
                {250, 188},
                {125, 94},
                {63, 47},
                {32, 24},
                {16, 12},
                {8, 6}})},
        {1920, 1080,
         sizes({{960, 540}, {480, 270}, {240, 135}, {120, 68}, {60, 34}, {30, 17}, {15, 9}, {8, 5}})},
        {100, 100, sizes({{50, 50}, {25, 25}, {13, 13}, {7, 7}})},
        {16, 16, sizes({{8, 8}})},
        {17, 17, sizes({{9, 9}, {5, 5}})},
        {1, 1, sizes({{1, 1}})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(glowPyramidSizes(c.width, c.height), c.expected) << c.width << " x " << c.height;

    EXPECT_EQ(
        halationPyramidSizes(4000, 3000),
        sizes({{2000, 1500}, {1000, 750}, {500, 375}, {250, 188}, {125, 94}, {63, 47}, {32, 24}, {16, 12}}));
    EXPECT_EQ(halationPyramidSizes(1, 1), std::vector<LevelSize>(8, LevelSize{1, 1}));
}

TEST(GlowPyramids, BloomNormalisationAndDiffusionWeights) {
    EXPECT_NEAR(BloomFilter::levelNormalization(1.35f, 9), 1 / 39.696419, 1e-7);
    EXPECT_NEAR(BloomFilter::levelNormalization(1.35f, 8), 0.0348869, 1e-6);
    EXPECT_FLOAT_EQ(BloomFilter::levelNormalization(1.35f, 1), 1.0f);
    EXPECT_FLOAT_EQ(BloomFilter::levelNormalization(0.5f, 4), 0.25f); // used as 1: 1 / N

    using Family = DiffusionFilter::Family;
    EXPECT_NEAR(DiffusionFilter::scatter(Family::proMist, 1), 0.7875, 1e-12);
    EXPECT_NEAR(DiffusionFilter::scatter(Family::glimmerGlass, 0.5), 0.2275, 1e-12);
    EXPECT_DOUBLE_EQ(DiffusionFilter::scatter(Family::proMist, 3),
                     DiffusionFilter::scatter(Family::proMist, 1));
    // At 0.075 the amount is half the raw amount of that strength: log2 of
    // the exposure is -2.7, between (-3, 0.1) and (-2, 0.2) of the curve.
    EXPECT_NEAR(DiffusionFilter::scatter(Family::cineBloom, 0.075), 0.5 * 0.13, 1e-12);
    EXPECT_EQ(DiffusionFilter::scatter(Family::proMist, 0), 0);

    const auto weights = DiffusionFilter::levelWeights(Family::proMist, 0, 9, 4000);
    ASSERT_EQ(weights.size(), 9u);
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_NEAR(weights[0][ch], 0.14, 1e-9);
        double sum = 0;
        for (const auto& w : weights)
            sum += w[ch];
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
    // Warmth spreads red further out than blue.
    const auto warm = DiffusionFilter::levelWeights(Family::cineBloom, 0.5, 9, 4000);
    double redReach = 0, blueReach = 0;
    for (std::size_t k = 0; k < warm.size(); ++k) {
        redReach += k * warm[k][0];
        blueReach += k * warm[k][2];
    }
    EXPECT_GT(redReach, blueReach);
}

TEST(GlowFilters, NeutralSettingsReturnTheInputItself) {
    const ImagePtr picture = testPicture();
    BloomFilter bloom;
    DiffusionFilter diffusion;
    HalationFilter halation;
    EXPECT_EQ(bloom.outputImage(), nullptr);
    bloom.inputImage = diffusion.inputImage = halation.inputImage = picture;
    EXPECT_EQ(bloom.outputImage(), picture);
    EXPECT_EQ(diffusion.outputImage(), picture);
    EXPECT_EQ(halation.outputImage(), picture);
    bloom.intensity = std::nanf("");
    halation.intensity = std::nanf("");
    EXPECT_EQ(bloom.outputImage(), picture);
    EXPECT_EQ(halation.outputImage(), picture);
    halation.inputImage = nullptr;
    halation.intensity = 1;
    EXPECT_EQ(halation.outputImage(), nullptr);
}

// A dark frame with one bright square: every glow spreads light out of it.
ImagePtr brightSquare() {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, 96, 64, ColorSpaceId::LinearSRGB);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            float* p = buffer->row<float>(y) + 4 * x;
            const bool lit = x >= 40 && x < 56 && y >= 24 && y < 40;
            p[0] = p[1] = p[2] = lit ? 4.0f : 0.02f;
            p[3] = 1;
        }
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
}

TEST(GlowFilters, GlowSpreadsFromBrightPartsAndStaysFinite) {
    const ImagePtr picture = brightSquare();
    const auto before = renderWorking(picture);
    BloomFilter bloom;
    bloom.intensity = 1;
    DiffusionFilter diffusion;
    diffusion.strength = 1;
    HalationFilter halation;
    halation.intensity = 1;
    const std::pair<const char*, const GradingFilter*> filters[] = {
        {"bloom", &bloom}, {"diffusion", &diffusion}, {"halation", &halation}};
    for (const auto& [name, filter] : filters) {
        SCOPED_TRACE(name);
        const auto after = renderWorking(filter->apply(picture));
        ASSERT_EQ(after.width, 96);
        EXPECT_TRUE(after.allFinite());
        // Just outside the square it got brighter.
        EXPECT_GT(after.at(36, 32).r, before.at(36, 32).r + 0.01f);
    }
    // Halation is red: outside the square red rises more than blue.
    const auto halo = renderWorking(halation.apply(picture));
    EXPECT_GT(halo.at(36, 32).r - before.at(36, 32).r, 2 * (halo.at(36, 32).b - before.at(36, 32).b));
}

// An opaque picture of one linear grey.
ImagePtr uniformPicture(int width, int height, float value) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, width, height, ColorSpaceId::LinearSRGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float* p = buffer->row<float>(y) + 4 * x;
            p[0] = p[1] = p[2] = value;
            p[3] = 1;
        }
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
}

float spread(const test::WorkingPixels& pixels) {
    float lo = 1e30f, hi = -1e30f;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const float r = pixels.at(x, y).r;
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
    return hi - lo;
}

// Every level reaches the borders: a uniform picture glows uniformly, up to
// its edges and on its coarsest levels, whatever its size.
TEST(GlowFilters, AUniformPictureGlowsUniformly) {
    BloomFilter bloom;
    bloom.intensity = 1;
    bloom.threshold = 0.2f;
    DiffusionFilter diffusion;
    diffusion.strength = 1;
    HalationFilter halation;
    halation.intensity = 1;
    for (auto [width, height] : {std::pair{400, 300}, std::pair{97, 63}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // Away from the origin, as a cropped picture is.
        const ImagePtr picture =
            uniformPicture(width, height, 1.0f)->transformed(AffineTransform::translation(13, -7));
        const auto bloomed = renderWorking(bloom.apply(picture));
        EXPECT_LT(spread(bloomed), 1e-4f);
        // The soft knee keeps 0.8 of a luma of 1 above a threshold of 0.2.
        EXPECT_NEAR(bloomed.at(0, 0).r, 1.8f, 1e-3f);
        // A diffused uniform picture is that picture: the glow replaces a
        // share of it by the same light.
        const auto diffused = renderWorking(diffusion.apply(picture));
        EXPECT_LT(spread(diffused), 1e-4f);
        EXPECT_NEAR(diffused.at(width / 2, height / 2).r, 1.0f, 1e-4f);
        const auto haloed = renderWorking(halation.apply(picture));
        EXPECT_LT(spread(haloed), 1e-4f);
        EXPECT_GT(haloed.at(0, 0).r, 1.1f);
    }
}

// Levels reach the picture by the engine's bilinear scaling with edges
// repeated, done by a pass of the glows' own.
TEST(GlowPyramids, StretchedLevelsAreBilinearWithEdgesRepeated) {
    const ImagePtr square = brightSquare();
    for (LevelSize size : {LevelSize{48, 32}, LevelSize{37, 21}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const Rect from = square->extent();
        const ImagePtr level =
            square->clampedToExtent()
                ->transformed(AffineTransform::scale(size.width / from.width, size.height / from.height))
                ->cropped(pyramid::extentOf(size));
        const Rect target{10, 20, 96, 64};
        const Rect e = pyramid::extentOf(size);
        const AffineTransform onto{target.width / e.width,   0,        0,
                                   target.height / e.height, target.x, target.y};
        const ImagePtr engine = level->clampedToExtent()->transformed(onto)->cropped(target);
        const ImagePtr ours = pyramid::stretched(level, target);
        ASSERT_NE(ours, nullptr);
        EXPECT_EQ(ours->extent(), target);
        EXPECT_LT(renderWorking(ours).maxDifference(renderWorking(engine)), 1e-5f);
    }
}

TEST(GlowFilters, TheHalfSizeCopyIsTheGlowsSource) {
    const ImagePtr picture = brightSquare();
    const ImagePtr half = pyramid::halfSize(picture);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->extent(), (Rect{0, 0, 48, 32}));
    EXPECT_TRUE(pyramid::isHalfSizeOf(*half, *picture));
    // The mean of each 2 x 2 block.
    const auto pixels = renderWorking(picture);
    const auto halved = renderWorking(half);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{19, 12}, std::pair{20, 12}, std::pair{47, 31}}) {
        const float mean = 0.25f * (pixels.at(2 * x, 2 * y).r + pixels.at(2 * x + 1, 2 * y).r +
                                    pixels.at(2 * x, 2 * y + 1).r + pixels.at(2 * x + 1, 2 * y + 1).r);
        EXPECT_NEAR(halved.at(x, y).r, mean, 1e-5f) << x << ", " << y;
    }

    HalationFilter halation;
    halation.intensity = 0.7f;
    BloomFilter bloom;
    bloom.intensity = 0.5f;
    for (const GlowFilter* glow : std::initializer_list<const GlowFilter*>{&halation, &bloom}) {
        // The copy given is the one apply() makes itself (apply() makes the
        // glow for the picture alone, tile by tile rather than kept whole).
        const GlowImages both = glow->applyGlow(picture, half);
        EXPECT_LT(renderWorking(both.picture).maxDifference(renderWorking(glow->apply(picture))), 1e-5f);
        const GlowImages alone = glow->applyGlow(picture, half, GlowFilter::Copy::notWanted);
        EXPECT_EQ(alone.reduced, half);
        ASSERT_NE(both.reduced, nullptr);
        EXPECT_EQ(both.reduced->extent(), half->extent());
        // The copy carries the glow too: its bright square spreads as well.
        EXPECT_GT(renderWorking(both.reduced).at(18, 16).r, halved.at(18, 16).r + 0.01f);
        // A copy of another size is made anew.
        const GlowImages wrong = glow->applyGlow(picture, picture);
        EXPECT_EQ(renderWorking(wrong.picture).maxDifference(renderWorking(both.picture)), 0.0f);
    }
    // Neutral settings hand both back as they came.
    const GlowImages neutral = HalationFilter{}.applyGlow(picture, half);
    EXPECT_EQ(neutral.picture, picture);
    EXPECT_EQ(neutral.reduced, half);
}

} // namespace
} // namespace velisto
