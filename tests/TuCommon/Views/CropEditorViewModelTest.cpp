/*
 * Drives the crop editor's view model without a QML scene and reads back the box, tilt, zoom and
 * reports that follow. Two rectangles run through the checks: cropRect lies on the image and
 * displayRect in the view, and they part once the picture is mirrored or zoomed. Changes to the
 * crop are counted through cropChanged, while a confirmed crop comes back later through cropped
 * and lastResult. The application object has to exist before a view model is made, and a test has
 * to wait for cropped before it reads the result.
 */
#include "TuCommon/Views/CropEditorViewModel.h"
#include "CropTestImages.h"
#include "support/QmlHarness.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <numbers>
#include <random>

namespace velisto {

namespace {

// The tests that use this look at geometry alone, so nothing is drawn into the pixels. The size
// must be one that PixelBuffer::make accepts, because its result is dereferenced as it comes.
PixelBufferHandle image(int w = 400, int h = 300) {
    auto made = PixelBuffer::make(PixelFormat::RGBA8, w, h);
    return PixelBufferHandle(std::make_shared<const PixelBuffer>(std::move(*made)));
}

} // namespace

TEST(CropEditorViewModel, OpensOnTheStoredCrop) {
    // Comes first in every test: waiting on a signal spy and QTest::qWait both need an event loop,
    // and so an application object.
    test::uiApplication();
    CropEditorViewModel plain(image(), std::nullopt, std::nullopt, false);
    EXPECT_EQ(plain.cropRect(), (ViewRect{0, 0, 1, 1}));

    CropEditorViewModel fromRect(image(), ViewRect{0.1, 0.2, 0.3, 0.4}, std::nullopt, true);
    EXPECT_NEAR(fromRect.cropRect().x, 0.1, 1e-12);
    EXPECT_NEAR(fromRect.cropRect().height, 0.4, 1e-12);
    EXPECT_TRUE(fromRect.showsRotationControl());

    CropTransformation stored;
    stored.maskFrame = {0.5, 0.5, 0.25, 0.25};
    stored.rotation = std::numbers::pi / 18;
    stored.horizontallyFlipped = true;
    CropEditorViewModel both(image(), ViewRect{0.1, 0.2, 0.3, 0.4}, stored, false);
    EXPECT_EQ(both.cropRect(), (ViewRect{0.5, 0.5, 0.25, 0.25}))
        << "the transformation wins over the rectangle";
    EXPECT_NEAR(both.rotationDegrees(), 10, 1e-9);
    EXPECT_TRUE(both.flippedHorizontally());
    // Mirroring counts from the other side: the box covers 0.5 to 0.75 of the image, so it is
    // shown from 1 - 0.75 = 0.25 to 0.5.
    EXPECT_EQ(both.displayRect(), QRectF(0.25, 0.5, 0.25, 0.25));
}

TEST(CropEditorViewModel, CancelEndsAtOnceWithoutACrop) {
    test::uiApplication();
    CropEditorViewModel vm(image(), std::nullopt, std::nullopt, false);
    QSignalSpy cancelled(&vm, &CropEditorViewModel::cancelled);
    QSignalSpy cropped(&vm, &CropEditorViewModel::cropped);
    QSignalSpy actions(&vm, &CropEditorViewModel::actionChanged);
    // Nothing is waited for before the counts, so cancelling has to finish inside the call, unlike
    // confirming.
    vm.cancel();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(actions.count(), 2) << "the action is set, performed and cleared";
    EXPECT_EQ(vm.action(), CropEditorViewModel::Action::None);
    // No crop is to follow, and there is no signal for an absence: a short fixed window.
    QTest::qWait(20);
    EXPECT_EQ(cropped.count(), 0);
}

TEST(CropEditorViewModel, ConfirmReportsLaterWithTheBox) {
    test::uiApplication();
    CropEditorViewModel vm(image(), ViewRect{0.25, 0.25, 0.5, 0.5}, std::nullopt, false);
    // The crop size is reported in view units, so this has to be set before confirming: half of
    // 200 x 150 gives the 100 x 75 below.
    vm.setImageViewSize({200, 150});
    QSignalSpy cropped(&vm, &CropEditorViewModel::cropped);
    vm.confirm();
    EXPECT_EQ(cropped.count(), 0) << "the report never arrives within the confirm call";
    ASSERT_TRUE(cropped.wait(1000));
    ASSERT_TRUE(vm.lastResult());
    const CropEditorResult& result = *vm.lastResult();
    EXPECT_EQ(result.normalizedRect, (ViewRect{0.25, 0.25, 0.5, 0.5}));
    EXPECT_EQ(result.cropInfo.cropSize, (ViewSize{100, 75}));
    EXPECT_EQ(result.cropInfo.imageViewSize, (ViewSize{200, 150}));
    EXPECT_TRUE(result.cropInfo.cropRegion.has_value());
    // Holds because the crop is level. On a turned picture the normalized rectangle is the box's
    // bounding box in the image and can be larger than the mask frame.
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
    // The report is handed in directly, past confirm, so the outcome is there at once. With a
    // default region and a view of zero size no rectangle can be found, and that ends as a cancel,
    // not as an empty crop.
    vm.finishCrop(degenerate, {});
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(cropped.count(), 0);
}

TEST(CropEditorViewModel, FlippedViewDragsTheMirroredEdge) {
    test::uiApplication();
    CropEditorViewModel vm(image(), ViewRect{0.1, 0.1, 0.5, 0.5}, std::nullopt, false);
    vm.setRotationDegrees(5);
    vm.flipHorizontally();
    EXPECT_EQ(vm.rotationDegrees(), -5) << "mirroring the view mirrors the tilt";
    EXPECT_EQ(vm.cropRect(), (ViewRect{0.1, 0.1, 0.5, 0.5})) << "the box stays on the same part of the image";
    EXPECT_EQ(vm.displayRect(), QRectF(0.4, 0.1, 0.5, 0.5));
    // The displayed right edge is the image's left edge; the image's right
    // edge (shown on the left) stays where it is on the turned picture.
    const CropRegion before = *vm.currentCropInfo().cropRegion;
    // The drag is given as seen: the shown right edge goes from 0.9 to 0.95, while in the image
    // the left edge goes from 0.1 to 0.05 and the width from 0.5 to 0.55.
    vm.dragHandle(static_cast<int>(CropHandle::Right), 0.05, 0);
    EXPECT_NEAR(vm.cropRect().width, 0.55, 1e-12);
    EXPECT_NEAR(vm.displayRect().left(), 0.4, 1e-12);
    EXPECT_NEAR(vm.displayRect().right(), 0.95, 1e-12);
    const CropRegion after = *vm.currentCropInfo().cropRegion;
    // Region corners are named as shown, so topLeft and bottomLeft lie on the edge that was not
    // dragged.
    EXPECT_NEAR(after.topLeft.x, before.topLeft.x, 1e-12);
    EXPECT_NEAR(after.topLeft.y, before.topLeft.y, 1e-12);
    EXPECT_NEAR(after.bottomLeft.x, before.bottomLeft.x, 1e-12);
    EXPECT_NEAR(after.bottomLeft.y, before.bottomLeft.y, 1e-12);
    // With the picture tilted by 5 degrees, the drag is 0.05 * cos 5 = 0.0498 along the image's
    // width, enough for the 0.04 asked for.
    EXPECT_LT(after.topRight.x, before.topRight.x - 0.04) << "the image's left edge moved out";
}

TEST(CropEditorViewModel, AspectPresetAndResetAndBounds) {
    test::uiApplication();
    CropEditorViewModel vm(image(400, 300), std::nullopt, std::nullopt, false);
    QSignalSpy changed(&vm, &CropEditorViewModel::cropChanged);
    vm.selectAspectPreset(2); // Square
    // Square in pixels: 300 of the 400 px width is 0.75, and the 0.25 left over is split evenly.
    EXPECT_EQ(vm.cropRect(), (ViewRect{0.125, 0, 0.75, 1}));
    // An index beyond the presets changes nothing and sends no signal; the count at the end relies
    // on that.
    vm.selectAspectPreset(99);
    vm.setRotationDegrees(80);
    EXPECT_EQ(vm.rotationDegrees(), CropEditorViewModel::kMaxRotationDegrees);
    vm.reset();
    EXPECT_EQ(vm.cropRect(), (ViewRect{0, 0, 1, 1}));
    EXPECT_EQ(vm.aspectPresetIndex(), 0);
    EXPECT_EQ(vm.rotationDegrees(), 0);
    // One for the square, one for the turn cut to the limit, and one for the reset, which puts
    // back box, preset and turn together.
    EXPECT_EQ(changed.count(), 3);
}

namespace {

// Takes the four box corners into picture coordinates, where the picture spans 0 to 1. A rectangle
// holds a whole box once it holds its corners, so these four points are enough. A failed assertion
// leaves only this helper, and the calling test goes on.
void expectBoxCovered(const CropEditorViewModel& vm, const char* when) {
    const CropInfo info = vm.currentCropInfo();
    ASSERT_TRUE(info.cropRegion) << when;
    const CropRegion& r = *info.cropRegion;
    for (const ViewPoint& p : {r.topLeft, r.topRight, r.bottomLeft, r.bottomRight}) {
        EXPECT_GE(p.x, -1e-9) << when;
        EXPECT_LE(p.x, 1 + 1e-9) << when;
        EXPECT_GE(p.y, -1e-9) << when;
        EXPECT_LE(p.y, 1 + 1e-9) << when;
    }
}

} // namespace

// A horizon falling 4 degrees to the right is levelled by turning the
// picture 4 degrees counter-clockwise (negative), with the box shrunk so no
// empty corner shows; the report carries the turn; a second tap goes back.
TEST(CropEditorViewModel, AutoAdjustStraightensAndGoesBack) {
    test::uiApplication();
    // The box touches the right, top and bottom edges, so even a small turn would show an empty
    // corner unless the picture zooms.
    CropEditorViewModel vm(test::tiltedScene(480, 360, 4), ViewRect{0.1, 0, 0.9, 1}, std::nullopt, false);
    vm.setImageViewSize({360, 270});
    QSignalSpy changed(&vm, &CropEditorViewModel::cropChanged);
    EXPECT_FALSE(vm.autoAdjusted());

    vm.autoAdjust();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(vm.autoAdjusted());
    EXPECT_NEAR(vm.rotationDegrees(), -4, 0.3);
    EXPECT_EQ(vm.displayRect(), QRectF(0.1, 0, 0.9, 1)) << "the box stays, the picture zooms";
    EXPECT_GT(vm.pictureZoom(), 1);
    // The box keeps its size in the view while the picture grows under it, so it takes in 0.9 /
    // zoom of the image.
    EXPECT_LT(vm.cropRect().width, 0.9);
    EXPECT_NEAR(vm.cropRect().x + vm.cropRect().width / 2, 0.55, 1e-9) << "zoomed about the box centre";
    expectBoxCovered(vm, "straightened");

    QSignalSpy cropped(&vm, &CropEditorViewModel::cropped);
    vm.confirm();
    ASSERT_TRUE(cropped.wait(1000));
    const CropEditorResult& result = *vm.lastResult();
    EXPECT_NEAR(result.cropInfo.rotation, vm.rotationDegrees() * std::numbers::pi / 180, 1e-12);
    EXPECT_EQ(result.transformation.maskFrame, vm.cropRect());
    EXPECT_GE(result.normalizedRect.x, 0);
    EXPECT_LE(result.normalizedRect.y + result.normalizedRect.height, 1 + 1e-9);

    // What follows is compared exactly: going back must leave no trace of zoom or rounding.
    vm.autoAdjust();
    EXPECT_FALSE(vm.autoAdjusted());
    EXPECT_EQ(vm.rotationDegrees(), 0);
    EXPECT_EQ(vm.pictureZoom(), 1);
    EXPECT_EQ(vm.cropRect(), (ViewRect{0.1, 0, 0.9, 1}));

    // Mirrored, the same picture needs the opposite turn; once the user
    // changes the crop, the next tap straightens again instead of going back.
    vm.flipHorizontally();
    vm.autoAdjust();
    EXPECT_NEAR(vm.rotationDegrees(), 4, 0.3);
    expectBoxCovered(vm, "flipped");
    vm.setRotationDegrees(1);
    EXPECT_FALSE(vm.autoAdjusted());
    vm.autoAdjust();
    EXPECT_TRUE(vm.autoAdjusted());
    // Again 4, not 1 + 4: the adjustment sets the angle found in the picture, whatever the tilt
    // was before.
    EXPECT_NEAR(vm.rotationDegrees(), 4, 0.3);
    vm.reset();
    EXPECT_FALSE(vm.autoAdjusted());
    EXPECT_EQ(vm.rotationDegrees(), 0);
}

TEST(CropEditorViewModel, AutoAdjustLeavesAPictureWithoutLines) {
    test::uiApplication();
    auto made = PixelBuffer::make(PixelFormat::RGBA8, 320, 240);
    // The fixed seed gives the same noise on each run.
    std::mt19937 random(5);
    for (int y = 0; y < 240; ++y) {
        auto* row = made->row<std::uint8_t>(y);
        for (int x = 0; x < 4 * 320; ++x)
            row[x] = static_cast<std::uint8_t>(random());
    }
    CropEditorViewModel vm(PixelBufferHandle(std::make_shared<const PixelBuffer>(std::move(*made))),
                           std::nullopt, std::nullopt, false);
    // Starting from 3 degrees tells a crop left alone from one set to 0.
    vm.setRotationDegrees(3);
    QSignalSpy changed(&vm, &CropEditorViewModel::cropChanged);
    vm.autoAdjust();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(vm.rotationDegrees(), 3);
    EXPECT_FALSE(vm.autoAdjusted());
}

// Turning the dial to 30 degrees zooms the picture so no empty corner
// shows; turning it back leaves exactly the crop it started from.
TEST(CropEditorViewModel, TurningThereAndBackLeavesTheCrop) {
    test::uiApplication();
    for (const bool flipped : {false, true}) {
        CropEditorViewModel vm(image(), ViewRect{0.2, 0.1, 0.6, 0.8}, std::nullopt, true);
        vm.setImageViewSize({360, 270});
        if (flipped)
            vm.flipHorizontally();
        const ViewRect crop = vm.cropRect();
        const QRectF shown = vm.displayRect();
        const CropInfo info = vm.currentCropInfo();
        const CropTransformation transformation = vm.currentTransformation();

        // Half degrees are exact in binary, so the loops land on 30 and 0 precisely. The many
        // steps matter: a zoom or error carried from one step to the next would pile up over 120
        // turns.
        for (double degrees = 0.5; degrees <= 30; degrees += 0.5)
            vm.setRotationDegrees(degrees);
        EXPECT_EQ(vm.rotationDegrees(), 30);
        EXPECT_GT(vm.pictureZoom(), 1);
        EXPECT_EQ(vm.displayRect(), shown) << "the box stays where it is";
        expectBoxCovered(vm, "at 30 degrees");
        // Positive in both rounds, since a horizontal flip shows in the sign of scaleX alone.
        EXPECT_EQ(vm.currentCropInfo().scaleY, vm.pictureZoom());
        EXPECT_EQ(vm.currentTransformation().scale, vm.pictureZoom());

        for (double degrees = 29.5; degrees >= 0; degrees -= 0.5)
            vm.setRotationDegrees(degrees);
        EXPECT_EQ(vm.rotationDegrees(), 0);
        EXPECT_EQ(vm.pictureZoom(), 1) << "no zoom is left over";
        EXPECT_EQ(vm.cropRect(), crop);
        EXPECT_EQ(vm.displayRect(), shown);
        EXPECT_EQ(vm.currentCropInfo(), info);
        EXPECT_EQ(vm.currentTransformation(), transformation);
    }
}

// After a turn, handle drags and moves of the box stop at the turned
// picture's edge, and the confirmed crop lies within the image.
TEST(CropEditorViewModel, DragsAfterATurnStayOnThePicture) {
    test::uiApplication();
    CropEditorViewModel vm(image(), ViewRect{0.2, 0.2, 0.6, 0.6}, std::nullopt, true);
    vm.setImageViewSize({360, 270});
    vm.setRotationDegrees(-25);
    vm.flipVertically();
    const double zoom = vm.pictureZoom();
    // The box is not put back in between, so each handle starts from where the one before left it,
    // and the limits are met with boxes of different shapes.
    for (int handle = 0; handle <= static_cast<int>(CropHandle::Body); ++handle) {
        vm.dragHandle(handle, 0.4, 0.4);
        expectBoxCovered(vm, ("handle " + std::to_string(handle) + " out").c_str());
        vm.dragHandle(handle, -0.8, -0.8);
        expectBoxCovered(vm, ("handle " + std::to_string(handle) + " back").c_str());
    }
    EXPECT_EQ(vm.pictureZoom(), zoom) << "drags never zoom the picture";

    QSignalSpy cropped(&vm, &CropEditorViewModel::cropped);
    vm.confirm();
    ASSERT_TRUE(cropped.wait(1000));
    const CropEditorResult& result = *vm.lastResult();
    // No rounding margin: the reported rectangle has to lie within the image exactly.
    EXPECT_GE(result.normalizedRect.x, 0);
    EXPECT_GE(result.normalizedRect.y, 0);
    EXPECT_LE(result.normalizedRect.x + result.normalizedRect.width, 1);
    EXPECT_LE(result.normalizedRect.y + result.normalizedRect.height, 1);
    EXPECT_EQ(result.transformation.maskFrame, vm.cropRect());
    EXPECT_EQ(result.cropInfo.scaleY, -zoom) << "flipped vertically, zoomed";

    // Reopened from what it reported, the editor shows the same crop.
    CropEditorViewModel reopened(image(), std::nullopt, result.transformation, true);
    reopened.setImageViewSize({360, 270});
    // Corners are compared rather than the bounding rectangle, because different turned boxes can
    // share one bounding rectangle.
    const CropRegion a = *reopened.currentCropInfo().cropRegion;
    const CropRegion b = *result.cropInfo.cropRegion;
    for (const auto& [p, q] :
         {std::pair{a.topLeft, b.topLeft}, std::pair{a.topRight, b.topRight},
          std::pair{a.bottomLeft, b.bottomLeft}, std::pair{a.bottomRight, b.bottomRight}}) {
        EXPECT_NEAR(p.x, q.x, 1e-9);
        EXPECT_NEAR(p.y, q.y, 1e-9);
    }
    EXPECT_NEAR(reopened.rotationDegrees(), vm.rotationDegrees(), 1e-9);
}

// A new aspect on a turned picture: the largest box of that aspect, the
// picture zoomed to cover it.
TEST(CropEditorViewModel, AspectPresetOnATurnedPicture) {
    test::uiApplication();
    CropEditorViewModel vm(image(400, 300), std::nullopt, std::nullopt, false);
    vm.setRotationDegrees(15);
    const double turned = vm.pictureZoom();
    vm.selectAspectPreset(3); // 16:9
    // The ratio is taken in pixels of the 400 x 300 image. At full width a 16:9 box is 225 px
    // high, 0.75 of the view.
    EXPECT_NEAR(vm.displayRect().width() * 400 / (vm.displayRect().height() * 300), 16.0 / 9, 1e-9);
    EXPECT_NEAR(vm.displayRect().width(), 1, 1e-12);
    EXPECT_GT(vm.pictureZoom(), 1);
    // At 15 degrees the whole picture needs (400 sin 15 + 300 cos 15) / 300, about 1.31. For the
    // centred 225 px high box the width decides: (400 cos 15 + 225 sin 15) / 400, about 1.11.
    EXPECT_LT(vm.pictureZoom(), turned) << "the lower box needs less zoom than the whole picture";
    expectBoxCovered(vm, "16:9 on a turned picture");
    // Back to level, the zoom the new box forced gives way again.
    vm.setRotationDegrees(0);
    EXPECT_EQ(vm.pictureZoom(), 1);
    expectBoxCovered(vm, "16:9 level");
}

} // namespace velisto
