/*
 * Tests the logic under the curve controls without a scene: placing values as points, joining
 * points into a smooth Bezier path, and the slider state that decides which changes are reported.
 * The slider tests attach a recorder to the state's callbacks and compare the whole sequence,
 * because the order of editing, value and done reports matters as much as their content. An edit
 * opened by a value change stays open until a touch up or a double tap closes it.
 */
#include "Views/Controls/CurveControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velisto {
namespace {

TEST(CurveControls, PointsSitAtColumnCentresWithinTheMargins) {
    EXPECT_TRUE(curvePoints({}, 100, 100).empty());
    // The columns are (102 - 2) / 5 = 20 wide, so their centres start at 10. Vertically 17 points
    // stay free at each end, which leaves 66 for the values: 0.25 would lie at 83 - 16.5 = 66.5.
    const auto five = curvePoints({0, 0.25, 0.5, 0.75, 1}, 102, 100);
    ASSERT_EQ(five.size(), 5u);
    const double xs[] = {10, 30, 50, 70, 90};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(five[i].x, xs[i]);
    EXPECT_DOUBLE_EQ(five[0].y, 83);
    EXPECT_DOUBLE_EQ(five[2].y, 50); // 83 - 33
    EXPECT_DOUBLE_EQ(five[4].y, 17);
    const auto one = curvePoints({0.5}, 0.5, 100); // step at least 1
    EXPECT_DOUBLE_EQ(one[0].x, 0);
}

// The curved shape's tension: two points give a straight segment whose
// control points sit a sixth of the way in from each end.
TEST(CurveControls, SmoothCurveOfTwoPointsIsAStraightSegment) {
    const auto curve = [](const std::vector<CurvePoint>& points) {
        BezierPath path;
        addSmoothCurve(path, points, kCurveSmoothing);
        return path.elements;
    };
    EXPECT_TRUE(curve({}).empty());
    EXPECT_EQ(curve({{5, 5}}).size(), 1u); // a single point only moves the pen
    // The chord is (60, 30) and a sixth of it is (10, 5), added to the start for the first control
    // point and taken from the end for the second.
    const auto segments = curve({{0, 0}, {60, 30}});
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].point, (CurvePoint{0, 0}));
    EXPECT_DOUBLE_EQ(segments[1].control1.x, 10); // one sixth of the chord
    EXPECT_DOUBLE_EQ(segments[1].control1.y, 5);
    EXPECT_DOUBLE_EQ(segments[1].control2.x, 50);
    EXPECT_DOUBLE_EQ(segments[1].control2.y, 25);
    EXPECT_EQ(segments[1].point, (CurvePoint{60, 30}));
    // One element moves the pen to the first point, and each further point adds one segment.
    EXPECT_EQ(curve({{0, 0}, {10, 5}, {20, 0}}).size(), 3u);
}

// Puts all three callbacks into a single list so that the order between different kinds of event
// can be compared. The callbacks keep a pointer to the recorder, so it must stay in place while
// the state can still call them.
struct Recorder {
    std::vector<std::string> events;
    void attach(CurveSliderState& state) {
        state.onValueChanged = [this](double v) {
            // The cast cuts off instead of rounding: 0.29 x 100 falls just short of 29 and would
            // be logged as 28, so new test values need some care.
            events.push_back("value " + std::to_string(int(v * 100)));
        };
        state.onEditingChanged = [this](bool e) { events.push_back(e ? "editing" : "done"); };
        state.onDoubleTap = [this] { events.push_back("double tap"); };
    }
};

TEST(CurveControls, SliderReportsChangesAboveTheThresholdAndTheFinalValue) {
    CurveSliderState state;
    Recorder recorder;
    recorder.attach(state);
    // A value set from code changes the label but is not reported back, which keeps an owner from
    // hearing its own update.
    state.setValueFromCode(0.5);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(state.label(), "50%");

    state.valueChanged(0.509); // within 0.01: nothing
    EXPECT_TRUE(recorder.events.empty());
    state.valueChanged(0.53);
    state.touchDown(true);
    // Only 0.005 away from the last reported 0.53, so no value is logged for this step. The
    // expected list also shows that editing can be reported again while an edit is open, whereas
    // done comes once.
    state.valueChanged(0.535);
    state.touchUp(1.0); // the end arrives although the last step was small
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"editing", "value 53", "editing", "editing", "value 100", "done"}));
    EXPECT_FALSE(state.isCurrentlyEditing());
    EXPECT_EQ(state.label(), "100%");

    recorder.events.clear();
    // The value already is 1.0 and the edit is closed, so a second release must not produce
    // another done.
    state.touchUp(1.0); // no change, no edit: nothing
    EXPECT_TRUE(recorder.events.empty());
}

TEST(CurveControls, DoubleTapEndsTheOpenEditFirst) {
    CurveSliderState state;
    Recorder recorder;
    recorder.attach(state);
    state.valueChanged(0.2);
    state.doubleTap();
    // Done has to come before the double tap, so that a listener which resets the value on a
    // double tap does so outside the edit.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"editing", "value 20", "done", "double tap"}));
    EXPECT_FALSE(state.isCurrentlyEditing());
    recorder.events.clear();
    state.doubleTap();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"double tap"}));
}

} // namespace
} // namespace velisto
