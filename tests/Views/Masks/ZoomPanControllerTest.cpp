#include "Views/Masks/ZoomPanController.h"
#include "CoreFolder/Preview/BeforeAfterSplitGeometry.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

TEST(ZoomPanController, FitsTheMediumAndCentresIt) {
    ZoomPanController zoom;
    ASSERT_TRUE(zoom.layout({390, 600}, ViewSize{4000, 3000}));
    EXPECT_EQ(zoom.contentSize(), (ViewSize{390, 292.5}));
    EXPECT_DOUBLE_EQ(zoom.contentInset().top, 153.75);
    EXPECT_DOUBLE_EQ(zoom.contentInset().bottom, 153.75);
    EXPECT_EQ(zoom.contentOffset().y, -153.75);
    EXPECT_FALSE(zoom.layout({390, 600}, ViewSize{4000, 3000})) << "nothing changed";
    EXPECT_FALSE(zoom.layout({0, 600}, ViewSize{4000, 3000})) << "a zero side does nothing";
    // Without a media size the content fills the bounds.
    ZoomPanController empty;
    empty.layout({390, 600}, std::nullopt);
    EXPECT_EQ(empty.contentSize(), (ViewSize{390, 600}));
    EXPECT_EQ(empty.visibleCenterUnitPoint(), (ViewPoint{0.5, 0.5}));
}

TEST(ZoomPanController, ResizesKeepTheZoomAndTheCentre) {
    ZoomPanController zoom;
    zoom.layout({390, 600}, ViewSize{4000, 3000});
    zoom.zoom(4, {300, 300});
    const ViewPoint centre = zoom.visibleCenterUnitPoint();
    zoom.layout({300, 500}, ViewSize{4000, 3000}); // a new fitted size
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 4);
    EXPECT_NEAR(zoom.visibleCenterUnitPoint().x, centre.x, 1e-9);
    EXPECT_NEAR(zoom.visibleCenterUnitPoint().y, centre.y, 1e-9);

    ZoomPanController one;
    one.layout({390, 600}, ViewSize{4000, 3000});
    one.zoom(1.0005, {195, 300});
    one.layout({300, 500}, ViewSize{4000, 3000});
    EXPECT_DOUBLE_EQ(one.zoomScale(), 1) << "at most 0.001 above 1 keeps zoom 1";

    // The first layout never restores a zoom.
    ZoomPanController first;
    first.zoom(5, {0, 0});
    first.layout({390, 600}, ViewSize{4000, 3000});
    EXPECT_DOUBLE_EQ(first.zoomScale(), 1);
}

TEST(ZoomPanController, DoubleTapsAndLimits) {
    ZoomPanController zoom;
    zoom.layout({390, 600}, ViewSize{4000, 3000});
    zoom.doubleTap({100, 100});
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 3);
    // The tapped content point is in the middle of the view (clamped at the edges).
    const ViewPoint middle = zoom.contentPoint({195, 300});
    EXPECT_NEAR(middle.x, 100, 1e-9);
    EXPECT_NEAR(middle.y, 100, 1e-9);
    zoom.doubleTap({100, 100});
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 1);
    zoom.zoom(1.005, {195, 300});
    zoom.doubleTap({100, 100});
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 3) << "between 1 and 1.01 zooms in again";
    zoom.zoom(50, {195, 300});
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 10);
    zoom.zoom(0.2, {195, 300});
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 1);
}

TEST(ZoomPanController, OverlayFrameCoversTheMargins) {
    ZoomPanController zoom;
    zoom.layout({390, 600}, ViewSize{4000, 3000});
    const ViewRect content{0, 0, 390, 292.5};
    EXPECT_EQ(zoom.overlayFrame(content), (ViewRect{0, -153.75, 390, 600}));
    zoom.zoom(3, {195, 300});
    EXPECT_EQ(zoom.overlayFrame(content), (ViewRect{0, 0, 390, 292.5})) << "larger than the view";
}

// The point of the medium under the pointer stays under it.
void expectStaysUnder(const ZoomPanController& zoom, ViewPoint pointer, ViewPoint contentPoint) {
    const ViewPoint now = zoom.contentPoint(pointer);
    EXPECT_NEAR(now.x, contentPoint.x, 1e-9);
    EXPECT_NEAR(now.y, contentPoint.y, 1e-9);
}

TEST(ZoomPanController, TheWheelZoomsAboutThePointerAndRestsAtTheActualSize) {
    ZoomPanController zoom;
    zoom.layout({390, 600}, ViewSize{4000, 3000});
    // 4000 file pixels over 390 points of one device pixel each.
    zoom.setActualSizeZoom(4000.0 / 390);
    const ViewPoint pointer{120, 250};
    const ViewPoint under = zoom.contentPoint(pointer);
    zoom.wheelZoom(2, pointer);
    EXPECT_NEAR(zoom.zoomScale(), 1.21, 1e-12);
    // Zoomed 1.21 the medium is still shorter than the view: centred upright.
    EXPECT_NEAR(zoom.contentPoint(pointer).x, under.x, 1e-9);

    zoom.wheelZoom(3, pointer);
    const ViewPoint deep = zoom.contentPoint(pointer);
    // A long turn that would go past the actual size stops on it...
    zoom.wheelZoom(40, pointer);
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 4000.0 / 390);
    expectStaysUnder(zoom, pointer, deep);
    // ...and the next one moves on, up to the actual size when that lies above 10.
    zoom.wheelZoom(1, pointer);
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 4000.0 / 390) << "no further than the actual size";
    zoom.wheelZoom(-1, pointer);
    EXPECT_NEAR(zoom.zoomScale(), 4000.0 / 390 / 1.1, 1e-9);
    // Coming back from above stops there too.
    zoom.setActualSizeZoom(5);
    zoom.wheelZoom(-20, pointer);
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 5);
    zoom.wheelZoom(-40, pointer);
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 1);
}

