#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/RGBHistogramProcessor.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

namespace velisto {
namespace {

ImagePtr imageOf(PixelBuffer buffer) {
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)),
                             BufferImageOptions{.alphaPremultiplied = false, .opaque = true});
}

TEST(HistogramTest, ImagesAreMeasuredAtMostAt256PixelsWithTheirAspect) {
    struct Case {
        double width, height;
        MeasureSize expected;
    };
    for (const Case& c : {Case{4032, 3024, {256, 192}}, Case{100, 50, {100, 50}}, Case{1, 1000, {1, 256}},
                          Case{0.2, 0.2, {1, 1}}})
        EXPECT_EQ(measureSize(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

TEST(HistogramTest, ChannelsAreScaledAgainstFiveTimesTheAverageBin) {
    std::vector<std::uint32_t> counters(3 * 256, 256); // 65 536 pixels spread evenly
    auto channels = RGBHistogramProcessor::splitChannels(counters, 256, 65536);
    ASSERT_TRUE(channels.has_value());
    EXPECT_TRUE(std::ranges::all_of(channels->red, [](std::uint32_t v) { return v == 51; }));
    EXPECT_EQ(channels->blue.size(), 256u);
    EXPECT_FALSE(
        RGBHistogramProcessor::splitChannels(std::vector<std::uint32_t>(700, 1), 256, 700).has_value());
}

TEST(HistogramTest, AUniformGreyFillsOneBinPerChannel) {
    RenderContext context;
    auto channels = RGBHistogramProcessor::shared().process(
        imageOf(test::solidBuffer(300, 200, 128, 128, 128)), context, 1);
    ASSERT_TRUE(channels.has_value());
    for (const auto* channel : {&channels->red, &channels->green, &channels->blue}) {
        EXPECT_EQ(std::ranges::count(*channel, 255u), 1);
        EXPECT_EQ(std::ranges::count(*channel, 0u), 255);
    }
    EXPECT_EQ(channels->red[128], 255u);
    EXPECT_FALSE(RGBHistogramProcessor::shared().process(nullptr, context, 1).has_value());
}

TEST(HistogramTest, HdrHeadroomWidensTheMeasuredRange) {
    EXPECT_FLOAT_EQ(RGBHistogramProcessor::rangeTop(1), 1.0f);
    EXPECT_FLOAT_EQ(RGBHistogramProcessor::rangeTop(16), 4.0f);
    EXPECT_FLOAT_EQ(RGBHistogramProcessor::rangeTop(0.5f), 1.0f);
    RenderContext context;
    // sRGB-encoded value 2 (a bright highlight) lands in the middle of 0..4.
    const ImagePtr bright =
        Image::constantWorkingColor(Vec4{4.95f, 4.95f, 4.95f, 1})->cropped(Rect{0, 0, 8, 8});
    auto channels = RGBHistogramProcessor::shared().process(bright, context, 16);
    ASSERT_TRUE(channels.has_value());
    const auto peak = std::ranges::max_element(channels->green) - channels->green.begin();
    EXPECT_NEAR(static_cast<double>(peak), 128, 2);
}

TEST(HistogramTest, SmoothingKeepsTheSumAndWrapsForHue) {
    std::vector<float> bins(360, 0.0f);
    bins[0] = 90;
    const auto smoothed = smoothCircularHistogram(bins, 3);
    EXPECT_NEAR(std::accumulate(smoothed.begin(), smoothed.end(), 0.0), 90.0, 1e-3);
    EXPECT_FLOAT_EQ(smoothed[1], smoothed[359]);
    EXPECT_FLOAT_EQ(smoothed[9], smoothed[351]);
    EXPECT_GT(smoothed[359], smoothed[358]);
    const auto clamped = smoothHistogram(std::vector<float>(20, 5.0f), 2);
    for (float v : clamped)
        EXPECT_NEAR(v, 5.0f, 1e-5);
    EXPECT_EQ(smoothHistogram(bins, 0), bins);
    EXPECT_EQ(smoothCircularHistogram(bins, -1), bins);
    EXPECT_TRUE(smoothHistogram({}, 3).empty());
    EXPECT_TRUE(smoothCircularHistogram({}, 3).empty());
}

TEST(HistogramTest, SigmaPointOneIsAThreeTapKernel) {
    // Radius ceil(0.3) = 1: the spike reaches exactly one neighbour each side.
    const auto out = smoothHistogram({0, 0, 0, 10, 0, 0, 0}, 0.1);
    EXPECT_GT(out[2], 0.0f);
    EXPECT_FLOAT_EQ(out[2], out[4]);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[5], 0.0f);
    EXPECT_NEAR(out[2] + out[3] + out[4], 10.0f, 1e-4);
}

TEST(HistogramTest, ACircularRadiusBeyondTheCountWraps) {
    // Radius 30 over 4 bins: every index wraps modulo the count, the sum stays.
    const auto out = smoothCircularHistogram({8, 0, 0, 0}, 10);
    EXPECT_NEAR(out[0] + out[1] + out[2] + out[3], 8.0f, 1e-4);
    EXPECT_FLOAT_EQ(out[1], out[3]);
    EXPECT_NEAR(out[0], 2.0f, 0.1f); // nearly flat
}

// One pixel of (r, g, b) counted by the kernels' rules and by the CPU path.
struct OnePixel {
    HSLHistogramBins kernel;
    std::vector<float> cpu;
};
OnePixel countOne(int r, int g, int b) {
    const PixelBuffer pixel = test::solidBuffer(1, 1, r, g, b);
    return {countHSL(pixel), cpuHueHistogram(pixel)};
}
int onlyBin(const std::vector<float>& bins) {
    int found = -1;
    for (std::size_t i = 0; i < bins.size(); ++i)
        if (bins[i] != 0.0f) {
            if (found >= 0 || bins[i] != 1.0f)
                return -2;
            found = static_cast<int>(i);
        }
    return found;
}

TEST(HistogramTest, PixelsLandInTheirHueSaturationAndLuminanceBins) {
    struct Case {
        int r, g, b;
        int hue, saturation, luminance; // -1: not counted
    };
    const Case cases[] = {
        {255, 0, 0, 0, 255, 127},    // red; HSL lightness 0.5
        {0, 255, 0, 120, 255, 127},  // green
        {0, 0, 255, 240, 255, 127},  // blue
        {255, 0, 1, 359, 255, 127},  // hue 359.8 stays in 359, never 360
        {128, 128, 128, -1, 0, 128}, // grey: no hue, saturation 0, its own level x 255
        {0, 0, 0, -1, 0, 0},          {255, 255, 255, -1, 0, 255},
        {20, 0, 0, -1, 255, 10},      // max 0.078 < 0.08: too dark for a hue
        {200, 190, 190, -1, 21, 195}, // delta 0.05 max: too grey for a hue
        {255, 128, 128, 0, 255, 191}, // light red: HSL saturation over 2 - max - min
    };
    for (const Case& c : cases) {
        const OnePixel counted = countOne(c.r, c.g, c.b);
        EXPECT_EQ(onlyBin(counted.kernel.hue), c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(onlyBin(counted.cpu), c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(onlyBin(counted.kernel.saturation), c.saturation) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(onlyBin(counted.kernel.luminance), c.luminance) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(HistogramTest, TheBorderIsCountedByTheKernelsAndSkippedByTheCpuPath) {
    // delta exactly 0.08 max in single precision: max 250/255, delta 20/255.
    for (const auto& [r, g] : {std::pair{250, 230}, std::pair{100, 92}}) {
        const OnePixel border = countOne(r, g, g);
        EXPECT_EQ(onlyBin(border.kernel.hue), 0) << r;
        EXPECT_EQ(onlyBin(border.cpu), -1) << r;
    }
    const OnePixel inside = countOne(250, 229, 229);
    EXPECT_EQ(onlyBin(inside.cpu), 0);
}

TEST(HistogramTest, HueSaturationAndLuminanceOfPureColours) {
    RenderContext context;
    const HSLHistogramBins red = measureHSL(imageOf(test::solidBuffer(16, 16, 255, 0, 0)), context);
    EXPECT_EQ(red.hue[0], 256.0f);
    EXPECT_EQ(red.saturation[255], 256.0f);
    const HSLHistogramBins grey = measureHSL(imageOf(test::solidBuffer(16, 16, 128, 128, 128)), context);
    EXPECT_EQ(std::accumulate(grey.hue.begin(), grey.hue.end(), 0.0f), 0.0f);
    EXPECT_EQ(grey.saturation[0], 256.0f);
    EXPECT_EQ(measureHSL(nullptr, context).hue.size(), 360u);
}

TEST(HistogramTest, AllGreyHasNoHueAndOneLuminanceBin) {
    const PixelBuffer grey = test::solidBuffer(16, 16, 64, 64, 64);
    const HSLHistogramBins bins = countHSL(grey);
    EXPECT_EQ(std::accumulate(bins.hue.begin(), bins.hue.end(), 0.0f), 0.0f);
    EXPECT_EQ(bins.saturation[0], 256.0f);
    EXPECT_EQ(bins.luminance[64], 256.0f); // int(64 / 255 x 255)
    EXPECT_EQ(cpuHueHistogram(grey), std::vector<float>(360, 0.0f));
    EXPECT_EQ(cpuHueHistogram(PixelBuffer{}), std::vector<float>(360, 0.0f));
}

TEST(HistogramTest, ComputeHueHistogramNeverFails) {
    RenderContext context;
    EXPECT_EQ(computeHueHistogram(nullptr, context, 3), std::vector<float>(360, 0.0f));
    const auto red = computeHueHistogram(imageOf(test::solidBuffer(8, 8, 255, 0, 0)), context, 3);
    ASSERT_EQ(red.size(), 360u);
    EXPECT_NEAR(std::accumulate(red.begin(), red.end(), 0.0), 64.0, 1e-3);
    EXPECT_FLOAT_EQ(red[1], red[359]); // smoothed circularly around bin 0
    EXPECT_EQ(hueHistogram(imageOf(test::solidBuffer(8, 8, 255, 0, 0)), context, 3), red);
}

// Counting is stateless: two editors measuring at once both get exact bins.
TEST(HistogramTest, TwoEditorsCountingAtOnceGetExactBins) {
    RenderContext context;
    const ImagePtr red = imageOf(test::solidBuffer(64, 64, 255, 0, 0));
    const ImagePtr blue = imageOf(test::solidBuffer(64, 64, 0, 0, 255));
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                const bool isRed = (t + i) % 2 == 0;
                const HSLHistogramBins bins = measureHSL(isRed ? red : blue, context);
                if (bins.hue[isRed ? 0 : 240] != 4096.0f || bins.saturation[255] != 4096.0f)
                    ++wrong;
                auto channels = RGBHistogramProcessor::shared().process(isRed ? red : blue, context, 1);
                if (!channels || (isRed ? channels->red[255] : channels->blue[255]) != 255u)
                    ++wrong;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace velisto
