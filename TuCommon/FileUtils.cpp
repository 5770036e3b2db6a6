/*
 * Replaces files by filling a hidden temporary next to the destination, flushing it and renaming
 * it into place, so a reader finds the old content or the new, not a mixture. writeFileAtomically
 * and copyFileAtomically produce the temporary and hand it to commitTemporary, which renames or
 * deletes it. removeStaleTemporaries later finds what a killed process left, by the name pattern
 * that temporaryPathFor gives. Reads share readRegularFile, whose errno and reason the public
 * functions wrap in an Error.
 */
#include "TuCommon/FileUtils.h"

#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/StringUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace velisto {

namespace {

constexpr const char* kDomain = "FileUtils";

// `code` is an errno value. Callers must take it before any cleanup call that could change errno.
std::unexpected<Error> fileError(int code, const std::string& what, const std::filesystem::path& path) {
    return makeError(kDomain, code, "The file could not be saved.",
                     what + " " + path.string() + ": " + std::strerror(code),
                     "Check that there is free space and that the folder is writable.");
}

// temporaryPathFor() builds names from these two values and isTemporaryName() recognises them by
// the same two. removeStaleTemporaries() spells the mark out again, so a change here has to be
// made there too.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryRandomLength = 8;

// Guards the three counters below, which failNextAtomicWrites() sets and takeInjectedFailure()
// uses up.
std::mutex injectedFailuresMutex;
int pendingSkips = 0;
int pendingFailures = 0;
int pendingFailureCode = 0;

// The errno of an injected failure, or 0 when none is pending.
int takeInjectedFailure() {
    std::lock_guard lock(injectedFailuresMutex);
    if (pendingFailures == 0)
        return 0;
    // A skipped write uses up a skip and leaves the failure count alone.
    if (pendingSkips > 0) {
        --pendingSkips;
        return 0;
    }
    --pendingFailures;
    return pendingFailureCode;
}

// Matches a leading dot, any middle part, the mark and 8 ASCII letters or digits, as in
// ".a.json.tmp-Ab3dE9xZ". The length test (at least 1 + 5 + 8 = 14) comes first because the
// offsets below would otherwise wrap below zero.
bool isTemporaryName(std::string_view name) {
    if (!name.starts_with('.') || name.size() < 1 + kTemporaryMark.size() + kTemporaryRandomLength)
        return false;
    const std::string_view tail = name.substr(name.size() - kTemporaryRandomLength);
    const std::string_view mark =
        name.substr(name.size() - kTemporaryRandomLength - kTemporaryMark.size(), kTemporaryMark.size());
    return mark == kTemporaryMark && std::all_of(tail.begin(), tail.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// When this process started, from the kernel's record of it (so a forked
// child has its own); a failure to read it gives the epoch, which removes
// nothing.
std::chrono::system_clock::time_point processStartTime() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 (start time in clock ticks since boot) follows the command
    // name, which is in parentheses and may hold blanks.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return {};
    // The search from the end finds the parenthesis that closes the command name even if the name
    // contains one. Skipping it and the blank after it leaves field 3 as the first word, which is
    // why the loop counts from 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index < 22)
            continue;
        timespec boot{};
        const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        if (::clock_gettime(CLOCK_BOOTTIME, &boot) != 0 || ticksPerSecond <= 0)
            return {};
        // Age is the time since boot minus the start time since boot. With 1000 s since boot, a
        // field of 90000 and 100 ticks per second, the process started at 900 s and is 100 s old;
        // taking that from the current time gives its start on the system clock.
        const double ageSeconds =
            static_cast<double>(boot.tv_sec) + boot.tv_nsec * 1e-9 - std::stod(field) / ticksPerSecond;
        return std::chrono::system_clock::now() -
               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   std::chrono::duration<double>(ageSeconds));
    }
    return {};
}

// Makes a rename into `folder` durable. A folder that cannot be flushed
// only risks the rename on a power cut; the file itself is in place.
void syncFolder(const std::filesystem::path& folder) {
    // Flushing a file does not flush the folder entry that names it, so the folder needs its own
    // fsync.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        VELISTO_LOG_WARNING("Could not flush the folder ", folder.string(), ": ", std::strerror(errno));
    if (fd >= 0)
        ::close(fd);
}

// write() may accept only part of the bytes: if it takes 4 of 10, the next round offers the
// remaining 6. A call interrupted by a signal is repeated. On false, errno still holds the reason
// for the caller.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

// The temporary must sit in the destination's own folder, because rename() cannot cross file
// systems. A bare "a.json" has no parent path, so "." stands in and the result looks like
// "./.a.json.tmp-Ab3dE9xZ".
std::filesystem::path temporaryPathFor(const std::filesystem::path& file) {
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    return folder / ("." + file.filename().string() + std::string(kTemporaryMark) +
                     randomString(kTemporaryRandomLength));
}

