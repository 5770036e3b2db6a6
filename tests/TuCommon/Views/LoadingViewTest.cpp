// The loading overlay's dots on virtual time, and the overlay and the chip
// look on screen.
#include "Platform/UI/QtMainDispatcher.h"
#include "TuCommon/ManualDispatcher.h"
#include "TuCommon/Views/LoadingDots.h"
#include "support/QmlHarness.h"

#include <QGuiApplication>

#include <QQuickItem>

#include <QQuickWindow>

#include <gtest/gtest.h>

#include <cstdlib>

namespace velisto {
namespace {

using namespace std::chrono_literals;

TEST(LoadingDotsTest, DotsCycleEveryHalfSecondAndAnEarlyTickShowsNone) {
    ManualDispatcher dispatcher;
    LoadingDotsModel model(dispatcher);
    std::vector<QString> seen;
    for (int tick = 0; tick < 5; ++tick) {
        dispatcher.advance(500ms);
        seen.push_back(model.dots());
    }
    EXPECT_EQ(seen, (std::vector<QString>{"", ".", "..", "...", ""}));

    EXPECT_EQ(loadingDotCount(50ms), 0) << "n = -1 shows no dots";
    EXPECT_EQ(loadingDotCount(0ms), 0);
    EXPECT_EQ(loadingDotCount(1000ms), 1);
}

TEST(LoadingDotsTest, NoTickArrivesOnceTheViewIsGone) {
    ManualDispatcher dispatcher;
    { LoadingDotsModel model(dispatcher); }
    dispatcher.advance(2000ms);
    EXPECT_EQ(dispatcher.pendingCount(), 0u);
}

TEST(LoadingDotsTest, AStoppedModelPostsNothingAndRunningAgainCountsAfresh) {
    ManualDispatcher dispatcher;
    LoadingDotsModel model(dispatcher);
    dispatcher.advance(1000ms);
    EXPECT_EQ(model.dots(), ".");
    model.setRunning(false);
    EXPECT_EQ(model.dots(), "");
    dispatcher.advance(500ms);
    EXPECT_EQ(dispatcher.pendingCount(), 0u) << "a hidden overlay schedules nothing";
    model.setRunning(true);
    dispatcher.advance(500ms);
    EXPECT_EQ(model.dots(), "") << "the count starts again";
    dispatcher.advance(500ms);
    EXPECT_EQ(model.dots(), ".");
}

class LoadingViewUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
    }
    void TearDown() override {
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }
};

TEST_F(LoadingViewUi, ShowsTheAnimationTextAndDotsAndAChipInTheCapsuleLook) {
    load(R"(
import QtQuick
import Velisto.TuCommon
Rectangle {
    color: "#3a5a7a"
    LoadingView { anchors.fill: parent }
    CapsuleChipStyle {
        objectName: "chip"
        x: 20; y: 60
        Text { text: "  Mask 1  "; color: "white"; height: 30; verticalAlignment: Text.AlignVCenter }
    }
})");
    auto* text = findItem("loadingText");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->property("text").toString().startsWith("Loading media"));
    ASSERT_TRUE(waitFor([&] { return text->property("text").toString() == "Loading media."; }, 20000));
    auto* area = findItem("loadingAnimationArea");
    EXPECT_EQ(area->height(), 150);
    auto* animation = findItem("loadingAnimation");
    EXPECT_EQ(animation->property("status").toInt(), 1) << "the generated animation loads (Loader.Ready)";
    auto* chip = findItem("chip");
    EXPECT_GT(chip->width(), 30);
    EXPECT_EQ(chip->height(), 30);
    waitForFrame(); // the loading animation never rests
    screenshot("loading-view-and-chip");
}

TEST_F(LoadingViewUi, AMissingAnimationKeepsTheTextAndDots) {
    ::setenv("VELISTO_RESOURCES_DIR", "/nonexistent-velisto-resources", 1);
    load(R"(
import QtQuick
import Velisto.TuCommon
LoadingView {})");
    ::unsetenv("VELISTO_RESOURCES_DIR");
    EXPECT_FALSE(findItem("loadingAnimation")->property("active").toBool());
    EXPECT_EQ(findItem("loadingAnimationArea")->height(), 150);
    auto* text = findItem("loadingText");
    ASSERT_TRUE(waitFor([&] { return text->property("text").toString() == "Loading media."; }, 20000));
}

