#include "TuCommon/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velisto {

TEST(Signal, DeliversInOrderUntilTheSubscriptionEnds) {
    Signal<int> signal;
    std::vector<int> received;
    {
        auto first = signal.connect([&](int v) { received.push_back(v); });
        auto second = signal.connect([&](int v) { received.push_back(v * 10); });
        signal.send(1);
        second.cancel();
        signal.send(2);
    }
    signal.send(3);
    EXPECT_EQ(received, (std::vector<int>{1, 10, 2}));
    EXPECT_EQ(signal.connectionCount(), 0u);
}

TEST(Signal, SlotsMayCancelConnectAndOutliveTheSignal) {
    auto signal = std::make_unique<Signal<>>();
    int laterCalls = 0;
    int newCalls = 0;
    Subscription later;
    Subscription added;
    auto canceller = signal->connect([&] {
        later.cancel();
        added = signal->connect([&] { ++newCalls; });
    });
    later = signal->connect([&] { ++laterCalls; });
    signal->send();
    EXPECT_EQ(laterCalls, 0) << "a slot cancelled during a send is not called afterwards";
    EXPECT_EQ(newCalls, 0) << "a slot connected during a send waits for the next one";
    canceller.cancel();
    signal->send();
    EXPECT_EQ(newCalls, 1);
    signal.reset();
    added.cancel(); // the signal is gone: must not crash
    EXPECT_FALSE(added.isActive());
}

TEST(Signal, MovedSubscriptionKeepsTheConnection) {
    Signal<int> signal;
    int calls = 0;
    Subscription outer;
    {
        auto inner = signal.connect([&](int) { ++calls; });
        outer = std::move(inner);
    }
    signal.send(0);
    EXPECT_EQ(calls, 1);
}

TEST(Subject, CurrentValueDeliversCurrentThenChanges) {
    CurrentValueSubject<int> subject(5);
    std::vector<int> received;
    auto subscription = subject.subscribe([&](int v) { received.push_back(v); });
    subject.send(6);
    subject.send(6);
    EXPECT_EQ(subject.value(), 6);
    EXPECT_EQ(received, (std::vector<int>{5, 6, 6}));
}

TEST(Subject, PassthroughDeliversOnlyLaterValues) {
    PassthroughSubject<std::string> subject;
    subject.send("before");
    std::vector<std::string> received;
    auto subscription = subject.subscribe([&](const std::string& v) { received.push_back(v); });
    subject.send("after");
    EXPECT_EQ(received, (std::vector<std::string>{"after"}));
}

TEST(Subject, RemovingDuplicatesDropsOnlyConsecutiveRepeats) {
    CurrentValueSubject<int> subject(1);
    std::vector<int> received;
    auto subscription = subject.subscribe(removingDuplicates<int>([&](int v) { received.push_back(v); }));
    for (int v : {1, 2, 2, 1, 1, 3})
        subject.send(v);
    EXPECT_EQ(received, (std::vector<int>{1, 2, 1, 3}));
}

} // namespace velisto