// Takes over the temporary: it ends up renamed to `file` or, on failure, unlinked, so callers have
// nothing to clean up. The writer must have closed it before this call.
Expected<void> commitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& file,
                               std::optional<std::uintmax_t> expectedSize) {
    // errno is passed in by value, so the unlink here cannot change the code that gets reported.
    const auto fail = [&](int code, const char* what, const std::filesystem::path& path) {
        ::unlink(temporary.c_str());
        return fileError(code, what, path);
    };
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno, "opening", temporary);
    struct stat written {};
    // Cleared so that a leftover errno is not taken for this failure; the code is then read before
    // close() can change it.
    errno = 0;
    const bool flushed = ::fsync(fd) == 0 && ::fstat(fd, &written) == 0;
    const int code = errno != 0 ? errno : EIO;
    ::close(fd);
    if (!flushed)
        return fail(code, "flushing", temporary);
    // A size other than the one written, or an empty file where no size was
    // known, is a write the disk cut short without saying so.
    const auto size = static_cast<std::uintmax_t>(written.st_size);
    // With a known size, 0 bytes are fine if 0 were written, so an empty file can be saved.
    // Without one, an empty temporary is refused.
    if (expectedSize ? size != *expectedSize : size == 0)
        return fail(EIO, "checking the size of", temporary);
    // Comes after the flush on purpose: renaming first could leave the new name with incomplete
    // content after a power cut. An existing destination is replaced in one step.
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return fail(errno, "replacing", file);
    syncFolder(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
    return {};
}

Expected<void> writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const auto temporary = temporaryPathFor(file);
    // O_EXCL makes the open fail if the name is already taken, so another write's temporary is not
    // reused. The result gets mode 0644 less the umask, not the permissions of the file it
    // replaces.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return fileError(errno, "creating", temporary);
    // An injected failure skips the write but takes the same cleanup path as a real one.
    const int injected = takeInjectedFailure();
    if (injected != 0 || !writeAll(fd, bytes)) {
        const int code = injected != 0 ? injected : errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fileError(code, "writing", temporary);
    }
    // close() can be the first call to report a failed write, so its result counts. The descriptor
    // is not closed a second time on failure.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fileError(code, "closing", temporary);
    }
    return commitTemporary(temporary, file, bytes.size());
}

Expected<void> copyFileAtomically(const std::filesystem::path& source,
                                  const std::filesystem::path& destination) {
    std::error_code ec;
    // Measured before the copy, so a source that grows or shrinks meanwhile fails the size check
    // in commitTemporary() instead of replacing the destination.
    const auto size = std::filesystem::file_size(source, ec);
    if (ec)
        return fileError(ec.value(), "reading", source);
    const auto temporary = temporaryPathFor(destination);
    // With copy_options::none an existing target is an error, not something to overwrite.
    if (!std::filesystem::copy_file(source, temporary, std::filesystem::copy_options::none, ec) || ec) {
        std::error_code ignored; // a copy that failed early made no temporary
        std::filesystem::remove(temporary, ignored);
        return fileError(ec ? ec.value() : EIO, "copying to", temporary);
    }
    return commitTemporary(temporary, destination, size);
}

// Deletes temporaries last changed before this process started; a newer one may belong to a write
// still in progress. An empty `forFile` covers the temporaries of all files in the folder. A
// folder that cannot be listed gives 0.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder, std::string_view forFile) {
    // Converted to the file clock because last_write_time() returns times on that clock.
    const auto started = std::chrono::file_clock::from_sys(processStartTime());
    std::error_code ec;
    std::size_t removed = 0;
    for (const auto& entry : folderEntries(folder, ec)) {
        std::error_code entryError;
        const std::string name = entry.path().filename().string();
        // entryError is tested last for a reason: a failed last_write_time() returns the earliest
        // possible time, which would pass as old. Such an entry is left in place.
        if (!isTemporaryName(name) ||
            (!forFile.empty() && !name.starts_with("." + std::string(forFile) + ".tmp-")) ||
            !entry.is_regular_file(entryError) || entry.is_symlink(entryError) ||
            entry.last_write_time(entryError) >= started || entryError)
            continue;
        if (std::filesystem::remove(entry.path(), entryError) && !entryError)
            ++removed;
    }
    if (removed > 0)
        VELISTO_LOG_INFO("Removed ", removed, " temporary files of interrupted writes in ",
                         folder.filename().string());
    return removed;
}

// Replaces any earlier setting. With count 2 and skip 1, the next writeFileAtomically() call
// proceeds, the two after it fail with `code`, and the fourth is normal again. A count of 0
// switches injection off. copyFileAtomically() is not affected.
void failNextAtomicWrites(int code, int count, int skip) {
    std::lock_guard lock(injectedFailuresMutex);
    pendingFailureCode = code;
    pendingFailures = count;
    pendingSkips = skip;
}

