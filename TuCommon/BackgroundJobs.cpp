#include "TuCommon/BackgroundJobs.h"

#include <tbb/task_arena.h>
#include <tbb/task_group.h>

namespace velisto {

namespace {

struct Jobs {
    tbb::task_arena arena;
    tbb::task_group group;

    void wait() {
        arena.execute([this] { group.wait(); });
    }
    // The last stop for jobs started during static destruction (a store's
    // final save); those under way at the end of main() are waited for there.
    ~Jobs() { wait(); }
};

Jobs& jobs() {
    static Jobs instance;
    return instance;
}

} // namespace

void runInBackground(std::function<void()> job) {
    Jobs& all = jobs();
    // Enqueued, not spawned: an enqueued task starts even when no thread of
    // the arena ever waits. Isolated: a job that waits for parallel work of
    // its own runs only that work meanwhile, never another job, which might
    // wait for a lock or a queue the first one holds.
    all.arena.enqueue(all.group.defer([job = std::move(job)] { tbb::this_task_arena::isolate(job); }));
}

void finishBackgroundJobs() {
    jobs().wait();
}

} // namespace velisto
