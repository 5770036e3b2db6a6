/*
 * Checks the geometry rules behind the linear, radial and brush mask controls, and then the
 * controls themselves on the photo surface. The rules are plain functions: geometry and a touch go
 * in, and a handle or a new geometry comes out. The control tests go through bindings to data held
 * by the test, so they can count writes and compare stored fractions. On the photo surface a
 * gesture runs as touch down, pan began, pan changed, pan ended, after a layout call has given the
 * control its size. A manual dispatcher stands in for real time, which makes pending work visible.
 */
#include "CoreFolder/Masks/MaskControlRules.h"
#include "CoreFolder/Masks/DrawMaskControl.h"
#include "CoreFolder/Masks/LinearMaskControl.h"
#include "CoreFolder/Masks/MaskControlDrawing.h"
#include "CoreFolder/Masks/RadialMaskControl.h"
#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

using LinearMaskRules::Handle;

// Distance from centre to end, used to show that a drag kept, stretched or limited the gradient's
// length.
double length(const LinearMaskRules::Geometry& g) {
    return std::hypot(g.end.x - g.center.x, g.end.y - g.center.y);
}

// Centre (100, 100), end (200, 100): the rotation handle is at (260, 100).
TEST(LinearMaskRules, PickHandleTable) {
    const LinearMaskRules::Geometry g{{100, 100}, {200, 100}};
    struct Case {
        const char* name;
        PointF touch;
        MaskVisibility visibility;
        bool hidden;
        Handle expected;
    };
    // A touch that reaches no handle falls back to the centre, so dragging anywhere moves the
    // whole gradient. The centre's reach is 15.5 and the rotation handle's 14.75, both inclusive.
    // With dotOnly or a hidden overlay the end and rotation spots stop counting, and a touch on
    // them also falls back to the centre.
    const Case cases[] = {
        {"on the centre", {100, 100}, MaskVisibility::full, false, Handle::center},
        {"15.5 from the centre counts", {100, 115.5}, MaskVisibility::full, false, Handle::center},
        {"on the end", {200, 100}, MaskVisibility::full, false, Handle::end},
        {"rotation handle within 14.75", {260, 114.75}, MaskVisibility::full, false, Handle::rotation},
        {"15 from rotation, 20+ from the others", {260, 115}, MaskVisibility::full, false, Handle::center},
        {"anywhere else moves the centre", {300, 300}, MaskVisibility::full, false, Handle::center},
        {"dotOnly: the end's spot moves the centre",
         {200, 100},
         MaskVisibility::dotOnly,
         false,
         Handle::center},
        {"hidden overlay: the centre", {260, 100}, MaskVisibility::full, true, Handle::center},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinearMaskRules::pickHandle(g, c.touch, c.visibility, c.hidden), c.expected) << c.name;

    // The order of the tests over distances (centre, end, rotation): the
    // end and the rotation handle lie 60 apart, so these come as distances.
    constexpr double far = 1e9;
    // The centre wins a tie with the end. Between end and rotation the nearer one wins: 14 against
    // 15 picks rotation in the next call, and the reverse picks the end in the one after.
    EXPECT_EQ(LinearMaskRules::pickHandle(15, 15, far, false), Handle::center);
    EXPECT_EQ(LinearMaskRules::pickHandle(far, 15, 14, false), Handle::rotation);
    EXPECT_EQ(LinearMaskRules::pickHandle(far, 14, 15, false), Handle::end);
    EXPECT_EQ(LinearMaskRules::pickHandle(20, 20, 15, false), Handle::center) << "rotation reach is 14.75";
    EXPECT_EQ(LinearMaskRules::pickHandle(20, 20, 14.75, false), Handle::rotation);
}

