#pragma once

#include "Shell/LaunchOptions.h"
#include "TuCommon/Error.h"

namespace velisto {

// The exit code of a start that found its app folder held by another
// Velisto (AppFolderLock::AlreadyOpen).
inline constexpr int kAlreadyOpenExitCode = 3;

// Says that the folder is held, without touching it (no log, no store):
// one line on standard error, then, on a display a user sees, a small window
// with the message until it is closed; --quit-after closes it as well and
// --screenshot saves it and quits. The offscreen and minimal platforms have
// nobody to show it to: the line is all. Needs the QGuiApplication.
// Returns kAlreadyOpenExitCode.
int reportAlreadyOpen(const LaunchOptions& options, const Error& held);

} // namespace velisto
