#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// The record a fatal signal leaves: one JSON line appended to the crash
// reports file ("crashes.jsonl", beside the recorded errors) before the
// process ends the way it would have without us:
//     {"time":"2027-01-02T04:05:06.789Z","fatal":true,"signal":"SIGSEGV",
//      "signo":11,"build":"42","backtrace":["0x55d0c1a2b3c4",...]}
//
// The handler runs where almost nothing is allowed, so it is built for it:
// the file's path, the build and an alternate signal stack (a stack
// overflow is a SIGSEGV too) are prepared at install; backtrace() is called
// once then, since its first call loads libgcc and may allocate; the line is
// formatted with our own digit writers into a static buffer and appended
// with one write() to a file opened with O_APPEND at crash time (so a
// rotated file is never written through a stale descriptor). No malloc, no
// stdio, no locks. Only the first crashing thread writes; afterwards the
// handler that was there before ours (the default action, unless someone
// chained in first) is put back and the signal raised again, so the exit
// status and a core dump are as without the handler.
//
// Under AddressSanitizer or ThreadSanitizer nothing is installed: their own
// handlers report the crash with far more detail and must stay first.
struct CrashSignalHandler {
    // SIGSEGV, SIGABRT, SIGBUS and SIGFPE. Main thread, at start-up, before
    // other threads run; a second call moves the record to the new file.
    // False when nothing was installed (under a sanitizer, or a path too
    // long for the handler's buffer).
    static bool install(const std::filesystem::path& crashesFile, std::string_view build);

    // Whether this build installs the handler at all (false under a
    // sanitizer); tests of the handler skip when it does not.
    static constexpr bool enabledInThisBuild() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        return false;
#else
        return true;
#endif
    }
};

// One fatal-signal record of the crash reports file.
struct CrashRecord {
    std::string time;
    std::string signal;
    std::string build;
    bool operator==(const CrashRecord&) const = default;
};

// The fatal-signal records of `crashesFile` not announced before, oldest
// first; each is then marked announced in `markerFile` (the time of the
// newest one, written atomically), so the next start reports them no more.
// Records are told apart by time, which survives the file's rotation. A
// missing file gives none; lines that are not crash records (recorded
// errors, a damaged line) are skipped. A marker that cannot be written is
// logged, and the records come again next time rather than being lost.
std::vector<CrashRecord> takeUnannouncedCrashes(const std::filesystem::path& crashesFile,
                                                const std::filesystem::path& markerFile);

// At start: "The app ended unexpectedly last time" in the log, once per
// unannounced crash record of the telemetry folder's crash reports file.
void announceUnexpectedEnd(const std::filesystem::path& telemetryFolder);

} // namespace velisto
