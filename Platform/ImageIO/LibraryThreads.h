#pragma once

// Threads that libraries start on their own and the app never gives work.
// OpenImageIO loads OpenVDB for its volume reader, and OpenVDB links
// log4cplus, whose loading starts a pool of four threads for asynchronous
// log appenders. Nothing in the app logs through log4cplus, so that pool only
// sits idle for the whole session: main stops it once at start.

namespace velisto {

// Stops log4cplus's pool when the library is loaded; otherwise does nothing.
// Returns whether a pool was stopped. Call it before the app's own threads
// start, from the main thread.
bool stopIdleLibraryThreads();

} // namespace velisto
