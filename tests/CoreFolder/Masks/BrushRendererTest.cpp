/*
 * Drives the brush renderer through strokes and reads coverage back from the bitmap it publishes.
 * A stroke is beginStroke, any number of drawStroke calls and endStroke, with points given in view
 * coordinates that equal canvas pixels until view bounds are set. Most tests use a hard brush, so
 * the expected coverage can be worked out from the distance to the path. Others hold on to
 * published bitmaps and compare pointers, to show when pixels are shared and when a new bitmap
 * takes over.
 */
#include "CoreFolder/Masks/BrushRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velisto {

namespace {

// Reads the bitmap current at the time of the call, so strokes drawn since an earlier check are
// included.
float coverageAt(Renderer& renderer, int x, int y) {
    return maskCoverage(*renderer.currentBitmap(), x, y);
}

// The size is a diameter: 20 gives a radius of 10. With softness 0, coverage is flat up to about
// one pixel from the edge, which keeps the expected values simple.
std::unique_ptr<Renderer> hardBrush(SizeF canvas, double size, float opacity = 1) {
    auto renderer = std::make_unique<Renderer>(canvas);
    renderer->setBrushSize(size);
    renderer->setBrushSoftness(0);
    renderer->setBrushOpacity(opacity);
    return renderer;
}

} // namespace

// 100 pixels at 12.5 a step make 8 steps, so 9 points when both ends are counted.
TEST(BrushRenderer, InterpolationFollowsTheBrushSpacing) {
    // Default brush: size 50, spacing 0.25, so a step of 12.5 pixels.
    EXPECT_EQ(Renderer::interpolatedPoints(std::nullopt, {0, 0}, {100, 0}, 12.5).size(), 9u);
    EXPECT_EQ(Renderer::interpolatedPoints(std::nullopt, {0, 0}, {1, 0}, 12.5).size(), 1u)
        << "a move of at most one pixel is a dot at the new point";
}

// A tap draws one dot of the brush radius; a hard brush still has a
// one-pixel ramp at its edge.
TEST(BrushRenderer, TapDrawsADotOfTheBrushRadius) {
    auto brush = hardBrush({100, 100}, 20);
    Renderer& renderer = *brush;
    renderer.beginStroke({50, 50});
    renderer.endStroke();
    EXPECT_FLOAT_EQ(coverageAt(renderer, 50, 50), 1);
    EXPECT_FLOAT_EQ(coverageAt(renderer, 50, 41), 1) << "8.5 pixels from the centre: inside r - 1";
    // Distances run to pixel centres, so row 40 lies at 40.5 and is 9.5 from the tap. With radius
    // 10 that is about halfway down the ramp, hence the loose limits of 0.3 and 0.8.
    EXPECT_GT(coverageAt(renderer, 50, 40), 0.3f) << "9.5 pixels out: on the ramp";
    EXPECT_LT(coverageAt(renderer, 50, 40), 0.8f);
    EXPECT_FLOAT_EQ(coverageAt(renderer, 50, 38), 0) << "outside the radius";
    EXPECT_FLOAT_EQ(coverageAt(renderer, 80, 80), 0);
}

