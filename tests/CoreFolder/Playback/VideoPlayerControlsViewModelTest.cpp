// The inline controls' state and scrubbing, bound to a real editor media
// view model playing a generated clip.
#include "CoreFolder/Playback/VideoPlayerControlsViewModel.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "PlaybackTestSupport.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>

namespace velisto {
namespace {

using test::pumpUntil;
using Medium = VideoControllerViewModel::Medium;

// The clips are written once and shared by the whole suite, while each test gets its own
// dispatcher and opens its own controller. Work queued on that dispatcher moves on as the test
// pumps it, so a check made without pumping sees the state right after the call.
class VideoPlayerControlsViewModelTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto dir = test::makeTempDir("inline-controls");
        s_clip = new std::filesystem::path(test::writeClip(dir / "clip.mp4", 64, 48, 30));
        // 100 frames at 10 fps give the 10 s that the drag test counts on.
        s_long = new std::filesystem::path(test::writeClipAt(dir / "ten.mp4", 10, 100));
        // Cut short with its index at the front: it opens, and its pictures run out part way.
        std::ifstream in(*s_clip, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        s_cut = new std::filesystem::path(dir / "cut.mp4");
        // The size is multiplied before it is divided, because 6 / 10 on its own is 0 in integers:
        // 1001 bytes keep 600. The temporary stream closes at the end of the statement, so the
        // file is complete before a test opens it.
        std::ofstream(*s_cut, std::ios::binary) << bytes.substr(0, bytes.size() * 6 / 10);
    }
    static void TearDownTestSuite() {
        delete s_clip;
        delete s_long;
        delete s_cut;
    }
    std::shared_ptr<VideoControllerViewModel> open(const std::filesystem::path& path) {
        Medium medium;
        medium.id = path.filename().string();
        medium.url = path;
        medium.mediaType = Medium::MediaType::video;
        medium.ext = "mp4";
        VideoControllerDependencies dependencies;
        dependencies.dispatcher = &dispatcher;
        auto controller = VideoControllerViewModel::create({medium}, 0, dependencies);
        controller->selectInput(0, true);
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value. On a timeout the test goes on with a controller that isn't ready.
        EXPECT_TRUE(pumpUntil(dispatcher, [&] { return controller->ready(); }));
        return controller;
    }
    // Waits until the player shows `seconds` (after a seek lands).
    bool landsAt(const Player& player, double seconds) {
        // 0.002 s is a little more than one tick of the 1/600 s grid (about 0.0017 s), so rounding
        // a target to the grid can't fail the wait.
        return pumpUntil(dispatcher, [&] { return std::abs(player.currentTime() - seconds) < 0.002; });
    }
    static std::filesystem::path* s_clip;
    static std::filesystem::path* s_long;
    static std::filesystem::path* s_cut;
    ManualDispatcher dispatcher;
};
std::filesystem::path* VideoPlayerControlsViewModelTest::s_clip = nullptr;
std::filesystem::path* VideoPlayerControlsViewModelTest::s_long = nullptr;
std::filesystem::path* VideoPlayerControlsViewModelTest::s_cut = nullptr;

TEST_F(VideoPlayerControlsViewModelTest, PlayingToTheEndShowsReplayWhichRewindsAndPlays) {
    auto controller = open(*s_clip);
    VideoPlayerControlsViewModel vm(dispatcher);
    vm.bind(controller);
    EXPECT_EQ(vm.playbackState(), PlaybackState::paused);
    vm.togglePlayPause();
    EXPECT_EQ(vm.playbackState(), PlaybackState::playing);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm.playbackState() == PlaybackState::ended; }));
    // Reaching the end also counts as paused, and the player itself has stopped.
    EXPECT_TRUE(vm.playerPaused());
    auto player = controller->videoPlayer();
    EXPECT_EQ(player->rate(), 0);

    vm.togglePlayPause(); // replay
    EXPECT_EQ(vm.playbackState(), PlaybackState::playing);
    // Read without pumping: the bar goes back to 0 with the call and doesn't wait for the rewind
    // to land.
    EXPECT_EQ(vm.controlsViewModel().progressValue(), 0.0f);
    // A rate of 1 alone could be seen before the rewind; the position below 0.9 shows that it
    // happened.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return player->rate() == 1 && player->currentTime() < 0.9; }));
    vm.pause();

    // Within 0.01 s of the end, play rewinds first as well.
    vm.seekExactly(controller->duration() - 0.005);
    // The player lands on the 1/600 s grid, so the expected time is rounded the same way. With a
    // duration of 1 s, 0.995 s would be tick 597.
    ASSERT_TRUE(landsAt(*player, ScrubSeekEngine::onTimescale(controller->duration() - 0.005)));
    vm.play();
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return player->currentTime() < 0.9; }));
    vm.pause();
}

