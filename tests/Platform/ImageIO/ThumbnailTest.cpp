/*
 * Writes images with writeImage to temporary folders, opens them with ImageSource and checks the
 * reduced picture's size and colour. The parameterized test covers the size arithmetic of
 * thumbnail(), with lossless and lossy formats and turned pictures. The other test goes through
 * decode() with a maximum pixel size and checks how alpha enters the average.
 */
#include "ImageTestSupport.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {

namespace {

// width and height are as stored in the file; the expected size is that of the upright picture, so
// orientations 6 and 8 swap the sides.
struct ThumbCase {
    ImageFileFormat format;
    int width, height, orientation, maxPixelSize;
    int expectedWidth, expectedHeight;
};

class Thumbnail : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(Thumbnail, RespectsTheLongSideBoundAndNeverEnlarges) {
    const ThumbCase& c = GetParam();
    const auto path = test::makeTempDir("thumb") / (std::string("t.") + std::string(fileExtension(c.format)));
    ImageMetadata md;
    md.orientation = c.orientation;
    ASSERT_TRUE(writeImage(test::gradient(PixelFormat::RGBA8, c.width, c.height), path,
                           {.format = c.format, .quality = 1.0, .metadata = md}));
    auto image = ImageSource::open(path);
    ASSERT_TRUE(image);
    auto thumb = image->thumbnail(c.maxPixelSize);
    ASSERT_TRUE(thumb) << thumb.error().detail;
    EXPECT_EQ(thumb->width(), c.expectedWidth);
    EXPECT_EQ(thumb->height(), c.expectedHeight);
    // Area averaging keeps the gradient: the centre stays mid-grey-red.
    EXPECT_NEAR(test::sample(*thumb, thumb->width() / 2, thumb->height() / 2, 2), 0.5f, 0.03f);
}

// The short side is rounded to nearest: 97 * 100 / 601 = 16.1 gives 16, and 50 * 1000 / 3000 =
// 16.7 gives 17. The 120 x 80 case lies within its bound of 216 and keeps its size.
INSTANTIATE_TEST_SUITE_P(Sizes, Thumbnail,
                         ::testing::Values(ThumbCase{ImageFileFormat::JPEG, 600, 400, 1, 216, 216, 144},
                                           ThumbCase{ImageFileFormat::PNG, 120, 80, 1, 216, 120, 80},
                                           ThumbCase{ImageFileFormat::TIFF, 601, 97, 1, 100, 100, 16},
                                           ThumbCase{ImageFileFormat::PNG, 600, 400, 6, 216, 144, 216},
                                           ThumbCase{ImageFileFormat::HEIC, 640, 480, 1, 160, 160, 120},
                                           ThumbCase{ImageFileFormat::HEIC, 640, 480, 8, 160, 120, 160},
                                           ThumbCase{ImageFileFormat::JPEG, 50, 3000, 1, 1000, 17, 1000}));

TEST(Thumbnail, OfATranslucentEdgeDoesNotBleedTransparentColour) {
    // Left half transparent black, right half opaque white: the averaged
    // pixel across the edge must stay white, with partial alpha.
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, 4, 1);
    for (int x = 0; x < 4; ++x) {
        std::uint8_t* p = buffer->row<std::uint8_t>(0) + x * 4;
        const std::uint8_t v = x < 2 ? 0 : 255;
        p[0] = p[1] = p[2] = p[3] = v;
    }
    const auto path = test::makeTempDir("edge") / "edge.png";
    ASSERT_TRUE(writeImage(*buffer, path, {.format = ImageFileFormat::PNG}));
    auto thumb = ImageSource::open(path)->decode({.maxPixelSize = 1});
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width(), 1);
    // A plain mean of the four reds would be (0 + 0 + 1 + 1) / 4 = 0.5; weighted by alpha, the
    // transparent pixels count for nothing and red stays 1.
    EXPECT_NEAR(test::sample(*thumb, 0, 0, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(test::sample(*thumb, 0, 0, 3), 0.5f, 0.01f);
}

} // namespace

} // namespace velisto
