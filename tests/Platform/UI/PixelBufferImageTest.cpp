/*
 * Checks how an engine pixel buffer becomes a QImage and how the BufferImage item lays one out.
 * Packed formats must be wrapped without a copy, with the image holding a share of the buffer,
 * while NV12 has to be converted to RGB. The gradient helper supplies buffers whose corner colours
 * are known exactly, and the last test passes one through QML to check the fitted and cropped
 * rectangles.
 */
#include "Platform/UI/PixelBufferImage.h"
#include "Platform/UI/BufferImage.h"
#include "support/QmlHarness.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <cstdint>

namespace velisto {

using BufferImageUi = test::QmlHarness;

namespace {

// Red rises from left to right and green from top to bottom, with blue fixed near the middle. Only
// RGBA8, BGRA8 and RGBAFloat are filled; for another format the pixels stay as make left them,
// which is enough for tests that compare only size and address.
std::shared_ptr<const PixelBuffer> gradient(PixelFormat format, int w, int h) {
    auto made = PixelBuffer::make(format, w, h);
    EXPECT_TRUE(made.has_value());
    auto buffer = std::make_shared<PixelBuffer>(std::move(*made));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The max keeps a buffer one pixel wide or high from dividing by zero. At width 33, x
            // = 16 gives 255 * 16 / 32, cut down to 127, and the last column gives exactly 255.
            const auto r = static_cast<std::uint8_t>(255 * x / std::max(1, w - 1));
            const auto g = static_cast<std::uint8_t>(255 * y / std::max(1, h - 1));
            if (format == PixelFormat::RGBA8) {
                auto* p = buffer->row<std::uint8_t>(y) + 4 * x;
                p[0] = r, p[1] = g, p[2] = 128, p[3] = 255;
            } else if (format == PixelFormat::BGRA8) {
                auto* p = buffer->row<std::uint8_t>(y) + 4 * x;
                p[0] = 128, p[1] = g, p[2] = r, p[3] = 255;
            } else if (format == PixelFormat::RGBAFloat) {
                auto* p = buffer->row<float>(y) + 4 * x;
                p[0] = r / 255.0f, p[1] = g / 255.0f, p[2] = 0.5f, p[3] = 1.0f;
            }
        }
    }
    return buffer;
}

} // namespace

TEST(PixelBufferImage, PackedFormatsShareTheBufferMemory) {
    for (PixelFormat format : {PixelFormat::RGBA8, PixelFormat::BGRA8, PixelFormat::RGBA16,
                               PixelFormat::RGBAHalf, PixelFormat::RGBAFloat}) {
        auto buffer = gradient(format, 33, 7);
        const QImage image = wrapPixelBuffer(buffer);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(33, 7));
        // Equal addresses prove that the image points into the buffer instead of holding a copy.
        EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(buffer->data()))
            << "format " << int(format);
        EXPECT_EQ(image.bytesPerLine(), static_cast<qsizetype>(buffer->rowBytes()));
    }
}

TEST(PixelBufferImage, ChannelOrderIsKept) {
    for (PixelFormat format : {PixelFormat::RGBA8, PixelFormat::BGRA8, PixelFormat::RGBAFloat}) {
        const QImage image = wrapPixelBuffer(gradient(format, 2, 2));
        // Pixel (1, 0) of a 2 by 2 gradient has full red and no green, so swapped red and blue
        // channels would show. Blue may differ by 1, since the float value 0.5 is 127.5 on the
        // 8-bit scale.
        const QColor corner = image.pixelColor(1, 0);
        EXPECT_EQ(corner.red(), 255) << "format " << int(format);
        EXPECT_EQ(corner.green(), 0);
        EXPECT_NEAR(corner.blue(), 128, 1);
    }
}

TEST(PixelBufferImage, ImageKeepsTheBufferAlive) {
    auto buffer = gradient(PixelFormat::RGBA8, 4, 4);
    std::weak_ptr<const PixelBuffer> watch = buffer;
    // Moving the pointer in leaves the image as the only owner, so the weak pointer shows exactly
    // when the image lets go.
    QImage image = wrapPixelBuffer(std::move(buffer));
    EXPECT_FALSE(watch.expired());
    QImage copy = image;
    image = QImage();
    EXPECT_FALSE(watch.expired()) << "a shallow copy still uses the memory";
    copy = QImage();
    EXPECT_TRUE(watch.expired());
}

TEST(PixelBufferImage, Nv12VideoRangeConvertsToRgba) {
    auto made = PixelBuffer::make(PixelFormat::NV12, 4, 2);
    ASSERT_TRUE(made.has_value());
    auto buffer = std::make_shared<PixelBuffer>(std::move(*made));
    for (int y = 0; y < 2; ++y)
        std::fill_n(buffer->row<std::uint8_t>(y, 0), 4, std::uint8_t{235}); // video white
    // Chroma is stored at half size in both directions, so the 4 by 2 picture has a single chroma
    // row of two byte pairs. With video range, luma 235 becomes (235 - 16) * 255 / 219 = 255,
    // which is full white.
    std::fill_n(buffer->row<std::uint8_t>(0, 1), 4, std::uint8_t{128});     // neutral chroma
    const QImage image = wrapPixelBuffer(buffer);
    ASSERT_EQ(image.size(), QSize(4, 2));
    EXPECT_EQ(image.pixelColor(3, 1), QColor(255, 255, 255));
}

TEST(PixelBufferImage, NullOrEmptyGivesNullImage) {
    EXPECT_TRUE(wrapPixelBuffer(nullptr).isNull());
}

TEST_F(BufferImageUi, BufferImageShowsAnEngineBufferFitted) {
    QObject* root = load(R"(
import QtQuick
import Velisto.UI
Rectangle {
    color: Theme.background
    BufferImage { objectName: "image"; anchors.fill: parent; anchors.margins: 20 }
}
)");
    ASSERT_TRUE(root);
    auto* image = qobject_cast<BufferImage*>(findItem("image"));
    ASSERT_TRUE(image);
    // 300 by 200 fitted to a width of 350 is about 233.3 high, which leaves 285.3 above and below
    // in the 804 available.
    image->setBuffer(PixelBufferHandle(gradient(PixelFormat::RGBA8, 300, 200)));
    EXPECT_EQ(image->sourceSize(), QSize(300, 200));
    // 350 wide, 804 high: fitted to the width, centred vertically.
    EXPECT_EQ(image->paintedRect(), QRectF(0, (804 - 350 * 2.0 / 3.0) / 2, 350, 350 * 2.0 / 3.0));
    screenshot("buffer-fit");
    image->setFillMode(BufferImage::FillMode::PreserveAspectCrop);
    // Cropping fills the height instead: 804 * 300 / 200 is 1206 wide, well past the item's 350.
    EXPECT_GT(image->paintedRect().width(), 350);
    screenshot("buffer-crop");
}

} // namespace velisto