// Playback that stops where the clip is damaged ends like a clip's end: the
// controls show replay, which plays what reads from the start again.
TEST_F(VideoPlayerControlsViewModelTest, PlayingIntoDamageShowsReplayWhichPlaysFromTheStart) {
    auto controller = open(*s_cut);
    VideoPlayerControlsViewModel vm(dispatcher);
    vm.bind(controller);
    auto player = controller->videoPlayer();
    vm.togglePlayPause();
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm.playbackState() == PlaybackState::ended; }));
    // The controls report a plain end; only the player's own status tells that reading failed.
    EXPECT_EQ(player->status(), PlayerStatus::Failed);
    const double stoppedAt = player->currentTime();
    // The file keeps 60 % of its bytes, so playback has to stop clearly before the full duration;
    // 0.8 leaves room for pictures of uneven size.
    EXPECT_LT(stoppedAt, controller->duration() * 0.8);

    vm.togglePlayPause(); // replay
    EXPECT_EQ(vm.playbackState(), PlaybackState::playing);
    // All three are needed: the player has left Failed, it is running, and it is earlier than
    // where it stopped, so it did not just resume at the damage.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] {
        return player->status() == PlayerStatus::ReadyToPlay && player->rate() == 1 &&
               player->currentTime() < stoppedAt;
    }));
    vm.pause();
}

TEST_F(VideoPlayerControlsViewModelTest, MuteSeekAndBindFollowThePlayer) {
    auto controller = open(*s_clip);
    auto player = controller->videoPlayer();
    VideoPlayerControlsViewModel vm(dispatcher);
    vm.bind(controller);
    vm.toggleMute();
    EXPECT_TRUE(vm.isMuted());
    EXPECT_TRUE(player->isMuted());
    // Muting sets the player's volume to 0 as well as its flag, and unmuting brings it back to 1.
    EXPECT_EQ(player->volume(), 0.0f);
    vm.toggleMute();
    EXPECT_FALSE(player->isMuted());
    EXPECT_EQ(player->volume(), 1.0f);

    const double d = controller->duration();
    vm.seekExactly(99);
    // 99 s is held to the duration, and -5 s below to 0. The readouts show the held value at once,
    // before the player has landed.
    EXPECT_EQ(vm.controlsViewModel().progressValue(), 1.0f);
    EXPECT_DOUBLE_EQ(vm.controlsViewModel().currentTime(), d);
    ASSERT_TRUE(landsAt(*player, ScrubSeekEngine::onTimescale(d)));
    vm.seekExactly(-5);
    EXPECT_EQ(vm.controlsViewModel().progressValue(), 0.0f);
    ASSERT_TRUE(landsAt(*player, 0));

    // A restored playhead survives every bind; a muted player stays muted.
    player->seek(0.5);
    ASSERT_TRUE(landsAt(*player, 0.5));
    player->setMuted(true);
    // Binding repeatedly would expose a bind that seeks, unmutes or lets the time drift a little
    // each round.
    for (int bind = 0; bind < 3; ++bind) {
        vm.bind(controller);
        EXPECT_NEAR(vm.controlsViewModel().currentTime(), 0.5, 1e-9);
        EXPECT_NEAR(vm.controlsViewModel().progressValue(), 0.5 / d, 1e-6);
        EXPECT_TRUE(vm.isMuted());
        EXPECT_EQ(player->volume(), 0.0f);
    }
    // Runs whatever the binds may have queued, so a late seek would move the playhead before this
    // check.
    dispatcher.runReady();
    EXPECT_NEAR(player->currentTime(), 0.5, 1e-9);

    // Bound to a playing player: the pause symbol.
    player->play();
    vm.bind(controller);
    EXPECT_EQ(vm.playbackState(), PlaybackState::playing);
    vm.pause();
}

