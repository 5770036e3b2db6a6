#pragma once

#include "Shell/LaunchOptions.h"
#include "TuCommon/Error.h"

namespace velisto {

// The exit code of a start that found its app folder held by another
// Velisto (AppFolderLock::AlreadyOpen).
inline constexpr int kAlreadyOpenExitCode = 3;
// The exit code of a start that can take no lock on its app folder at all
// (AppFolderLock::CannotLock, or no folder to be found): it would share the
// folder with any other start, so it opens none of its stores.
inline constexpr int kCannotLockExitCode = 4;

// Says why the start does not open its app folder (`refusal`, the error of
// AppFolderLock::take()), without touching it (no log, no store): one line
// on standard error, then, on a display a user sees, a small window with the
// message until it is closed; --quit-after closes it as well and
// --screenshot saves it and quits. The offscreen and minimal platforms have
// nobody to show it to: the line is all. Needs the QGuiApplication.
// Returns kAlreadyOpenExitCode for a folder held elsewhere, else
// kCannotLockExitCode.
int reportFolderRefused(const LaunchOptions& options, const Error& refusal);

} // namespace velisto