TEST(LinearMaskRules, ClampAndDragLengths) {
    const RectF rect = LinearMaskRules::draggableRect({{0, 0}, {400, 300}});
    EXPECT_EQ(rect, (RectF{{5, 5}, {390, 290}}));
    // An inset of 5 on both sides would leave a width of 0 here, so the rectangle comes back
    // whole.
    EXPECT_EQ(LinearMaskRules::draggableRect({{0, 0}, {10, 300}}), (RectF{{0, 0}, {10, 300}}));

    // A 20-point gradient is shown 50 long; near the edge it stops there.
    const auto shown = LinearMaskRules::clampToBounds({{100, 100}, {100, 120}}, rect);
    EXPECT_NEAR(length(shown), 50, 1e-9);
    // The end can only reach y 295, which leaves a length of 15. The edge therefore takes priority
    // over the 50-point minimum.
    const auto edge = LinearMaskRules::clampToBounds({{100, 280}, {100, 290}}, rect);
    EXPECT_NEAR(edge.end.y, 295, 1e-9);
    // Coincident points stay finite.
    const auto same = LinearMaskRules::clampToBounds({{100, 100}, {100, 100}}, rect);
    // Coincident points have no direction to stretch along, so a plain division by their distance
    // would produce NaN.
    EXPECT_TRUE(std::isfinite(same.end.x) && std::isfinite(same.end.y));

    // Every drag below starts from this same constant geometry, so the results do not build on one
    // another. The point in the middle is where a dragged centre snaps; these drags stay clear of
    // it.
    const LinearMaskRules::Geometry g{{100, 100}, {200, 100}};
    const PointF middle{200, 150};
    // The end towards the centre stops at 50; beyond the edge at the edge.
    auto r = LinearMaskRules::dragHandle(g, {Handle::end}, {110, 100}, rect, middle);
    // The finger asks for a length of 10, and the minimum of 50 puts the end at 100 + 50.
    EXPECT_NEAR(r.geometry.end.x, 150, 1e-9);
    r = LinearMaskRules::dragHandle(g, {Handle::end}, {900, 130}, rect, middle);
    // Only the part of the drag along the gradient counts: x runs to the edge at 395, and the
    // finger's 30 points sideways leave y at 100.
    EXPECT_NEAR(r.geometry.end.x, 395, 1e-9);
    EXPECT_NEAR(r.geometry.end.y, 100, 1e-9);
    // Rotating keeps the length.
    r = LinearMaskRules::dragHandle(g, {Handle::rotation}, {100, 260}, rect, middle);
    // The finger is straight below the centre, so the end turns from (200, 100) to (100, 200). The
    // finger's distance of 160 has no effect.
    EXPECT_NEAR(length(r.geometry), 100, 1e-9);
    EXPECT_NEAR(r.geometry.end.x, 100, 1e-9);
    // Moving the centre so that the end would leave stops both together.
    r = LinearMaskRules::dragHandle(g, {Handle::center}, {340, 100}, rect, middle);
    // Following the finger fully would put the end at 440. The move is cut by 45 for both points,
    // so the length stays 100 and the centre ends at 295.
    EXPECT_NEAR(r.geometry.end.x, 395, 1e-9);
    EXPECT_NEAR(length(r.geometry), 100, 1e-9);
    // Handle none does nothing.
    r = LinearMaskRules::dragHandle(g, {Handle::none}, {340, 100}, rect, middle);
    EXPECT_EQ(r.geometry, g);
}

TEST(LinearMaskRules, CentreSnapEntersOnce) {
    const RectF rect = LinearMaskRules::draggableRect({{0, 0}, {400, 300}});
    const PointF middle{200, 150};
    LinearMaskRules::Geometry g{{100, 100}, {100, 200}};
    LinearMaskRules::Drag drag{Handle::center};
    int entries = 0;
    // The first point is 5 from the middle and enters, the second is about 2.8 away and stays in,
    // the third leaves at 50, and the fourth comes back at about 5.1.
    for (PointF to : {PointF{195, 150}, PointF{198, 152}, PointF{250, 150}, PointF{205, 149}}) {
        const auto r = LinearMaskRules::dragHandle(g, drag, to, rect, middle);
        entries += r.snapEntered;
        // The caller carries the snap state from step to step. Without this line the second point
        // would count as a fresh entry and the total would be 3.
        drag.isSnapped = r.isSnapped;
        g = r.geometry;
    }
    EXPECT_EQ(entries, 2) << "entering, staying, leaving and re-entering";
    EXPECT_EQ(g.center, middle);
}