// A stroke covers the capsule around its path evenly; painting keeps the
// maximum (no build-up), erasing subtracts and never goes below zero.
TEST(BrushRenderer, StrokesPaintAndEraseTheExpectedCoverage) {
    auto brush = hardBrush({200, 100}, 20, 0.5f);
    Renderer& renderer = *brush;
    renderer.beginStroke({20, 50});
    renderer.drawStroke({100, 50});
    renderer.drawStroke({180, 50});
    renderer.endStroke();
    for (int x : {60, 100, 140})
        EXPECT_NEAR(coverageAt(renderer, x, 50), 0.5f, 1.0f / 255) << "along the path at x " << x;
    // Row 44 has its centre 5.5 pixels from the path, well inside the radius of 10. The tolerance
    // is one 8-bit step, since 0.5 falls between 127 and 128 out of 255.
    EXPECT_NEAR(coverageAt(renderer, 100, 44), 0.5f, 1.0f / 255) << "inside the stroke's width";
    EXPECT_FLOAT_EQ(coverageAt(renderer, 100, 20), 0) << "beyond the width";

    renderer.beginStroke({20, 50});
    renderer.drawStroke({180, 50});
    renderer.endStroke();
    EXPECT_NEAR(coverageAt(renderer, 100, 50), 0.5f, 1.0f / 255) << "a second pass of 0.5 leaves 0.5";

    // Opacity stays at 0.5, so the first erasing tap takes 0.5 - 0.5 = 0, and the second would
    // give -0.5 if it were not held at 0.
    renderer.setEraseMode(true);
    EXPECT_TRUE(renderer.brushColor().isEraser);
    renderer.beginStroke({100, 50});
    renderer.endStroke();
    EXPECT_FLOAT_EQ(coverageAt(renderer, 100, 50), 0);
    renderer.beginStroke({100, 50});
    renderer.endStroke();
    EXPECT_FLOAT_EQ(coverageAt(renderer, 100, 50), 0) << "never below zero";
}

TEST(BrushRenderer, ViewPointsMapToCanvasPixels) {
    Renderer renderer({600, 600});
    EXPECT_EQ(renderer.canvasPoint({10, 20}), (PointF{10, 20})) << "no bounds yet: unchanged";
    renderer.setViewBounds({300, 200});
    // Each axis has its own scale: 600 / 300 = 2 across and 600 / 200 = 3 down, so (150, 100)
    // lands on (300, 300).
    EXPECT_EQ(renderer.canvasPoint({150, 100}), (PointF{300, 300}));
    renderer.setBrushSize(10);
    renderer.beginStroke({150, 100});
    EXPECT_EQ(renderer.previousLocation(), (PointF{300, 300}));
    // The stroke has not ended: beginStroke alone already puts down a dot, at the mapped point.
    EXPECT_GT(coverageAt(renderer, 300, 300), 0.9f);

    // A canvas side is held between 1 and kMaxMaskSide. Unlimited, 1e9 by 10 pixels of four bytes
    // would need 40 GB.
    Renderer tiny({0, 0});
    EXPECT_EQ(tiny.canvasSize(), (SizeF{1, 1}));
    Renderer huge({1e9, 10});
    EXPECT_EQ(huge.canvasSize().width, kMaxMaskSide);
}

// The published bitmap never changes: a history snapshot taken after one
// stroke keeps that stroke only, and unchanged drawings share their pixels.
TEST(BrushRenderer, PublishedBitmapsAreImmutableAndShared) {
    auto brush = hardBrush({100, 100}, 10);
    Renderer& renderer = *brush;
    renderer.beginStroke({20, 20});
    renderer.endStroke();
    const MaskBitmap afterFirst = renderer.historySnapshotImage();
    ASSERT_TRUE(afterFirst);
    EXPECT_EQ(renderer.makeMaskImage(), afterFirst) << "nothing drawn since: the same pixels";

    renderer.beginStroke({80, 80});
    EXPECT_EQ(renderer.historySnapshotImage(), nullptr)
        << "the next stroke's first segment clears the snapshot";
    renderer.endStroke();
    // The bitmap held since the first stroke must not show the second dot, so drawing has to go to
    // other pixels than those already handed out.
    EXPECT_FLOAT_EQ(maskCoverage(*afterFirst, 80, 80), 0);
    EXPECT_FLOAT_EQ(coverageAt(renderer, 80, 80), 1);
    EXPECT_NE(renderer.historySnapshotImage(), afterFirst);
}

