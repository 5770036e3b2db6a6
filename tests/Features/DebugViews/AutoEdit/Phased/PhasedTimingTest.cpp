/*
 * Pins down the arithmetic of the phased render with tables of inputs and results: which state a
 * frame time falls in, how long the file is, and how large its frames are. The functions are
 * called directly with plain numbers, so no clip is opened. Many rows hold NaN, infinite, zero or
 * negative input, which must still give a usable answer.
 */
#include "Features/DebugViews/AutoEdit/Phased/PhasedRenderTiming.h"

#include "GradingTools/Store/FilterProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velisto {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Boundaries belong to the later state: 8.999 is less than four delays of 2 past the initial 1 and
// gives state 4, while 9 gives state 5. Negative times stay raw, and NaN in any of the three
// inputs falls to the last state.
TEST(PhasedTimingTest, FrameTimePicksTheStage) {
    struct Case {
        double time, initial, phase;
        std::size_t state;
    };
    // a = 1, b = 2: raw until 1, phase k from 1 + 2k, "FINAL" (5) from 9.
    const Case cases[] = {
        {0, 1, 2, 0},     {0.999, 1, 2, 0},  {1, 1, 2, 1},      {2.999, 1, 2, 1}, {3, 1, 2, 2},
        {8.999, 1, 2, 4}, {9, 1, 2, 5},      {100, 1, 2, 5},    {-1, 1, 2, 0},    {0.5, 1, 0, 0},
        {1, 1, 0, 5},     {0, 0, 0, 5}, // no phase delay: raw, then "FINAL"
        {kNaN, 1, 2, 5},  {1.5, kNaN, 2, 5}, {1.5, 1, kNaN, 5}, {kInf, 1, 2, 5},  {1.5, 1, -kInf, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phasedStateIndex(c.time, c.initial, c.phase, 6), c.state)
            << "t " << c.time << " a " << c.initial << " b " << c.phase;
    // With no states the result is 0, which is not a valid index, so a caller has to check for an
    // empty list itself.
    EXPECT_EQ(phasedStateIndex(5, 1, 2, 0), 0u);
}

// The rows fit initial + 4 * phase + 3, capped by the clip: 1 + 8 + 3 = 12, or 10 for a 10 s clip.
// Negative and NaN delays count as zero, so -1 and -2 leave 3. A clip length that is missing, NaN,
// infinite, zero or negative sets no cap.
TEST(PhasedTimingTest, LengthIsTheTimelineOrTheShorterClip) {
    struct Case {
        std::optional<double> clip;
        double initial, phase, length;
    };
    const Case cases[] = {
        {60, 1, 2, 12}, {10, 1, 2, 10},   {std::nullopt, 1, 2, 12}, {kNaN, 1, 2, 12},  {0, 1, 2, 12},
        {-5, 1, 2, 12}, {kInf, 1, 2, 12}, {60, -1, -2, 3},          {60, kNaN, 2, 11}, {60, 1, 0, 4},
        {2, 0, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(phasedRenderDuration(c.clip, c.initial, c.phase), c.length)
            << "clip " << c.clip.value_or(-99) << " a " << c.initial << " b " << c.phase;
}

TEST(PhasedTimingTest, RenderSizeFollowsTheCrop) {
    const RenderSize full{1920, 1080};
    EditorFilters uncropped;
    EXPECT_EQ(phasedCropRenderSize(uncropped, full), full);

    EditorFilters halved;
    halved.modify(FilterProperty::crop, [](FilterSliderConfig& record) {
        record.value = payload::Crop{.normalizedRect = RectF{{0.25, 0.25}, {0.5, 0.25}}};
    });
    // The second pair of the rectangle is its size: 1920 * 0.5 = 960 and 1080 * 0.25 = 270. The
    // origin plays no part.
    EXPECT_EQ(phasedCropRenderSize(halved, full), (RenderSize{960, 270}));

    // A sliver never gives a size below one pixel.
    EditorFilters sliver;
    sliver.modify(FilterProperty::crop, [](FilterSliderConfig& record) {
        record.value = payload::Crop{.normalizedRect = RectF{{0, 0}, {0.0001, 1}}};
    });
    // 1920 * 0.0001 is 0.192 and is raised to 1, while the full height is kept.
    EXPECT_EQ(phasedCropRenderSize(sliver, full), (RenderSize{1, 1080}));

    // A transformation alone crops nothing.
    EditorFilters turned;
    turned.modify(FilterProperty::crop, [](FilterSliderConfig& record) {
        record.value = payload::Crop{.transformation = payload::Crop::TransformPayload{}};
    });
    EXPECT_EQ(phasedCropRenderSize(turned, full), full);
}

} // namespace
} // namespace velisto
