#pragma once

// Jobs that no owner waits for, run on oneTBB's workers. A job owns or shares
// everything it touches and reaches its owner only on the main thread,
// through mainDispatcher() and behind the owner's liveness flag: so an owner
// (a view model) never joins a thread, and a result that arrives after it is
// gone is dropped. The jobs still under way when the process ends are
// finished before the libraries they may be inside are torn down.

#include <functional>

namespace velisto {

void runInBackground(std::function<void()> job);

} // namespace velisto
