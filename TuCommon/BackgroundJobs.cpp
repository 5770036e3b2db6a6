#include "TuCommon/BackgroundJobs.h"

#include <tbb/task_arena.h>
#include <tbb/task_group.h>

namespace velisto {

namespace {

struct Jobs {
    tbb::task_arena arena;
    tbb::task_group group;

    // Static destruction runs in reverse order of construction, and this is
    // built on first use, after the image and media libraries' own statics.
    ~Jobs() {
        arena.execute([this] { group.wait(); });
    }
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

} // namespace velisto
