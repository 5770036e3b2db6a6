#include "Shell/AppFolderLock.h"

#include <QLockFile>
#include <QString>

#include <system_error>

namespace velisto {

namespace {
constexpr const char* kDomain = "Velisto.AppFolderLock";
} // namespace

std::string alreadyOpenMessage() {
    return "Velisto is already open with this folder.";
}

bool AppFolderLock::isAlreadyOpen(const Error& error) {
    return error.domain == kDomain && error.code == AlreadyOpen;
}

AppFolderLock::AppFolderLock(std::unique_ptr<QLockFile> file) : m_file(std::move(file)) {}

AppFolderLock::~AppFolderLock() = default;

Expected<std::unique_ptr<AppFolderLock>> AppFolderLock::take(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec)
        return makeError(kDomain, CannotLock, "The app folder cannot be locked.",
                         root.string() + ": " + ec.message());
    auto file = std::make_unique<QLockFile>(QString::fromStdString((root / kFileName).string()));
    // The app holds its folder for hours: only a dead owner makes the lock
    // stale, never the file's age.
    file->setStaleLockTime(0);
    if (file->tryLock(0))
        return std::unique_ptr<AppFolderLock>(new AppFolderLock(std::move(file)));
    switch (file->error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host;
        QString program;
        std::string owner = "another process";
        if (file->getLockInfo(&pid, &host, &program))
            owner = "process " + std::to_string(pid);
        return makeError(kDomain, AlreadyOpen, alreadyOpenMessage(), root.string() + " is in use by " + owner,
                         "Use the open window, or quit it first.");
    }
    case QLockFile::PermissionError:
        return makeError(kDomain, CannotLock, "The app folder cannot be locked.",
                         root.string() + ": Permission denied");
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    return makeError(kDomain, CannotLock, "The app folder cannot be locked.",
                     (root / kFileName).string() + " could not be made");
}

} // namespace velisto