TEST_F(VideoPlayerControlsViewModelTest, ADragEndsWithOneExactSeekAndResumesOnlyWhatPlayed) {
    auto controller = open(*s_long);
    auto player = controller->videoPlayer();
    ASSERT_NEAR(controller->duration(), 10.0, 0.01);
    VideoPlayerControlsViewModel vm(dispatcher);
    vm.bind(controller);

    // Paused before: stays paused, lands exactly on 40 %.
    vm.beginScrubbing();
    EXPECT_TRUE(controller->isScrubbing());
    EXPECT_FALSE(vm.controlsViewModel().acceptProgressUpdates());
    vm.scrub(-0.5f); // below 0 counts as 0
    EXPECT_EQ(vm.controlsViewModel().progressValue(), 0.0f);
    // On the 10 s clip these are targets of 1, 3 and 4 s, sent without pumping, so a fast seek is
    // still running when the drag ends.
    for (float p : {0.1f, 0.3f, 0.4f})
        vm.scrub(p);
    EXPECT_TRUE(vm.scrubSeekEngine().isSeekInFlight());
    vm.endScrubbing();
    EXPECT_FALSE(controller->isScrubbing());
    // Progress updates stay off after the drag ends until the final seek is done. Otherwise the
    // player's older time could pull the bar back from where the finger left it.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm.controlsViewModel().acceptProgressUpdates(); }));
    EXPECT_FLOAT_EQ(vm.controlsViewModel().progressValue(), 0.4f);
    // The progress is a float: 0.4f times 10 s is about 4.00000006, hence the wider margin than
    // for the player, which sits on tick 2400 of the 1/600 s grid.
    EXPECT_NEAR(vm.controlsViewModel().currentTime(), controller->duration() * 0.4, 1e-5);
    EXPECT_NEAR(player->currentTime(), ScrubSeekEngine::onTimescale(controller->duration() * 0.4), 1e-9);
    EXPECT_EQ(player->rate(), 0);
    EXPECT_TRUE(vm.playerPaused());

    // Playing before: paused during the drag, resumed after the final seek.
    vm.play();
    vm.beginScrubbing();
    EXPECT_TRUE(vm.playingBeforeScrub());
    EXPECT_EQ(player->rate(), 0);
    vm.scrub(1.7f); // above 1 counts as 1
    EXPECT_EQ(vm.controlsViewModel().progressValue(), 1.0f);
    vm.scrub(0.2f);
    vm.endScrubbing();
    // The flag is cleared when the drag ends, before playback has resumed, so the resume can't be
    // judged by it.
    EXPECT_FALSE(vm.playingBeforeScrub());
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return player->rate() == 1; }));
    // Playing again, the bar moves on from 0.2 as the clip plays.
    vm.pause();
    // The lower bound allows for float rounding only. The upper one, 0.05 of 10 s, leaves half a
    // second of playback between the resume and the pause.
    EXPECT_GE(vm.controlsViewModel().progressValue(), 0.2f - 1e-6f);
    EXPECT_NEAR(vm.controlsViewModel().progressValue(), 0.2f, 0.05f);

    // A value set while no drag runs changes the readouts only.
    const std::uint64_t generation = vm.scrubSeekEngine().generation();
    vm.scrub(0.7f);
    EXPECT_FLOAT_EQ(vm.controlsViewModel().progressValue(), 0.7f);
    EXPECT_FALSE(vm.scrubSeekEngine().isSeekInFlight());
    // Each dispatch raises the generation, so an unchanged number proves that no seek was sent,
    // not even one already finished.
    EXPECT_EQ(vm.scrubSeekEngine().generation(), generation);
}

TEST_F(VideoPlayerControlsViewModelTest, UnusableDurationsIgnoreValuesAndAnEndedDragStillResumes) {
    auto controller = open(*s_clip);
    auto player = controller->videoPlayer();
    for (double duration :
         {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        // The function replaces the duration the controls would read; the clip behind it is sound
        // and really plays.
        VideoPlayerControlsViewModel vm(dispatcher, [duration](const Player&) { return duration; });
        vm.bind(controller);
        vm.play();
        vm.beginScrubbing();
        EXPECT_EQ(player->rate(), 0);
        vm.scrub(0.5f);
        EXPECT_EQ(vm.controlsViewModel().progressValue(), 0.0f) << duration;
        EXPECT_FALSE(vm.scrubSeekEngine().isSeekInFlight()) << duration;
        vm.endScrubbing();
        // With no usable duration there is no final seek to wait for, so updates and playback are
        // back without any pumping.
        EXPECT_TRUE(vm.controlsViewModel().acceptProgressUpdates()) << duration;
        EXPECT_EQ(player->rate(), 1) << "resumed: " << duration;
        // The controller and its player carry over to the next duration, so each round leaves them
        // paused.
        vm.pause();
        vm.seekExactly(0.5); // skipped
        EXPECT_EQ(vm.controlsViewModel().progressValue(), 0.0f);
    }
}

} // namespace
} // namespace velisto
