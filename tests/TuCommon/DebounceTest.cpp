/*
 * Tests delayed delivery on a clock that is moved by hand, so no real time passes and results can
 * be checked one millisecond before a deadline and exactly on it. Values go in through send or
 * push, the dispatcher holds the timers, and advance moves the clock and runs what has come due on
 * the way. Until advance or runReady is called, nothing is delivered.
 */
#include "TuCommon/Debounce.h"
#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velisto {

using namespace std::chrono_literals;

TEST(ManualDispatcher, RunsTimersInDueOrderAtTheirTime) {
    ManualDispatcher dispatcher;
    std::vector<std::string> order;
    const auto start = dispatcher.now();
    std::vector<Clock::duration> firedAt;
    // The later timer is added first, so the expected order can only come from the due times.
    dispatcher.postAfter(30ms, [&] {
        order.push_back("30");
        firedAt.push_back(dispatcher.now() - start);
    });
    dispatcher.postAfter(10ms, [&] {
        order.push_back("10");
        firedAt.push_back(dispatcher.now() - start);
        // Work posted from inside a timer runs before the clock moves on to the timer at 30 ms.
        dispatcher.post([&] { order.push_back("posted by 10"); });
    });
    dispatcher.post([&] { order.push_back("now"); });
    EXPECT_TRUE(order.empty()) << "post never runs inside the call";
    dispatcher.advance(50ms);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "10", "posted by 10", "30"}));
    // A single advance of 50 ms covers both timers, yet each one reads its own due time from
    // now(), not the end of the advance.
    EXPECT_EQ(firedAt, (std::vector<Clock::duration>{10ms, 30ms}));
    EXPECT_EQ(dispatcher.now() - start, 50ms);
}

class DebounceObjectTest : public ::testing::Test {
protected:
    // As a fixture member it outlives the local objects that a test body builds on it.
    ManualDispatcher dispatcher;
};

TEST_F(DebounceObjectTest, FollowsOnlyAfterTheInputIsStill) {
    DebounceObject<int> object(0, 0.1, dispatcher);
    std::vector<int> delivered;
    auto subscription = object.debouncedText.subscribe([&](int v) { delivered.push_back(v); });
    // Subscribing delivers the current value at once, so that first call is dropped before
    // counting starts.
    delivered.clear();
    dispatcher.advance(200ms); // the initial value settles unchanged
    for (int v = 1; v <= 5; ++v) {
        object.text.send(v);
        dispatcher.advance(10ms);
    }
    // The loop's last advance has already used 10 ms of the 100 ms wait, and 10 + 89 = 99.
    dispatcher.advance(89ms);
    EXPECT_EQ(object.debouncedText.value(), 0) << "99 ms after the fifth change";
    dispatcher.advance(1ms);
    EXPECT_EQ(object.debouncedText.value(), 5);
    // The 0 comes from the initial value settling. Values 1 to 4 were each replaced after 10 ms
    // and never went out.
    EXPECT_EQ(delivered, (std::vector<int>{0, 5}));
}

TEST_F(DebounceObjectTest, ChangeAndChangeBackDeliversTheFinalValue) {
    DebounceObject<int> object(7, 0.05, dispatcher);
    dispatcher.advance(100ms);
    int writes = 0;
    auto subscription = object.debouncedText.subscribe([&](int) { ++writes; });
    writes = 0;
    object.text.send(8);
    object.text.send(7);
    dispatcher.advance(50ms);
    EXPECT_EQ(object.debouncedText.value(), 7);
    // The final value is written once even though it equals the one already there, and the 8 in
    // between is never seen.
    EXPECT_EQ(writes, 1);
}

TEST_F(DebounceObjectTest, SameValueDoesNotRestartTheWait) {
    DebounceObject<int> object(0, 0.1, dispatcher);
    object.text.send(1);
    dispatcher.advance(60ms);
    object.text.send(1);
    // 60 + 40 reaches the 100 ms counted from the first send. Had the second send restarted the
    // wait, 60 ms would still remain here.
    dispatcher.advance(40ms);
    EXPECT_EQ(object.debouncedText.value(), 1);
}

TEST_F(DebounceObjectTest, ZeroDelayDeliversOnTheNextTurn) {
    DebounceObject<int> object(0, 0.0, dispatcher);
    object.text.send(1);
    object.text.send(2);
    EXPECT_EQ(object.debouncedText.value(), 0);
    dispatcher.runReady();
    EXPECT_EQ(object.debouncedText.value(), 2);
}

TEST_F(DebounceObjectTest, DirectWriteDoesNotFeedBack) {
    DebounceObject<int> object(0, 0.1, dispatcher);
    dispatcher.advance(100ms);
    object.debouncedText.send(9);
    // Twice the delay, so a value echoed back from either side would have shown by now.
    dispatcher.advance(200ms);
    EXPECT_EQ(object.debouncedText.value(), 9);
    EXPECT_EQ(object.text.value(), 0);
}

TEST_F(DebounceObjectTest, ReleasingTheObjectDropsTheWaitingValue) {
    // Held by pointer so that it can be destroyed while its value is still waiting.
    auto object = std::make_unique<DebounceObject<int>>(0, 0.1, dispatcher);
    object->text.send(3);
    object.reset();
    dispatcher.advance(500ms); // must not touch the released object
    EXPECT_EQ(dispatcher.pendingCount(), 0u);
}

TEST(Debouncer, AMaximumWaitPassesValuesOnWhilePushesContinue) {
    struct Case {
        std::optional<std::chrono::milliseconds> maxWait;
        std::vector<int> duringTheStream;
    };
    // Pushes every 4 ms for 40 ms, a 10 ms delay: a plain debounce waits for
    // the stream to stop; with a 10 ms maximum wait a value goes out every 10 ms.
    for (const Case& c : {Case{std::nullopt, {}}, Case{10ms, {2, 5, 8}}}) {
        ManualDispatcher dispatcher;
        std::vector<int> delivered;
        Debouncer<int> debouncer(
            10ms, [&](const int& v) { delivered.push_back(v); }, dispatcher, c.maxWait);
        for (int v = 0; v <= 10; ++v) {
            debouncer.push(v);
            dispatcher.advance(4ms);
        }
        // Value v is pushed at 4v ms. The first wait runs from 0 to 10 ms and delivers 2, pushed
        // at 8 ms. The next starts with the push at 12 ms and ends at 22 ms with 5, and the third
        // runs from 24 to 34 ms and gives 8. The fourth would end at 46 ms, after the loop has
        // stopped at 44 ms.
        EXPECT_EQ(delivered, c.duringTheStream);
        dispatcher.advance(20ms);
        ASSERT_FALSE(delivered.empty());
        EXPECT_EQ(delivered.back(), 10) << "the last value always goes out";
    }
}

TEST(Binding, ReadOnlyIgnoresWrites) {
    auto binding = Binding<bool>::readOnly(true);
    binding.set(false);
    binding.set(false);
    EXPECT_TRUE(binding.get());
}

TEST(ObserservedToggleValue, PublishesItsValue) {
    ObserservedToggleValue<bool> toggle(false);
    std::vector<bool> seen;
    auto subscription = toggle.value.subscribe([&](bool v) { seen.push_back(v); });
    toggle.value.send(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

} // namespace velisto
