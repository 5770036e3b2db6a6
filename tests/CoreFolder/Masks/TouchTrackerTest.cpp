#include "CoreFolder/Masks/Views/TouchTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velisto {

namespace {

struct Recorder {
    TouchTracker tracker;
    std::vector<std::string> events;
    Recorder() {
        tracker.onBegan = [this](PointF p) { events.push_back("began " + std::to_string(int(p.x))); };
        tracker.onMoved = [this](PointF p) { events.push_back("moved " + std::to_string(int(p.x))); };
        tracker.onEnded = [this] { events.push_back("ended"); };
        tracker.onBoundsChanged = [this](SizeF s) {
            events.push_back("bounds " + std::to_string(int(s.width)));
        };
    }
};

} // namespace

// Only the first finger is followed; a second one landing meanwhile, its
// moves and its lift are ignored. A cancel ends the touch like a lift.
TEST(TouchTracker, FollowsOneFingerAndEndsOnCancel) {
    Recorder r;
    r.tracker.pressed(0, {10, 0});
    r.tracker.pressed(1, {90, 0});
    r.tracker.moved(1, {95, 0});
    r.tracker.moved(0, {20, 0});
    r.tracker.released(1);
    r.tracker.released(0);
    r.tracker.moved(0, {30, 0}); // after the lift
    r.tracker.pressed(1, {40, 0});
    r.tracker.cancelled();
    r.tracker.cancelled(); // nothing left to end
    EXPECT_EQ(r.events, (std::vector<std::string>{"began 10", "moved 20", "ended", "began 40", "ended"}));
    EXPECT_FALSE(r.tracker.isTracking());
}

TEST(TouchTracker, BoundsAtTheFirstLayoutThenOnlyChanges) {
    Recorder r;
    r.tracker.laidOut({0, 0});
    r.tracker.laidOut({0, 0});
    r.tracker.laidOut({390, 390});
    r.tracker.laidOut({390, 390});
    EXPECT_EQ(r.events, (std::vector<std::string>{"bounds 0", "bounds 390"}));
}

} // namespace velisto
