/*
 * Feeds touches straight into a GestureSet and checks which recognizers answer and in what order.
 * Time comes from a ManualDispatcher that moves only when a test advances it, so the limits in
 * milliseconds are tested exactly and without waiting. Recognizers write to a shared list of
 * events, which the tests compare and clear between steps.
 */
#include "Platform/UI/GestureRecognizers.h"

#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velisto {
namespace {

using std::chrono::milliseconds;

class GestureRecognizersTest : public ::testing::Test {
protected:
    // One whole touch with a single move and no time passing. The move is sent even when both
    // points are equal.
    void tap(GesturePoint at, GesturePoint up) {
        set.touchDown(1, at);
        set.touchMoved(1, up);
        set.touchUp(1, up);
    }

    ManualDispatcher dispatcher;
    GestureSet set;
    std::vector<std::string> events;
};

TEST_F(GestureRecognizersTest, AMoveBelowThePanMinimumIsATap) {
    TapRecognizer tapper(
        {1, milliseconds(300), 10}, [&](GesturePoint) { events.push_back("tap"); }, dispatcher);
    PanRecognizer pan(
        6, [&](const PanRecognizer::Event& e) { events.push_back("pan " + std::to_string(int(e.phase))); },
        dispatcher);
    set.add(tapper);
    set.add(pan);
    // 5.9 points, just under the pan's minimum of 6 and within the tap's distance of 10.
    tap({10, 10}, {15.9, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"tap"}));

    events.clear();
    tap({10, 10}, {16, 10}); // 6 points: the pan begins and ends (the tap still fits its distance)
    // The numbers are the phases cast to int: 0 for began, 2 for ended. The single move is used up
    // by the begin, so no change is reported between them.
    EXPECT_EQ(events, (std::vector<std::string>{"pan 0", "tap", "pan 2"}));

    events.clear();
    tap({10, 10}, {40, 10}); // too far for a tap
    EXPECT_EQ(events, (std::vector<std::string>{"pan 0", "pan 2"}));
}

TEST_F(GestureRecognizersTest, ASingleTapWaitsForTheDoubleTapToFail) {
    TapRecognizer single(
        {1, milliseconds(300), 10}, [&](GesturePoint) { events.push_back("single"); }, dispatcher);
    TapRecognizer twice(
        {2, milliseconds(300), 10}, [&](GesturePoint) { events.push_back("double"); }, dispatcher);
    // Holds the single tap back until the double tap can no longer happen; without this the first
    // tap of a double would fire it.
    single.requireToFail(twice);
    set.add(single);
    set.add(twice);

    tap({5, 5}, {5, 5});
    EXPECT_TRUE(events.empty());
    // One millisecond past the 300 allowed for the second tap, so the double tap has failed and
    // the single one is let go.
    dispatcher.advance(milliseconds(301));
    EXPECT_EQ(events, (std::vector<std::string>{"single"}));

    events.clear();
    tap({5, 5}, {5, 5});
    dispatcher.advance(milliseconds(100));
    tap({6, 5}, {6, 5});
    // Goes past the 300 again to show that no late single tap follows the double.
    dispatcher.advance(milliseconds(400));
    EXPECT_EQ(events, (std::vector<std::string>{"double"}));
}

TEST_F(GestureRecognizersTest, PansReportTotalsACancelEndsThemAndASecondTouchIsIgnored) {
    std::vector<PanRecognizer::Event> pans;
    PanRecognizer pan(
        0, [&](const PanRecognizer::Event& e) { pans.push_back(e); }, dispatcher);
    set.add(pan);
    set.touchDown(1, {10, 10});
    set.touchDown(2, {100, 100}); // a second finger: ignored
    set.touchMoved(2, {120, 120});
    set.touchMoved(1, {14, 13});
    set.touchMoved(1, {20, 10});
    set.cancelAll();
    // The press, two moves of the first finger and the cancel make four; the second finger adds
    // none.
    ASSERT_EQ(pans.size(), 4u);
    EXPECT_EQ(pans[0].phase, GesturePhase::began); // minimum 0: at touch-down
    // The total from the start, (20,10) minus (10,10), and not the step from the previous point
    // (14,13), which would be (6,-3).
    EXPECT_EQ(pans[2].translation, (GesturePoint{10, 0}));
    EXPECT_EQ(pans[2].startLocation, (GesturePoint{10, 10}));
    EXPECT_EQ(pans[3].phase, GesturePhase::cancelled);
    set.touchUp(1, {20, 10}); // after the cancel: nothing
    EXPECT_EQ(pans.size(), 4u);
    EXPECT_FALSE(set.isTracking());
}

TEST_F(GestureRecognizersTest, ALongPressBeginsAfterItsDurationUnlessTheTouchMoves) {
    LongPressRecognizer press(
        milliseconds(500), 10,
        [&](GesturePhase phase, GesturePoint) {
            events.push_back(phase == GesturePhase::began   ? "began"
                             : phase == GesturePhase::ended ? "ended"
                                                            : "other");
        },
        dispatcher);
    set.add(press);
    set.touchDown(1, {0, 0});
    dispatcher.advance(milliseconds(499));
    EXPECT_TRUE(events.empty());
    // Brings the total to 501 ms, just past the 500 needed; at 499 nothing had been reported.
    dispatcher.advance(milliseconds(2));
    set.touchUp(1, {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));

    events.clear();
    set.touchDown(1, {0, 0});
    // 20 points exceed the 10 allowed, so the press is given up and neither the 600 ms nor the
    // release reports anything.
    set.touchMoved(1, {20, 0});
    dispatcher.advance(milliseconds(600));
    set.touchUp(1, {20, 0});
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace velisto