// In a row shorter than the animation (the video export's 50 points) the
// animation is drawn inside its row, not over the title under it.
TEST_F(LoadingViewUi, TheAnimationFitsTheRowItIsGiven) {
    load(R"(
import QtQuick
import Velisto.TuCommon
Rectangle {
    color: "#1c1c1e"
    Column {
        y: 100
        width: parent.width
        Item {
            objectName: "row"
            width: parent.width
            height: 50
            Loader {
                objectName: "animationLoader"
                anchors.fill: parent
                source: "qrc:/qt/qml/Velisto/TuCommon/LoadingAnimation.qml"
                onLoaded: item.animationSource = dots.animationSource
            }
        }
        Text { objectName: "title"; width: parent.width; horizontalAlignment: Text.AlignHCenter
               text: "Exporting video"; color: "white"; font.pixelSize: 30; font.weight: Font.Black }
    }
    LoadingDotsModel { id: dots }
})");
    auto* loader = findItem("animationLoader");
    ASSERT_TRUE(waitFor([&] { return loader->property("status").toInt() == 1; }, 20000));
    QQuickItem* animation = nullptr;
    // The player takes the size the animation was made at once it has read it.
    ASSERT_TRUE(waitFor(
        [&] { return (animation = findItem("loadingLottie", false)) && animation->height() > 50; }, 20000));
    waitForFrame(); // the animation plays on
    screenshot("animation-in-a-short-row");
    QQuickItem* row = findItem("row");
    const QRectF rowFrame = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
    const QRectF drawn = animation->mapRectToScene(QRectF(0, 0, animation->width(), animation->height()));
    EXPECT_LE(drawn.bottom(), rowFrame.bottom() + 0.5);
    EXPECT_GE(drawn.top(), rowFrame.top() - 0.5);
    EXPECT_NEAR(drawn.center().x(), rowFrame.center().x(), 0.5);
}

// A looping animation that is told to rest (a screen covers it) draws no
// frames, and plays again when uncovered.
TEST_F(LoadingViewUi, AnAnimationAtRestDrawsNoFrames) {
    load(R"(
import QtQuick
import Velisto.TuCommon
Item {
    property alias playing: animation.playing
    LoadingAnimation {
        id: animation
        objectName: "animation"
        width: 200; height: 120
        animationSource: dots.animationSource
    }
    LoadingDotsModel { id: dots }
})");
    ASSERT_TRUE(waitFor([&] { return findItem("loadingLottie", false) != nullptr; }, 20000));
    int frames = 0;
    QObject::connect(window(), &QQuickWindow::frameSwapped, window(), [&] { ++frames; });
    ASSERT_TRUE(waitFor([&] { return frames >= 3; }, 5000)) << "a playing animation draws";

    root()->setProperty("playing", false);
    waitForFrame(); // the frame under way
    frames = 0;
    // No frame comes: there is no signal for "nothing happened", so a time.
    settle(1000);
    EXPECT_LE(frames, 1);

    root()->setProperty("playing", true);
    // A new player reads the animation again first: on a busy machine that
    // alone may take longer than the frames are given.
    ASSERT_TRUE(waitFor(
        [&] {
            QObject* player = findObject("loadingLottie", false);
            return player && player->property("status").toInt() == 2; // LottieAnimation.Ready
        },
        20000));
    EXPECT_TRUE(waitFor([&] { return frames >= 3; }, 5000)) << "it plays again";
}

TEST_F(LoadingViewUi, AHiddenOverlayNeitherTicksNorPlays) {
    load(R"(
import QtQuick
import Velisto.TuCommon
LoadingView { visible: false })");
    EXPECT_FALSE(findItem("loadingAnimation")->property("active").toBool());
    // The text is not to tick, and there is no signal for an absence: a fixed window.
    settle(1200);
    EXPECT_EQ(findItem("loadingText")->property("text").toString(), "Loading media");
}

} // namespace
} // namespace velisto