TEST(ZoomPanController, TheLimitsFollowTheActualSize) {
    const struct {
        const char* name;
        double actual;
        double max;
    } cases[] = {{"unknown", 0, 10},
                 {"smaller than the view", 0.6, 10},
                 {"below 10", 4, 10},
                 {"above 10", 15.4, 15.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZoomPanController zoom;
        zoom.layout({390, 600}, ViewSize{6000, 4000});
        zoom.setActualSizeZoom(c.actual);
        zoom.zoom(100, {195, 300});
        EXPECT_DOUBLE_EQ(zoom.zoomScale(), c.max);
        zoom.zoomToFit();
        EXPECT_DOUBLE_EQ(zoom.zoomScale(), 1);
        EXPECT_EQ(zoom.contentOffset().y, -zoom.contentInset().top) << "centred again";
        zoom.zoomToActualSize({195, 300});
        EXPECT_DOUBLE_EQ(zoom.zoomScale(), c.actual > 1 ? c.actual : 1);
    }
}

TEST(ZoomPanController, TheActualSizeKeyKeepsTheMiddleOfTheView) {
    ZoomPanController zoom;
    zoom.layout({390, 600}, ViewSize{4000, 3000});
    zoom.setActualSizeZoom(4000.0 / 390);
    zoom.zoom(3, {100, 280});
    const ViewPoint middle{195, 300};
    const ViewPoint under = zoom.contentPoint(middle);
    zoom.zoomToActualSize(middle);
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 4000.0 / 390);
    expectStaysUnder(zoom, middle, under);
}

TEST(ZoomPanController, GesturePredicates) {
    EXPECT_TRUE(singleTapMayReceive(false));
    EXPECT_FALSE(singleTapMayReceive(true));
    const struct {
        bool hit, inSplit, expected;
    } taps[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const auto& c : taps)
        EXPECT_EQ(doubleTapMayReceive(c.hit, c.inSplit), c.expected);
    const struct {
        bool control, split, expected;
    } pans[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const auto& c : pans)
        EXPECT_EQ(scrollPanEnabled(c.control, c.split), c.expected);
}

TEST(BeforeAfterSplitGeometry, PansDividerAndApplying) {
    using O = SplitScreenFilter::Orientation;
    EXPECT_EQ(BeforeAfterSplit::panPosition({-20, 0}, {400, 300}, O::vertical, 0.5), 0);
    EXPECT_EQ(BeforeAfterSplit::panPosition({500, 0}, {400, 300}, O::vertical, 0.5), 1);
    EXPECT_EQ(BeforeAfterSplit::panPosition({0, 150}, {400, 300}, O::horizontal, 0.5), 0.5);
    EXPECT_EQ(BeforeAfterSplit::panPosition({100, 0}, {0, 300}, O::vertical, 0.3), 0.3)
        << "a zero width keeps it";
    EXPECT_EQ(BeforeAfterSplit::panPosition({0, 100}, {400, 0}, O::horizontal, 0.7), 0.7);

    SplitMaskConfiguration config;
    config.enabled = true;
    config.position = 0.25;
    config.dividerWidth = 2;
    EXPECT_EQ(BeforeAfterSplit::dividerFrame(config, {400, 300}), (ViewRect{99, 0, 2, 300}));
    config.orientation = O::horizontal;
    EXPECT_EQ(BeforeAfterSplit::dividerFrame(config, {400, 300}), (ViewRect{0, 74, 400, 2}));
    EXPECT_EQ(BeforeAfterSplit::dividerAlpha(config), 0.001);
    config.showDivider = false;
    EXPECT_EQ(BeforeAfterSplit::dividerAlpha(config), 0);

    SplitMaskConfiguration shown, next;
    next.dividerWidth = 9;
    next.dividerColor = {1, 0, 0};
    EXPECT_FALSE(BeforeAfterSplit::needsApply(shown, next)) << "colour or width alone";
    next.position = shown.position + 0.001;
    EXPECT_TRUE(BeforeAfterSplit::needsApply(shown, next));

    // Switched on while zoomed into the right part: the visible centre.
    SplitMaskConfiguration off, on;
    on.enabled = true;
    EXPECT_EQ(BeforeAfterSplit::recentredPosition(off, on, false, {0.8, 0.4}), 0.8);
    EXPECT_EQ(BeforeAfterSplit::recentredPosition(off, on, true, {0.8, 0.4}), std::nullopt) << "video run";
    EXPECT_EQ(BeforeAfterSplit::recentredPosition(on, on, false, {0.8, 0.4}), std::nullopt) << "already on";
    EXPECT_EQ(BeforeAfterSplit::recentredPosition(off, on, false, {0.5, 0.4}), std::nullopt)
        << "already there";
    SplitMaskConfiguration wholeBefore = on;
    wholeBefore.position = 1.0;
    wholeBefore.showDivider = false;
    EXPECT_EQ(BeforeAfterSplit::recentredPosition(off, wholeBefore, false, {0.8, 0.4}), std::nullopt)
        << "no divider";
}

} // namespace
} // namespace velisto
