#include "Services/Telemetry/CrashSignalHandler.h"

#include "Services/Telemetry/CrashReportsProvider.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace velisto {

namespace {

constexpr std::array kSignals = {std::pair{SIGSEGV, "SIGSEGV"}, std::pair{SIGABRT, "SIGABRT"},
                                 std::pair{SIGBUS, "SIGBUS"}, std::pair{SIGFPE, "SIGFPE"}};
constexpr int kMaxFrames = 64;
// Room for the path, the build (a short JSON string) and the line itself.
constexpr std::size_t kPathCapacity = 4096;
constexpr std::size_t kBuildCapacity = 256;
constexpr std::size_t kLineCapacity = 4096;
// Enough for a handler that formats a line, and for a stack that overflowed.
constexpr std::size_t kAltStackBytes = 64 * 1024;

// Everything the handler reads, prepared at install.
char g_path[kPathCapacity];
char g_build[kBuildCapacity]; // already a JSON string, quotes included
struct sigaction g_previous[kSignals.size()];
std::atomic<bool> g_crashing{false};
char g_line[kLineCapacity];

// Appends to a fixed buffer; past its end the text is cut, never overrun.
struct LineWriter {
    char* out;
    std::size_t capacity;
    std::size_t size = 0;

    void put(char c) {
        if (size < capacity)
            out[size++] = c;
    }
    void put(const char* text) {
        while (*text)
            put(*text++);
    }
    void decimal(unsigned long long value, int minDigits = 1) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (; n < minDigits; ++n)
            digits[n] = '0';
        while (n > 0)
            put(digits[--n]);
    }
    void hex(std::uintptr_t value) {
        put("0x");
        char digits[2 * sizeof value];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value != 0);
        while (n > 0)
            put(digits[--n]);
    }
    // ISO 8601 UTC with milliseconds, as telemetryTimestamp() writes it; the
    // civil date from days since the epoch by Howard Hinnant's
    // civil_from_days.
    void timestamp(const timespec& now) {
        long long days = now.tv_sec / 86400;
        long long rest = now.tv_sec % 86400;
        if (rest < 0) {
            rest += 86400;
            --days;
        }
        days += 719468;
        const long long era = (days >= 0 ? days : days - 146096) / 146097;
        const long long dayOfEra = days - era * 146097;
        const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const long long mp = (5 * dayOfYear + 2) / 153;
        const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
        const long long month = mp < 10 ? mp + 3 : mp - 9;
        const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
        const auto field = [this](long long value, int digits) {
            decimal(static_cast<unsigned long long>(value), digits);
        };
        field(year, 4);
        put('-');
        field(month, 2);
        put('-');
        field(day, 2);
        put('T');
        field(rest / 3600, 2);
        put(':');
        field(rest / 60 % 60, 2);
        put(':');
        field(rest % 60, 2);
        put('.');
        field(now.tv_nsec / 1'000'000, 3);
        put('Z');
    }
};

int signalIndex(int signo) {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (kSignals[i].first == signo)
            return static_cast<int>(i);
    return -1;
}

