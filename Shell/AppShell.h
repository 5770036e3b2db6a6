#pragma once

#include "Shell/LaunchOptions.h"

namespace velisto {

// Starts the app in the running QGuiApplication: dark appearance, the
// main-thread dispatcher, the QML engine and the window with the root screen,
// plus what the launch options ask for (a screenshot, a timed quit).
// Returns the exit code of the event loop, or 1 when the window cannot load.
int runAppShell(const LaunchOptions& options);

} // namespace velisto
