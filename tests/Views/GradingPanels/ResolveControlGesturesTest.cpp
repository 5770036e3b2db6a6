#include "Views/GradingPanels/ResolveControlGestures.h"
#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velisto {
namespace {

using namespace std::chrono_literals;
using Phase = ResolveWheelDragPhase;

// What a control reported, as text, so a table states the whole sequence.
struct Log {
    std::vector<std::string> entries;
    void add(std::string entry) { entries.push_back(std::move(entry)); }
};

std::string phaseName(Phase phase) {
    return phase == Phase::ended ? "ended" : "changed";
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A 196-point wheel: R = 98, r = 87, centre (98, 98).
class TrackballWheel : public ::testing::Test {
protected:
    TrackballWheel() {
        rules.setSize(196, 196);
        rules.addTo(set);
    }
    void touch(std::vector<GesturePoint> path) {
        set.touchDown(1, path.front());
        for (std::size_t i = 1; i + 1 < path.size(); ++i)
            set.touchMoved(1, path[i]);
        set.touchUp(1, path.back());
    }
    void tap(GesturePoint at) { touch({at, at}); }

    ManualDispatcher dispatcher;
    Log log;
    TrackballWheelGestures rules{
        {
            .onWheelDrag =
                [this](double dx, double dy, Phase phase) {
                    log.add("wheel " + number(dx) + "," + number(dy) + " " + phaseName(phase));
                },
            .onRingDrag = [this](double d,
                                 Phase phase) { log.add("ring " + number(d) + " " + phaseName(phase)); },
            .onWheelDoubleTap = [this] { log.add("wheel double tap"); },
            .onRingDoubleTap = [this] { log.add("ring double tap"); },
        },
        dispatcher};
    GestureSet set;
    static constexpr GesturePoint kCentre{98, 98};
    static constexpr GesturePoint kRing{98, 8}; // 90 points up: beyond r = 87
};

TEST_F(TrackballWheel, ThresholdAndReportsAreTotalsSinceTouchDown) {
    struct Case {
        std::vector<GesturePoint> path;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        // 5.9 points is a tap: no report at all.
        {{kCentre, {103.9, 98}, {103.9, 98}}, {}},
        // 6 points reports the whole 6, in inner radii; the end is (0, 0).
        {{kCentre, {104, 98}, {104, 98}}, {"wheel " + number(6.0 / 87) + ",0 changed", "wheel 0,0 ended"}},
        {{kCentre, {98, 185}, {98, 185}}, {"wheel 0,1 changed", "wheel 0,0 ended"}},
        // A wheel drag onto the ring stays a wheel drag.
        {{kCentre, {98, 30}, {98, 5}, {98, 5}},
         {"wheel 0," + number(-68.0 / 87) + " changed", "wheel 0," + number(-93.0 / 87) + " changed",
          "wheel 0,0 ended"}},
        // The ring: touch-down y minus current y; ends with the lift's distance.
        {{kRing, {98, -2}, {98, 50}, {98, 58}}, {"ring 10 changed", "ring -42 changed", "ring -50 ended"}},
    };
    for (const Case& c : cases) {
        log.entries.clear();
        touch(c.path);
        EXPECT_EQ(log.entries, c.expected) << "from " << c.path.front().x << "," << c.path.front().y;
        EXPECT_FALSE(rules.dragMoved());
        dispatcher.advance(1s);
    }
}

TEST_F(TrackballWheel, DoubleTaps) {
    struct Step {
        GesturePoint at;
        std::chrono::milliseconds after;
    };
    struct Case {
        const char* name;
        std::vector<Step> taps;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"two wheel taps", {{kCentre, 0ms}, {{110, 120}, 350ms}}, {"wheel double tap"}},
        {"two ring taps", {{kRing, 0ms}, {{100, 10}, 200ms}}, {"ring double tap"}},
        {"too slow", {{kCentre, 0ms}, {kCentre, 351ms}}, {}},
        {"ring then wheel", {{kRing, 0ms}, {{98, 40}, 100ms}}, {}},
        {"ring, wheel, wheel", {{kRing, 0ms}, {{98, 40}, 100ms}, {{98, 40}, 100ms}}, {"wheel double tap"}},
        {"31 points apart", {{kCentre, 0ms}, {{129, 98}, 300ms}}, {}},
        {"30 points apart in x and y", {{kCentre, 0ms}, {{128, 128}, 300ms}}, {"wheel double tap"}},
        {"three taps", {{kCentre, 0ms}, {kCentre, 100ms}, {kCentre, 100ms}}, {"wheel double tap"}},
        {"three taps and a fourth",
         {{kCentre, 0ms}, {kCentre, 100ms}, {kCentre, 100ms}, {kCentre, 100ms}},
         {"wheel double tap", "wheel double tap"}},
    };
    for (const Case& c : cases) {
        log.entries.clear();
        for (const Step& step : c.taps) {
            dispatcher.advance(step.after);
            tap(step.at);
        }
        EXPECT_EQ(log.entries, c.expected) << c.name;
        dispatcher.advance(10s); // the next case starts with no stored tap
    }
}

TEST_F(TrackballWheel, ADragClearsTheStoredTap) {
    tap(kCentre);
    dispatcher.advance(50ms);
    touch({kCentre, {110, 98}, {110, 98}});
    dispatcher.advance(50ms);
    tap(kCentre);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"wheel " + number(12.0 / 87) + ",0 changed", "wheel 0,0 ended"}));
    dispatcher.advance(50ms);
    tap(kCentre); // the tap after the drag was a first tap
    EXPECT_EQ(log.entries.back(), "wheel double tap");
}

