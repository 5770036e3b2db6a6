/*
 * Steps the scrub seek engine by hand, with a delegate that records each seek and keeps its
 * completion, so a test decides when and in what order seeks finish. A scrub sets a pending
 * target, which is then dispatched at once, supersedes the running seek, or waits for that seek's
 * completion. Time comes from a manual dispatcher, so the spacing between seeks is stepped rather
 * than waited for. Real clips are opened just to derive tolerances from frame rates.
 */
#include "CoreFolder/Playback/ScrubSeekEngine.h"
#include "CoreFolder/Playback/VideoPlayerControlsViewModel.h"

#include "PlaybackTestSupport.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using namespace std::chrono_literals;

// Records the engine's seeks and holds their completions until a test runs them.
struct FakeDelegate : ScrubSeekEngineDelegate {
    struct Seek {
        double seconds = 0, before = 0, after = 0;
        std::function<void()> completion;
    };
    void cancelPendingSeeks() override { ++cancels; }
    void performSeek(double seconds, double before, double after, std::function<void()> completion) override {
        seeks.push_back({seconds, before, after, std::move(completion)});
    }
    std::vector<Seek> seeks;
    int cancels = 0;
};

class ScrubSeekEngineTest : public testing::Test {
protected:
    ScrubSeekEngineTest() {
        engine.delegate = &delegate;
        // Two frames at this rate: 2 / 30 = 1/15 s.
        engine.setFastSeekTolerance(1.0 / 15); // 30 fps
    }
    // A target set and handled as the controls' value change does it.
    void scrubTo(double seconds) {
        engine.setPendingTarget(seconds);
        // The flag tells whether the dispatch overrides a running seek. When neither branch is
        // taken, the target stays pending and the running seek's completion picks it up.
        if (!engine.isSeekInFlight())
            engine.dispatchPendingSeek(false);
        else if (engine.shouldSeek(seconds))
            engine.dispatchPendingSeek(true);
    }
    // Declared ahead of the engine, which is built from it; members are destroyed in reverse
    // order, so the dispatcher and the delegate outlive the engine.
    ManualDispatcher dispatcher;
    FakeDelegate delegate;
    ScrubSeekEngine engine{dispatcher};
};

TEST_F(ScrubSeekEngineTest, ToleranceFollowsTheFrameRate) {
    const auto dir = test::makeTempDir("scrub-tolerance");
    struct Case {
        int fps;
        double tolerance;
    };
    // The tolerance is two frames, 2 / 24 = 1/12 s for the first case, but not below 1/30 s: at
    // 120 fps two frames would be 1/60 s, and 1/30 s is expected.
    for (const Case c : {Case{24, 1.0 / 12}, Case{30, 1.0 / 15}, Case{60, 1.0 / 30}, Case{120, 1.0 / 30}}) {
        auto player = test::readyPlayer(test::writeClipAt(dir / (std::to_string(c.fps) + ".mp4"), c.fps, 4));
        EXPECT_NEAR(VideoPlayerControlsViewModel::fastSeekTolerance(*player), c.tolerance, 1e-9) << c.fps;
    }
    Player empty; // no item, so no video track
    EXPECT_DOUBLE_EQ(VideoPlayerControlsViewModel::fastSeekTolerance(empty), 1.0 / 15);
}

TEST_F(ScrubSeekEngineTest, OneFastSeekInFlightAndOnlyTheNewestTargetWaits) {
    scrubTo(2.0);
    ASSERT_EQ(delegate.seeks.size(), 1u);
    EXPECT_DOUBLE_EQ(delegate.seeks[0].seconds, 2.0);
    EXPECT_NEAR(delegate.seeks[0].before, 1.0 / 15, 1e-12);
    EXPECT_NEAR(delegate.seeks[0].after, 1.0 / 15, 1e-12);
    EXPECT_TRUE(engine.isSeekInFlight());

    // 50 ms is well past the minimum gap of 1/90 s (about 11 ms), so direction alone makes the
    // next targets wait.
    dispatcher.advance(50ms);
    scrubTo(1.5); // backward: waits
    scrubTo(1.2); // replaces the pending one
    EXPECT_EQ(delegate.seeks.size(), 1u);
    EXPECT_EQ(engine.pendingTargetSeconds(), 1.2);

    delegate.seeks[0].completion();
    ASSERT_EQ(delegate.seeks.size(), 2u) << "the completion dispatches the newest target";
    EXPECT_DOUBLE_EQ(delegate.seeks[1].seconds, 1.2);
    EXPECT_FALSE(engine.pendingTargetSeconds());
    delegate.seeks[1].completion();
    EXPECT_FALSE(engine.isSeekInFlight());
}

