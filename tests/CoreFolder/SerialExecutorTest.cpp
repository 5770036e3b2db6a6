#include "CoreFolder/Core/SerialExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

using namespace velisto;

TEST(SerialExecutor, RunsTasksInOrderAndFinishesTheQueueBeforeItEnds) {
    std::vector<int> order;
    {
        SerialExecutor executor("order");
        for (int i = 0; i < 100; ++i)
            executor.submit([&order, i] { order.push_back(i); });
        EXPECT_EQ(executor.submit([] { return 7; }).get(), 7);
        for (int i = 100; i < 200; ++i)
            executor.submit([&order, i] { order.push_back(i); });
    }
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[i], i);
}

// A task that holds the executor's last owner destroys the executor on the
// executor's own thread: that must neither abort nor drop the tasks queued
// after it.
TEST(SerialExecutor, ALastOwnerReleasedInsideATaskEndsCleanly) {
    struct Owner {
        SerialExecutor executor{"self-owned"};
    };
    std::atomic<int> ran = 0;
    std::atomic<bool> release = false;
    {
        auto owner = std::make_shared<Owner>();
        owner->executor.submit([owner, &release, &ran] {
            while (!release)
                std::this_thread::yield();
            ++ran;
        });
        for (int i = 0; i < 3; ++i)
            owner->executor.submit([&ran] { ++ran; });
    } // the first task now holds the only reference
    release = true;
    for (int i = 0; i < 20000 && ran < 4; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ran, 4);
}