namespace {

// The whole of a regular file, or the errno and why not (without the path).
std::expected<std::string, std::pair<int, std::string>> readRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Follows symbolic links, so a link to a regular file is read. The type is settled before
    // opening because opening a pipe, for example, could block.
    const auto status = std::filesystem::status(file, ec);
    if (ec)
        return std::unexpected(std::pair(ec.value(), ec.message()));
    if (status.type() == std::filesystem::file_type::directory)
        return std::unexpected(std::pair(EISDIR, std::string("it is a folder, not a regular file")));
    if (status.type() != std::filesystem::file_type::regular)
        return std::unexpected(std::pair(EINVAL, std::string("it is not a regular file")));
    errno = 0;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        const int code = errno ? errno : EIO;
        return std::unexpected(std::pair(code, std::string(std::strerror(code))));
    }
    std::ostringstream content;
    // For an empty file this inserts nothing and sets the fail bit of `content` only, so the
    // result is an empty string, not an error.
    content << stream.rdbuf();
    if (stream.bad())
        return std::unexpected(std::pair(EIO, std::string("it could not be read to its end")));
    return content.str();
}

} // namespace

// A missing file is an error here; readFileIfPresent() reports it as a success without a value.
Expected<std::string> readWholeFile(const std::filesystem::path& file) {
    auto content = readRegularFile(file);
    if (!content)
        return makeError(kDomain, content.error().first, "The file could not be read.",
                         file.string() + ": " + content.error().second);
    return std::move(*content);
}

Expected<std::optional<std::string>> readFileIfPresent(const std::filesystem::path& file) {
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(file, ec).type();
    // Tested before `ec`, which may be set for a missing file too. The link itself is examined, so
    // a link whose target is gone does not count as absent and ends as a read error below.
    if (type == std::filesystem::file_type::not_found)
        return std::optional<std::string>();
    if (ec)
        return makeError(kDomain, ec.value(), "The file could not be read.", ec.message());
    auto content = readRegularFile(file);
    if (!content)
        return makeError(kDomain, content.error().first, "The file could not be read.",
                         content.error().second);
    return std::optional<std::string>(std::move(*content));
}

// Returns the entries read so far when listing stops on an error, so callers must check `error` to
// tell an empty folder from a failed one. The list is complete before it is returned, which lets
// removeStaleTemporaries() delete files while walking it.
std::vector<std::filesystem::directory_entry> folderEntries(const std::filesystem::path& folder,
                                                            std::error_code& error) {
    std::vector<std::filesystem::directory_entry> entries;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        entries.push_back(*entry);
    return entries;
}

namespace {

// The name is reduced to a single path component first, or refused. Writing the same name again
// replaces the earlier file.
Expected<std::filesystem::path> writeIntoTemporaryFolder(const std::string& name, std::string_view bytes) {
    const auto component = sanitizedPathComponent(name);
    if (!component)
        return makeError(kDomain, EINVAL, "The file could not be saved.", "unusable file name");
    auto folder = ensureContainerDirectory("", AppDirectory::Temporary);
    if (!folder)
        return std::unexpected(folder.error());
    const auto file = *folder / *component;
    if (auto written = writeFileAtomically(file, bytes); !written)
        return std::unexpected(written.error());
    VELISTO_LOG_DEBUG("JSON saved to: ", file.string());
    return file;
}

} // namespace

Expected<std::filesystem::path> saveJSONToTemporaryFolder(std::string_view bytes, std::string_view name) {
    return writeIntoTemporaryFolder(std::string(name) + ".json", bytes);
}

Expected<std::filesystem::path> writeTemporaryCopy(const std::filesystem::path& source,
                                                   std::string_view bytes,
                                                   std::optional<std::string> pathExtension) {
    // No value keeps the source's extension, while an empty one drops it: for "report.txt", none
    // gives "report.txt", "csv" gives "report.csv" and "" gives "report". Only the name of
    // `source` is used; the content comes from `bytes`.
    const std::string extension = pathExtension.value_or(fileExtension(source));
    std::string name = fileNameWithoutExtension(source);
    if (!extension.empty())
        name += "." + extension;
    return writeIntoTemporaryFolder(name, bytes);
}

std::string fileNameWithoutExtension(const std::filesystem::path& path) {
    auto trimmed = path;
    // A path ending in a slash has no file name, so "/a/b.txt/" is first cut to "/a/b.txt". Only
    // the last extension goes: "x.tar.gz" gives "x.tar".
    if (!trimmed.has_filename())
        trimmed = trimmed.parent_path();
    return trimmed.stem().string();
}

std::string fileExtension(const std::filesystem::path& path) {
    auto trimmed = path;
    if (!trimmed.has_filename())
        trimmed = trimmed.parent_path();
    const auto extension = trimmed.extension().string();
    // Drops the leading dot, so "x.tar.gz" gives "gz". A name like ".profile" has no extension,
    // and "x." gives an empty one.
    return extension.empty() ? std::string() : extension.substr(1);
}

// Gives false when the check fails, for example in a folder that may not be searched, and for a
// link whose target is gone.
bool fileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace velisto
