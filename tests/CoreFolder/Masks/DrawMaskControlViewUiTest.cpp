/*
 * Loads the drawing view in a window, drags fingers over it and checks what reaches the renderer
 * and the stored mask data. Touch points go from the view through the view model to the renderer,
 * which maps them onto a smaller canvas, while the binding writes the stroke's last position back
 * into the test's data. Signal spies count the stroke's start, end, render and commit.
 */
#include "CoreFolder/Masks/Views/DrawMaskControlViewModel.h"
#include "MaskViewsUiSupport.h"

#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velisto {

namespace {

constexpr double kCanvas = 200; // canvas pixels a side
constexpr double kShown = 390;  // shown at this size, at (0, 200)

double toCanvas(double viewPoint) {
    return viewPoint * kCanvas / kShown;
}

} // namespace

// A finger dragged over the shown mask paints the renderer's canvas under
// it (view points mapped onto canvas pixels), records where the stroke ended
// and reports the stroke's start, render and commit. With the strokes hidden
// (lines only) drawing still works; a second finger paints nothing.
TEST_F(MaskViewsUi, DrawMaskControlPaintsStrokes) {
    auto renderer = std::make_shared<Renderer>(SizeF{kCanvas, kCanvas});
    // The view model works on this variable through the binding, so it is declared first and
    // outlives the view model.
    ImageMaskItem::MaskData data{{"d", {0.5, 0.3}}, {"s", MaskVisibility::full}};
    BrushProperties brush;
    brush.setBrushSize(16);
    brush.setBrushOpacity(1);
    brush.setBrushSoftness(0);
    DrawMaskControlViewModel vm(renderer, bindingTo(data), brush);
    QSignalSpy states(&vm, &DrawMaskControlViewModel::controlStateChanged);
    QSignalSpy drags(&vm, &DrawMaskControlViewModel::dragUpdated);
    QSignalSpy rendered(&vm, &DrawMaskControlViewModel::strokeRendered);
    QSignalSpy committed(&vm, &DrawMaskControlViewModel::strokeCommitted);
    ASSERT_TRUE(load("import QtQuick\nimport Velisto.Masks\n"
                     "Item { required property DrawMaskControlViewModel viewModel\n"
                     "  Rectangle { anchors.fill: parent; color: '#404850' }\n"
                     "  DrawMaskControlView { viewModel: parent.viewModel\n"
                     "    x: 0; y: 200; width: 390; height: 390 } }",
                     {{"viewModel", QVariant::fromValue(&vm)}}));
    EXPECT_EQ(renderer->viewBounds(), (SizeF{kShown, kShown})) << "the surface reports its size";
    EXPECT_DOUBLE_EQ(renderer->brushSize(), 16) << "the brush is in step on appearance";

    QQuickItem* surface = findItem("drawMaskTouchSurface");
    QQuickItem* strokes = findItem("drawMaskStrokes");
    ASSERT_TRUE(surface && strokes);
    drag(surface, {50, 100}, {300, 100});
    // One change for the start of the stroke and one for its end, true and then false.
    EXPECT_EQ(states.count(), 2);
    EXPECT_TRUE(states.at(0).at(0).toBool());
    EXPECT_FALSE(states.at(1).at(0).toBool());
    EXPECT_GT(drags.count(), 0);
    EXPECT_EQ(rendered.count(), 1);
    EXPECT_EQ(committed.count(), 1);
    // The expected value is about 153.8 / 200 = 0.77. The tolerance is 0.6 of a canvas pixel,
    // which leaves room for touch positions rounded to whole points.
    EXPECT_NEAR(data.points.lastPos.x, toCanvas(300) / kCanvas, 0.6 / kCanvas) << "a fraction of the canvas";
    EXPECT_NEAR(data.points.lastPos.y, toCanvas(100) / kCanvas, 0.6 / kCanvas);
    const MaskBitmap canvas = renderer->currentBitmap();
    // View x 175 is the middle of the drag from 50 to 300.
    EXPECT_FLOAT_EQ(maskCoverage(*canvas, int(toCanvas(175)), int(toCanvas(100))), 1);
    EXPECT_FLOAT_EQ(maskCoverage(*canvas, int(toCanvas(175)), int(toCanvas(300))), 0);
    EXPECT_EQ(vm.strokes().buffer(), canvas) << "the strokes shown are the canvas";
    EXPECT_TRUE(strokes->isVisible());
    screenshot("draw-stroke");

    // Lines only: the strokes are hidden, the finger still paints.
    data.settings.visibility = MaskVisibility::linesOnly;
    // The visibility was changed directly in the data, so the view model has to be told before the
    // view can follow.
    vm.storedDataChanged();
    waitFor([&] { return !strokes->isVisible(); });
    EXPECT_FALSE(strokes->isVisible());
    drag(surface, {50, 200}, {300, 200});
    // This row is near canvas y 102, far from the first stroke near 51 with its radius of 8, so
    // only the second drag can have painted it.
    EXPECT_FLOAT_EQ(maskCoverage(*renderer->currentBitmap(), int(toCanvas(175)), int(toCanvas(200))), 1);
    screenshot("draw-lines-only");

    // Two fingers: only the first one draws.
    data.settings.visibility = MaskVisibility::full;
    vm.storedDataChanged();
    static QPointingDevice* device = QTest::createTouchDevice();
    // Touch events go to the window, so points on the surface need its offset added.
    const QPointF origin = surface->mapToScene({0, 0});
    const auto at = [&](double x, double y) { return (origin + QPointF(x, y)).toPoint(); };
    states.clear();
    // Each statement sends one touch event when its temporary ends. Finger 0 is listed as
    // stationary to stay down while finger 1 changes.
    QTest::touchEvent(window(), device).press(0, at(50, 300));
    QTest::touchEvent(window(), device).stationary(0).press(1, at(250, 340));
    for (int step = 1; step <= 6; ++step)
        QTest::touchEvent(window(), device)
            .move(0, at(50 + 10 * step, 300))
            .move(1, at(250 + 15 * step, 340));
    QTest::touchEvent(window(), device).stationary(0).release(1, at(340, 340));
    // The drawing finger lifts last, so lifting the second one must not end the stroke or add a
    // state change.
    QTest::touchEvent(window(), device).release(0, at(110, 300));
    waitFor([&] { return states.count() >= 2; });
    EXPECT_EQ(states.count(), 2) << "one stroke";
    const MaskBitmap touched = renderer->currentBitmap();
    EXPECT_FLOAT_EQ(maskCoverage(*touched, int(toCanvas(80)), int(toCanvas(300))), 1);
    // The second finger's row is about 20 canvas pixels below the first one's, out of reach of the
    // brush radius of 8, so paint here could only come from the second finger.
    EXPECT_FLOAT_EQ(maskCoverage(*touched, int(toCanvas(300)), int(toCanvas(340))), 0) << "second finger";
    EXPECT_NEAR(data.points.lastPos.x, toCanvas(110) / kCanvas, 0.6 / kCanvas);
    screenshot("draw-two-fingers");
    // The view uses vm, a local of this test, so it is taken down before vm goes out of scope.
    unload();
}

} // namespace velisto
