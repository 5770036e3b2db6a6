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

// The glows' other controls, as a colourist reads them: a higher threshold
// keeps less of the square for the glow, warmth turns the glow red rather
// than blue, and a larger halation radius carries it further out. (The
// diffusion's warmth shows in its level weights, above.)
TEST(GlowFilters, TheirControlsMoveTheGlowTheExpectedWay) {
    const ImagePtr picture = brightSquare();
    const auto before = renderWorking(picture);
    const auto gain = [&](const GradingFilter& filter, int x) {
        const auto after = renderWorking(filter.apply(picture));
        const kernels::Rgba a = after.at(x, 32), b = before.at(x, 32);
        return kernels::Rgb{a.r - b.r, a.g - b.g, a.b - b.b};
    };
    const auto redOverBlue = [](kernels::Rgb c) { return c.r - c.b; };
    constexpr int nearSquare = 36, farFromSquare = 16;

    BloomFilter low, high;
    low.intensity = high.intensity = 1;
    low.threshold = 0.2f;
    high.threshold = 3;
    EXPECT_GT(gain(low, nearSquare).g, gain(high, nearSquare).g + 1e-3f) << "bloom threshold";
    BloomFilter neutral, warm;
    neutral.intensity = warm.intensity = 1;
    warm.warmth = 1;
    EXPECT_GT(redOverBlue(gain(warm, nearSquare)), redOverBlue(gain(neutral, nearSquare)) + 1e-3f)
        << "bloom warmth";

    DiffusionFilter faint, strong;
    faint.strength = 0.2f;
    strong.strength = 1;
    EXPECT_GT(gain(strong, nearSquare).g, gain(faint, nearSquare).g + 1e-3f) << "diffusion strength";

    HalationFilter tight, wide;
    tight.intensity = wide.intensity = 1;
    tight.radius = 0;
    wide.radius = 1;
    EXPECT_GT(gain(wide, farFromSquare).r, gain(tight, farFromSquare).r + 1e-4f) << "halation radius";
    HalationFilter pale, tinted;
    pale.intensity = tinted.intensity = 1;
    pale.colorIntensity = 0;
    tinted.colorIntensity = 1;
    const kernels::Rgb paleGlow = gain(pale, nearSquare), tintedGlow = gain(tinted, nearSquare);
    EXPECT_GT(tintedGlow.r - tintedGlow.g, paleGlow.r - paleGlow.g + 1e-3f) << "halation colour intensity";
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

// A level of varied light, some of it above 1 and some translucent, at the
// origin of level space.
ImagePtr variedLevel(LevelSize size, bool translucent) {
    auto buffer =
        PixelBuffer::make(PixelFormat::RGBAFloat, size.width, size.height, ColorSpaceId::LinearSRGB);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            float* p = buffer->row<float>(y) + 4 * x;
            const bool lit = (x / 3 + y / 2) % 5 == 0;
            p[0] = lit ? 6.0f : 0.05f + 0.01f * static_cast<float>(x % 7);
            p[1] = lit ? 3.0f : 0.1f + 0.02f * static_cast<float>(y % 5);
            p[2] = 0.02f * static_cast<float>((x + 2 * y) % 9);
            p[3] = translucent ? 0.25f + 0.75f * static_cast<float>((x * 7 + y * 3) % 11) / 10 : 1.0f;
        }
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
}

// Premultiplied pixels of a rendered level, looked up in engine
// coordinates (y up) with edges repeated.
struct Level {
    test::WorkingPixels pixels;
    kernels::Rgba at(int x, int y) const {
        x = std::clamp(x, 0, pixels.width - 1);
        y = std::clamp(y, 0, pixels.height - 1);
        const kernels::Rgba p = pixels.at(x, pixels.height - 1 - y);
        return {p.r * p.a, p.g * p.a, p.b * p.a, p.a};
    }
    // Bilinear at a position, pixel centres at half-integers.
    kernels::Rgba sample(float x, float y) const {
        const float fx = std::clamp(x, 0.5f, pixels.width - 0.5f) - 0.5f;
        const float fy = std::clamp(y, 0.5f, pixels.height - 0.5f) - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - x0, ty = fy - y0;
        auto lerp = [](kernels::Rgba a, kernels::Rgba b, float t) {
            return kernels::Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                 a.a + (b.a - a.a) * t};
        };
        return lerp(lerp(at(x0, y0), at(x0 + 1, y0), tx), lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
    }
};

// The growing passes against their definition: each pixel of the finer
// level plus (weighted) the 3 x 3 tent, taps `sampleScale` coarse pixels
// apart, of bilinear samples of the coarser one, edges repeated. The row
// loops take shortcuts (an exact halving folds its taps into one filter per
// parity); this holds them to the plain sum, on exact and inexact halvings,
// tiny levels, light above 1 and translucent levels.
TEST(GlowPyramids, GrowingPassesAreTheTentOfBilinearTapsOfTheCoarserLevel) {
    struct Case {
        LevelSize fine, coarse;
        float spread;
        bool translucent;
    };
    const Case cases[] = {
        {{96, 64}, {48, 32}, 1, false}, {{96, 64}, {48, 32}, 0.25f, true},   {{96, 64}, {48, 32}, 2, false},
        {{97, 63}, {49, 32}, 1, true},  {{300, 20}, {150, 10}, 1.5f, false}, {{3, 2}, {2, 1}, 1, true},
        {{1, 1}, {1, 1}, 1, false},     {{2, 9}, {1, 5}, 0.5f, false},
    };
    constexpr float kBoost = 1.35f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fine.width) + " x " + std::to_string(c.fine.height) + " spread " +
                     std::to_string(c.spread));
        const ImagePtr fine = variedLevel(c.fine, c.translucent);
        const ImagePtr coarse = variedLevel(c.coarse, !c.translucent);
        const Level f{renderWorking(fine)}, k{renderWorking(coarse)};
        const ImagePtr grown = pyramid::pass("bloomUpsampleShader", {fine, coarse},
                                             {{"sampleScale", c.spread}, {"tentBoost", kBoost}});
        ASSERT_NE(grown, nullptr);
        const Level out{renderWorking(grown)};
        const float sx = static_cast<float>(c.coarse.width) / c.fine.width;
        const float sy = static_cast<float>(c.coarse.height) / c.fine.height;
        constexpr float kWeights[3] = {0.25f, 0.5f, 0.25f};
        auto clean = [](float v, float high) { return v > 0 ? std::min(v, high) : 0.0f; };
        float worst = 0;
        for (int y = 0; y < c.fine.height; ++y)
            for (int x = 0; x < c.fine.width; ++x) {
                float tent[4] = {0, 0, 0, 0};
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i) {
                        const kernels::Rgba t = k.sample((x + 0.5f) * sx + (i - 1) * c.spread,
                                                         (y + 0.5f) * sy + (j - 1) * c.spread);
                        const float w = kWeights[i] * kWeights[j];
                        tent[0] += w * t.r, tent[1] += w * t.g, tent[2] += w * t.b, tent[3] += w * t.a;
                    }
                const kernels::Rgba here = f.at(x, y);
                const float want[4] = {here.r + kBoost * tent[0], here.g + kBoost * tent[1],
                                       here.b + kBoost * tent[2], clean(here.a + kBoost * tent[3], 1)};
                const kernels::Rgba got = out.at(x, y);
                const float have[4] = {got.r, got.g, got.b, got.a};
                for (int ch = 0; ch < 4; ++ch)
                    worst =
                        std::max(worst, std::abs(have[ch] - want[ch]) / std::max(1.0f, std::abs(want[ch])));
            }
        EXPECT_LT(worst, 2e-5f);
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
