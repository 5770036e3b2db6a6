/*
 * Checks how a card's content is zoomed and panned, from the plain transform functions and the
 * spring through the model up to the QML item under mouse, touch and wheel events. The model keeps
 * a base transform, the transform the current gesture asks for, and a shown transform that moves
 * towards it over time. Gesture changes are measured from the base; the end of the gesture pulls
 * the result inside the content's edges and makes it the next base. Those edges depend on the
 * content size, so the model tests set it first and the UI tests wait for it.
 */
#include "TuCommon/Views/SpringMotion.h"
#include "TuCommon/Views/ZoomableMath.h"
#include "TuCommon/Views/ZoomableModel.h"
#include "support/QmlHarness.h"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace velisto {
namespace {

// At scale s an offset may lie between size - s * size and 0: at 2x that is -300 to 0 across and
// -400 to 0 down, and at 1x only 0.
constexpr ViewSize kContent{300, 400};

// Either axis below the minimum scale of 1, or a scale that is not a number, drops the whole
// transform to the identity. Otherwise the scale is kept and the offsets are clamped axis by axis:
// at 2x, -500 is raised to 300 - 600 = -300 and -900 to 400 - 800 = -400.
TEST(ZoomableMath, SettleStepPullsTheContentBackToItsEdges) {
    struct Case {
        const char* name;
        ZoomTransform transform;
        ZoomTransform expected;
    } cases[] = {
        {"below the minimum: back to the whole content", {0.8, 0, 0, 0.8, -10, 20}, {}},
        {"one axis below the minimum", {2, 0, 0, 0.9, 0, 0}, {}},
        {"gap at the leading and top edges", {2, 0, 0, 2, 35, 12}, {2, 0, 0, 2, 0, 0}},
        {"gap at the trailing and bottom edges", {2, 0, 0, 2, -500, -900}, {2, 0, 0, 2, -300, -400}},
        {"inside the bounds: kept", {3, 0, 0, 3, -250, -10}, {3, 0, 0, 3, -250, -10}},
        {"exactly the minimum", {1, 0, 0, 1, 40, -3}, {1, 0, 0, 1, 0, 0}},
        {"a scale that is not a number", {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settledTransform(c.transform, 1, kContent), c.expected) << c.name;
}

TEST(ZoomableMath, GesturesComposeWithTheLastTransform) {
    // A double tap at the identity zooms about the tap; from anything else, back out.
    const ZoomTransform zoomed = doubleTappedTransform({}, {100, 50}, 3);
    // The offset that holds a point p still at scale 3 is p - 3 * p: 100 - 300 = -200 and 50 - 150
    // = -100.
    EXPECT_EQ(zoomed, (ZoomTransform{3, 0, 0, 3, -200, -100}));
    EXPECT_EQ(zoomed.apply({100, 50}), (ViewPoint{100, 50})) << "the tapped point stays put";
    // The tap position has no say on the way out, so a tap somewhere else gives the identity too.
    EXPECT_TRUE(doubleTappedTransform(zoomed, {10, 10}, 3).isIdentity());
    EXPECT_TRUE(doubleTappedTransform(ZoomTransform::translation(0, 1), {10, 10}, 3).isIdentity())
        << "only moved counts as not at the identity";

    // A pinch scales about its start anchor placed on the content, after the last transform.
    const ZoomTransform pinched = pinchedTransform({}, 2, {0.5, 0.25}, kContent);
    // The anchor is a fraction of the content size: 0.5 * 300 = 150 and 0.25 * 400 = 100 is the
    // point that must not move.
    EXPECT_EQ(pinched.apply({150, 100}), (ViewPoint{150, 100}));
    EXPECT_EQ(pinched.scaleX(), 2);
    // Scales multiply: 2 from the last pinch times 1.5 gives 3.
    const ZoomTransform again = pinchedTransform(pinched, 1.5, {0, 0}, kContent);
    EXPECT_EQ(again.scaleX(), 3) << "a new pinch starts from the last transform";

    // A pan follows the finger point for point at any zoom.
    const ZoomTransform panned = pannedTransform(zoomed, zoomed, 30, -12);
    // The pan is in view points, not content points, so it is added without the zoom: -200 + 30 =
    // -170 and -100 - 12 = -112.
    EXPECT_EQ(panned, (ZoomTransform{3, 0, 0, 3, -170, -112}));
    const ZoomTransform collapsed{0, 0, 0, 0, 5, 5};
    // The second argument is the current transform, and one collapsed to scale 0 comes back
    // unchanged.
    EXPECT_EQ(pannedTransform({}, collapsed, 30, 30), collapsed) << "no division by a zero scale";
}

TEST(ZoomableModel, GestureEndsSettleAndBecomeTheNextBase) {
    ZoomableModel model;
    model.contentAppeared(kContent.width, kContent.height);
    // The anchor comes in points together with the size it was measured in. (150, 200) in 300 x
    // 400 is the centre, so the offsets become 150 - 2 * 150 = -150 and 200 - 2 * 200 = -200,
    // already inside the bounds.
    model.pinchChanged(2, 150, 200, 300, 400);
    EXPECT_EQ(model.motion(), ZoomableModel::Motion::Follow);
    EXPECT_TRUE(model.lastTransform().isIdentity()) << "the base moves only when a gesture ends";
    model.gestureEnded();
    EXPECT_EQ(model.motion(), ZoomableModel::Motion::Settle);
    EXPECT_EQ(model.lastTransform(), (ZoomTransform{2, 0, 0, 2, -150, -200}));
    // Offsets are not bounded while the gesture runs: -150 + 400 = 250 leaves a gap at the leading
    // edge until it ends.
    model.panChanged(400, 0);
    EXPECT_EQ(model.translateX(), 250);
    model.gestureEnded();
    EXPECT_EQ(model.translateX(), 0) << "pulled back to the leading edge";
    EXPECT_EQ(model.scaleX(), 2) << "a pan after a pinch keeps the zoom";
    // Relative to the base of 2 this is 2 * 0.4 = 0.8, below the minimum of 1.
    model.pinchChanged(0.4, 0, 0, 300, 400);
    model.gestureEnded();
    EXPECT_TRUE(model.isIdentity()) << "a pinch ending below the minimum springs back";
    // No gestureEnded follows a double tap, so the call has to move the base itself.
    model.doubleTapped(30, 40);
    EXPECT_EQ(model.motion(), ZoomableModel::Motion::Linear);
    EXPECT_EQ(model.lastTransform(), model.transform()) << "no settle step after a double tap";
}

// Zoomed 3x at an offset, then the content is resized: the scale stays and
// the offsets come inside the new bounds; a pinch then anchors on the new size.
TEST(ZoomableModel, AResizeKeepsTheScaleAndBoundsTheOffsets) {
    struct Case {
        const char* name;
        ViewSize resized;
        double tx, ty; // expected offsets after the resize
    } cases[] = {
        {"shrunk: pulled to the new trailing and bottom edges", {150, 200}, -300, -400},
        {"grown: the offsets already inside stay", {600, 800}, -450, -600},
        {"unchanged size: nothing moves", {300, 400}, -450, -600},
    };
    for (const Case& c : cases) {
        ZoomableModel model;
        model.contentAppeared(kContent.width, kContent.height);
        model.pinchChanged(3, 150, 200, 300, 400);
        model.gestureEnded();
        // The centre pinch gives (-300, -400) and the pan moves it to (-450, -600), inside the 3x
        // limits of (-600, -800), so ending the gesture changes nothing.
        model.panChanged(-150, -200);
        model.gestureEnded();
        ASSERT_EQ(model.lastTransform(), (ZoomTransform{3, 0, 0, 3, -450, -600})) << c.name;
        // Shrunk to 150 x 200, the 3x limits become 150 - 450 = -300 and 200 - 600 = -400, so both
        // offsets are pulled in. Grown to 600 x 800, they widen to -1200 and -1600 and nothing has
        // to move.
        model.contentResized(c.resized.width, c.resized.height);
        EXPECT_EQ(model.contentSize(), QSizeF(c.resized.width, c.resized.height)) << c.name;
        EXPECT_EQ(model.scaleX(), 3) << c.name;
        EXPECT_EQ(model.translateX(), c.tx) << c.name;
        EXPECT_EQ(model.translateY(), c.ty) << c.name;
        // If the base did not move along, the next gesture would jump back to the offsets from
        // before the resize.
        EXPECT_EQ(model.lastTransform(), model.transform()) << c.name << ": the next gesture starts from it";
    }
    ZoomableModel model;
    model.contentAppeared(kContent.width, kContent.height);
    model.contentResized(150, 200);
    // (75, 100) is the middle of 150 x 200, which gives 75 - 150 = -75 and 100 - 200 = -100. With
    // the old content size the same half-way anchor would give -150 and -200.
    model.pinchChanged(2, 75, 100, 150, 200);
    EXPECT_EQ(model.transform(), (ZoomTransform{2, 0, 0, 2, -75, -100}))
        << "anchored on the new size's centre";
    model.gestureEnded();
    EXPECT_EQ(model.transform(), (ZoomTransform{2, 0, 0, 2, -75, -100})) << "settled on the new bounds";
}

TEST(SpringMotion, SettlesOnTheTargetWithLittleOvershoot) {
    struct Case {
        Spring spring;
        double settleBy; // seconds
    } cases[] = {{{0.15, 0.85}, 0.4}, {{0.1, 0.85}, 0.3}, {{0.3, 0.86}, 0.8}};
    for (const Case& c : cases) {
        SpringValue v{0, 0};
        double peak = 0;
        // Steps of a sixtieth of a second act as frames, so 0.4 s allows about 24 of them. The
        // peak is kept because a value that overshoots and returns would still pass the settled
        // check.
        for (double t = 0; t < c.settleBy; t += 1.0 / 60) {
            v.advance(1, c.spring, 1.0 / 60);
            peak = std::max(peak, v.value);
        }
        EXPECT_TRUE(v.isSettled(1, 1e-3)) << c.spring.response;
        EXPECT_LT(peak, 1.01) << "a damping fraction near 1 barely overshoots";
    }
    // A response of 0 needs a single 0.01 s step to reach the target, even from a start whose
    // second member is not 0.
    SpringValue jump{0, 3};
    jump.advance(5, Spring{0, 1}, 0.01);
    EXPECT_EQ(jump.value, 5) << "no response: straight to the target";
}

// The first steps are driven by hand with advance, so no real time enters the half-way values; the
// wait at the end lets the event loop run the model's own steps.
TEST(ZoomableModel, TheShownTransformFollowsWithTheMotion) {
    test::uiApplication();
    ZoomableModel model;
    model.contentAppeared(300, 400);
    model.doubleTapped(100, 100);
    model.advance(ZoomableModel::kLinearSeconds / 2);
    // Half of the way from 1 to 3 is (1 + 3) / 2 = 2.
    EXPECT_DOUBLE_EQ(model.shownScaleX(), 2) << "a double tap moves linearly";
    model.advance(ZoomableModel::kLinearSeconds / 2);
    EXPECT_DOUBLE_EQ(model.shownScaleX(), 3);
    EXPECT_FALSE(model.animating());
    // The double tap left the offset at 100 - 3 * 100 = -200, so the pan asks for -170. After 0.05
    // s the shown offset must lie strictly between the two.
    model.panChanged(30, 0);
    model.advance(0.05);
    EXPECT_GT(model.shownTranslateX(), -200);
    EXPECT_LT(model.shownTranslateX(), -170) << "a pan step springs after the finger";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.animating(); }, 20000));
    // Exact equality holds only if the motion ends on the target itself and not merely close to
    // it.
    EXPECT_EQ(model.shownTranslateX(), -170);
}

