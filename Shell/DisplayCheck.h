#pragma once

#include "Shell/LaunchEnvironment.h"

#include <optional>
#include <string>

namespace velisto {

// The line to print when there is no display to open the window on: none of
// QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY or a "-platform" argument. A
// display that is named but cannot be opened is caught while Qt starts
// (main.cpp) and reported with the same line.
std::optional<std::string> missingDisplayProblem(const LaunchEnvironment& environment);
std::string noDisplayMessage();

} // namespace velisto