TEST_F(TrackballWheel, WithoutTheKnobEveryTouchIsAWheelTouch) {
    rules.setShowsKnob(false);
    touch({kRing, {98, 28}, {98, 28}});
    tap(kRing);
    dispatcher.advance(100ms);
    tap(kRing);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"wheel 0," + number(20.0 / 87) + " changed",
                                                     "wheel 0,0 ended", "wheel double tap"}));
}

TEST_F(TrackballWheel, AnEmptyDoubleTapHandlerStillClearsTheTap) {
    rules.setHandlers({});
    tap(kCentre);
    dispatcher.advance(100ms);
    tap(kCentre);
    rules.setHandlers({.onWheelDoubleTap = [this] { log.add("wheel double tap"); }});
    dispatcher.advance(100ms);
    tap(kCentre); // a first tap: the pair was used up
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(TrackballWheel, ACancelEndsTheDragAndIsNoTap) {
    set.touchDown(1, kCentre);
    set.touchMoved(1, {120, 98});
    set.touchCancelled(1);
    EXPECT_FALSE(rules.dragMoved());
    set.touchDown(1, kRing);
    set.touchMoved(1, {98, -12});
    set.cancelAll();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"wheel " + number(22.0 / 87) + ",0 changed",
                                                     "wheel 0,0 ended", "ring 20 changed", "ring 20 ended"}));
    log.entries.clear();
    set.touchDown(1, kCentre);
    set.touchCancelled(1);
    tap(kCentre);
    EXPECT_TRUE(log.entries.empty()) << "a cancelled touch is no first tap";
}

TEST_F(TrackballWheel, HitAreaAndAWheelOfNoSize) {
    EXPECT_TRUE(rules.contains({98, 0}));
    EXPECT_FALSE(rules.contains({2, 2})); // a corner of the square, outside the disc
    touch({{2, 2}, {40, 40}, {40, 40}});
    rules.setSize(0, 0);
    EXPECT_FALSE(rules.contains({0, 0}));
    touch({{0, 0}, {30, 30}, {30, 30}});
    tap({0, 0});
    tap({0, 0});
    EXPECT_TRUE(log.entries.empty());
}

TEST(TrackballDrawing, GeometryArcAndHueRamp) {
    const TrackballGeometry wide = trackballGeometry(300, 196);
    EXPECT_DOUBLE_EQ(wide.outerRadius, 98);
    EXPECT_DOUBLE_EQ(wide.innerRadius, 87);
    EXPECT_EQ(wide.centre, (GesturePoint{150, 98}));

    struct Arc {
        double progress;
        double span;
    };
    for (const Arc& arc : {Arc{-0.5, 0.36}, Arc{0, 0.36}, Arc{0.5, 154.8}, Arc{1, 309.6}, Arc{2, 309.6}})
        EXPECT_NEAR(ringArcSpanDegrees(arc.progress), arc.span, 1e-9) << arc.progress;

    // Clockwise from 3 o'clock (location = angle / 360): blue, then falling hues.
    struct Hue {
        double angle;
        double hue;
    };
    for (const Hue& h : {Hue{0, 240}, Hue{90, 150}, Hue{180, 60}, Hue{240, 0}, Hue{270, 330}, Hue{360, 240}})
        EXPECT_NEAR(hueRampHue(h.angle / 360), h.hue, 1e-9) << h.angle;
    EXPECT_NEAR(hueRampHue(1.0 / 120), 237, 1e-9);
}