// Every stroke event of a canvas is handled in order: ending one stroke
// completes before the next begins, so the next stroke's tracking is never
// ended by the previous stroke's end, and each end reports in order.
TEST(BrushRenderer, StrokeEventsAreOrderedPerCanvas) {
    auto brush = hardBrush({100, 100}, 10);
    Renderer& renderer = *brush;
    std::vector<std::string> events;
    renderer.beginStroke({10, 10});
    renderer.drawStroke({30, 10});
    renderer.endStroke([&] { events.push_back("rendered 1"); }, [&] { events.push_back("committed 1"); });
    // The second stroke begins with no wait after the first one's end, the case in which a late
    // end could stop the wrong stroke.
    renderer.beginStroke({50, 50});
    EXPECT_TRUE(renderer.isStrokeActive());
    renderer.drawStroke({70, 50});
    EXPECT_TRUE(renderer.isStrokeActive()) << "the first stroke's end left the second running";
    renderer.endStroke([&] { events.push_back("rendered 2"); }, [&] { events.push_back("committed 2"); });
    EXPECT_FALSE(renderer.isStrokeActive());
    // Nothing is pumped or awaited before this check, so the callbacks have to be done by the time
    // endStroke returns, rendered before committed.
    EXPECT_EQ(events, (std::vector<std::string>{"rendered 1", "committed 1", "rendered 2", "committed 2"}));
    // x 60 lies midway along the second stroke, from 50 to 70, which the first stroke does not
    // reach.
    EXPECT_FLOAT_EQ(maskCoverage(*renderer.historySnapshotImage(), 60, 50), 1) << "the snapshot has stroke 2";
}

TEST(BrushRenderer, LoadResizeAndRelease) {
    Renderer renderer({8, 8});
    // An opaque stored mask: red = coverage, alpha 1 everywhere.
    auto made = PixelBuffer::make(PixelFormat::RGBA8, 4, 4, ColorSpaceId::LinearSRGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = made->row<std::uint8_t>(y) + 4 * x;
            // The left half is full coverage and the right half 77 / 255. Alpha is 255 throughout,
            // so reading coverage from alpha would make the whole mask opaque.
            p[0] = x < 2 ? 255 : 77, p[1] = 0, p[2] = 0, p[3] = 255;
        }
    const auto stored = std::make_shared<const PixelBuffer>(std::move(*made));
    const auto before = renderer.contentVersion();
    renderer.loadMaskImage(stored);
    EXPECT_GT(renderer.contentVersion(), before);
    const MaskBitmap loaded = renderer.currentBitmap();
    EXPECT_EQ(loaded->width(), 8) << "stretched to the canvas";
    EXPECT_FLOAT_EQ(maskCoverage(*loaded, 0, 0), 1);
    EXPECT_NEAR(maskCoverage(*loaded, 7, 7), 77 / 255.0f, 1.0f / 255);
    EXPECT_EQ(loaded->row<std::uint8_t>(7)[4 * 7 + 3], loaded->row<std::uint8_t>(7)[4 * 7])
        << "normalised: alpha equals red";
    EXPECT_EQ(renderer.historySnapshotImage(), loaded);

    // Both sides round up to 8. Rounding to the nearest would turn 7.2 into 7 and force a resize.
    const ImagePtr same = renderer.prepareCanvas({7.5, 7.2});
    EXPECT_EQ(same, renderer.lastMaskImage()) << "same whole-pixel size: nothing changes";
    EXPECT_EQ(renderer.currentBitmap(), loaded);
    renderer.prepareCanvas({16, 16});
    EXPECT_EQ(renderer.canvasSize(), (SizeF{16, 16}));
    EXPECT_FLOAT_EQ(coverageAt(renderer, 0, 0), 1) << "content kept, stretched";

    renderer.loadMaskImage(nullptr);
    EXPECT_FLOAT_EQ(coverageAt(renderer, 0, 0), 0) << "loading nothing clears";

    int outputs = 0;
    renderer.onImageOutput = [&](const ImagePtr&) { ++outputs; };
    renderer.releaseResources();
    // A stroke after the release is accepted but brings back neither the callback nor the mask
    // image.
    renderer.beginStroke({1, 1});
    renderer.endStroke();
    EXPECT_EQ(outputs, 0) << "the callback went with the resources";
    EXPECT_EQ(renderer.currentMaskImage(), nullptr);
}

} // namespace velisto
