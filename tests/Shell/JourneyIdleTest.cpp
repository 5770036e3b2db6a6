// The real program left alone on the dashboard (offscreen, a fresh home):
// it keeps no thread beyond the shared workers and the few Qt needs, so work
// that runs one task at a time shares the workers instead of holding a
// thread each, and no library keeps an idle pool of its own. Driven only
// through objectNames (support/AppDriverClient.h); a crash, a QML warning or
// an error line fails the test.
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sched.h>
#include <thread>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::closeWhatsNew;

int threadsOf(qint64 pid) {
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/task", error), end;
         !error && it != end; it.increment(error))
        ++count;
    return count;
}

// TBB's workers: one per processor the process may run on, less the caller.
int sharedWorkers() {
    cpu_set_t allowed;
    const int usable = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    return std::max<int>({usable, static_cast<int>(std::thread::hardware_concurrency()), 1}) - 1;
}

} // namespace

TEST(JourneyIdle, TheDashboardKeepsOnlyTheSharedWorkers) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(app.waitFor("tab_dashboard.add"));

    // The main thread, the shared workers, Qt Quick's QML loader and the
    // loading animation's renderer (the empty dashboard plays it), and one
    // to spare. Threads Qt pools for start-up work end on their own after
    // their expiry, so the count is awaited rather than read once.
    const int bound = 1 + sharedWorkers() + 2 + 1;
    QDeadlineTimer deadline(60'000);
    int threads = threadsOf(app.processId());
    while (threads > bound && !deadline.hasExpired()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        threads = threadsOf(app.processId());
    }
    EXPECT_LE(threads, bound);
    std::printf("idle threads on the dashboard: %d (bound %d)\n", threads, bound);

    // The app still answers: the add menu opens and closes.
    ASSERT_TRUE(app.click("tab_dashboard.add") && app.waitFor("addMenuSheet"));
    app.finish();
}

} // namespace velisto