TEST(RibbedDialDrawing, RibsFromTheTruncatingRemainder) {
    EXPECT_EQ(dialRibPositions(-1, 12), (std::vector<double>{-5, -1, 3, 7, 11}));
    EXPECT_EQ(dialRibPositions(5, 10), (std::vector<double>{-3, 1, 5, 9}));
    EXPECT_EQ(dialRibPositions(0, 8), (std::vector<double>{-4, 0, 4}));
    EXPECT_EQ(dialRibPositions(9, 4), dialRibPositions(1, 4)); // repeats every 4 points
}

class RibbedDial : public ::testing::Test {
protected:
    RibbedDial() { rules.addTo(set); }
    void touch(std::vector<GesturePoint> path) {
        set.touchDown(1, path.front());
        for (std::size_t i = 1; i + 1 < path.size(); ++i)
            set.touchMoved(1, path[i]);
        set.touchUp(1, path.back());
    }
    ManualDispatcher dispatcher;
    Log log;
    RibbedDialGestures rules{
        {.onDrag = [this](double dx, Phase phase) { log.add("drag " + number(dx) + " " + phaseName(phase)); },
         .onDoubleTap = [this] { log.add("double tap"); }},
        dispatcher};
    GestureSet set;
};

TEST_F(RibbedDial, DragsTapsAndDoubleTaps) {
    touch({{50, 8}, {55.9, 30}, {50, 60}, {50, 60}}); // vertical only: a tap
    EXPECT_TRUE(log.entries.empty());
    dispatcher.advance(300ms);
    touch({{0, 8}, {90, 8}, {90, 8}}); // taps have no distance tolerance
    EXPECT_EQ(log.entries, (std::vector<std::string>{"drag 90 changed", "drag 90 ended"}));
    log.entries.clear();

    touch({{50, 8}, {56, 8}, {40, 8}, {44, 8}});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"drag 6 changed", "drag -10 changed", "drag -6 ended"}));
    log.entries.clear();
    dispatcher.advance(100ms);
    touch({{50, 8}, {50, 8}}); // the drag cleared the stored tap
    dispatcher.advance(350ms);
    touch({{200, 2}, {200, 2}});
    dispatcher.advance(100ms);
    touch({{20, 2}, {20, 2}});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"double tap"}));
}

TEST_F(RibbedDial, ACancelEndsTheDrag) {
    set.touchDown(1, {50, 8});
    set.touchMoved(1, {70, 8});
    set.cancelAll();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"drag 20 changed", "drag 20 ended"}));
    EXPECT_FALSE(rules.dragMoved());
}

TEST(ValueField, ReportsFromTouchDownWithoutThreshold) {
    ManualDispatcher dispatcher;
    Log log;
    ValueFieldGestures rules({}, dispatcher);
    GestureSet set;
    rules.addTo(set);
    set.touchDown(1, {10, 10});
    set.touchMoved(1, {12, 10});
    set.touchUp(1, {12, 10});
    EXPECT_FALSE(rules.isEnabled());
    rules.setOnDrag([&](double dx, Phase phase) { log.add(number(dx) + " " + phaseName(phase)); });
    set.touchDown(1, {10, 10});
    set.touchMoved(1, {11, 40});
    set.touchMoved(1, {7, 10});
    set.touchUp(1, {8, 10});
    set.touchDown(1, {10, 10});
    set.touchMoved(1, {30, 10});
    set.cancelAll();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"0 changed", "1 changed", "-3 changed", "-2 ended",
                                                     "0 changed", "20 changed", "20 ended"}));
}

} // namespace
} // namespace velisto