TEST_F(ScrubSeekEngineTest, SupersedesOnlyFarEnoughAheadAndNotTooSoon) {
    scrubTo(1.0);
    // Too early: within 1/90 s of the dispatch.
    dispatcher.advance(5ms);
    EXPECT_FALSE(engine.shouldSeek(3.0));
    // Short forward: below the 1/30 s threshold of a 1/15 s tolerance.
    dispatcher.advance(20ms);
    // 25 ms have passed since the dispatch, so only distance decides here: 1/40 = 0.025 s falls
    // short of 0.033 s.
    EXPECT_FALSE(engine.shouldSeek(1.0 + 1.0 / 40));
    EXPECT_TRUE(engine.shouldSeek(1.0 + 1.0 / 30));
    EXPECT_FALSE(engine.shouldSeek(0.9)) << "backward never supersedes";

    engine.setFastSeekTolerance(1.0 / 30); // 60 fps: threshold 1/60 s
    EXPECT_TRUE(engine.shouldSeek(1.0 + 1.0 / 59));
    EXPECT_FALSE(engine.shouldSeek(1.0 + 1.0 / 70));
    engine.setFastSeekTolerance(1.0 / 600); // the threshold never drops below 1/240 s
    // Half of this tolerance would be 1/1200 s, which 1/300 s exceeds; the 1/240 s floor is what
    // refuses it.
    EXPECT_FALSE(engine.shouldSeek(1.0 + 1.0 / 300));

    const auto before = engine.generation();
    engine.setFastSeekTolerance(1.0 / 15);
    scrubTo(2.0);
    ASSERT_EQ(delegate.seeks.size(), 2u);
    EXPECT_EQ(engine.generation(), before + 1);
    // The first dispatch counts too, though nothing was in flight then.
    EXPECT_EQ(delegate.cancels, 2) << "each dispatch cancels the seek in flight";

    // The superseded seek's completion is void: still in flight at 2.0.
    delegate.seeks[0].completion();
    EXPECT_TRUE(engine.isSeekInFlight());
    EXPECT_EQ(engine.inFlightTargetSeconds(), 2.0);
}

TEST_F(ScrubSeekEngineTest, StaleCompletionsAfterInvalidationChangeNothing) {
    scrubTo(1.0);
    dispatcher.advance(50ms);
    engine.setPendingTarget(0.5);
    engine.invalidate();
    EXPECT_FALSE(engine.isSeekInFlight());
    EXPECT_FALSE(engine.pendingTargetTime());
    scrubTo(3.0);
    ASSERT_EQ(delegate.seeks.size(), 2u);
    delegate.seeks[0].completion();
    EXPECT_TRUE(engine.isSeekInFlight()) << "the old generation's completion is ignored";
    EXPECT_EQ(delegate.seeks.size(), 2u);

    // Targets are kept on the 1/600 s grid.
    engine.setPendingTarget(1.0 / 7);
    // 600 / 7 = 85.71 rounds to tick 86, so the target becomes 86/600 = 0.1433 s.
    EXPECT_DOUBLE_EQ(*engine.pendingTargetTime(), std::round(600.0 / 7) / 600);
}

TEST_F(ScrubSeekEngineTest, WithoutADelegateTheEngineStaysInFlightUntilInvalidated) {
    // With nobody to perform the seek, no completion ever comes back to clear the in-flight state.
    engine.delegate = nullptr;
    scrubTo(1.0);
    EXPECT_TRUE(engine.isSeekInFlight());
    engine.invalidate();
    EXPECT_FALSE(engine.isSeekInFlight());
}

} // namespace
} // namespace velisto
