/*
 * Feeds raw touches to the graph's recognisers and checks what they do to the curve model and
 * which edits the binding host reports. A touch goes through the gesture set to the recognisers,
 * which change the host's model, and the host writes the result to the stored value. Drag starts
 * and ends reach the host by a separate callback, so it can tell an ongoing edit from a finished
 * one. The double-tap wait passes on the manual dispatcher alone.
 */
#include "Views/CurvesEditor/CurvesGraphGestures.h"
#include "Views/CurvesEditor/ResolveCurvesBindingHost.h"

#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using namespace std::chrono_literals;
using namespace curves;
using K = CurveKind;

// A 240 by 100 graph over a host, touched through the recognisers on a
// dispatcher that moves only when told to.
class CurvesGraphGesturesTest : public ::testing::Test {
protected:
    // The stored value is filled before the host reads it, and the host exists before the
    // gestures, which refer to its model and call back into it. Being declared last, the gestures
    // are also destroyed first. A at (0.5, 0.5) lies at pixel (120, 50).
    void SetUp() override {
        stored.setPoints({{"A", 0.5, 0.5}}, K::hueVsHue);
        host = std::make_unique<ResolveCurvesBindingHost>(
            Binding<payload::ResolveCurves>{[this] { return stored; },
                                            [this](const payload::ResolveCurves& value) { stored = value; }},
            nullptr, [this](bool editing) { edits.push_back(editing); }, dispatcher);
        gestures = std::make_unique<CurvesGraphGestures>(
            host->model(), set, [this](bool editing) { host->editingChanged(editing); }, dispatcher);
        gestures->setGeometry({240, 100});
        host->model().setGraphWidth(240);
    }
    // Down and up follow with no time between them, so the double-tap wait moves on by what the
    // test advances.
    void tap(GesturePoint at) {
        set.touchDown(1, at);
        set.touchUp(1, at);
    }
    std::vector<Point> points() const { return host->model().activeState().points; }

    payload::ResolveCurves stored;
    ManualDispatcher dispatcher;
    GestureSet set;
    std::vector<bool> edits;
    std::unique_ptr<ResolveCurvesBindingHost> host;
    std::unique_ptr<CurvesGraphGestures> gestures;
};

// The touch is 8 pixels from A, enough to select it but not to start a drag as a touch 1 pixel
// away does. The wait is still running after 250 ms and over by 350 ms.
TEST_F(CurvesGraphGesturesTest, ASingleTapSelectsOnlyOnceTheDoubleTapWaitHasFailed) {
    tap({128, 50}); // beside A's marker, within the hit tolerance
    EXPECT_FALSE(host->model().hasSelectedPoint());
    dispatcher.advance(250ms);
    EXPECT_FALSE(host->model().hasSelectedPoint());
    dispatcher.advance(100ms);
    ASSERT_TRUE(host->model().hasSelectedPoint());
    EXPECT_EQ(host->model().selectedPoint()->id, "A");
    EXPECT_TRUE(edits.empty()); // a selection is no edit
}

TEST_F(CurvesGraphGesturesTest, ADoubleTapAddsAPointAndTheSingleTapNeverFires) {
    tap({30, 20});
    dispatcher.advance(100ms);
    tap({31, 20});
    ASSERT_EQ(points().size(), 2u);
    // The new point takes the position of the second tap: x is 31/240 and y is 1 - 20/100 = 0.8.
    // It comes before A because points are kept in order of x.
    EXPECT_NEAR(points()[0].x, 31.0 / 240, 1e-12);
    EXPECT_NEAR(points()[0].y, 0.8, 1e-12);
    EXPECT_EQ(host->model().selectedPoint()->id, points()[0].id);
    dispatcher.advance(1s);
    EXPECT_EQ(host->model().selectedPoint()->id, points()[0].id);
    EXPECT_EQ(edits, std::vector<bool>{false});
}

TEST_F(CurvesGraphGesturesTest, APointDragStartsAtTouchDownAndEndsWithOneFalse) {
    set.touchDown(1, {121, 50});
    EXPECT_EQ(host->model().selectedPoint()->id, "A"); // selected before it moves far
    EXPECT_TRUE(host->model().isInteractivelyEditingGraph());
    set.touchMoved(1, {150, 30});
    set.touchMoved(1, {300, -40}); // beyond the graph: clamped to its border
    set.touchUp(1, {300, -40});
    EXPECT_FALSE(host->model().isInteractivelyEditingGraph());
    // The touch lands 1 pixel beside A and moves it under the finger, which is the first true. The
    // two moves add one each, and the release adds the false.
    EXPECT_EQ(edits, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(points()[0].x, 0); // x 1 on a hue curve is the hue of x 0
    EXPECT_EQ(points()[0].y, 1);
    EXPECT_EQ(stored.points(K::hueVsHue)[0].y, 1);
}

TEST_F(CurvesGraphGesturesTest, ADoubleTapOnAPointDeletesItBesideItsDrag) {
    tap({121, 51}); // its drag moves it under the finger: one edit, finished
    dispatcher.advance(100ms);
    tap({121, 51}); // moves nothing; the double tap deletes it
    EXPECT_TRUE(points().empty());
    EXPECT_FALSE(host->model().isInteractivelyEditingGraph());
    EXPECT_FALSE(host->hasPendingInteractiveEdit());
    // The first tap gives true and false for its tiny drag, the second a lone false for the
    // deletion. The second tap's own drag changes nothing and so reports nothing.
    EXPECT_EQ(edits, (std::vector<bool>{true, false, false}));
    dispatcher.advance(1s);
    EXPECT_EQ(edits.size(), 3u);
}

TEST_F(CurvesGraphGesturesTest, AHandleKnobDragMovesOnlyItsHandle) {
    host->model().setBezierEnabled(true);
    host->model().moveHandle(HandleSide::trailing, "A", 0.6, 0.6); // selects A, knob at (144, 40)
    const Handle leading = points()[0].leadingHandle;
    // Placing the handle through the model may itself be reported, so the list is emptied to hold
    // the drag's reports alone.
    edits.clear();
    set.touchDown(1, {144, 40});
    set.touchMoved(1, {168, 30});
    set.touchUp(1, {168, 30});
    // The finger ends at (168/240, 1 - 30/100) = (0.7, 0.7), which is 0.2 from A in both
    // directions, and the handle keeps that offset.
    EXPECT_NEAR(points()[0].trailingHandle.x, 0.2, 1e-12);
    EXPECT_NEAR(points()[0].trailingHandle.y, 0.2, 1e-12);
    EXPECT_EQ(points()[0].leadingHandle, leading);
    EXPECT_EQ(points()[0].x, 0.5);
    EXPECT_EQ(edits.back(), false);
    EXPECT_EQ(std::count(edits.begin(), edits.end(), false), 1);
}

TEST_F(CurvesGraphGesturesTest, ACancelledTouchEndsTheDragOnce) {
    set.touchDown(1, {121, 50});
    set.touchMoved(1, {130, 40});
    set.cancelAll();
    // The host is told it is leaving after the cancel has already finished the drag, and must not
    // report a second false.
    host->disappeared();
    EXPECT_EQ(edits, (std::vector<bool>{true, true, false}));
}

} // namespace
} // namespace velisto
