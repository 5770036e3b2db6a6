/*
 * Pins down the numbers that turn histogram bins into drawable bars and curves, with no scene or
 * photo involved. Bars are checked for count, width, height, hue and opacity, curves for their
 * points, including the extra ones that close the outline. Heights are in view coordinates, where
 * y grows downwards and the baseline lies at the full height. Empty and all-zero inputs are
 * covered as well, and the functions do not treat them alike.
 */
#include "Views/CompactEditor/Scopes/HistogramGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velisto {
namespace {

// Bins cycle through 1 to 7, so none is zero and the peak is known.
std::vector<float> ramp(int count) {
    std::vector<float> bins(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        bins[static_cast<std::size_t>(i)] = static_cast<float>(i % 7 + 1);
    return bins;
}

TEST(HistogramGeometryTest, BarCountsAndWidths) {
    struct Case {
        double width;
        std::size_t bars;
        double barWidth;
    };
    // One bar per point of width, but not fewer than 24 nor more than the 360 bins: width 10 still
    // gives 24 bars, and width 720 gives 360 bars of 2 points each.
    for (const Case& c : {Case{300, 300, 1}, Case{200, 200, 1}, Case{10, 24, 1}, Case{720, 360, 2}}) {
        const auto bars = hueBars(ramp(360), c.width, 50, std::nullopt);
        EXPECT_EQ(bars.size(), c.bars) << c.width;
        EXPECT_DOUBLE_EQ(bars.front().width, c.barWidth) << c.width;
    }
    // k = 1.2: every bar is the largest of one or two bins.
    std::vector<float> spike(360, 1.0f);
    // Bar 4 starts at 4 x 1.2 = 4.8 and ends at 6, so it takes bins 4 and 5 and must keep the
    // spike. The tallest bin fills the 90 points, which leaves 90 / 9 = 10 for a bin of 1.
    spike[5] = 9;
    const auto bars = hueBars(spike, 300, 90, std::nullopt);
    EXPECT_NEAR(bars[3].height, 10, 1e-4); // bin 3
    EXPECT_NEAR(bars[4].height, 90, 1e-4); // bins 4 and 5
    EXPECT_NEAR(bars[5].height, 10, 1e-4); // bin 6
    EXPECT_EQ(bars[4].hueDegrees, 5);
    EXPECT_TRUE(hueBars({}, 300, 50, std::nullopt).empty());
    // With every bin at zero there is no peak to scale by, so the result is empty, unlike a single
    // zero bin among others.
    EXPECT_TRUE(hueBars(std::vector<float>(360, 0.0f), 300, 50, std::nullopt).empty());
}

TEST(HistogramGeometryTest, ASelectedRangeDimsTheOtherBars) {
    std::vector<float> bins(360, 5.0f);
    bins[100] = 0;
    const auto bars = hueBars(bins, 360, 40, HueRange::red);
    ASSERT_EQ(bars.size(), 360u);
    // Red wraps around 0 degrees: 350 and 10 are both inside it, while 20 is already outside and
    // dimmed.
    EXPECT_EQ(bars[350].hueDegrees, 350);
    EXPECT_DOUBLE_EQ(bars[350].opacity, 1);
    EXPECT_DOUBLE_EQ(bars[10].opacity, 1);
    EXPECT_DOUBLE_EQ(bars[20].opacity, 0.2);
    // A zero bar still shows, 1.4 points high, fainter out of range.
    EXPECT_DOUBLE_EQ(bars[100].height, 1.4);
    EXPECT_DOUBLE_EQ(bars[100].y, 40 - 1.4);
    EXPECT_DOUBLE_EQ(bars[100].opacity, 0.12);
    // The zero bar has 0.3 both without a selection and inside the selected range; only a
    // selection elsewhere lowers it to 0.12.
    EXPECT_DOUBLE_EQ(hueBars(bins, 360, 40, std::nullopt)[100].opacity, 0.3);
    EXPECT_DOUBLE_EQ(hueBars(bins, 360, 40, HueRange::green)[100].opacity, 0.3);
}

TEST(HistogramGeometryTest, HueRangesByRawValue) {
    EXPECT_EQ(hueRanges().size(), 7u);
    EXPECT_EQ(hueRangeFromRawValue("magenta"), HueRange::magenta);
    EXPECT_FALSE(hueRangeFromRawValue("Red"));
    EXPECT_TRUE(hueRangeContains(HueRange::red, 340));
    EXPECT_TRUE(hueRangeContains(HueRange::red, 0));
    // The upper end is exclusive: 20 belongs to yellow and not to red, so neighbouring ranges do
    // not overlap there.
    EXPECT_FALSE(hueRangeContains(HueRange::red, 20));
    EXPECT_TRUE(hueRangeContains(HueRange::yellow, 20));
}

TEST(HistogramGeometryTest, ChannelAndLuminanceCurves) {
    const std::vector<float> zeros(256, 0.0f);
    const auto flat = channelCurve(zeros, 256, 100);
    // 256 bins plus one point at each end that brings the outline down to the baseline.
    ASSERT_EQ(flat.size(), 258u);
    EXPECT_TRUE(std::ranges::all_of(flat, [](const CurvePoint& p) { return p.y == 100; }));
    EXPECT_EQ(flat.back(), (CurvePoint{256, 100}));
    // Two bins over a width of 100 lie 50 apart. Index 0 is the added starting point, so the bins
    // begin at index 1.
    const auto full = channelCurve({255, 0}, 100, 50);
    EXPECT_EQ(full[1], (CurvePoint{0, 0}));
    EXPECT_EQ(full[2], (CurvePoint{50, 50}));
    EXPECT_TRUE(channelCurve({}, 100, 50).empty());

    // Here all-zero bins give no curve at all, while channelCurve above draws them as a flat line
    // on the baseline.
    EXPECT_TRUE(luminanceCurve(zeros, zeros, std::vector<float>(128, 0.0f), 100, 50).empty());
    EXPECT_TRUE(luminanceCurve({}, {}, {}, 100, 50).empty());
    const auto luma = luminanceCurve({255}, {255}, {255}, 100, 50);
    ASSERT_EQ(luma.size(), 3u);
    EXPECT_NEAR(luma[1].y, 0, 1e-9);
}

} // namespace
} // namespace velisto
