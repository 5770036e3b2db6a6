/*
 * Plays small generated clips in a Player and checks readiness, the frames shown, the observers,
 * the frame size limit and seeking. The player works asynchronously, so the tests start an action,
 * wait with eventually() for its effect and only then compare; what the callbacks record is atomic
 * or guarded by a mutex. A frame's grey level tells its number, which lets a test name the picture
 * it sees. One H.264 clip is written once for the suite, and tests that need another codec or size
 * write their own.
 */
#include "MediaTestClips.h"

#include "Platform/Media/MediaError.h"
#include "Platform/Media/Player.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velisto {
namespace {

using test::eventually;

using namespace std::chrono_literals;

class PlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_clip = new std::filesystem::path(test::makeTempDir("player") / "clip.mp4");
        test::writeClip(*s_clip, test::clipSettings(VideoCodec::H264, ContainerFormat::MP4));
    }
    static void TearDownTestSuite() { delete s_clip; }
    static std::filesystem::path* s_clip;
};
std::filesystem::path* PlayerTest::s_clip = nullptr;

TEST_F(PlayerTest, BecomesReadyShowingTheFirstFrameOrFailsWithTheError) {
    Player player;
    std::atomic<int> readyCalls = 0;
    // Adds 1 for a change to ReadyToPlay and 0 for any other status.
    player.setStatusHandler([&](PlayerStatus s) { readyCalls += s == PlayerStatus::ReadyToPlay; });
    EXPECT_EQ(player.status(), PlayerStatus::Unknown);
    player.replaceItem(*s_clip);
    ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::ReadyToPlay; }));
    EXPECT_EQ(readyCalls, 1);
    EXPECT_NEAR(player.duration(), 1.0, 0.02);
    ASSERT_TRUE(player.currentFrame());
    EXPECT_EQ(test::frameIndexForLevel(test::meanLevel(*player.currentFrame())), 0);

    // The same player is used again, so the failure has to replace the ready state of the clip
    // before.
    player.replaceItem(s_clip->parent_path() / "missing.mp4");
    ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::Failed; }));
    ASSERT_TRUE(player.error());
    EXPECT_TRUE(isMediaError(*player.error(), MediaErrorCode::FileNotFound));
}

TEST_F(PlayerTest, PlaysThroughTheHookToTheEndWithObservers) {
    Player player;
    player.replaceItem(*s_clip);
    ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::ReadyToPlay; }));

    std::mutex mutex;
    std::vector<double> hookTimes, tapTimes, ticks;
    std::atomic<int> boundaryHits = 0, ends = 0;
    player.setCompositionHook([&](const PixelBuffer& source, double t) -> Expected<PixelBuffer> {
        std::lock_guard lock(mutex);
        hookTimes.push_back(t);
        return source.clone();
    });
    player.addFrameTap([&](const std::shared_ptr<const PixelBuffer>& frame, double t) {
        std::lock_guard lock(mutex);
        // Ties picture to time: at 10 fps a frame at 0.3 s must show level number 3. Rounding
        // absorbs times that fall just short of a multiple of 0.1.
        EXPECT_EQ(test::frameIndexForLevel(test::meanLevel(*frame)), static_cast<int>(std::lround(t * 10)));
        tapTimes.push_back(t);
    });
    player.addPeriodicTimeObserver(0.25, [&](double t) {
        std::lock_guard lock(mutex);
        ticks.push_back(t);
    });
    // At about 0.99 s this lies after the start of the last frame, at 0.9 s, so it is hit only if
    // the clock runs on through that frame's duration.
    player.addBoundaryTimeObserver({player.duration() - 0.01}, [&] { ++boundaryHits; });
    player.setEndHandler([&] { ++ends; });

    // Setting a rate starts playback by itself; play() is not called.
    player.setRate(4.0); // a quarter of a second of wall time
    EXPECT_DOUBLE_EQ(player.rate(), 4.0);
    ASSERT_TRUE(eventually([&] { return ends == 1; }));
    EXPECT_EQ(player.rate(), 0.0);
    EXPECT_NEAR(player.currentTime(), player.duration(), 1e-9);
    EXPECT_EQ(boundaryHits, 1);
    std::lock_guard lock(mutex);
    EXPECT_EQ(hookTimes.size(), 9u); // frames 1..9; frame 0 was shown before the hook was set
    // Equal lists mean that each composed frame reached the tap once, and in the order of
    // composition.
    EXPECT_EQ(tapTimes, hookTimes);
    EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end()));
    // One second of clip time holds four steps of 0.25 s, whatever the playback rate.
    EXPECT_GE(ticks.size(), 4u);
}

// Play pressed the moment a clip opens, over and over in one player and
// between clips: every time playback gets going and frames after the first
// reach the tap, within a bounded wait.
TEST_F(PlayerTest, PlayAskedForRightAfterOpeningPlays) {
    // Rounds alternate between this clip and the H.264 one, so each replacement also changes the
    // codec.
    const auto hevc = test::makeTempDir("player-hevc") / "clip.mp4";
    test::writeClip(hevc, test::clipSettings(VideoCodec::HEVC, ContainerFormat::MP4));
    Player player;
    player.setAudioOutput(nullptr);
    std::atomic<double> newest = -1;
    player.addFrameTap([&](const std::shared_ptr<const PixelBuffer>&, double t) { newest = t; });
    for (int round = 0; round < 50; ++round) {
        const auto& clip = round % 2 ? hevc : *s_clip;
        // Reset before the clip is replaced, or the time left by the round before would satisfy
        // the wait at once.
        newest = -1;
        player.replaceItem(clip);
        // Asked for without waiting for readiness: the player has to remember the rate while the
        // clip opens.
        player.setRate(4.0);
        // The opening frame at 0 s is not enough; 0.3 s is reached only when playback really
        // moves, after some 75 ms at rate 4.
        EXPECT_TRUE(eventually([&] { return newest.load() >= 0.3; }, 3s))
            << "round " << round << ": the newest frame shown is at " << newest.load() << " s, the player at "
            << player.currentTime() << " s, rate " << player.rate();
    }
}

