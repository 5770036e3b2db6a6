#pragma once

#include "Shell/LaunchEnvironment.h"
#include "Shell/LaunchOptions.h"

class QWindow;

namespace velisto {

// Starts the app in the running QGuiApplication: the launch steps
// (AppLaunch.h) over `environment`, dark appearance, the main-thread
// dispatcher, the services, the window with the dashboard router, plus what
// the launch options ask for (a screenshot, a timed quit).
// Returns the exit code of the event loop, or 1 when the window cannot load.
int runAppShell(const LaunchOptions& options, const LaunchEnvironment& environment);

// Ends the event loop when `window` is destroyed, however that happens (a
// close request quits through Qt's last-window rule; this covers the rest).
void quitWhenWindowGoes(QWindow* window);

} // namespace velisto