TEST(RadialMaskRules, PickingAndDragging) {
    const RadialMaskRules::Geometry g{{200, 150}, 100, 60};
    using RadialMaskRules::Handle;
    // Handles are tested before the body of the ellipse. The top one sits at (200, 150 - 60) and
    // the right one at (300, 150); (250, 150) is out of reach of them but inside the outline,
    // since (50 / 100) squared is 0.25.
    EXPECT_EQ(RadialMaskRules::pickHandle(g, {200, 90}, true), Handle::top);
    EXPECT_EQ(RadialMaskRules::pickHandle(g, {300, 161.25}, true), Handle::right) << "11.25 is inclusive";
    EXPECT_EQ(RadialMaskRules::pickHandle(g, {200, 150}, true), Handle::center);
    EXPECT_EQ(RadialMaskRules::pickHandle(g, {250, 150}, true), Handle::ellipse);
    // The same point as the top handle now counts as part of the ellipse, because it lies exactly
    // on the outline and the outline is included.
    EXPECT_EQ(RadialMaskRules::pickHandle(g, {200, 90}, false), Handle::ellipse) << "edge handles hidden";
    EXPECT_EQ(RadialMaskRules::pickHandle(g, {390, 290}, true), Handle::none);
    // The test divides by the radii, so a zero radius must be refused first; even the centre
    // itself is not inside.
    EXPECT_FALSE(RadialMaskRules::insideEllipse({{0, 0}, 0, 10}, {0, 0})) << "a zero radius";

    // The top handle dragged below the centre: radius 24.
    EXPECT_EQ(RadialMaskRules::dragHandle(g, Handle::top, {200, 200}, {}).radiusY, 24);
    // Radii follow the finger: 5 outside the right handle grows it by 5.
    EXPECT_EQ(RadialMaskRules::dragHandle(g, Handle::right, {305, 150}, {}).radiusX, 105);

    // (0.25, 0.25) on 400 x 300: a circle of 100.
    NormalizedRadialGradientData data;
    // Both radii are fractions of the width: 0.25 * 400 = 100 each. The height of 300 plays no
    // part, which is what keeps equal fractions a circle.
    const auto view = RadialMaskRules::viewGeometry(data, {400, 300});
    EXPECT_EQ(view.radiusX, 100);
    EXPECT_EQ(view.radiusY, 100);
}

TEST(MaskControlHitTests, InclusiveRadii) {
    const LinearMaskRules::Geometry g{{100, 100}, {200, 100}};
    EXPECT_TRUE(LinearMaskRules::isHandleHit(g, {115.5, 100}));
    EXPECT_FALSE(LinearMaskRules::isHandleHit(g, {115.6, 100}));
    // The touch is far from every handle. It is taken only when the last argument is true;
    // otherwise a touch must hit a handle.
    EXPECT_TRUE(LinearMaskRules::acceptsTouch(g, {390, 290}, true));
    EXPECT_FALSE(LinearMaskRules::acceptsTouch(g, {390, 290}, false));
    EXPECT_TRUE(RadialMaskRules::isHandleHit({{0, 0}, 10, 10}, {11.25, 0}));
    EXPECT_TRUE(DrawMaskRules::isHandleHit({0, 0}, {22, 0}));
    EXPECT_FALSE(DrawMaskRules::isHandleHit({0, 0}, {23, 0}));
    // The brush adds a limit the linear rule is not given here: the touch must lie on the medium.
    // At 390 of 400 it is taken, at 401 it is refused, and with the flag false even a point on the
    // medium is refused when it is far from the dot.
    EXPECT_TRUE(DrawMaskRules::acceptsTouch({0, 0}, {390, 290}, true, {400, 300}));
    EXPECT_FALSE(DrawMaskRules::acceptsTouch({0, 0}, {401, 290}, true, {400, 300}));
    EXPECT_FALSE(DrawMaskRules::acceptsTouch({0, 0}, {100, 100}, false, {400, 300}));
}

// The photo surface of the linear control over a binding held by the test.
class LinearPhoto : public ::testing::Test {
protected:
    // On the 400 x 300 layout these fractions put the centre at (100, 150) and the end at (200,
    // 150).
    ImageMaskItem::LinearData stored{{"m", MaskVisibility::full}, {"p", {0.25, 0.5}, {0.5, 0.5}, false}};
    int writes = 0;
    std::vector<bool> states;
    int updates = 0;
    int selects = 0;
    // The dispatcher, the stored data and the counters are declared before the control that refers
    // to them, so they exist when it is built and outlive it when members are destroyed in reverse
    // order.
    ManualDispatcher dispatcher;
    LinearMaskControl control{
        ValueBinding<ImageMaskItem::LinearData>{[this] { return stored; },
                                                [this](const ImageMaskItem::LinearData& d) {
                                                    stored = d;
                                                    ++writes;
                                                }},
        LinearMaskControl::Surface::photo, dispatcher};
    // The callbacks are attached before layout, and the layout supplies the size that turns stored
    // fractions into points. No gesture makes sense before it.
    void SetUp() override {
        control.onControlStateChanged = [this](bool s) { states.push_back(s); };
        control.onDragUpdate = [this] { ++updates; };
        control.onSelectRequested = [this] { ++selects; };
        control.layout({{0, 0}, {400, 300}}, {400, 300});
    }
};

