// The time observer and the readouts it feeds, on real players.
#include "CoreFolder/Playback/PlayerControlsViewModel.h"

#include "PlaybackTestSupport.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using test::pumpUntil;

class PlayerControlsViewModelTest : public testing::Test {
protected:
    // The clip is written once for the whole suite and only read by the tests; TearDownTestSuite
    // frees the path object, not the file.
    static void SetUpTestSuite() {
        s_clip = new std::filesystem::path(
            test::writeClip(test::makeTempDir("controls") / "clip.mp4", 64, 48, 30));
    }
    static void TearDownTestSuite() { delete s_clip; }
    static std::filesystem::path* s_clip;
    // Being a fixture member, it is new for each test and outlives the models and wrappers that
    // the test body builds on it.
    ManualDispatcher dispatcher;
};
std::filesystem::path* PlayerControlsViewModelTest::s_clip = nullptr;

TEST_F(PlayerControlsViewModelTest, AnUnknownDurationMovesTheTimeButNotTheProgress) {
    auto player = std::make_shared<Player>(); // no item yet: duration 0
    MediaPlayerWrapper wrapper(player, dispatcher);
    EXPECT_TRUE(wrapper.hasPeriodicObserver());
    std::vector<double> times;
    std::vector<float> progress;
    auto a = wrapper.currentTimePublisher().connect([&](double t) { times.push_back(t); });
    auto b = wrapper.currentProgressPublisher().connect([&](float p) { progress.push_back(p); });
    // Calls the observer's tick by hand, so the time is exact and no playback is needed.
    wrapper.tick(0.4);
    EXPECT_EQ(times, std::vector<double>{0.4});
    EXPECT_TRUE(progress.empty());

    auto ready = test::readyPlayer(*s_clip);
    MediaPlayerWrapper known(ready, dispatcher);
    // Adds to the same vector, which is still empty here, so the single entry checked below must
    // come from this wrapper.
    auto c = known.currentProgressPublisher().connect([&](float p) { progress.push_back(p); });
    known.tick(1.5); // past the end: not clamped
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_NEAR(progress[0], 1.5 / ready->duration(), 1e-6);
}

TEST_F(PlayerControlsViewModelTest, ProgressFreezesWhileUpdatesAreOffAndTheTimeMovesOn) {
    auto player = test::readyPlayer(*s_clip);
    PlayerControlsViewModel model(dispatcher);
    model.attach(player);
    player->play();
    // Waits for progress above zero, so that the frozen value cannot be mistaken for an initial
    // one.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return model.progressValue() > 0.1f; }));
    model.setAcceptProgressUpdates(false);
    const float frozen = model.progressValue();
    const double timeBefore = model.currentTime();
    // Proves that ticks still arrive while progress is held; without it, a stalled player would
    // pass the next check too.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return model.currentTime() > timeBefore + 0.2; }));
    EXPECT_EQ(model.progressValue(), frozen);
    model.setAcceptProgressUpdates(true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return model.progressValue() > frozen; }));
    player->pause();
}

TEST_F(PlayerControlsViewModelTest, ASecondPlayerReplacesTheFirst) {
    auto first = test::readyPlayer(*s_clip);
    auto second = test::readyPlayer(*s_clip);
    PlayerControlsViewModel model(dispatcher);
    model.attach(first);
    first->play();
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return model.currentTime() > 0.1; }));

    // Attaches over the first player with no detach in between, so attach itself has to drop the
    // old one.
    model.attach(second);
    ASSERT_EQ(model.mediaPlayer()->player(), second);
    // The second player is never started, so its time stays at the seek target and a later change
    // could only come from elsewhere.
    second->seek(0.05); // one tick after the seek
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return std::abs(model.currentTime() - 0.05) < 1e-6; }));
    // The first keeps playing; none of its ticks reach the model any more.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    // Runs on the real clock because the first player does. That player is already past 0.1, so a
    // stray tick from it would push the time well away from 0.05.
    while (std::chrono::steady_clock::now() < until)
        dispatcher.advance(std::chrono::milliseconds(1));
    EXPECT_NEAR(model.currentTime(), 0.05, 1e-6);
    first->pause();
}

TEST_F(PlayerControlsViewModelTest, DetachingAfterThePlayerIsGoneKeepsTheValues) {
    PlayerControlsViewModel model(dispatcher);
    {
        // The inner scope drops the test's own reference to the player before detach is called.
        auto player = test::readyPlayer(*s_clip);
        model.attach(player);
        player->seek(0.5);
        ASSERT_TRUE(pumpUntil(dispatcher, [&] { return model.currentTime() > 0.4; }));
    }
    // Runs what is already queued, so that detach is tested with no ready work left over.
    dispatcher.runReady();
    model.detach();
    EXPECT_EQ(model.mediaPlayer(), nullptr);
    // The seek went to 0.5, so a detach that reset the readouts to zero would fail here.
    EXPECT_GT(model.currentTime(), 0.4);
    EXPECT_GT(model.progressValue(), 0.4f);
}

} // namespace
} // namespace velisto
