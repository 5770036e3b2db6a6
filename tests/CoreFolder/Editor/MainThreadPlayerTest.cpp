// Every callback of a player reaches the main thread through the dispatcher,
// and none once the wrapper is gone.
#include "CoreFolder/Editor/MainThreadPlayer.h"
#include "CoreFolder/Editor/VideoHistogramService.h"

#include "EditorTestSupport.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <thread>

namespace velisto {
namespace {

using namespace std::chrono_literals;
using test::pumpUntil;

class MainThreadPlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_clip = new std::filesystem::path(
            test::writeClip(test::makeTempDir("main-player") / "clip.mp4", 64, 48, 15));
    }
    static void TearDownTestSuite() { delete s_clip; }
    // Lets the decode thread run while nothing drains the dispatcher.
    static void letDecodeRun(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }
    static std::filesystem::path* s_clip;
    ManualDispatcher dispatcher;
    std::thread::id mainThread = std::this_thread::get_id();
};
std::filesystem::path* MainThreadPlayerTest::s_clip = nullptr;

TEST_F(MainThreadPlayerTest, EveryCallbackArrivesThroughTheDispatchersQueue) {
    auto player = std::make_shared<Player>();
    MainThreadPlayer main(player, dispatcher);
    std::vector<std::string> events;
    auto record = [&](std::string event) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << event;
        events.push_back(std::move(event));
    };
    int frames = 0;
    main.setStatusHandler([&](PlayerStatus status) {
        if (status == PlayerStatus::ReadyToPlay)
            record("ready");
    });
    main.addFrameTap([&](const auto& frame, double) {
        EXPECT_TRUE(frame);
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ++frames;
    });
    player->replaceItem(*s_clip);
    letDecodeRun(300ms);
    EXPECT_TRUE(events.empty()) << "nothing runs outside the dispatcher";
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return !events.empty(); }));
    EXPECT_EQ(events.front(), "ready");

    main.addPeriodicTimeObserver(0.1, [&](double) { record("tick"); });
    main.addBoundaryTimeObserver({0.2}, [&] { record("boundary"); });
    main.setEndHandler([&] { record("end"); });
    bool finished = false;
    main.seek(0.1, SeekTolerance::exact(), [&](bool done) {
        record("seek");
        finished = done;
    });
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return finished; }));
    player->play();
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return !events.empty() && events.back() == "end"; }));
    for (const char* kind : {"tick", "boundary", "seek"})
        EXPECT_NE(std::find(events.begin(), events.end(), kind), events.end()) << kind;
    EXPECT_GT(frames, 0);

    // Newest frame wins: a burst of frames while the main thread is busy
    // arrives as one. The burst ends before the main thread drains its
    // queue, which runs what arrives while it drains too.
    frames = 0;
    player->seek(0);
    player->play();
    letDecodeRun(400ms);
    player->pause();
    letDecodeRun(100ms);
    dispatcher.runReady();
    EXPECT_EQ(frames, 1);
}

TEST_F(MainThreadPlayerTest, NothingArrivesOnceTheWrapperIsGone) {
    auto player = std::make_shared<Player>();
    player->replaceItem(*s_clip);
    int calls = 0;
    {
        MainThreadPlayer main(player, dispatcher);
        main.addPeriodicTimeObserver(0.05, [&](double) { ++calls; });
        main.addFrameTap([&](const auto&, double) { ++calls; });
        main.seek(0.2, SeekTolerance::exact(), [&](bool) { ++calls; });
        player->play();
        letDecodeRun(300ms); // callbacks are queued, not run
    }
    dispatcher.runReady();
    letDecodeRun(100ms);
    dispatcher.runReady();
    EXPECT_EQ(calls, 0);
    player->pause();

    // A wrapper over a player that is gone completes its seek unfinished, later.
    MainThreadPlayer orphan(std::weak_ptr<Player>{}, dispatcher);
    std::optional<bool> finished;
    orphan.seek(1, SeekTolerance::exact(), [&](bool done) { finished = done; });
    EXPECT_FALSE(finished);
    dispatcher.runReady();
    EXPECT_EQ(finished, false);
}

// The surface's tap and the histogram's both see frames: neither replaces the other.
TEST_F(MainThreadPlayerTest, TheHistogramKeepsUpdatingBesideTheSurface) {
    auto player = std::make_shared<Player>();
    player->replaceItem(*s_clip);
    VideoHistogramService histogram(std::chrono::milliseconds(0), dispatcher);
    int histogramFrames = 0;
    histogram.attach(player, [&] { ++histogramFrames; });
    MainThreadPlayer surface(player, dispatcher);
    int surfaceFrames = 0;
    surface.addFrameTap([&](const auto&, double) { ++surfaceFrames; });
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return player->status() == PlayerStatus::ReadyToPlay; }));
    player->play();
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return histogramFrames >= 3 && surfaceFrames >= 3; }));
    player->pause();
}

} // namespace
} // namespace velisto
