#include "Shell/AppFolderLock.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velisto {

namespace {

constexpr const char* kDomain = "Velisto.AppFolderLock";

// A start that opened the lock file just as its owner removed it at quit has
// locked a file that is no longer the folder's, and tries again; so does one
// that cleared what stood in the file's place. A few rounds settle any race
// between real starts.
constexpr int kAttempts = 8;

// Every open of the lock file: never through a link, never a terminal, never
// waiting on a pipe, never inherited by a program the app starts.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Closes the descriptor it owns.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_descriptor; }
    int release() { return std::exchange(m_descriptor, -1); }

private:
    int m_descriptor;
};

std::string errorText(int error) {
    return std::generic_category().message(error);
}

std::unexpected<Error> cannotLock(const std::filesystem::path& path, const std::string& cause) {
    return makeError(kDomain, AppFolderLock::CannotLock, "The app folder cannot be locked: " + cause,
                     path.string());
}

// Opens the lock file for reading and writing where the folder allows it, so
// that the file can name its owner. A root that refuses writing (read-only,
// or not ours) may still hold the file made earlier: a lock needs no more
// than reading it. Without it, errno says why it cannot be made.
int openLockFile(int folder, bool& writable) {
    writable = true;
    const int descriptor = ::openat(folder, AppFolderLock::kFileName, O_RDWR | O_CREAT | kOpenFlags, 0644);
    if (descriptor >= 0 || (errno != EROFS && errno != EACCES && errno != EPERM))
        return descriptor;
    const int refused = errno;
    writable = false;
    const int readable = ::openat(folder, AppFolderLock::kFileName, O_RDONLY | kOpenFlags);
    if (readable < 0 && errno == ENOENT)
        errno = refused;
    return readable;
}

// Whether an open failed because something that is no regular file stands in
// the lock file's place: a link (never followed), a folder, a socket.
bool isInTheWay(int error) {
    return error == ELOOP || error == EISDIR || error == ENXIO;
}

// Removes what stands in the lock file's place when it holds no data: a
// link (what it points at stays as it is), a pipe, a socket, an empty
// folder. A folder with something in it may hold the user's files and is
// reported. Every start that removes holds a lock on the root folder itself
// until its take() ends, so two starts that both found a link never both
// remove: the second would remove the lock file the first made in its place.
Expected<void> clearWhatIsInTheWay(int folder, const std::filesystem::path& file) {
    if (::flock(folder, LOCK_EX) != 0)
        return cannotLock(file, std::string(AppFolderLock::kFileName) + " is not a regular file");
    struct stat status {};
    int failure = 0;
    if (::fstatat(folder, AppFolderLock::kFileName, &status, AT_SYMLINK_NOFOLLOW) != 0)
        failure = errno == ENOENT ? 0 : errno;
    else if (!S_ISREG(status.st_mode) &&
             ::unlinkat(folder, AppFolderLock::kFileName, S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) != 0)
        failure = errno;
    if (failure == ENOTEMPTY || failure == EEXIST)
        return cannotLock(file, std::string(AppFolderLock::kFileName) + " is a folder with files in it");
    if (failure != 0)
        return cannotLock(file, errorText(failure));
    return {};
}

// Who holds the lock: the process the file names, while it lives. A file its
// owner could not write (a full disk, a read-only root) may still name an
// earlier owner that has gone.
std::string ownerOf(int descriptor) {
    char text[32];
    const ssize_t size = ::pread(descriptor, text, sizeof text, 0);
    pid_t pid = 0;
    if (size > 0) {
        const auto [end, error] = std::from_chars(text, text + size, pid);
        const bool wholeLine = end == text + size || *end == '\n';
        if (error == std::errc() && wholeLine && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))
            return "process " + std::to_string(pid);
    }
    return "another process";
}

// Names this process in the lock file for a second start's message.
void nameOwner(int descriptor) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only that message needs it: where the disk is full the write fails, the
    // file names no one and the lock holds all the same.
    [[maybe_unused]] const bool named =
        ::ftruncate(descriptor, 0) == 0 &&
        ::pwrite(descriptor, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

} // namespace

std::string alreadyOpenMessage() {
    return "Velisto is already open with this folder.";
}

bool AppFolderLock::isAlreadyOpen(const Error& error) {
    return error.domain == kDomain && error.code == AlreadyOpen;
}

AppFolderLock::AppFolderLock(std::filesystem::path file, int descriptor)
    : m_file(std::move(file)), m_descriptor(descriptor) {}

AppFolderLock::~AppFolderLock() {
    // Removed while still held: a start that opened it a moment before finds,
    // once it has the lock, that the file is no longer the folder's. A root
    // that refuses the removal keeps a file that is free once this closes.
    std::error_code keptWhereRefused;
    std::filesystem::remove(m_file, keptWhereRefused);
    ::close(m_descriptor);
}

Expected<std::unique_ptr<AppFolderLock>> AppFolderLock::take(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec)
        return cannotLock(root, ec.message());
    const Descriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return cannotLock(root, errorText(errno));
    const auto path = root / kFileName;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool writable = false;
        Descriptor file(openLockFile(folder.get(), writable));
        struct stat opened {};
        if (file.get() < 0 && !isInTheWay(errno))
            return cannotLock(path, errorText(errno));
        if (file.get() >= 0 && ::fstat(file.get(), &opened) != 0)
            return cannotLock(path, errorText(errno));
        if (file.get() < 0 || !S_ISREG(opened.st_mode)) {
            if (auto cleared = clearWhatIsInTheWay(folder.get(), path); !cleared)
                return std::unexpected(cleared.error());
            continue;
        }
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK)
                return cannotLock(path, errorText(errno));
            return makeError(kDomain, AlreadyOpen, alreadyOpenMessage(),
                             root.string() + " is in use by " + ownerOf(file.get()),
                             "Use the open window, or quit it first.");
        }
        struct stat named {};
        if (::fstatat(folder.get(), kFileName, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
            continue;
        if (writable)
            nameOwner(file.get());
        return std::unique_ptr<AppFolderLock>(new AppFolderLock(path, file.release()));
    }
    return cannotLock(path, "it kept changing while it was being taken");
}

} // namespace velisto
