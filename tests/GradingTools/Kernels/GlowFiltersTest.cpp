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

} // namespace
} // namespace velisto