using ZoomableUi = test::QmlHarness;

// Long enough for a loaded machine; the waits end as soon as their condition holds.
constexpr int kPatienceMs = 20000;

// A 300 x 400 grid card with a 50 x 50 button at (100, 120): zoom by
// double tap and pinch, pan while zoomed, and the button's taps only once
// zoomed.
TEST_F(ZoomableUi, ZoomsPansAndSettles) {
    // 48 tiles of 50 x 50 in 6 columns make 8 rows, so the grid measures 300 x 400, the same as
    // the card, and the numbers below can use one size for both.
    QObject* root = load(R"(
import QtQuick
import Velisto.TuCommon
Item {
    id: screen
    property int contentClicks: 0
    Rectangle { anchors.fill: parent; color: "#202428" }
    Zoomable {
        objectName: "zoomable"
        x: 45; y: 200; width: 300; height: 400
        clip: true
        Grid {
            columns: 6
            Repeater {
                model: 48
                Rectangle { width: 50; height: 50; color: Qt.hsla(index / 48, 0.6, 0.5, 1)
                    Text { anchors.centerIn: parent; text: index; color: "white" } }
            }
        }
        Rectangle {
            x: 100; y: 120; width: 50; height: 50; radius: 25; color: "white"
            MouseArea { anchors.fill: parent; onClicked: screen.contentClicks++ }
        }
    }
}
)");
    ASSERT_TRUE(root);
    QQuickItem* zoomable = findItem("zoomable");
    auto* model = zoomable->property("model").value<ZoomableModel*>();
    ASSERT_TRUE(model);
    ASSERT_TRUE(waitFor([&] { return model->contentSize() == QSizeF(300, 400); }, kPatienceMs));
    const auto doubleTap = [&](QPointF at) {
        // Points are given in the card's own coordinates and mapped to the window here, since the
        // card stands at (45, 200).
        QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, zoomable->mapToScene(at).toPoint());
        waitForFrame();
    };
    // The content is hit where it is drawn, so taps on it wait for the shown
    // transform to reach the gestures' one.
    const auto shownSettled = [&] { return waitFor([&] { return !model->animating(); }, kPatienceMs); };
    // The window holds each touch move back until its next frame and merges
    // the moves that arrive before it, so on a busy machine a pinch would get
    // fewer, larger steps and begin further apart. Each step waits for the
    // frame that delivers it.
    const auto touchStep = [&](const std::function<void()>& send) {
        // The spy has to exist before the event is sent, or a frame that runs during send could be
        // missed.
        QSignalSpy frames(window(), &QQuickWindow::afterAnimating);
        send();
        return waitFor([&] { return frames.count() > 0; }, kPatienceMs);
    };

    // (125, 145) is the middle of the button: 100 + 25 and 120 + 25.
    click(zoomable, QPointF(125, 145));
    EXPECT_EQ(root->property("contentClicks").toInt(), 0) << "at the identity the content takes no taps";
    drag(zoomable, {200, 300}, {260, 350});
    EXPECT_TRUE(model->isIdentity()) << "nor does a one-finger drag move anything";

    doubleTap({100, 120});
    ASSERT_TRUE(waitFor([&] { return model->scaleX() == 3; }, kPatienceMs));
    EXPECT_EQ(model->translateX(), 100 - 3 * 100) << "zoomed about the tapped point";
    EXPECT_EQ(model->translateY(), 120 - 3 * 120);
    ASSERT_TRUE(shownSettled());
    EXPECT_EQ(model->shownScaleX(), 3);
    screenshot("zoomable-double-tapped");

    // The button's middle is now drawn at 3 * 125 - 200 = 175 and 3 * 145 - 240 = 195.
    click(zoomable, QPointF(175, 195));
    EXPECT_EQ(root->property("contentClicks").toInt(), 1) << "zoomed, the content's taps respond";

    // This ends at about (-240, -270), inside the 3x limits of (-600, -800), so the settle leaves
    // it alone.
    drag(zoomable, {280, 350}, {240, 320});
    EXPECT_NEAR(model->translateX(), -200 - 40, 1) << "the content follows the finger";
    EXPECT_NEAR(model->translateY(), -240 - 30, 1);
    // Moving by 270 and 370 asks for about (30, 100), past both edges.
    drag(zoomable, {20, 20}, {290, 390});
    EXPECT_EQ(model->translateX(), 0) << "pulled back to the leading edge";
    EXPECT_EQ(model->translateY(), 0) << "and the top edge";
    // One drag covers 280 by 380 points, so from (0, 0) two reach only (-560, -760) and the third
    // is needed to pass (-600, -800).
    for (int i = 0; i < 3; ++i)
        drag(zoomable, {290, 390}, {10, 10});
    EXPECT_EQ(model->translateX(), -600) << "and to the trailing edge";
    EXPECT_EQ(model->translateY(), -800) << "and the bottom edge";
    EXPECT_EQ(model->scaleX(), 3) << "pans keep the zoom";
    ASSERT_TRUE(shownSettled());
    screenshot("zoomable-panned-to-corner");

    doubleTap({100, 120});
    ASSERT_TRUE(waitFor([&] { return model->isIdentity(); }, kPatienceMs))
        << "a double tap when zoomed goes back out";

    // Two fingers spreading apart zoom about where they started.
    QPointingDevice* touch = QTest::createTouchDevice();
    const QPointF centre = zoomable->mapToScene({150, 200});
    const auto at = [&](double dx) { return (centre + QPointF(dx, 0)).toPoint(); };
    // The fingers start 80 points apart and end 160 apart, a factor of 2.
    QTest::touchEvent(window(), touch).press(0, at(-40)).press(1, at(40));
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(touchStep([&] {
            QTest::touchEvent(window(), touch).move(0, at(-40 - 4 * i)).move(1, at(40 + 4 * i));
        })) << "step "
            << i;
    QTest::touchEvent(window(), touch).release(0, at(-80)).release(1, at(80));
    ASSERT_TRUE(shownSettled());
    // The pinch may begin only after the fingers have already moved apart, which makes the factor
    // smaller than 160 / 80 = 2. So a range is checked, and the offset below is compared with the
    // scale actually reached.
    EXPECT_GT(model->scaleX(), 1.3);
    EXPECT_LE(model->scaleX(), 2.01);
    EXPECT_EQ(model->lastTransform(), model->transform()) << "settled";
    EXPECT_NEAR(model->translateX(), 150 - 150 * model->scaleX(), 15) << "about the pinch's centre";
    screenshot("zoomable-pinched");

    // From 160 points apart down to 20 is a factor of 1 / 8, which takes a scale of 2 to 0.25,
    // well below the minimum.
    QTest::touchEvent(window(), touch).press(0, at(-80)).press(1, at(80));
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(touchStep([&] {
            QTest::touchEvent(window(), touch).move(0, at(-80 + 7 * i)).move(1, at(80 - 7 * i));
        })) << "step "
            << i;
    QTest::touchEvent(window(), touch).release(0, at(-10)).release(1, at(10));
    ASSERT_TRUE(waitFor([&] { return model->isIdentity(); }, kPatienceMs))
        << "a pinch ending below the minimum springs back";
}

