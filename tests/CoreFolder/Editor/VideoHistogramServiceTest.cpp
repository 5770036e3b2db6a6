/*
 * Checks when a frame is let through for histogram work: one per 0.1 s interval, none while a pass
 * runs unless a refresh is forced. The first two tests hand made-up frames and arrival times to
 * shouldProcess(), so they need no running clock. The last one attaches the service to a playing
 * Player, pumps the dispatcher until frames arrive and checks that detach() clears the state.
 */
#include "CoreFolder/Editor/VideoHistogramService.h"

#include "EditorTestSupport.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using namespace std::chrono_literals;
using test::pumpUntil;

Clock::time_point at(double seconds) {
    return Clock::time_point{} +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The seconds are the frame's own media time; the arrival time that the interval is measured by is
// passed separately, through at().
VideoFrameSample frame(double seconds) {
    return {std::make_shared<const PixelBuffer>(test::solidBuffer(2, 2, 10, 10, 10)), seconds};
}

class VideoHistogramServiceTest : public testing::Test {
protected:
    ManualDispatcher dispatcher;
    VideoHistogramService service{std::chrono::duration<double>(0.1), dispatcher};
};

TEST_F(VideoHistogramServiceTest, IdleFramesPassTenTimesASecond) {
    std::vector<int> accepted;
    // The interval counts from the last accepted frame, not from a fixed grid: after 0.12 s the
    // next chance is 0.22 s, so 0.24 s (i = 6) passes and 0.2 s (i = 5) does not.
    for (int i = 0; i <= 10; ++i)
        if (service.shouldProcess(frame(i * 0.04), at(1 + i * 0.04)))
            accepted.push_back(i);
    EXPECT_EQ(accepted, (std::vector<int>{0, 3, 6, 9}));        // 0, 0.12, 0.24, 0.36 s
    EXPECT_DOUBLE_EQ(service.latestVideoFrame()->seconds, 0.4); // every frame is kept
}

TEST_F(VideoHistogramServiceTest, ARunningPassRejectsAndAForcedRefreshPassesOnce) {
    ASSERT_TRUE(service.shouldProcess(frame(0), at(1)));
    service.histogramProcessingTaskID = "pass-1";
    service.isHistogramFrameProcessing = true;
    // A full second after the accepted frame the interval is long over, so the running pass alone
    // causes this rejection.
    EXPECT_FALSE(service.shouldProcess(frame(0.5), at(2)));
    EXPECT_DOUBLE_EQ(service.latestVideoFrame()->seconds, 0.5);

    service.pendingForcedHistogramRefresh = true;
    EXPECT_TRUE(service.shouldProcess(frame(0.52), at(2.01)));
    EXPECT_FALSE(service.pendingForcedHistogramRefresh); // cleared by the accepted frame
    EXPECT_FALSE(service.shouldProcess(frame(0.54), at(2.02)));

    // Stale or missing ids leave the pass running; its own id ends it.
    service.finishProcessing(std::nullopt);
    service.finishProcessing(std::string("pass-0"));
    EXPECT_TRUE(service.isHistogramFrameProcessing);
    EXPECT_EQ(service.histogramProcessingTaskID, "pass-1");
    service.finishProcessing(std::string("pass-1"));
    EXPECT_FALSE(service.isHistogramFrameProcessing);
    // The forced frame at 2.01 restarted the interval: 2.05 is too early, 2.11 is not. The frame
    // rejected at 2.02 did not move it.
    EXPECT_FALSE(service.shouldProcess(frame(0.56), at(2.05)));
    EXPECT_TRUE(service.shouldProcess(frame(0.6), at(2.11)));
}

TEST_F(VideoHistogramServiceTest, DetachStartsOverAndKeepsOtherTaps) {
    const auto clip = test::writeClip(test::makeTempDir("feed") / "clip.mp4", 64, 48, 15);
    auto player = std::make_shared<Player>();
    player->replaceItem(clip);
    int otherFrames = 0;
    player->addFrameTap([&](const auto&, double) { ++otherFrames; });
    int fed = 0;
    service.attach(player, [&] { ++fed; });
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return player->status() == PlayerStatus::ReadyToPlay; }));
    player->play();
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return fed >= 1 && service.latestVideoFrame(); }));

    service.pendingForcedHistogramRefresh = true;
    service.isHistogramFrameProcessing = true;
    service.detach();
    EXPECT_FALSE(service.latestVideoFrame());
    EXPECT_FALSE(service.pendingForcedHistogramRefresh);
    EXPECT_FALSE(service.isHistogramFrameProcessing);
    const int seen = otherFrames;
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return otherFrames > seen + 2; })); // the other tap survives
    player->pause();
    // After detach the first frame passes again, as on first use.
    EXPECT_TRUE(service.shouldProcess(frame(0), at(0.001)));
}

} // namespace
} // namespace velisto
