/*
 * Checks the arithmetic that picks the sizes a video composition works at, and the colour tags of
 * its output. Quality and the playback setting first decide between full and capped resolution;
 * that flag then goes into the size calculation together with the crop and, in the later cases,
 * the display. The calls take plain values and return plain values, so the tests need no video
 * file and can run in any order.
 */
#include "CoreFolder/Editor/VideoCompositionPlan.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

TEST(VideoCompositionPlanTest, PreviewSizeFollowsSmoothPlaybackAndQuality) {
    struct Case {
        PixelSize natural;
        CompositionQuality quality;
        bool smoothPlayback;
        RenderSizeF expected;
    };
    // Full size is expected unless the quality is preview and smooth playback is on. Then the
    // longer side is held to 1920: 2000 x 1001 scales by 0.96, and 960.96 rounds to 961. The
    // portrait 1080 x 1920 is already at the limit and stays as it is.
    const Case cases[] = {
        {{3840, 2160}, CompositionQuality::preview, true, {1920, 1080}},
        {{3840, 2160}, CompositionQuality::preview, false, {3840, 2160}},
        {{3840, 2160}, CompositionQuality::full, true, {3840, 2160}},
        {{1080, 1920}, CompositionQuality::preview, true, {1080, 1920}},
        {{2000, 1001}, CompositionQuality::preview, true, {1920, 961}},
    };
    for (const Case& c : cases) {
        const bool full = rendersFullResolution(c.quality, c.smoothPlayback);
        EXPECT_EQ(compositionRenderSize(c.natural, full, payload::Crop{}), c.expected)
            << c.natural.width << " x " << c.natural.height;
    }
}

TEST(VideoCompositionPlanTest, TheCropSizesTheOutput) {
    payload::Crop crop;
    crop.normalizedRect = RectF{{0.25, 0.25}, {0.5, 0.5}};
    EXPECT_EQ(compositionRenderSize({1920, 1080}, false, crop), (RenderSizeF{960, 540}));
    // Collinear corners do not solve: the normalised rectangle decides.
    payload::Crop::InfoPayload info;
    // The last three corners lie on one diagonal and two of them coincide, so they span no area.
    info.cropRegion = payload::Crop::RegionPayload{{0, 0}, {0.5, 0.5}, {1, 1}, {1, 1}};
    crop.cropInfo = info;
    EXPECT_EQ(compositionRenderSize({1920, 1080}, false, crop), (RenderSizeF{960, 540}));
    // A region that solves gives its viewport.
    info.cropRegion = payload::Crop::RegionPayload{{0, 0}, {0.5, 0}, {0, 0.5}, {0.5, 0.5}};
    crop.cropInfo = info;
    EXPECT_EQ(compositionRenderSize({1920, 1080}, false, crop), (RenderSizeF{960, 540}));
}

// The first expected size is that of the frames before the crop, the second that of the output
// after it. A zero on either side of the display counts as unknown, as 0 x 844 shows.
TEST(VideoCompositionPlanTest, ACappedPreviewFitsTheDisplay) {
    payload::Crop none;
    payload::Crop half;
    half.normalizedRect = RectF{{0.25, 0.25}, {0.5, 0.5}};
    struct Case {
        PixelSize natural;
        bool fullResolution;
        const payload::Crop* crop;
        PixelSize display;
        CompositionSizes expected;
    };
    // For the cropped case, half of 1920 x 1080 is 960 x 540, which fits 390 wide at a scale of
    // 0.40625. The frames become 780 x 438.75, rounded to 439, and the output is half of that, 390
    // x 219.5, left unrounded.
    const Case cases[] = {
        // Not known yet: the capped size.
        {{1920, 1080}, false, &none, {0, 0}, {{1920, 1080}, {1920, 1080}}},
        {{3840, 2160}, false, &none, {0, 844}, {{1920, 1080}, {1920, 1080}}},
        // The phone-sized window at one pixel a point, and at three.
        {{1920, 1080}, false, &none, {390, 844}, {{390, 219}, {390, 219}}},
        {{1920, 1080}, false, &none, {1170, 2532}, {{1170, 658}, {1170, 658}}},
        {{1080, 1920}, false, &none, {390, 600}, {{338, 600}, {338, 600}}},
        // A display larger than the capped size enlarges nothing.
        {{1280, 720}, false, &none, {2560, 1440}, {{1280, 720}, {1280, 720}}},
        // The cropped output fits the display; the frames keep the detail it shows.
        {{1920, 1080}, false, &half, {390, 844}, {{780, 439}, {390, 219.5}}},
        // Full resolution (export, or smooth playback off) ignores the display.
        {{3840, 2160}, true, &none, {390, 844}, {{3840, 2160}, {3840, 2160}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compositionSizes(c.natural, c.fullResolution, *c.crop, c.display), c.expected)
            << c.natural.width << " x " << c.natural.height << " in " << c.display.width << " x "
            << c.display.height;
    }
}

// The shorter side is returned as 0, meaning no bound. Equal sides bound the width, and an empty
// size gives an empty box.
TEST(VideoCompositionPlanTest, TheDecodeBoxBoundsTheLongerSideAlone) {
    EXPECT_EQ(decodeBox({390, 219}), (PixelSize{390, 0}));
    EXPECT_EQ(decodeBox({338, 600}), (PixelSize{0, 600}));
    EXPECT_EQ(decodeBox({500, 500}), (PixelSize{500, 0}));
    EXPECT_EQ(decodeBox({0, 0}), (PixelSize{}));
}

// The colour space is compared with the one derived from the same tags, so the two can't drift
// apart.
TEST(VideoCompositionPlanTest, HdrColoursOnlyForHdrOutput) {
    EXPECT_EQ(videoColorProperties(true).tags, rec2020HlgColorTags());
    EXPECT_EQ(videoColorProperties(false).tags, rec709ColorTags());
    EXPECT_EQ(videoColorProperties(false).colorSpace, colorSpaceForTags(rec709ColorTags()));
}

} // namespace
} // namespace velisto