// Ctrl+wheel over a 300 x 400 card zooms about the cursor and settles; a
// wheel without Ctrl is the content's first (its own wheel handler counts
// it), and pans the zoomed card when the content leaves it.
// A double tap and the settle after a pinch animate the content; with
// reduced motion the content takes the new transform at once and fades in.
TEST_F(ZoomableUi, ZoomsAnimateOrFadeWithReducedMotion) {
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.TuCommon
Zoomable {
    objectName: "zoomable"
    width: 300; height: 400
    Rectangle { anchors.fill: parent; color: "#6d8fb3" }
}
)"));
    QQuickItem* zoomable = findItem("zoomable");
    QQuickItem* content = findItem("zoomableContent");
    auto* model = zoomable->property("model").value<ZoomableModel*>();
    ASSERT_TRUE(model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->contentSize().width() > 0; }, kPatienceMs));
    // The actions capture model by reference and run only in the loop, after the motion setting
    // for their case is made.
    const struct {
        const char* step;
        bool reduceMotion;
        std::function<void()> act;
    } cases[] = {
        {"double tap", false, [&] { model->doubleTapped(100, 100); }},
        {"double tap", true, [&] { model->doubleTapped(100, 100); }},
        {"pinch", false, [&] {
             model->pinchChanged(2, 150, 200, 300, 400);
             model->gestureEnded();
         }},
        {"pinch", true, [&] {
             model->pinchChanged(2, 150, 200, 300, 400);
             model->gestureEnded();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.reduceMotion ? ", reduced motion" : ""));
        model->setReduceMotion(c.reduceMotion);
        c.act();
        // Read after the action: 3 for a double tap and 2 for a pinch. The checks that follow run
        // before any event is handled, so they see the very start of the motion or the fade.
        const double target = model->scaleX();
        if (c.reduceMotion) {
            EXPECT_EQ(model->shownScaleX(), target);
            EXPECT_FALSE(model->animating());
            EXPECT_LT(content->opacity(), 1);
        } else {
            EXPECT_NE(model->shownScaleX(), target);
            EXPECT_TRUE(model->animating());
            EXPECT_EQ(content->opacity(), 1);
        }
        // Waiting for both conditions covers the two ways, since one ends with the animation and
        // the other with the fade.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->animating() && content->opacity() == 1; }, kPatienceMs));
        EXPECT_EQ(model->shownScaleX(), target);
        // Back to the whole content for the next case.
        if (!model->isIdentity()) {
            // A case must start at the identity: a double tap would otherwise zoom out, and a
            // pinch would multiply the zoom already there. Reduced motion makes the way back
            // immediate, so only the fade is left to wait for.
            model->setReduceMotion(true);
            model->doubleTapped(0, 0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return content->opacity() == 1; }, kPatienceMs));
        }
    }
}