// Played faster than the decoder can read its frames (every frame late
// when it comes), the picture still moves: late frames go, but one is shown
// whenever the picture has stood for a while, not only the last.
TEST_F(PlayerTest, PlayedFasterThanItDecodesThePictureStillMoves) {
    const auto big = test::makeTempDir("player-big") / "clip.mp4";
    // 400 frames at 10 fps make 40 s, each 1280 x 720 so that decoding takes real work.
    test::writeClip(big, test::clipSettings(VideoCodec::H264, ContainerFormat::MP4, 1280, 720), 400);
    Player player;
    player.setAudioOutput(nullptr);
    player.replaceItem(big);
    ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::ReadyToPlay; }));
    std::mutex mutex;
    std::vector<double> shown;
    player.addFrameTap([&](const std::shared_ptr<const PixelBuffer>&, double t) {
        std::lock_guard lock(mutex);
        shown.push_back(t);
    });
    std::atomic<int> ends = 0;
    player.setEndHandler([&] { ++ends; });
    player.setRate(80.0); // 40 s of clip in half a second, 800 frames a second
    ASSERT_TRUE(eventually([&] { return ends == 1; }, 30s));
    std::lock_guard lock(mutex);
    // Frames of the final second do not count, since the last frame alone would not show that the
    // picture moved on the way.
    const auto beforeTheLast =
        std::count_if(shown.begin(), shown.end(), [&](double t) { return t < player.duration() - 1; });
    EXPECT_GE(beforeTheLast, 2) << "frames shown: " << shown.size();
}

TEST_F(PlayerTest, ANewFrameBoxSizesTheFramesDecodedAfterIt) {
    Player player;
    player.replaceItem(*s_clip);
    ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::ReadyToPlay; }));
    const int width = player.currentFrame()->width();
    const int height = player.currentFrame()->height();
    std::mutex mutex;
    std::vector<std::pair<int, int>> sizes; // of the sources the hook sees
    player.setCompositionHook([&](const PixelBuffer& source, double) -> Expected<PixelBuffer> {
        std::lock_guard lock(mutex);
        sizes.emplace_back(source.width(), source.height());
        return source.clone();
    });
    // The zero sets no limit on the height, which follows the width in proportion: a 64 x 64 clip
    // comes out as 32 x 32. The frame already shown keeps its size, so the seek below is needed to
    // have one decoded anew.
    player.setMaximumFrameSize(width / 2, 0);
    bool done = false;
    player.seek(0.5, SeekTolerance::exact(), [&](bool finished) {
        std::lock_guard lock(mutex);
        // Takes the seek's own result, so a seek that was superseded would not end the wait.
        done = finished;
    });
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(mutex);
        return done;
    }));
    std::lock_guard lock(mutex);
    ASSERT_FALSE(sizes.empty());
    // Only the newest size is compared, as an earlier composition may still have had a source of
    // the old size.
    EXPECT_EQ(sizes.back(), std::make_pair(width / 2, height / 2));
    EXPECT_EQ(player.currentFrame()->width(), width / 2);
}

TEST_F(PlayerTest, SeeksExactlyAndSupersededSeeksCompleteUnfinished) {
    Player player;
    player.replaceItem(*s_clip);
    ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::ReadyToPlay; }));

    std::atomic<int> finished = 0, unfinished = 0;
    // Counts each completion in exactly one of the two counters.
    const auto completion = [&](bool done) { ++(done ? finished : unfinished); };
    for (int i = 0; i < 5; ++i) // a burst: only the newest may run
        player.seek(0.1 * i, SeekTolerance::exact(), completion);
    player.seek(0.7, SeekTolerance::exact(), completion);
    // A sum of six shows that superseded seeks report back too, and are not dropped silently.
    ASSERT_TRUE(eventually([&] { return finished + unfinished == 6; }));
    // How many of the burst run before being superseded depends on timing; only the last is sure
    // to finish.
    EXPECT_GE(finished, 1);
    EXPECT_NEAR(player.currentTime(), 0.7, 1e-9);
    EXPECT_EQ(test::frameIndexForLevel(test::meanLevel(*player.currentFrame())), 7);

    // A paused frame is re-composed on request with the new hook.
    player.setCompositionHook([](const PixelBuffer&, double) -> Expected<PixelBuffer> {
        // Fails instead of returning a picture, which shows what the player does with a frame it
        // cannot grade.
        return makeError("Grading", 1, "render failed");
    });
    player.refreshCurrentFrame();
    ASSERT_TRUE(eventually([&] {
        auto frame = player.currentFrame();
        // Reads the alpha byte of pixel (60, 60), the fourth of its four bytes; in an opaque frame
        // it would be 255.
        return frame && frame->row<std::uint8_t>(60)[4 * 60 + 3] == 0; // a failed grade shows transparent
    }));
}

} // namespace
} // namespace velisto
