// The pipeline's own small filters as a colourist reads them: the neutral
// setting gives the picture back untouched, and each control moves a chosen
// patch its way at one end and the other way at the other end.
#include "GradingTools/Pipeline/AdjustmentFilters.h"
#include "PipelineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace velisto {
namespace {

using Rgb = std::array<float, 3>;

// Four patches side by side, 16 x 16 pixels each (sRGB values): a middle
// grey, a skin tone, a saturated red and a muted blue.
constexpr std::array<Rgb, 4> kPatches{
    {{0.5f, 0.5f, 0.5f}, {0.8f, 0.55f, 0.45f}, {0.9f, 0.1f, 0.1f}, {0.45f, 0.5f, 0.6f}}};
enum Patch { grey, skin, red, muted };

ImagePtr picture(int width, int height, const std::function<Rgb(int x, int y)>& colour) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, width, height, ColorSpaceId::SRGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float* p = buffer->row<float>(y) + 4 * x;
            const Rgb c = colour(x, y);
            std::copy(c.begin(), c.end(), p);
            p[3] = 1;
        }
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
}

ImagePtr patches() {
    return picture(64, 16, [](int x, int) { return kPatches[static_cast<std::size_t>(x / 16)]; });
}

Rgb at(const PixelBuffer& pixels, int x, int y) {
    const float* p = pixels.row<float>(y) + 4 * x;
    return {p[0], p[1], p[2]};
}
Rgb atPatch(const PixelBuffer& pixels, Patch patch) {
    return at(pixels, 16 * patch + 8, 8);
}

float luma(Rgb c) {
    return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
}
float saturation(Rgb c) {
    return *std::ranges::max_element(c) - *std::ranges::min_element(c);
}

struct Case {
    std::string name;
    std::function<std::shared_ptr<GradingFilter>(float)> filter;
    float neutral, low, high;
    Patch patch;
    std::function<float(Rgb)> measure; // rises with the setting
};

template <class F>
std::function<std::shared_ptr<GradingFilter>(float)> with(std::function<void(F&, float)> set) {
    return [set](float s) {
        auto filter = std::make_shared<F>();
        set(*filter, s);
        return std::shared_ptr<GradingFilter>(filter);
    };
}

std::vector<Case> cases() {
    return {
        {"brightness", with<BrightnessFilter>([](auto& f, float s) { f.brightness = s; }), 0, -0.2f, 0.2f,
         grey, luma},
        {"saturation", with<SaturationFilter>([](auto& f, float s) { f.saturation = s; }), 1, 0.5f, 1.5f,
         skin, saturation},
        {"vibrance", with<VibranceFilter>([](auto& f, float s) { f.amount = s; }), 0, -0.5f, 0.5f, muted,
         saturation},
        {"toneCurve.midtones", with<ToneCurveFilter>([](auto& f, float s) { f.composite[2] = s; }), 0.5f,
         0.4f, 0.6f, grey, luma},
        {"toneCurve.red", with<ToneCurveFilter>([](auto& f, float s) { f.red[2] = s; }), 0.5f, 0.4f, 0.6f,
         grey, [](Rgb c) { return c[0] - c[1]; }},
        // A turn forwards takes red towards yellow, backwards towards magenta.
        {"hueRotation", with<HueRotationFilter>([](auto& f, float s) { f.hueTurns = s; }), 0, -0.05f, 0.05f,
         red, [](Rgb c) { return c[1] - c[2]; }},
    };
}

TEST(AdjustmentFilters, NeutralGivesThePictureItselfAndEachEndMovesItsPatch) {
    const ImagePtr input = patches();
    const PixelBuffer original = test::renderWorking(input);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filter(c.neutral)->apply(input), input);
        const float before = c.measure(atPatch(original, c.patch));
        const float up = c.measure(atPatch(test::renderWorking(c.filter(c.high)->apply(input)), c.patch));
        const float down = c.measure(atPatch(test::renderWorking(c.filter(c.low)->apply(input)), c.patch));
        EXPECT_GT(up, before + 1e-3f) << "at " << c.high;
        EXPECT_LT(down, before - 1e-3f) << "at " << c.low;
    }
}

// Vibrance lifts the muted colours more than the ones already saturated.
TEST(AdjustmentFilters, VibranceFavoursTheMutedColours) {
    const ImagePtr input = patches();
    const PixelBuffer original = test::renderWorking(input);
    VibranceFilter vibrance;
    vibrance.amount = 0.5f;
    const PixelBuffer out = test::renderWorking(vibrance.apply(input));
    const auto gain = [&](Patch patch) {
        return saturation(atPatch(out, patch)) / saturation(atPatch(original, patch));
    };
    EXPECT_GT(gain(muted), gain(red));
    EXPECT_NEAR(saturation(atPatch(out, grey)), 0, 1e-4) << "a grey stays grey";
}

// The vignette darkens the corners (a positive amount) or lightens them and
// leaves the centre of the frame as it was.
TEST(AdjustmentFilters, VignetteMovesTheCornersAndKeepsTheCentre) {
    const ImagePtr flat = picture(64, 48, [](int, int) { return Rgb{0.5f, 0.5f, 0.5f}; });
    const PixelBuffer original = test::renderWorking(flat);
    VignetteFilter vignette;
    EXPECT_EQ(vignette.apply(flat), flat);
    for (const float amount : {0.4f, -0.4f}) {
        SCOPED_TRACE(amount);
        vignette.amount = amount;
        const PixelBuffer out = test::renderWorking(vignette.apply(flat));
        const float corner = luma(at(out, 1, 1)) - luma(at(original, 1, 1));
        EXPECT_GT(amount > 0 ? -corner : corner, 0.02f);
        EXPECT_NEAR(luma(at(out, 32, 24)), luma(at(original, 32, 24)), 0.02f * luma(at(original, 32, 24)));
    }
}

} // namespace
} // namespace velisto