TEST_F(LinearPhoto, DragCommitsEveryStepWithANewId) {
    EXPECT_EQ(control.center(), (PointF{100, 150}));
    // panBegan takes no position, so this touch is what decides which handle the pan holds.
    control.touchDown({200, 150}); // the end handle
    control.panBegan();
    EXPECT_EQ(control.heldHandle(), LinearMaskControl::Handle::end);
    std::vector<std::string> ids;
    for (double x : {250.0, 300.0}) {
        control.panChanged({x, 150});
        // Read inside the loop because the next step overwrites the id.
        ids.push_back(stored.points.id);
    }
    control.panEnded();
    // The finger stops at x 300, and 300 / 400 is 0.75.
    EXPECT_NEAR(stored.points.end.x, 0.75, 1e-9);
    EXPECT_EQ(writes, 3) << "each step and the end";
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(dispatcher.pendingCount(), 0u) << "nothing debounced on the photo surface";
}

TEST_F(LinearPhoto, APanOnAnUnselectedMaskOnlySelects) {
    // The same gesture on an inactive mask becomes one selection request. The later pan steps must
    // not start editing halfway through, even though the mask was touched right on its centre.
    control.isActiveMask = false;
    control.touchDown({100, 150});
    control.panBegan();
    control.panChanged({150, 150});
    control.panEnded();
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(writes, 0) << "no edit and no end report";
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(updates, 0);
}

TEST_F(LinearPhoto, SnapImpactsAndVisibility) {
    control.touchDown({100, 150});
    control.panBegan();
    // The middle of the view is (200, 150). The steps lie 4, about 2.2, 60 and about 3.2 points
    // from it: in, still in, out, and in again.
    control.panChanged({196, 150});
    control.panChanged({198, 151});
    control.panChanged({260, 150});
    control.panChanged({203, 149});
    control.panEnded();
    EXPECT_EQ(control.impactCount(), 2) << "one impact per entry";

    control.tapped();
    // Tapping steps from full to linesOnly to dotOnly, and a double tap returns to full. These
    // writes reach the stored data at once.
    EXPECT_EQ(stored.settings.visibility, MaskVisibility::linesOnly);
    control.tapped();
    EXPECT_EQ(stored.settings.visibility, MaskVisibility::dotOnly);
    control.doubleTapped();
    EXPECT_EQ(stored.settings.visibility, MaskVisibility::full);
}

