/*
 * Checks how the semaphore counts permits and queues its waiters. wait() runs its callback at once
 * while a permit is free and queues it otherwise. signal() hands the permit to the oldest waiter
 * through the main dispatcher, so that callback runs only when the test calls runReady().
 */
#include "Views/LUTGalleryView/AsyncSemaphore.h"

#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velisto {
namespace {

class AsyncSemaphoreTest : public ::testing::Test {
protected:
    AsyncSemaphoreTest() { setMainDispatcher(dispatcher); }
    ~AsyncSemaphoreTest() override { setMainDispatcher(nullptr); }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
};

TEST_F(AsyncSemaphoreTest, LimitsBelowOneActAsOne) {
    for (const int limit : {0, -2}) {
        AsyncSemaphore semaphore(limit);
        EXPECT_EQ(semaphore.limit(), 1) << limit;
        EXPECT_EQ(semaphore.available(), 1) << limit;
        int started = 0;
        semaphore.wait([&] { ++started; });
        semaphore.wait([&] { ++started; });
        EXPECT_EQ(started, 1) << limit;
        semaphore.signal();
        dispatcher->runReady();
        EXPECT_EQ(started, 2) << limit;
        // The second waiter took over the returned permit, so nothing is free.
        EXPECT_EQ(semaphore.available(), 0) << limit;
    }
}

TEST_F(AsyncSemaphoreTest, WaitersStartInArrivalOrderWhenPermitsComeBack) {
    AsyncSemaphore semaphore(3);
    std::vector<int> started;
    // `i` is captured by value because waiters 4 and 5 run after the loop has ended.
    for (int i = 1; i <= 5; ++i)
        semaphore.wait([&started, i] { started.push_back(i); });
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(semaphore.available(), 0);
    EXPECT_EQ(semaphore.waiterCount(), 2u);

    semaphore.signal();
    EXPECT_EQ(started.size(), 3u) << "a handed permit runs its waiter later, not inside signal()";
    dispatcher->runReady();
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 4}));
    semaphore.signal();
    dispatcher->runReady();
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(semaphore.available(), 0) << "handed permits never pass through the pool";

    // Five callbacks were started and two permits signalled back; these three return the rest.
    for (int i = 0; i < 3; ++i)
        semaphore.signal();
    EXPECT_EQ(semaphore.available(), 3);
}

TEST_F(AsyncSemaphoreTest, SignalWithoutWaitersLeavesAvailableAtTheLimit) {
    AsyncSemaphore semaphore(2);
    semaphore.signal();
    semaphore.signal();
    EXPECT_EQ(semaphore.available(), 2);
    semaphore.wait([] {});
    // One permit is out, so the first signal brings the count to 2 and the second adds nothing.
    semaphore.signal();
    semaphore.signal();
    EXPECT_EQ(semaphore.available(), 2);
}

} // namespace
} // namespace velisto
