/*
 * Checks how text overlays are drawn, cached and blended over a frame. The first test passes in a
 * drawing function that logs its calls, so cache hits show up as missing log entries. The second
 * runs the real caption and badge drawings and counts their pixels, then blends both over a grey
 * frame and writes a picture to look at.
 */
#include "Features/DebugViews/AutoEdit/Phased/TextOverlay.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "Features/DebugViews/AutoEdit/AutoEditConfiguration.h"
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace velisto {
namespace {

// The crop gives the flat colour the bounds of a frame; the overlay size is taken from these.
ImagePtr frameOf(int width, int height) {
    return Image::constantColor(Color{0.2, 0.2, 0.2, 1})->cropped(Rect{0, 0, double(width), double(height)});
}

TEST(PhasedOverlayTest, CacheKeysAreTextAndWholePixelSize) {
    OverlayCache cache;
    std::vector<std::string> drawn;
    const OverlayDrawing draw = [&](std::string_view text, int width, int height) {
        // Runs on a cache miss only, so drawn lists the overlays that were really made.
        drawn.push_back(overlayCacheKey(text, width, height));
        return Image::constantColor(Color{1, 1, 1, 0.5})->cropped(Rect{0, 0, double(width), double(height)});
    };
    const ImagePtr landscape = frameOf(1920, 1080);
    EXPECT_NE(blendTextOverlay(std::string("FINAL"), landscape, cache, draw), landscape);
    blendTextOverlay(std::string("FINAL"), landscape, cache, draw);
    blendTextOverlay(std::string("FINAL"), frameOf(1080, 1920), cache, draw);
    // Three blends, two drawings: the second call finds FINAL-1920x1080 in the cache, while the
    // third swaps width and height and needs a new one.
    EXPECT_EQ(drawn, (std::vector<std::string>{"FINAL-1920x1080", "FINAL-1080x1920"}));
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_TRUE(cache.contains("FINAL-1920x1080"));

    // No text, an empty one, or nothing drawn: the frame as it is.
    EXPECT_EQ(blendTextOverlay(std::nullopt, landscape, cache, draw), landscape);
    EXPECT_EQ(blendTextOverlay(std::string(), landscape, cache, draw), landscape);
    const OverlayDrawing nothing = [](std::string_view, int, int) { return ImagePtr(); };
    EXPECT_EQ(blendTextOverlay(std::string("RAW VIDEO"), landscape, cache, nothing), landscape);
    // Still 2, so a drawing that returned nothing left no entry behind.
    EXPECT_EQ(cache.size(), 2u);
    // Fractional sizes round; tiny ones count as one pixel.
    EXPECT_EQ(overlayPixels(1919.6), 1920);
    // 0.2 would round to 0, and an overlay of no width cannot be drawn, so 1 is the lowest result.
    EXPECT_EQ(overlayPixels(0.2), 1);
}

TEST(PhasedOverlayTest, CaptionAndBadgeDrawWhiteTextOnTransparency) {
    int argc = 1;
    char name[] = "PhasedOverlayTest";
    char* argv[] = {name};
    // Qt needs an application object before it can use fonts.
    QGuiApplication app(argc, argv);
    for (const auto& [drawing, text] : {std::pair{&drawCaptionOverlay, std::string("Film Adjustments")},
                                        std::pair{&drawBadgeOverlay, std::string(editedOnIPhoneBadgeText)}}) {
        const ImagePtr overlay = drawing(text, 640, 360);
        ASSERT_TRUE(overlay);
        const Rect box = overlay->extent();
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.maxX(), 640);
        EXPECT_LE(box.maxY(), 360);
        // The overlay may cover just part of the frame. Compositing it over a clear 640x360 image
        // makes the counts below refer to the whole frame.
        const PixelBuffer pixels = test::renderRGBA8(overlay->composited(
            Image::constantWorkingColor(Vec4{0, 0, 0, 0})->cropped(Rect{0, 0, 640, 360})));
        int opaque = 0, transparent = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const auto* p = pixels.row<std::uint8_t>(y) + 4 * x;
                // Each comparison adds 0 or 1. Soft edge pixels of the letters fall in neither
                // count.
                opaque += p[3] > 200 && p[0] > 200 && p[1] > 200 && p[2] > 200;
                transparent += p[3] == 0;
            }
        EXPECT_GT(opaque, 200) << text;
        // More than 115200 of the 230400 pixels must be fully clear, so a filled background would
        // fail.
        EXPECT_GT(transparent, 640 * 360 / 2) << text;
    }
    // A look at both over a grey frame.
    OverlayCache captions, badges;
    // Each kind of overlay has its own cache, because the key holds text and size but not which
    // drawing made it.
    ImagePtr frame =
        blendTextOverlay(std::string("COLOR TONE"), frameOf(640, 360), captions, drawCaptionOverlay);
    frame = blendTextOverlay(std::string(editedOnIPhoneBadgeText), frame, badges, drawBadgeOverlay);
    const PixelBuffer shot = test::renderRGBA8(frame);
    // QImage uses the buffer's memory without copying it, so shot has to stay alive until the
    // image is saved. The row stride is passed along because rows may be padded.
    QImage image(reinterpret_cast<const uchar*>(shot.data(0)), shot.width(), shot.height(),
                 static_cast<qsizetype>(shot.rowBytes(0)), QImage::Format_RGBA8888);
    EXPECT_TRUE(
        image.save(QString::fromStdString((test::outputDir("phased") / "phased-overlay.png").string())));
}

} // namespace
} // namespace velisto
