#include "CoreFolder/Core/RenderThrottle.h"
#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace velisto {
namespace {

using namespace std::chrono_literals;

// A preview whose renders take `renderTime` of virtual time each: every
// render ends by publishing the value it rendered, when still wanted.
struct SlowPreview {
    explicit SlowPreview(std::chrono::milliseconds renderTime) : renderTime(renderTime) {}

    struct Frame {
        int value;
        Clock::time_point at;
    };

    ManualDispatcher dispatcher;
    std::chrono::milliseconds renderTime;
    std::vector<Frame> published;
    std::vector<int> started;
    RenderThrottle<int> throttle{[this](int value, std::uint64_t ticket) {
        started.push_back(value);
        dispatcher.postAfter(renderTime, [this, value, ticket] {
            if (throttle.finished(ticket))
                published.push_back({value, dispatcher.now()});
        });
    }};
};

TEST(RenderThrottle, ADragPublishesWhileItLastsAndEndsOnTheLastValue) {
    struct Case {
        std::chrono::milliseconds renderTime;
    };
    // Renders slower and faster than the 60 Hz moves.
    for (const Case c : {Case{50ms}, Case{120ms}, Case{5ms}}) {
        SCOPED_TRACE(c.renderTime.count());
        SlowPreview preview(c.renderTime);
        const Clock::time_point start = preview.dispatcher.now();
        const int moves = 120; // 2 s at 60 Hz
        for (int move = 1; move <= moves; ++move) {
            preview.throttle.request(move);
            preview.dispatcher.advance(16ms);
            preview.dispatcher.advance(1ms);
        }
        const Clock::time_point dragEnd = preview.dispatcher.now();
        const long dragFrames = std::count_if(preview.published.begin(), preview.published.end(),
                                              [&](const auto& frame) { return frame.at <= dragEnd; });
        const auto dragLength = dragEnd - start;
        const long expected = std::min<long>(moves, dragLength / c.renderTime);
        EXPECT_GE(dragFrames, expected - 2) << "a frame per render while the drag goes on";
        for (std::size_t i = 1; i < preview.published.size(); ++i)
            EXPECT_GT(preview.published[i].value, preview.published[i - 1].value) << "frames follow the hand";

        preview.dispatcher.advance(2 * c.renderTime);
        ASSERT_FALSE(preview.published.empty());
        EXPECT_EQ(preview.published.back().value, moves) << "the last frame carries the last value";
        EXPECT_LE(preview.published.back().at - dragEnd, 2 * c.renderTime);
        EXPECT_EQ(preview.dispatcher.pendingCount(), 0u) << "nothing runs once the drag is shown";
    }
}

TEST(RenderThrottle, OneRenderInFlightAndTheNewestWaitingStartsNext) {
    SlowPreview preview(100ms);
    preview.throttle.request(1);
    preview.throttle.request(2);
    preview.throttle.request(3);
    EXPECT_EQ(preview.started, (std::vector<int>{1})) << "the running render is not cancelled";
    preview.dispatcher.advance(100ms);
    EXPECT_EQ(preview.started, (std::vector<int>{1, 3})) << "the newest waiting starts as the first ends";
    ASSERT_EQ(preview.published.size(), 1u);
    EXPECT_EQ(preview.published[0].value, 1);
    preview.dispatcher.advance(100ms);
    ASSERT_EQ(preview.published.size(), 2u);
    EXPECT_EQ(preview.published[1].value, 3);
    EXPECT_FALSE(preview.throttle.isRunning());
}

TEST(RenderThrottle, ADroppedRenderIsNotShownAndTheNextWaitsForIt) {
    SlowPreview preview(100ms);
    preview.throttle.request(1);
    preview.throttle.request(2);
    preview.throttle.drop();
    EXPECT_FALSE(preview.throttle.hasWaiting());
    preview.dispatcher.advance(50ms);
    preview.throttle.request(3);
    EXPECT_EQ(preview.started, (std::vector<int>{1})) << "still one render in flight";
    preview.dispatcher.advance(50ms);
    EXPECT_TRUE(preview.published.empty()) << "the dropped render's result is not shown";
    EXPECT_EQ(preview.started, (std::vector<int>{1, 3}));
    preview.dispatcher.advance(100ms);
    ASSERT_EQ(preview.published.size(), 1u);
    EXPECT_EQ(preview.published[0].value, 3);
}

} // namespace
} // namespace velisto
