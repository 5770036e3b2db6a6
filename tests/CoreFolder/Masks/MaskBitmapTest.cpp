/*
 * Checks that drawn masks survive being stored as PNG and that loading limits their size. One test
 * paints a dot, writes the bitmap, then reads the file twice: as a plain image for its raw bytes
 * and through the mask loader for its coverage. The other loads an image wider than the limit, and
 * then a path with no file, which must give an error.
 */
#include "CoreFolder/Masks/MaskBitmap.h"
#include "CoreFolder/Masks/BrushRenderer.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velisto {

// Stored masks are PNGs with the coverage in red, opaque; reading one back
// gives the same coverage.
TEST(MaskBitmap, PngKeepsCoverageInRed) {
    Renderer renderer({40, 20});
    renderer.setBrushSize(10);
    // With no softness the middle of the dot carries the full stroke opacity, which the exact byte
    // below relies on.
    renderer.setBrushSoftness(0);
    renderer.setBrushOpacity(0.3f);
    renderer.beginStroke({10, 10});
    renderer.endStroke();
    const std::filesystem::path file = test::makeTempDir() / "mask.png";
    ASSERT_TRUE(writeDrawMaskPNG(*renderer.currentBitmap(), file));

    auto source = ImageSource::open(file);
    ASSERT_TRUE(source);
    auto decoded = source->decode({.format = PixelFormat::RGBA8});
    ASSERT_TRUE(decoded);
    const std::uint8_t* painted = decoded->row<std::uint8_t>(10) + 4 * 10;
    // 0.3 x 255 = 76.5, which is stored rounded up.
    EXPECT_EQ(painted[0], 77) << "0.3 of full coverage";
    EXPECT_EQ(painted[1], 0);
    EXPECT_EQ(painted[3], 255) << "opaque";
    // Column 35 is far outside the 10 pixel brush at column 10. Alpha is 255 here too, so red
    // alone tells painted from empty.
    const std::uint8_t* empty = decoded->row<std::uint8_t>(10) + 4 * 35;
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(empty[3], 255);

    auto loaded = loadDrawMaskPNG(file);
    ASSERT_TRUE(loaded);
    // The byte 77 reads back as about 0.302, hence a tolerance of one 8-bit step.
    EXPECT_NEAR(maskCoverage(**loaded, 10, 10), 0.3f, 1.0f / 255);

    EXPECT_FALSE(renderDrawMaskPNG(*renderer.currentBitmap()).empty());
}

// A mask image of any size on disk is never decoded at full size into a
// canvas: its sides are bounded.
TEST(MaskBitmap, LoadingBoundsTheDecodedSize) {
    // Only the width breaks the limit; a height of 4 keeps the buffer small.
    auto huge = PixelBuffer::make(PixelFormat::RGBA8, kMaxMaskSide * 2, 4, ColorSpaceId::SRGB);
    ASSERT_TRUE(huge);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < huge->width(); ++x) {
            std::uint8_t* p = huge->row<std::uint8_t>(y) + 4 * x;
            p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
        }
    const std::filesystem::path file = test::makeTempDir() / "huge.png";
    ASSERT_TRUE(writeImage(*huge, file, {.format = ImageFileFormat::PNG}));
    auto loaded = loadDrawMaskPNG(file);
    ASSERT_TRUE(loaded) << loaded.error().detail;
    EXPECT_LE((*loaded)->width(), kMaxMaskSide);
    EXPECT_LE((*loaded)->height(), kMaxMaskSide);

    EXPECT_FALSE(loadDrawMaskPNG(test::makeTempDir() / "missing.png")) << "a missing file is an error";
}

} // namespace velisto
