/*
 * Runs the radial, linear and brush controls through their declarative interface, together with
 * the brush settings they read. A control first appears with a shown size, and then drags arrive
 * as a start point and a current point. The control edits a copy in view points and writes
 * normalised values back through a binding, for drags only once the debounce has passed on the
 * manual dispatcher. Taps write visibility straight away. The brush control differs: it joins a
 * renderer and the brush settings in setUp, lets go of them in tearDown, and turns touches into
 * strokes on the canvas.
 */
#include "CoreFolder/Masks/DrawMaskControl.h"
#include "CoreFolder/Masks/LinearMaskControl.h"
#include "CoreFolder/Masks/RadialMaskControl.h"
#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace velisto {

using namespace std::chrono_literals;

namespace {

// The closures keep a reference to the value, so it must outlive the control. In these tests it is
// declared before the control and is therefore destroyed after it.
template <class T>
ValueBinding<T> bindingTo(T& value) {
    return {[&value] { return value; }, [&value](const T& v) { value = v; }};
}

ImageMaskItem::RadialData radialAtCentre() {
    return {{"r", {0.5, 0.5}, 0.25f, 0.25f, 0, 0.3, false}, {"s", MaskVisibility::full}};
}

} // namespace

// The same drag on screen moves the stored centre by half as much when the
// image is shown twice as large: the geometry follows the image under zoom.
TEST(RadialMaskControl, DragsMapToNormalisedGeometryUnderZoom) {
    // The shown sizes are 200 x 400 and 400 x 800. The drag of 40 points is 0.2 of the width at
    // the first and 0.1 at the second.
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        ManualDispatcher dispatcher;
        auto stored = radialAtCentre();
        RadialMaskControl control(bindingTo(stored), dispatcher);
        std::vector<bool> states;
        control.onControlStateChanged = [&](bool on) { states.push_back(on); };
        const SizeF shown{200 * zoom, 400 * zoom};
        control.appear(shown);
        // 0.25 of the width is 50 at zoom 1; taken from the height it would be 100.
        EXPECT_DOUBLE_EQ(control.editing().points.radiusY, 50 * zoom) << "both radii follow the width";

        const PointF centre = control.editing().points.center;
        // Both steps pass the same start point and so give the total offset so far. The second
        // step does not add another 40 to x; it only brings in the 20 for y. The pair still
        // reports a single start.
        control.dragChanged(centre, {centre.x + 40, centre.y});
        control.dragChanged(centre, {centre.x + 40, centre.y + 20});
        control.dragEnded();
        EXPECT_EQ(states, (std::vector<bool>{true, false}));
        EXPECT_DOUBLE_EQ(stored.points.center.x, 0.5) << "written only after the debounce";
        dispatcher.advance(10ms);
        // At zoom 1 the centre goes to (0.7, 0.55), at zoom 2 to (0.6, 0.525).
        EXPECT_NEAR(stored.points.center.x, 0.5 + 40 / shown.width, 1e-9);
        EXPECT_NEAR(stored.points.center.y, 0.5 + 20 / shown.height, 1e-9);
        EXPECT_FLOAT_EQ(stored.points.radiusX, 0.25f);
        EXPECT_NE(stored.points.id, "r") << "a fresh id on every commit";

        // The right handle sits at the same screen distance whatever the zoom.
        const auto& p = control.editing().points;
        // Copied before the drag, since moving the handle changes the radius it is computed from.
        // The 30 points add 0.15 to the stored radius at zoom 1 and 0.075 at zoom 2.
        const PointF right{p.center.x + p.radiusX, p.center.y};
        control.dragChanged(right, {right.x + 30, right.y});
        EXPECT_EQ(control.heldHandle(), RadialMaskControl::Handle::right);
        control.dragEnded();
        dispatcher.advance(10ms);
        EXPECT_NEAR(stored.points.radiusX, 0.25 + 30 / shown.width, 1e-6);
        EXPECT_NEAR(stored.points.radiusY, 0.25, 1e-6) << "one axis only";
    }
}

