/*
 * Runs coroutine tasks on a dispatcher whose clock moves when a test advances it, so waits of
 * seconds take no real time and land on predictable instants. A test starts a task as a run, moves
 * the dispatcher forward and then looks at what the coroutine left in local variables. Together
 * the tests cover the order of resumptions, stopping through keepGoing, exceptions that cross a
 * co_await, and runs dropped while suspended.
 */
#include "TuCommon/MainTask.h"

#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velisto {
namespace {

using namespace std::chrono_literals;

// The dispatcher is installed as the main one before each test and taken out afterwards, so no
// test sees the clock or queued work of the one before.
class MainTaskTest : public ::testing::Test {
protected:
    void SetUp() override { setMainDispatcher(dispatcher); }
    void TearDown() override { setMainDispatcher(nullptr); }

    double elapsed() const { return std::chrono::duration<double>(dispatcher->now() - startTime).count(); }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    // Must stay declared after the dispatcher: members are initialized in order of declaration,
    // and this one reads the dispatcher's clock.
    Clock::time_point startTime = dispatcher->now();
};

struct Log {
    std::vector<std::pair<std::string, double>> entries;
};

// The log is held by reference across the wait and must outlive the task, whereas the clock
// function is copied into the coroutine frame.
MainTask<int> child(MainTaskTest& test, Log& log, std::function<double()> now) {
    log.entries.emplace_back("child", now());
    co_await sleepFor(250ms);
    co_return 7;
}

TEST_F(MainTaskTest, WaitsResumeInOrderOnTheDispatcherClock) {
    Log log;
    auto now = [this] { return elapsed(); };
    // A coroutine lambda reaches its captures through the closure object, which the frame does not
    // copy. The closure therefore has to live until the run ends, so calling a temporary lambda
    // here would leave the captures dangling after the first wait.
    auto body = [&]() -> MainTask<> {
        log.entries.emplace_back("start", now());
        co_await sleepFor(400ms);
        log.entries.emplace_back("slept", now());
        const int value = co_await child(*this, log, now);
        log.entries.emplace_back("child=" + std::to_string(value), now());
        // A wait that is not a number counts as no wait: the next entry has the same time as the
        // one before.
        co_await sleepSeconds(std::nan(""));
        log.entries.emplace_back("nan", now());
        // The completion arrives from another thread, and because of the join it arrives before
        // this callback has returned. The task must cope with being resumed that early.
        const bool seek = co_await resumeWith<bool>(
            [](std::function<void(bool)> resume) { std::thread([resume] { resume(true); }).join(); });
        log.entries.emplace_back(seek ? "worker" : "?", now());
        co_await resumeWith<void>([](std::function<void()> resume) { resume(); });
        log.entries.emplace_back("void", now());
    };
    bool ended = false;
    auto run = MainTaskRun::start(body(), {.onEnd = [&] { ended = true; }});
    ASSERT_EQ(log.entries.size(), 1u); // ran to its first wait inside start()
    dispatcher->advance(10s);
    ASSERT_TRUE(ended);
    // The first wait ends at 0.4 s and the child's 250 ms bring the clock to 0.65 s. The remaining
    // steps add no time.
    const std::vector<std::pair<std::string, double>> expected{
        {"start", 0.0}, {"slept", 0.4},   {"child", 0.4}, {"child=7", 0.65},
        {"nan", 0.65},  {"worker", 0.65}, {"void", 0.65}};
    ASSERT_EQ(log.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.entries[i].first, expected[i].first);
        EXPECT_NEAR(log.entries[i].second, expected[i].second, 1e-9) << expected[i].first;
    }
}

// Lives in a coroutine frame as a local, so its count shows when the frame is really destroyed.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

TEST_F(MainTaskTest, ARunEndsAtItsNextResumptionOnceKeepGoingSaysNo) {
    bool alive = true;
    int steps = 0;
    int destroyed = 0;
    auto inner = [&]() -> MainTask<> {
        Guard guard{&destroyed};
        ++steps;
        co_await sleepFor(100ms);
        ++steps;
        co_await sleepFor(100ms);
        ++steps;
    };
    auto body = [&]() -> MainTask<> {
        Guard guard{&destroyed};
        co_await inner();
        ++steps;
    };
    bool ended = false;
    auto run =
        MainTaskRun::start(body(), {.keepGoing = [&] { return alive; }, .onEnd = [&] { ended = true; }});
    // At 150 ms the inner task has passed its first wait and stands in the second, due at 200 ms.
    // When that one falls due keepGoing answers no, so neither the third step nor the outer one
    // runs.
    dispatcher->advance(150ms);
    EXPECT_EQ(steps, 2);
    alive = false;
    dispatcher->advance(1s);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(run->isRunning());
    EXPECT_EQ(destroyed, 2); // both frames went, with their locals
}

TEST_F(MainTaskTest, ExceptionsReachTheAwaiterAndADroppedCompletionEndsTheRun) {
    std::string caught;
    auto thrower = []() -> MainTask<int> {
        co_await sleepFor(1ms);
        throw std::runtime_error("boom");
    };
    auto body = [&]() -> MainTask<> {
        try {
            co_await thrower();
        } catch (const std::exception& error) {
            caught = error.what();
        }
    };
    auto run = MainTaskRun::start(body());
    dispatcher->advance(1s);
    EXPECT_EQ(caught, "boom");
    EXPECT_FALSE(run->isRunning());

    // Dropping a suspended run ends it; its late completion does nothing.
    std::function<void(bool)> held;
    // The completion is kept in a variable that outlives the run, so that it can still be called
    // after the run is gone.
    bool resumed = false;
    int destroyed = 0;
    auto waiting = [&]() -> MainTask<> {
        Guard guard{&destroyed};
        co_await resumeWith<bool>([&](std::function<void(bool)> resume) { held = std::move(resume); });
        resumed = true;
    };
    bool ended = false;
    auto suspended = MainTaskRun::start(waiting(), {.onEnd = [&] { ended = true; }});
    dispatcher->runReady();
    EXPECT_FALSE(ended);
    // Letting go of the run destroys the suspended frame and reports the end at once, without a
    // turn of the dispatcher.
    suspended.reset();
    EXPECT_TRUE(ended);
    EXPECT_EQ(destroyed, 1);
    held(true);
    dispatcher->runReady();
    EXPECT_FALSE(resumed);
}

} // namespace
} // namespace velisto
