#include "CropTestImages.h"
#include "TuCommon/Views/CropEditorViewModel.h"
#include "support/QmlHarness.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>

namespace velisto {

using CropEditorUi = test::QmlHarness;

namespace {

// A 600 x 400 test card: colour bands and a diagonal, so flips and turns show.
PixelBufferHandle testCard() {
    auto made = PixelBuffer::make(PixelFormat::RGBA8, 600, 400);
    auto buffer = std::make_shared<PixelBuffer>(std::move(*made));
    for (int y = 0; y < 400; ++y) {
        auto* row = buffer->row<std::uint8_t>(y);
        for (int x = 0; x < 600; ++x) {
            const bool diagonal = std::abs(x * 2 / 3 - y) < 4;
            row[4 * x + 0] = diagonal ? 255 : static_cast<std::uint8_t>(x * 255 / 599);
            row[4 * x + 1] = diagonal ? 255 : static_cast<std::uint8_t>(y * 255 / 399);
            row[4 * x + 2] = diagonal ? 255 : static_cast<std::uint8_t>((x / 100) % 2 ? 200 : 60);
            row[4 * x + 3] = 255;
        }
    }
    return PixelBufferHandle(std::move(buffer));
}

constexpr const char* kScreen = "import Velisto.TuCommon\nCropEditorView {}";

// Every corner of the crop box, taken into the picture as it is drawn
// (flipped, zoomed, turned and moved by the overlay), lies on the picture:
// no empty corner shows.
void expectBoxOnPicture(QQuickItem* box, QQuickItem* picture, const char* when) {
    ASSERT_TRUE(box && picture) << when;
    const QRectF painted = picture->property("paintedRect").toRectF();
    ASSERT_FALSE(painted.isEmpty()) << when;
    for (const QPointF corner : {QPointF(0, 0), QPointF(box->width(), 0), QPointF(0, box->height()),
                                 QPointF(box->width(), box->height())}) {
        const QPointF p = box->mapToItem(picture, corner);
        EXPECT_GE(p.x(), painted.left() - 0.5) << when;
        EXPECT_LE(p.x(), painted.right() + 0.5) << when;
        EXPECT_GE(p.y(), painted.top() - 0.5) << when;
        EXPECT_LE(p.y(), painted.bottom() + 0.5) << when;
    }
}

} // namespace

// The driven crop editor: drag a handle, straighten with the slider (the
// slider pattern: the control writes the view model, which the label and
// overlay read back), flip, confirm, and get the box back in the result.
TEST_F(CropEditorUi, CropStraightenFlipAndConfirm) {
    CropEditorViewModel vm(testCard(), std::nullopt, std::nullopt, true);
    QSignalSpy cropped(&vm, &CropEditorViewModel::cropped);
    ASSERT_TRUE(load(kScreen, {{"viewModel", QVariant::fromValue(&vm)}}));
    ASSERT_GT(vm.imageViewSize().width(), 0) << "the view tells the model where the image is shown";
    screenshot("opened");

    // The right-hand edge handle, dragged a quarter of the shown width in.
    QQuickItem* right = findItem("cropHandle3");
    ASSERT_TRUE(right);
    const double quarter = vm.imageViewSize().width() / 4;
    drag(right, {22, 22}, {22 - quarter, 22});
    EXPECT_NEAR(vm.cropRect().width, 0.75, 0.02);
    EXPECT_NEAR(vm.cropRect().x, 0, 1e-9);

    QQuickItem* slider = findItem("cropRotationSlider");
    ASSERT_TRUE(slider);
    drag(slider, {slider->width() / 2, slider->height() / 2}, {slider->width() * 0.6, slider->height() / 2});
    EXPECT_GT(vm.rotationDegrees(), 2);
    EXPECT_LT(vm.rotationDegrees(), 20);

    EXPECT_GT(vm.pictureZoom(), 1) << "the turn zooms the picture to cover the box";
    waitForFrame();
    expectBoxOnPicture(findItem("cropBox"), findItem("cropImage"), "turned");

    click("cropFlipHorizontalButton");
    EXPECT_TRUE(vm.flippedHorizontally());
    waitForFrame();
    expectBoxOnPicture(findItem("cropBox"), findItem("cropImage"), "turned and flipped");
    screenshot("cropped-turned-flipped");

    // Made lower, the box has room to widen; its left edge dragged far out
    // goes as far as the view and the turned picture allow.
    const double height = vm.imageViewSize().height();
    drag(findItem("cropHandle1"), {22, 22}, {22, 22 + height / 4});
    drag(findItem("cropHandle5"), {22, 22}, {22, 22 - height / 4});
    waitForFrame();
    const QRectF lower = vm.displayRect();
    EXPECT_NEAR(lower.height(), 0.5, 0.03);
    drag(findItem("cropHandle7"), {22, 22}, {22 - vm.imageViewSize().width(), 22});
    waitForFrame();
    EXPECT_LT(vm.displayRect().left(), lower.left() - 0.05) << "the edge follows the pointer";
    EXPECT_NEAR(vm.displayRect().right(), lower.right(), 1e-9);
    expectBoxOnPicture(findItem("cropBox"), findItem("cropImage"), "dragged out");
    screenshot("dragged-to-the-turned-edge");

    click("cropConfirmButton");
    ASSERT_TRUE(cropped.count() > 0 || cropped.wait(2000));
    ASSERT_TRUE(vm.lastResult());
    const CropEditorResult& result = *vm.lastResult();
    EXPECT_TRUE(result.transformation.horizontallyFlipped);
    EXPECT_EQ(result.cropInfo.scaleX, -vm.pictureZoom()) << "flipped, and zoomed by the turn";
    // Turned, the box's bounding box in the image covers more than the box.
    EXPECT_GE(result.normalizedRect.width, vm.cropRect().width - 1e-9);
    EXPECT_GE(result.normalizedRect.x, 0);
    EXPECT_LE(result.normalizedRect.x + result.normalizedRect.width, 1 + 1e-9);
}

TEST_F(CropEditorUi, AspectMenuAndCancel) {
    CropEditorViewModel vm(testCard(), ViewRect{0.1, 0.1, 0.5, 0.5}, std::nullopt, false);
    QSignalSpy cancelled(&vm, &CropEditorViewModel::cancelled);
    QSignalSpy cropped(&vm, &CropEditorViewModel::cropped);
    ASSERT_TRUE(load(kScreen, {{"viewModel", QVariant::fromValue(&vm)}}));
    EXPECT_FALSE(findItem("cropRotationSlider")->isVisible());

    click("cropAspectButton");
    QQuickItem* square = findItem("cropAspect2");
    ASSERT_TRUE(square);
    ASSERT_TRUE(waitFor([&] { return square->isVisible(); }));
    screenshot("aspect-menu");
    click(square);
    EXPECT_EQ(vm.aspectPresetIndex(), 2);
    EXPECT_NEAR(vm.cropRect().width * 600, vm.cropRect().height * 400, 1e-6) << "a square box in pixels";
    screenshot("square");

    click("cropCancelButton");
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(cropped.count(), 0);
}

// The automatic adjustment levels a tilted landscape from the tool bar, the
// dial follows, a second tap puts the picture back, and a confirmed crop
// carries the straightening.
TEST_F(CropEditorUi, AutoAdjustFromTheToolBar) {
    CropEditorViewModel vm(test::tiltedScene(600, 400, 4), std::nullopt, std::nullopt, true);
    QSignalSpy cropped(&vm, &CropEditorViewModel::cropped);
    ASSERT_TRUE(load(kScreen, {{"viewModel", QVariant::fromValue(&vm)}}));
    screenshot("tilted");

    QQuickItem* button = findItem("cropAutoAdjustButton");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->property("checked").toBool());
    click(button);
    EXPECT_TRUE(vm.autoAdjusted());
    EXPECT_NEAR(vm.rotationDegrees(), -4, 0.3);
    EXPECT_LT(vm.cropRect().width, 1) << "the picture zooms, so the box takes in less of it";
    EXPECT_EQ(vm.displayRect(), QRectF(0, 0, 1, 1)) << "the box itself stays";
    waitForFrame();
    expectBoxOnPicture(findItem("cropBox"), findItem("cropImage"), "auto-adjusted");
    EXPECT_TRUE(button->property("checked").toBool());
    EXPECT_NEAR(findItem("cropRotationSlider")->property("value").toDouble(), vm.rotationDegrees(), 1e-9);
    screenshot("auto-adjusted");

    click(button);
    EXPECT_FALSE(vm.autoAdjusted());
    EXPECT_EQ(vm.rotationDegrees(), 0);
    EXPECT_EQ(vm.cropRect(), (ViewRect{0, 0, 1, 1}));

    click(button);
    click("cropConfirmButton");
    ASSERT_TRUE(cropped.count() > 0 || cropped.wait(2000));
    const CropEditorResult& result = *vm.lastResult();
    EXPECT_NEAR(result.cropInfo.rotation * 180 / 3.141592653589793, vm.rotationDegrees(), 1e-9);
    EXPECT_NEAR(result.transformation.rotation, result.cropInfo.rotation, 1e-12);
    EXPECT_GE(result.normalizedRect.x, 0);
    EXPECT_LE(result.normalizedRect.x + result.normalizedRect.width, 1 + 1e-9);
}

} // namespace velisto
