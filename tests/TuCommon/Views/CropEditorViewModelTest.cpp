#include "TuCommon/Views/CropEditorViewModel.h"
#include "support/QmlHarness.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <numbers>

namespace velisto {

namespace {

PixelBufferHandle image(int w = 400, int h = 300) {
    auto made = PixelBuffer::make(PixelFormat::RGBA8, w, h);
    return PixelBufferHandle(std::make_shared<const PixelBuffer>(std::move(*made)));
}

} // namespace

TEST(CropEditorViewModel, OpensOnTheStoredCrop) {
    test::uiApplication();
    CropEditorViewModel plain(image(), std::nullopt, std::nullopt, false);
    EXPECT_EQ(plain.cropRect(), (CropRect{0, 0, 1, 1}));

    CropEditorViewModel fromRect(image(), CropRect{0.1, 0.2, 0.3, 0.4}, std::nullopt, true);
    EXPECT_NEAR(fromRect.cropRect().x, 0.1, 1e-12);
    EXPECT_NEAR(fromRect.cropRect().height, 0.4, 1e-12);
    EXPECT_TRUE(fromRect.showsRotationControl());

    CropTransformation stored;
    stored.maskFrame = {0.5, 0.5, 0.25, 0.25};
    stored.rotation = std::numbers::pi / 18;
    stored.horizontallyFlipped = true;
    CropEditorViewModel both(image(), CropRect{0.1, 0.2, 0.3, 0.4}, stored, false);
    EXPECT_EQ(both.cropRect(), (CropRect{0.5, 0.5, 0.25, 0.25}))
        << "the transformation wins over the rectangle";
    EXPECT_NEAR(both.rotationDegrees(), 10, 1e-9);
    EXPECT_TRUE(both.flippedHorizontally());
    EXPECT_EQ(both.displayRect(), QRectF(0.25, 0.5, 0.25, 0.25));
}

TEST(CropEditorViewModel, CancelEndsAtOnceWithoutACrop) {
    test::uiApplication();
    CropEditorViewModel vm(image(), std::nullopt, std::nullopt, false);
    QSignalSpy cancelled(&vm, &CropEditorViewModel::cancelled);
    QSignalSpy cropped(&vm, &CropEditorViewModel::cropped);
    QSignalSpy actions(&vm, &CropEditorViewModel::actionChanged);
    vm.cancel();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(actions.count(), 2) << "the action is set, performed and cleared";
    EXPECT_EQ(vm.action(), CropEditorViewModel::Action::None);
    QTest::qWait(20);
    EXPECT_EQ(cropped.count(), 0);
}

TEST(CropEditorViewModel, ConfirmReportsLaterWithTheBox) {
    test::uiApplication();
    CropEditorViewModel vm(image(), CropRect{0.25, 0.25, 0.5, 0.5}, std::nullopt, false);
    vm.setImageViewSize({200, 150});
    QSignalSpy cropped(&vm, &CropEditorViewModel::cropped);
    vm.confirm();
    EXPECT_EQ(cropped.count(), 0) << "the report never arrives within the confirm call";
    ASSERT_TRUE(cropped.wait(1000));
    ASSERT_TRUE(vm.lastResult());
    const CropEditorResult& result = *vm.lastResult();
    EXPECT_EQ(result.normalizedRect, (CropRect{0.25, 0.25, 0.5, 0.5}));
    EXPECT_EQ(result.cropInfo.cropSize, (CropSize{100, 75}));
    EXPECT_EQ(result.cropInfo.imageViewSize, (CropSize{200, 150}));
    EXPECT_TRUE(result.cropInfo.cropRegion.has_value());
    EXPECT_EQ(result.transformation.maskFrame, result.normalizedRect);
}

TEST(CropEditorViewModel, AReportWithoutAnyRectangleCancels) {
    test::uiApplication();
    CropEditorViewModel vm(image(), std::nullopt, std::nullopt, false);
    QSignalSpy cancelled(&vm, &CropEditorViewModel::cancelled);
    QSignalSpy cropped(&vm, &CropEditorViewModel::cropped);
    CropInfo degenerate;
    degenerate.cropRegion = CropRegion{};
    degenerate.imageViewSize = {0, 0};
    vm.finishCrop(degenerate, {});
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(cropped.count(), 0);
}

TEST(CropEditorViewModel, FlippedViewDragsTheMirroredEdge) {
    test::uiApplication();
    CropEditorViewModel vm(image(), CropRect{0.1, 0.1, 0.5, 0.5}, std::nullopt, false);
    vm.setRotationDegrees(5);
    vm.flipHorizontally();
    EXPECT_EQ(vm.rotationDegrees(), -5) << "mirroring the view mirrors the tilt";
    EXPECT_EQ(vm.cropRect(), (CropRect{0.1, 0.1, 0.5, 0.5})) << "the box stays on the same part of the image";
    EXPECT_EQ(vm.displayRect(), QRectF(0.4, 0.1, 0.5, 0.5));
    // The displayed right edge is the image's left edge.
    vm.dragHandle(static_cast<int>(CropHandle::Right), 0.05, 0);
    EXPECT_NEAR(vm.cropRect().x, 0.05, 1e-12);
    EXPECT_NEAR(vm.cropRect().width, 0.55, 1e-12);
    EXPECT_NEAR(vm.displayRect().right(), 0.95, 1e-12);
}

TEST(CropEditorViewModel, AspectPresetAndResetAndBounds) {
    test::uiApplication();
    CropEditorViewModel vm(image(400, 300), std::nullopt, std::nullopt, false);
    QSignalSpy changed(&vm, &CropEditorViewModel::cropChanged);
    vm.selectAspectPreset(2); // Square
    EXPECT_EQ(vm.cropRect(), (CropRect{0.125, 0, 0.75, 1}));
    vm.selectAspectPreset(99);
    vm.setRotationDegrees(80);
    EXPECT_EQ(vm.rotationDegrees(), CropEditorViewModel::kMaxRotationDegrees);
    vm.reset();
    EXPECT_EQ(vm.cropRect(), (CropRect{0, 0, 1, 1}));
    EXPECT_EQ(vm.aspectPresetIndex(), 0);
    EXPECT_EQ(vm.rotationDegrees(), 0);
    EXPECT_EQ(changed.count(), 3);
}

} // namespace velisto
