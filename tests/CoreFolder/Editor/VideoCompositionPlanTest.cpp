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
    info.cropRegion = payload::Crop::RegionPayload{{0, 0}, {0.5, 0.5}, {1, 1}, {1, 1}};
    crop.cropInfo = info;
    EXPECT_EQ(compositionRenderSize({1920, 1080}, false, crop), (RenderSizeF{960, 540}));
    // A region that solves gives its viewport.
    info.cropRegion = payload::Crop::RegionPayload{{0, 0}, {0.5, 0}, {0, 0.5}, {0.5, 0.5}};
    crop.cropInfo = info;
    EXPECT_EQ(compositionRenderSize({1920, 1080}, false, crop), (RenderSizeF{960, 540}));
}

TEST(VideoCompositionPlanTest, HdrColoursOnlyForHdrOutput) {
    EXPECT_EQ(videoColorProperties(true).tags, rec2020HlgColorTags());
    EXPECT_EQ(videoColorProperties(false).tags, rec709ColorTags());
    EXPECT_EQ(videoColorProperties(false).colorSpace, colorSpaceForTags(rec709ColorTags()));
}

} // namespace
} // namespace velisto
