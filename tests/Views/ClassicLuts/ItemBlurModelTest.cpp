/*
 * Checks that a grabbed picture comes out of the blur model softened but not resized, once blurred
 * evenly and once under a mask. The tests set up the blur, hand over the picture, and render the
 * resulting image to read single pixels near a black and white edge.
 */
#include "Views/ClassicLuts/ItemBlurModel.h"

#include "Platform/ImageCore/RenderContext.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velisto {
namespace {

// A grabbed picture: black on the left half, white on the right.
QImage edgePicture() {
    QImage picture(40, 20, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, x < 20 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return picture;
}

// Renders the model's image and returns the red bytes of one row. Red is the first of four bytes
// per pixel, hence 4 * x, and it speaks for all colours because the picture is grey. A failed
// render gives an empty row, which the callers' size checks stop on before any index is used.
std::vector<int> redRow(const ItemBlurModel& model, int y) {
    const ImagePtr image = model.image().image();
    EXPECT_TRUE(image);
    if (!image)
        return {};
    RenderContext context;
    auto buffer = context.render(image, image->extent(), PixelFormat::RGBA8, ColorSpaceId::SRGB);
    EXPECT_TRUE(buffer);
    std::vector<int> row;
    if (buffer)
        for (int x = 0; x < buffer->width(); ++x)
            row.push_back(buffer->row<std::uint8_t>(y)[4 * x]);
    return row;
}

TEST(ItemBlurModel, TheGaussianBackdropSoftensTheEdgeAndKeepsTheSize) {
    ItemBlurModel model;
    model.setRadius(3);
    model.setSource(edgePicture());
    ASSERT_EQ(model.image().width(), 40);
    ASSERT_EQ(model.image().height(), 20);
    const auto row = redRow(model, 10);
    ASSERT_EQ(row.size(), 40u);
    EXPECT_GT(row[19], 20) << "the dark side brightens next to the edge";
    EXPECT_LT(row[20], 235) << "the light side darkens next to the edge";
    EXPECT_LT(row[0], 10) << "far from the edge nothing changes";
    EXPECT_GT(row[39], 245);
}

TEST(ItemBlurModel, TheVariableBlurFollowsItsMask) {
    ItemBlurModel model;
    model.setVariable(true);
    model.setRadius(4);
    model.setSource(edgePicture());
    // Rows 0 to 9 are black and 10 to 19 white, so rows 2 and 17 lie well inside their halves.
    QImage mask(40, 20, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            mask.setPixel(x, y, y < 10 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    model.setMask(mask);
    const auto untouched = redRow(model, 2);
    const auto blurred = redRow(model, 17);
    ASSERT_EQ(untouched.size(), 40u);
    ASSERT_EQ(blurred.size(), 40u);
    EXPECT_LT(untouched[19], 10) << "a mask of 0 leaves the picture as it is";
    EXPECT_GT(untouched[20], 245);
    EXPECT_GT(blurred[19], 20) << "a mask of 1 blurs by the full radius";
}

} // namespace
} // namespace velisto