void writeRecord(int signo, const char* name) {
    void* frames[kMaxFrames];
    const int frameCount = backtrace(frames, kMaxFrames);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);

    // Three bytes are kept back so the line always ends in "]}\n".
    LineWriter line{g_line, kLineCapacity - 3};
    line.put("{\"time\":\"");
    line.timestamp(now);
    line.put("\",\"fatal\":true,\"signal\":\"");
    line.put(name);
    line.put("\",\"signo\":");
    line.decimal(static_cast<unsigned>(signo));
    line.put(",\"build\":");
    line.put(g_build);
    line.put(",\"backtrace\":[");
    for (int i = 0; i < frameCount; ++i) {
        const std::size_t before = line.size;
        if (i > 0)
            line.put(',');
        line.put('"');
        line.hex(reinterpret_cast<std::uintptr_t>(frames[i]));
        line.put('"');
        if (line.size == line.capacity) { // a frame cut short is dropped whole
            line.size = before;
            break;
        }
    }
    line.capacity = kLineCapacity;
    line.put("]}\n");

    const int fd = open(g_path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    std::size_t written = 0;
    while (written < line.size) {
        const ssize_t n = write(fd, g_line + written, line.size - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    close(fd);
}

void onFatalSignal(int signo) {
    const int saved = errno;
    const int index = signalIndex(signo);
    if (index >= 0 && !g_crashing.exchange(true))
        writeRecord(signo, kSignals[static_cast<std::size_t>(index)].second);
    // What was there before ours, or the default when that ignored the
    // signal (an ignored fault would only fault again).
    struct sigaction previous {};
    if (index >= 0)
        previous = g_previous[index];
    if (index < 0 || (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN)) {
        previous = {};
        previous.sa_handler = SIG_DFL;
        sigemptyset(&previous.sa_mask);
    }
    sigaction(signo, &previous, nullptr);
    errno = saved;
    // Blocked until this returns, then delivered to what was put back; a
    // fault would also come again by itself on return.
    raise(signo);
}

bool copyInto(char* out, std::size_t capacity, std::string_view text) {
    if (text.size() >= capacity)
        return false;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return true;
}

} // namespace

bool CrashSignalHandler::install(const std::filesystem::path& crashesFile, std::string_view build) {
    if constexpr (!enabledInThisBuild())
        return false;
    if (crashesFile.empty() || !copyInto(g_path, kPathCapacity, crashesFile.string()) ||
        !copyInto(g_build, kBuildCapacity, nlohmann::json(std::string(build)).dump()))
        return false;
    // A folder that cannot be made shows as a failed open at crash time.
    std::error_code ignored;
    std::filesystem::create_directories(crashesFile.parent_path(), ignored);

    void* warm[1];
    backtrace(warm, 1);

    static bool handlersInstalled = false;
    if (handlersInstalled)
        return true;
    static std::array<char, kAltStackBytes> altStack;
    stack_t stack{};
    stack.ss_sp = altStack.data();
    stack.ss_size = altStack.size();
    sigaltstack(&stack, nullptr);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_ONSTACK;
        if (sigaction(kSignals[i].first, &action, &g_previous[i]) != 0)
            return false;
    }
    handlersInstalled = true;
    return true;
}

std::vector<CrashRecord> takeUnannouncedCrashes(const std::filesystem::path& crashesFile,
                                                const std::filesystem::path& markerFile) {
    std::string announcedUpTo;
    if (std::ifstream marker(markerFile); marker)
        std::getline(marker, announcedUpTo);

    std::vector<CrashRecord> records;
    std::ifstream in(crashesFile);
    for (std::string text; std::getline(in, text);) {
        if (text.find("\"fatal\":true") == std::string::npos)
            continue;
        const auto line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object() || !line.value("fatal", false))
            continue;
        CrashRecord record{.time = line.value("time", ""),
                           .signal = line.value("signal", ""),
                           .build = line.value("build", "")};
        // ISO 8601 UTC times of one format order as text.
        if (record.time > announcedUpTo)
            records.push_back(std::move(record));
    }
    if (records.empty())
        return records;
    std::string newest = announcedUpTo;
    for (const auto& record : records)
        newest = std::max(newest, record.time);
    if (auto written = writeFileAtomically(markerFile, newest + "\n"); !written)
        VELISTO_LOG_WARNING("Telemetry: cannot mark the crash records as reported (",
                            written.error().description, ")");
    return records;
}

void announceUnexpectedEnd(const std::filesystem::path& telemetryFolder) {
    if (telemetryFolder.empty())
        return;
    const auto records = takeUnannouncedCrashes(telemetryFolder / CrashReportsProvider::kFileName,
                                                telemetryFolder / "crashes.announced");
    if (records.empty())
        return;
    const CrashRecord& last = records.back();
    const std::string count = records.size() > 1 ? "; " + std::to_string(records.size()) + " crashes" : "";
    VELISTO_LOG_WARNING("The app ended unexpectedly last time (", last.signal, " at ", last.time, ", build ",
                        last.build, count, "); the record is kept in ", CrashReportsProvider::kFileName);
}

} // namespace velisto
