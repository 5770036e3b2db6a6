#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/RGBHistogramProcessor.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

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
    const auto clamped = smoothHistogram(std::vector<float>{5, 5, 5}, 2);
    for (float v : clamped)
        EXPECT_NEAR(v, 5.0f, 1e-5);
    EXPECT_EQ(smoothHistogram(bins, 0), bins);
    EXPECT_TRUE(smoothHistogram({}, 3).empty());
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

} // namespace
} // namespace velisto