TEST(RadialMaskControl, RadiiStopAtTheMinimumAndTapsHideAndShowThePreview) {
    ManualDispatcher dispatcher;
    auto stored = radialAtCentre();
    RadialMaskControl control(bindingTo(stored), dispatcher);
    control.appear({400, 400});
    const auto& p = control.editing().points;
    const PointF top{p.center.x, p.center.y - p.radiusY};
    // Centre and radii are 200 and 100 points here, so the top handle starts at y 100 and is
    // pulled to 280, past the centre. The radius stops at its minimum instead of shrinking to zero
    // or flipping over.
    control.dragChanged(top, {top.x, p.center.y + 80});
    control.dragEnded();
    EXPECT_DOUBLE_EQ(control.editing().points.radiusY, RadialMaskControl::kMinimumRadius);

    int updates = 0, states = 0;
    control.onDragUpdate = [&] { ++updates; };
    control.onControlStateChanged = [&](bool) { ++states; };
    // The counters were attached after the first drag and see this one only. On the photo surface
    // the same kind of miss reports nothing, so the two surfaces must not be merged on this point.
    control.dragChanged({5, 5}, {30, 30}); // outside every handle and the ellipse
    control.dragEnded();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(states, 2) << "start and end are still reported";

    std::vector<MaskVisibility> reported;
    control.onVisibilityChanged = [&](MaskVisibility v) { reported.push_back(v); };
    control.singleTap();
    // The stored value changes without advancing the dispatcher, so visibility does not go through
    // the debounce that drags use.
    EXPECT_EQ(stored.settings.visibility, MaskVisibility::dotOnly);
    control.singleTap();
    EXPECT_EQ(stored.settings.visibility, MaskVisibility::dotOnly) << "only a double tap shows it again";

    // Hidden, the mask keeps its radius handles: only the preview goes.
    const PointF right{p.center.x + p.radiusX, p.center.y};
    control.dragChanged(right, {right.x + 30, right.y});
    EXPECT_EQ(control.heldHandle(), RadialMaskControl::Handle::right);
    control.dragEnded();
    EXPECT_DOUBLE_EQ(control.editing().points.radiusX, 100 + 30);

    control.doubleTap();
    EXPECT_EQ(stored.settings.visibility, MaskVisibility::full);
    // The repeated dotOnly shows that the callback runs for a tap even when the visibility stays
    // the same.
    EXPECT_EQ(reported, (std::vector<MaskVisibility>{MaskVisibility::dotOnly, MaskVisibility::dotOnly,
                                                     MaskVisibility::full}));
}

