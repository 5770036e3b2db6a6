#pragma once

#include "TuCommon/Error.h"

#include <filesystem>
#include <memory>
#include <string>

namespace velisto {

// One app per app folder. Two processes on one folder would empty each
// other's temporary folder (an export being written there included) and
// interleave their writes of the project index and the LUT library, so the
// first process holds `velisto.lock` in the folder's root for its whole life
// with an exclusive flock(2). The system lets go of it when the process ends,
// however it ends (a kill, a crash), so a lock file that no live process holds
// is free whatever it contains: nothing, half a line, an old pid. The pid
// written into it only names the owner in a second start's message; the lock
// needs no write, so a full disk, or a read-only root around a lock file made
// earlier, still holds the folder. The descriptor is closed on exec, so the
// programs the app starts (FFmpeg, a file manager) never keep the folder held.
//
// The lock file is opened without following a link, and only a regular file
// is locked. What else stands at its place and holds no data (a link, an empty
// folder, a pipe) is removed and replaced; a folder with something in it is
// reported. The lock is taken before anything in the folder is touched: the
// temporary folder's clear, the log, the stores.
class AppFolderLock {
public:
    enum ErrorCode {
        AlreadyOpen = 1, // a live process holds the folder
        CannotLock = 2,  // no lock can be taken (a read-only root without the file)
    };
    static constexpr const char* kFileName = "velisto.lock";

    // Creates `root` when it is missing and takes its lock. AlreadyOpen's
    // description is alreadyOpenMessage() and its detail names the folder
    // and the owner (its pid, when the file names a live process);
    // CannotLock's description is "The app folder cannot be locked: " and
    // the cause, its detail the path concerned.
    static Expected<std::unique_ptr<AppFolderLock>> take(const std::filesystem::path& root);

    // Whether `error` is take()'s AlreadyOpen.
    static bool isAlreadyOpen(const Error& error);

    // Removes the lock file while still holding it, then lets go.
    ~AppFolderLock();
    AppFolderLock(const AppFolderLock&) = delete;
    AppFolderLock& operator=(const AppFolderLock&) = delete;

private:
    AppFolderLock(std::filesystem::path file, int descriptor);

    std::filesystem::path m_file;
    int m_descriptor;
};

// What a second start says, on its standard error and in its dialog.
std::string alreadyOpenMessage();

} // namespace velisto
