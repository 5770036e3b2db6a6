#include "TuCommon/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace velisto;

namespace {

std::atomic<bool> g_made{false};
std::atomic<bool> g_alive{false};

// A library's table made on first use, as OpenImageIO's XMP tags are: made
// inside a job, so younger than the jobs' own statics.
struct LazyTable {
    LazyTable() { g_alive = true; }
    ~LazyTable() { g_alive = false; }
};

LazyTable& lazyTable() {
    static LazyTable table;
    return table;
}

// Ends the process as main() does, while a job still uses a table it made.
[[noreturn]] void exitWhileAJobUsesItsTable() {
    runInBackground([] {
        lazyTable();
        g_made = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!g_alive)
            std::_Exit(3); // the table went while the job still used it
    });
    while (!g_made)
        std::this_thread::yield();
    finishBackgroundJobs();
    std::exit(0);
}

} // namespace

TEST(BackgroundJobsDeathTest, AJobOutlivesNoStaticItMadeWhenTheProcessEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWhileAJobUsesItsTable(), testing::ExitedWithCode(0), "");
}

TEST(BackgroundJobs, FinishingWaitsForTheJobsTheyStartAndTakesNewJobsAfter) {
    std::atomic<int> done{0};
    runInBackground([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        runInBackground([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++done;
        });
        ++done;
    });
    finishBackgroundJobs();
    EXPECT_EQ(done, 2);

    runInBackground([&] { ++done; });
    finishBackgroundJobs();
    EXPECT_EQ(done, 3);
}
