#include "TuCommon/SerialExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>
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

// An owner that drops the queue waits for the task under way only: the
// tasks behind it never run, and their futures break while it still waits.
TEST(SerialExecutor, DroppingTheQueueWaitsOnlyForTheTaskUnderWay) {
    std::atomic<bool> started = false;
    std::atomic<bool> release = false;
    std::atomic<int> ran = 0;
    std::future<void> queued;
    std::thread releaser;
    {
        SerialExecutor executor("drop", SerialExecutor::WhenDestroyed::dropQueued);
        executor.submit([&] {
            started = true;
            while (!release)
                std::this_thread::yield();
            ++ran;
        });
        queued = executor.submit([&ran] { ++ran; });
        for (int i = 0; i < 3; ++i)
            executor.submit([&ran] { ++ran; });
        while (!started)
            std::this_thread::yield();
        // Lets the running task end once the queued one has been dropped (or
        // after a long while, should the destructor wait for the queue).
        releaser = std::thread([&] {
            queued.wait_for(std::chrono::seconds(30));
            release = true;
        });
    }
    releaser.join();
    EXPECT_EQ(ran, 1);
    EXPECT_THROW(queued.get(), std::future_error);
}

namespace {

int threadsOfTheProcess() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

} // namespace

// Executors share the background workers: an owner costs no thread of its
// own, idle or busy.
TEST(SerialExecutor, ExecutorsKeepNoThreadOfTheirOwn) {
    const int before = threadsOfTheProcess();
    std::vector<std::unique_ptr<SerialExecutor>> executors;
    for (int i = 0; i < 40; ++i) {
        executors.push_back(std::make_unique<SerialExecutor>("many"));
        executors.back()->submit([] {}).get();
    }
    // At most the background workers, which start as work comes.
    EXPECT_LE(threadsOfTheProcess(), before + static_cast<int>(std::thread::hardware_concurrency()));
}

// One executor's task that waits for another's: the other runs meanwhile,
// and each knows whose task is under way.
TEST(SerialExecutor, AnotherExecutorRunsWhileOneWaitsForIt) {
    SerialExecutor first("first");
    SerialExecutor second("second");
    EXPECT_FALSE(first.isCurrent());
    auto answer = first.submit([&] {
        const bool firstInside = first.isCurrent() && !second.isCurrent();
        const bool secondInside =
            second.submit([&] { return second.isCurrent() && !first.isCurrent(); }).get();
        return firstInside && secondInside;
    });
    EXPECT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(answer.get());
}