// contentTakesWheel switches the content's own handler, so one card shows both paths: the handler
// counts the wheel, or the wheel passes on and pans.
TEST_F(ZoomableUi, CtrlWheelZoomsAboutTheCursorAndAPlainWheelIsLeftToTheContent) {
    QObject* root = load(R"(
import QtQuick
import Velisto.TuCommon
Item {
    id: screen
    property int contentWheels: 0
    property bool contentTakesWheel: true
    Zoomable {
        objectName: "zoomable"
        x: 45; y: 200; width: 300; height: 400
        clip: true
        Rectangle {
            anchors.fill: parent
            gradient: Gradient { GradientStop { position: 0; color: "#3a6" } GradientStop { position: 1; color: "#36a" } }
            WheelHandler {
                acceptedModifiers: Qt.NoModifier
                enabled: screen.contentTakesWheel
                onWheel: screen.contentWheels++
            }
        }
    }
}
)");
    ASSERT_TRUE(root);
    QQuickItem* zoomable = findItem("zoomable");
    auto* model = zoomable->property("model").value<ZoomableModel*>();
    ASSERT_TRUE(waitFor([&] { return model->contentSize() == QSizeF(300, 400); }, kPatienceMs));
    const auto wheel = [&](QPointF at, int notches, Qt::KeyboardModifiers modifiers) {
        const QPointF scene = zoomable->mapToScene(at);
        // 120 is Qt's angle delta for one notch of a common wheel. The pixel delta stays empty, so
        // the angle alone carries the step.
        QWheelEvent event(scene, window()->mapToGlobal(scene), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window(), &event);
        waitForFrame();
    };

    // Both notches come in one event and compound to 1.1 * 1.1 = 1.21. The offsets become 100 -
    // 121 = -21 and 120 - 145.2 = -25.2, inside the limits of -63 and -84, so settling does not
    // disturb them.
    wheel({100, 120}, 2, Qt::ControlModifier);
    const double scale = 1.1 * 1.1;
    EXPECT_NEAR(model->scaleX(), scale, 1e-9) << "each notch a pinch step of 10 %";
    EXPECT_NEAR(model->translateX(), 100 - scale * 100, 1e-6) << "about the cursor";
    EXPECT_NEAR(model->translateY(), 120 - scale * 120, 1e-6);
    EXPECT_EQ(model->lastTransform(), model->transform()) << "each step settles";
    ASSERT_TRUE(waitFor([&] { return !model->animating(); }, kPatienceMs));
    screenshot("zoomable-ctrl-wheel");

    const ZoomTransform zoomed = model->transform();
    wheel({150, 200}, -1, Qt::NoModifier);
    EXPECT_EQ(model->transform(), zoomed) << "a plain wheel does not zoom";
    EXPECT_EQ(root->property("contentWheels").toInt(), 1) << "it reaches the content";

    // What the content leaves pans the zoomed card, and settles inside its edges.
    root->setProperty("contentTakesWheel", false);
    // -25.2 - 50 = -75.2 is still inside the limit of 400 - 1.21 * 400 = -84, so the full step
    // shows.
    wheel({150, 200}, -1, Qt::NoModifier);
    EXPECT_NEAR(model->translateY(), zoomed.ty - 50, 1e-6) << "a notch down shows what lies below";
    EXPECT_EQ(model->lastTransform(), model->transform());
    // At 50 points a notch this asks for 2000 points, far past the top edge.
    wheel({150, 200}, 40, Qt::NoModifier);
    EXPECT_EQ(model->translateY(), 0) << "pulled back to the top edge";
    EXPECT_NEAR(model->scaleX(), scale, 1e-9) << "the zoom stays";

    // Five notches out divide 1.21 by 1.1 five times, which gives about 0.75, below the minimum of
    // 1.
    wheel({100, 120}, -5, Qt::ControlModifier);
    EXPECT_TRUE(model->isIdentity()) << "zoomed out below the minimum, the settle returns to the whole";
    EXPECT_EQ(root->property("contentWheels").toInt(), 1) << "Ctrl+wheel is never the content's";
}

} // namespace
} // namespace velisto