TEST(RadialPhoto, OutsideTouchDoesAndReportsNothing) {
    // Points come first and settings second here, the reverse of the linear data, so the braces
    // cannot be copied from one to the other.
    ImageMaskItem::RadialData stored{{"p", {0.5, 0.5}, 0.25f, 0.25f, 0, 0, false},
                                     {"m", MaskVisibility::full}};
    int writes = 0;
    std::vector<bool> states;
    ManualDispatcher dispatcher;
    RadialMaskControl control(
        ValueBinding<ImageMaskItem::RadialData>{[&] { return stored; },
                                                [&](const ImageMaskItem::RadialData& d) {
                                                    stored = d;
                                                    ++writes;
                                                }},
        RadialMaskControl::Surface::photo, dispatcher);
    control.onControlStateChanged = [&](bool s) { states.push_back(s); };
    control.layout({{0, 0}, {400, 300}}, {400, 300});
    EXPECT_EQ(control.geometry().radiusY, 100);

    // (5, 5) misses the handles and the ellipse, so the pan holds nothing. It neither writes nor
    // reports a start or an end.
    control.touchDown({5, 5});
    control.panBegan();
    control.panChanged({50, 50});
    control.panEnded();
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(states.empty());

    control.touchDown({300, 150}); // the right handle
    control.panBegan();
    control.panChanged({330, 150});
    control.panEnded();
    // The radius grows from 100 to 130 points and is stored as 0.325 of the width. Radii are
    // floats, hence a wider tolerance than for centre positions.
    EXPECT_NEAR(stored.points.radiusX, 130.0 / 400, 1e-6);
    EXPECT_NEAR(stored.points.radiusY, 0.25, 1e-6);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

// The declarative surface keeps its debounced writes.
TEST(LinearDeclarative, StillDebounces) {
    ImageMaskItem::LinearData stored{{"m", MaskVisibility::full}, {"p", {0.25, 0.5}, {0.5, 0.5}, false}};
    int writes = 0;
    ManualDispatcher dispatcher;
    LinearMaskControl control(
        ValueBinding<ImageMaskItem::LinearData>{[&] { return stored; },
                                                [&](const ImageMaskItem::LinearData& d) {
                                                    stored = d;
                                                    ++writes;
                                                }},
        dispatcher);
    control.appear({400, 300});
    // The declarative surface passes the start and current points together. The write waits in the
    // dispatcher until its clock is advanced by hand.
    control.dragChanged({100, 150}, {120, 150});
    EXPECT_EQ(writes, 0);
    dispatcher.advance(std::chrono::milliseconds(20));
    EXPECT_EQ(writes, 1);
}

// The brush on the photo surface: a selecting tap and a touch begun outside
// the medium end no stroke; only this control's own stroke reports its end.
TEST(DrawPhoto, OnlyItsOwnStrokeEnds) {
    // The canvas, the medium and the bounds are all 400 x 300, so touches map one to one and the
    // stored (0.5, 0.25) is the dot at (200, 75).
    auto renderer = std::make_shared<Renderer>(SizeF{400, 300});
    ImageMaskItem::MaskData data{{"d", {0.5, 0.25}}, {"s", MaskVisibility::full}};
    BrushProperties brush;
    DrawMaskControl control(renderer,
                            {[&] { return data; }, [&](const ImageMaskItem::MaskData& d) { data = d; }},
                            brush, DrawMaskControl::Surface::photo);
    std::vector<bool> states;
    int selects = 0;
    control.onControlStateChanged = [&](bool s) { states.push_back(s); };
    control.onSelectRequested = [&] { ++selects; };
    control.mediaSize = {400, 300};
    control.boundsChanged({400, 300});
    EXPECT_EQ(MaskDrawing::drawMaskDotPosition(data.points.lastPos, {400, 300}), (PointF{200, 75}));

    control.isActiveMask = false;
    // The touch is right on the dot, yet on an inactive mask it only asks for selection.
    control.touchBegan({200, 75});
    control.touchEnded();
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(states.empty()) << "a selecting tap reports nothing";
    EXPECT_EQ(data.points.lastPos, (PointF{0.5, 0.25})) << "and moves no dot";

    control.isActiveMask = true;
    // Whether a stroke starts is settled here. Moving onto the medium afterwards does not begin
    // one, so the last position stays as it was.
    control.touchBegan({401, 100}); // 1 point outside the medium
    control.touchMoved({300, 100});
    control.touchEnded();
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(data.points.lastPos, (PointF{0.5, 0.25}));

    control.touchBegan({100, 150});
    control.touchMoved({200, 150});
    control.touchEnded();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_NEAR(data.points.lastPos.x, 0.5, 1e-9);
}

// Two controls of one mask (an old one going while its successor comes):
// the old one's tear-down leaves the newer one's callbacks in place.
TEST(DrawPhoto, OwnershipKeepsTheNewerControlsCallbacks) {
    auto renderer = std::make_shared<Renderer>(SizeF{100, 100});
    ImageMaskItem::MaskData data{{"d", {0.5, 0.5}}, {"s", MaskVisibility::full}};
    ValueBinding<ImageMaskItem::MaskData> binding{[&] { return data; },
                                                  [&](const ImageMaskItem::MaskData& d) { data = d; }};
    BrushProperties brush;
    // Held by pointer so that the test can destroy it while the newer control is alive.
    auto older = std::make_unique<DrawMaskControl>(renderer, binding, brush, DrawMaskControl::Surface::photo);
    older->setUp();
    DrawMaskControl newer(renderer, binding, brush, DrawMaskControl::Surface::photo);
    newer.setUp();
    // The brush and the renderer each have one slot for their callback, and the newer set-up has
    // already replaced what the older one put there. Clearing the slots without checking who owns
    // them would cut the newer control off.
    older.reset();
    EXPECT_TRUE(brush.onPropertiesChanged) << "the newer control's brush callback stays";
    EXPECT_TRUE(renderer->onImageOutput);
    // Shows that the surviving callback still works, and not just that the slot is filled.
    brush.setBrushSize(42);
    EXPECT_DOUBLE_EQ(renderer->brushSize(), 42);
    newer.tearDown();
    // The owner's own tear-down does empty both slots.
    EXPECT_FALSE(brush.onPropertiesChanged);
    EXPECT_FALSE(renderer->onImageOutput);
}

} // namespace
} // namespace velisto
