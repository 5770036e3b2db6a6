#pragma once

// Jobs that no owner waits for, run on oneTBB's workers. A job owns or shares
// everything it touches and reaches its owner only on the main thread,
// through mainDispatcher() and behind the owner's liveness flag: so an owner
// (a view model) never joins a thread, and a result that arrives after it is
// gone is dropped. The jobs still under way when the process ends are
// finished before the libraries they may be inside are torn down: main()
// calls finishBackgroundJobs() before it returns.

#include <functional>

namespace velisto {

void runInBackground(std::function<void()> job);

// Waits for every job under way or queued, and for the jobs they start.
// Called at the end of main(): the statics that libraries make on first use
// inside a job (OpenImageIO's XMP tag table, say) are younger than the jobs'
// own, so at exit they would be destroyed while the job still used them.
// Jobs started afterwards still run.
void finishBackgroundJobs();

} // namespace velisto
