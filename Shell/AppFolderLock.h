#pragma once

#include "TuCommon/Error.h"

#include <filesystem>
#include <memory>
#include <string>

class QLockFile;

namespace velisto {

// One app per app folder. Two processes on one folder would empty each
// other's temporary folder (an export being written there included) and
// interleave their writes of the project index and the LUT library, so the
// first process holds a lock file in the folder's root for its whole life:
// QLockFile, which records the owner's pid, host and program and takes over
// a lock whose owner is gone (a crash leaves the file behind). It is taken
// before anything in the folder is touched: the temporary folder's clear,
// the log, the stores. Age never makes a live owner's lock stale.
class AppFolderLock {
public:
    enum ErrorCode {
        AlreadyOpen = 1, // a live process holds the folder
        CannotLock = 2,  // the lock file cannot be made (a read-only folder)
    };
    static constexpr const char* kFileName = "velisto.lock";

    // Creates `root` when it is missing and takes its lock. AlreadyOpen's
    // description is alreadyOpenMessage() and its detail names the folder
    // and the owner's pid; CannotLock's detail the folder and the cause.
    static Expected<std::unique_ptr<AppFolderLock>> take(const std::filesystem::path& root);

    // Whether `error` is take()'s AlreadyOpen.
    static bool isAlreadyOpen(const Error& error);

    ~AppFolderLock();
    AppFolderLock(const AppFolderLock&) = delete;
    AppFolderLock& operator=(const AppFolderLock&) = delete;

private:
    explicit AppFolderLock(std::unique_ptr<QLockFile> file);

    std::unique_ptr<QLockFile> m_file;
};

// What a second start says, on its standard error and in its dialog.
std::string alreadyOpenMessage();

} // namespace velisto