TEST(LinearMaskControl, HandlesSnapSlideAndRotate) {
    ManualDispatcher dispatcher;
    // Centre and end share x 0.5, so the gradient points straight down. That makes movement along
    // it pure y and movement across it pure x in the steps below.
    ImageMaskItem::LinearData stored{{"s", MaskVisibility::full}, {"l", {0.5, 0.3}, {0.5, 0.5}, false}};
    LinearMaskControl control(bindingTo(stored), dispatcher);
    int snaps = 0;
    control.onSnapFeedback = [&] { ++snaps; };
    control.appear({400, 800}); // zoomed 2x over a 200 x 400 image
    EXPECT_EQ(control.center(), (PointF{200, 240}));
    EXPECT_EQ(control.end(), (PointF{200, 400}));

    // A drag far from every handle moves centre and end together, snapping
    // onto the view's centre within 10 points.
    control.dragChanged({50, 700}, {50, 700 + 155});
    // The drag of 155 takes the centre to y 395, within 5 of the view's middle at (200, 400), and
    // the snap supplies the rest. The end gets the same total of 160 and goes from 400 to 560, so
    // the length is unchanged.
    EXPECT_EQ(control.center(), (PointF{200, 400}));
    EXPECT_EQ(control.end(), (PointF{200, 560}));
    EXPECT_EQ(snaps, 1);
    // The free position would now be (202, 397), still within the snap distance, so the centre
    // stays put and no new impact fires.
    control.dragChanged({50, 700}, {52, 700 + 157});
    EXPECT_EQ(snaps, 1) << "one impact per entry";
    control.dragEnded();

    // The end slides along the direction only and stops 50 points out.
    const PointF end = control.end();
    // The finger goes to (280, 420). Along the gradient that is only 20 from the centre at y 400,
    // so the minimum of 50 holds the end at 450.
    control.dragChanged(end, {end.x + 80, end.y - 140});
    EXPECT_NEAR(control.end().x, 200, 1e-9) << "sideways does not rotate";
    EXPECT_NEAR(control.end().y, 450, 1e-9);
    control.dragEnded();

    // The rotation handle turns the direction and keeps the length.
    const PointF handle = control.rotationHandle();
    // The target is level with the centre and to its right, so the direction turns from down to
    // right. The length of 50 carries over and puts the end at (250, 400).
    control.dragChanged(handle, {400, 400});
    EXPECT_NEAR(control.end().x, 250, 1e-9);
    EXPECT_NEAR(control.end().y, 400, 1e-9);
    control.dragEnded();
    dispatcher.advance(10ms);
    EXPECT_NEAR(stored.points.center.y, 0.5, 1e-9);
    EXPECT_NEAR(stored.points.end.x, 250.0 / 400, 1e-9);

    // Three taps go round the full cycle. The two taps after the loop stop at dotOnly, where the
    // lines are hidden.
    for (auto expected : {MaskVisibility::linesOnly, MaskVisibility::dotOnly, MaskVisibility::full}) {
        control.singleTap();
        EXPECT_EQ(stored.settings.visibility, expected);
    }
    control.singleTap();
    control.singleTap();
    EXPECT_FALSE(control.showsLines());
    // This touch is exactly on the end, yet it holds the centre, because a handle that is not
    // drawn must not be grabbed.
    control.dragChanged(control.end(), {0, 0});
    EXPECT_EQ(control.heldHandle(), LinearMaskControl::Handle::center)
        << "dotOnly: the end cannot be grabbed";
}

TEST(DrawMaskControl, StrokesPaintTheCanvasAndRecordTheirEnd) {
    auto renderer = std::make_shared<Renderer>(SizeF{200, 200});
    // With linesOnly the strokes are not shown; the test uses this to prove that painting and
    // image output do not depend on visibility.
    ImageMaskItem::MaskData data{{"d", {0, 0}}, {"s", MaskVisibility::linesOnly}};
    BrushProperties brush;
    brush.setBrushSize(20);
    brush.setBrushOpacity(1);
    brush.setBrushSoftness(0);
    DrawMaskControl control(renderer, bindingTo(data), brush);
    std::vector<std::string> events;
    int images = 0;
    control.onControlStateChanged = [&](bool on) { events.push_back(on ? "begin" : "end"); };
    control.onStrokeRendered = [&] { events.push_back("rendered"); };
    control.onStrokeCommitted = [&] { events.push_back("committed"); };
    control.onImageOutput = [&](const ImagePtr&) { ++images; };
    // Set-up copies the current brush values to the renderer, so sizes set earlier are not lost.
    // From here until tearDown, later changes are passed on as they happen.
    control.setUp();
    EXPECT_DOUBLE_EQ(renderer->brushSize(), 20);
    brush.setEraseMode(false); // the panel's writes reach the renderer
    brush.setBrushSize(30);
    EXPECT_DOUBLE_EQ(renderer->brushSize(), 30);

    // The canvas is 200 wide, so view points double on the way to it: the stroke from (20, 20) to
    // (60, 20) is painted from (40, 40) to (120, 40).
    control.boundsChanged({100, 100}); // the canvas is shown at half size
    control.touchBegan({20, 20});
    control.touchMoved({60, 20});
    control.touchEnded();
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "rendered", "committed", "end"}))
        << "one end, after the commit";
    EXPECT_NEAR(data.points.lastPos.x, 0.6, 1e-9) << "a fraction of the canvas";
    EXPECT_NEAR(data.points.lastPos.y, 0.2, 1e-9);
    // (80, 40) is halfway along the painted stroke. With opacity 1 and softness 0 the coverage
    // there must be complete.
    EXPECT_FLOAT_EQ(maskCoverage(*renderer->currentBitmap(), 80, 40), 1);
    EXPECT_GT(images, 0) << "images arrive although the strokes are not shown";
    EXPECT_FALSE(control.showsStrokes());

    control.tearDown();
    brush.setBrushSize(10);
    EXPECT_DOUBLE_EQ(renderer->brushSize(), 30) << "detached from the panel";
}

