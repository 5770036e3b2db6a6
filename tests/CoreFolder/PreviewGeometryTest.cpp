/*
 * Tests the arithmetic beneath the preview views with plain sizes and rectangles, without Qt. Two
 * small models keep a fitted size and announce it to callbacks, while the split functions take a
 * config and a view size and return a new position, config or rectangle. The expected values can
 * be worked out by hand from a 200 x 100 view.
 */
#include "CoreFolder/Preview/PreviewFitting.h"
#include "CoreFolder/Preview/SplitViewGeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace velisto {
namespace {

// The three announcements are the two real fits and the call without an image, which repeats the
// old size. The fit before layout and the one for a 0 x 0 image announce nothing.
TEST(PreviewFittingTest, EditPreviewFitsImagesIntoTheView) {
    EditImagePreviewViewModel model;
    int announcements = 0;
    auto subscription = model.onConvertedSizeChange([&] { ++announcements; });
    model.fitImage(ViewSize{4000, 3000});
    EXPECT_TRUE(model.convertedSize().isZero()) << "no size before the preview is laid out";
    model.setViewSize({390, 600});
    model.fitImage(ViewSize{4000, 3000});
    EXPECT_EQ(model.convertedSize(), (ViewSize{390, 292.5}));
    model.setViewSize({390, 300});
    model.fitImage(ViewSize{3000, 4000});
    EXPECT_EQ(model.convertedSize(), (ViewSize{225, 300}));
    model.fitImage(std::nullopt);
    EXPECT_EQ(model.convertedSize(), (ViewSize{225, 300}));
    EXPECT_EQ(announcements, 3) << "without an image the fit is announced again";
    model.fitImage(ViewSize{0, 0});
    EXPECT_EQ(model.convertedSize(), (ViewSize{225, 300}));
}

// A layout without an image gives a square on the shorter side, here 200, and a 400 x 400 image
// fits to the same size. Calling fitImage without an image is different: it resets the size to
// zero.
TEST(PreviewFittingTest, SelfSizingViewFitsASquareWithoutAnImage) {
    SelfSizingViewModel model;
    EXPECT_FALSE(model.hasHeight());
    model.layoutChanged({300, 200}, std::nullopt);
    EXPECT_EQ(model.convertedSize(), (ViewSize{200, 200}));
    EXPECT_TRUE(model.hasHeight());
    int changes = 0;
    auto subscription = model.onChange([&] { ++changes; });
    model.fitImage(ViewSize{400, 400});
    EXPECT_EQ(changes, 0) << "an equal value announces nothing";
    model.fitImage(std::nullopt);
    EXPECT_TRUE(model.convertedSize().isZero());
}

TEST(SplitViewGeometryTest, DragsClampToTheView) {
    const ViewSize size{200, 100};
    using O = SplitScreenFilter::Orientation;
    EXPECT_DOUBLE_EQ(splitPosition({250, 10}, size, O::vertical), 1);
    EXPECT_DOUBLE_EQ(splitPosition({-20, 10}, size, O::vertical), 0);
    EXPECT_DOUBLE_EQ(splitPosition({50, 150}, size, O::horizontal), 1);
    EXPECT_DOUBLE_EQ(splitPosition({50, 25}, size, O::horizontal), 0.25);
    EXPECT_DOUBLE_EQ(splitPosition({0, 0}, ViewSize{0, 0}, O::vertical), 1) << "0 / 0 gives 1";
    // The distance here is about 9.2 points, too short for a drag; exactly 10, as in the next
    // line, is enough.
    EXPECT_FALSE(isSplitDrag({10, 10}, {17, 16}));
    EXPECT_TRUE(isSplitDrag({10, 10}, {20, 10}));
}

// 150 / 200 gives 0.75. The passed config is not modified, so it serves as the reference once the
// position is put back.
TEST(SplitViewGeometryTest, DragWritesOnlyThePosition) {
    SplitMaskConfiguration config;
    config.enabled = true;
    config.ignored = true;
    config.dividerWidth = 3;
    SplitMaskConfiguration dragged = draggedSplit(config, {150, 0}, {200, 100});
    EXPECT_DOUBLE_EQ(dragged.position, 0.75);
    dragged.position = config.position;
    EXPECT_EQ(dragged, config);
    EXPECT_DOUBLE_EQ(centredSplit(draggedSplit(config, {10, 0}, {200, 100})).position, 0.5);
}

// The divider is centred on the split: at 0.5 of a height of 100 its 2 points start at 49. The
// result is optional and is empty when the divider is switched off, so check it before reading it.
TEST(SplitViewGeometryTest, DividerAndFirstContentFollowThePosition) {
    SplitMaskConfiguration config;
    config.dividerWidth = 2;
    config.position = 0;
    EXPECT_EQ(firstContentRect(config, {200, 100}).width, 0);
    EXPECT_EQ(*dividerRect(config, {200, 100}), (ViewRect{-1, 0, 2, 100}))
        << "half outside at the leading edge";
    config.position = 1;
    EXPECT_EQ(firstContentRect(config, {200, 100}), (ViewRect{0, 0, 200, 100}));
    config.orientation = SplitScreenFilter::Orientation::horizontal;
    config.position = 0.5;
    EXPECT_EQ(*dividerRect(config, {200, 100}), (ViewRect{0, 49, 200, 2}));
    EXPECT_EQ(firstContentRect(config, {200, 100}), (ViewRect{0, 0, 200, 50}));
    config.showDivider = false;
    EXPECT_FALSE(dividerRect(config, {200, 100}));
}

} // namespace
} // namespace velisto