TEST(BrushProperties, WritesNotifyOnChangeAndAlwaysCallBack) {
    BrushProperties brush;
    int callbacks = 0, changes = 0;
    // The returned subscription is kept in a variable so that the listener lasts for the whole
    // test.
    auto sub = brush.onChange([&](BrushProperty) { ++changes; });
    brush.setBrushSize(290);
    EXPECT_EQ(changes, 0) << "unset callback: only stores";
    brush.onPropertiesChanged = [&] { ++callbacks; };
    // The value was stored by the first call, so this one changes nothing: the listeners stay
    // quiet and the callback still runs.
    brush.setBrushSize(290);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(callbacks, 1) << "also for an unchanged value";
    brush.setBrushOpacity(0.5f);
    brush.setBrushSoftness(0.2f);
    brush.setEraseMode(true);
    // The three setters each bring a new value, so both counts grow by 3: changes from 0,
    // callbacks from 1.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(callbacks, 4);
}

TEST(BrushProperties, ValueTextsAndPreview) {
    struct Case {
        float fraction;
        const char* text;
    };
    // As floats, 0.29 and 0.57 lie slightly below their decimal values. Cutting the exact product
    // with 100 would show 28% and 56%, so these rows guard against losing a whole percent.
    for (const Case& c : {Case{0.75f, "75%"}, Case{0.755f, "75%"}, Case{0.29f, "29%"}, Case{0.57f, "57%"},
                          Case{1.0f, "100%"}, Case{0.01f, "1%"}, Case{0.0f, "0%"}})
        EXPECT_EQ(brushPercentText(c.fraction), c.text) << c.fraction;
    // Sizes drop their fraction, they are not rounded up to 290.
    EXPECT_EQ(brushSizeText(289.9), "289");

    BrushProperties brush;
    brush.setBrushSize(10);
    EXPECT_DOUBLE_EQ(BrushPreview::of(brush).diameter, 6);
    brush.setBrushSize(500);
    EXPECT_DOUBLE_EQ(BrushPreview::of(brush).diameter, 30);
    brush.setBrushSoftness(0.1f);
    // A small step in softness, from 0.1 to 0.15, moves the middle stop from 0.95 in to 0.7.
    EXPECT_DOUBLE_EQ(BrushPreview::of(brush).stops[1].location, 0.95);
    brush.setBrushSoftness(0.15f);
    const auto soft = BrushPreview::of(brush);
    EXPECT_DOUBLE_EQ(soft.stops[1].location, 0.7);
    // The opacity shrinks with softness: 0.75 * (1 - 0.15) is 0.6375.
    EXPECT_NEAR(soft.stops[1].opacity, 0.75 * 0.85, 1e-6);
    brush.setEraseMode(true);
    EXPECT_TRUE(BrushPreview::of(brush).isRed);
    EXPECT_DOUBLE_EQ(BrushPreview::of(brush).stops[0].opacity, 0.6);
}

} // namespace velisto
