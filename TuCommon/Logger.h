#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace velisto {

// Levels, lowest first; None lets nothing pass. The app's own messages use
// Info, Warning and Error.
enum class LogLevel { Verbose, Debug, Info, Notice, Warning, Error, Severe, Alert, Emergency, None };

// Where a log call was made; the macros below fill it in.
struct LogSite {
    const char* file = "";
    const char* function = "";
    int line = 0;
};

struct LoggerSettings {
    // The rotating log file; empty for a console-only logger.
    std::filesystem::path filePath;
    std::size_t maxFileBytes = 3'145'728;
    std::size_t maxArchivedFiles = 10;
    LogLevel consoleLevel = LogLevel::Info;
    LogLevel fileLevel = LogLevel::Debug;
    // Written before the first line of a session appended to an existing file.
    std::string sessionMarker = "-- ** ** ** --";
    bool operator==(const LoggerSettings&) const = default;
};

// The app's settings: "Velisto_Log.txt" in the documents folder (no file
// when the app folder cannot be found).
LoggerSettings defaultLoggerSettings();

// The marker put before and after a message's text at `level`.
std::string_view logLevelMarker(LogLevel level);

// A logger with a console destination (standard error: thread, level and
// text) and a size-rotating file destination (date, thread, level, file,
// line, function and text). Thread-safe: log() may be called from any
// thread; lines of one thread keep their order. Never fails to the caller
// and never throws: a file that cannot be opened leaves a console-only
// logger, and a line the file cannot take (a full disk, a failed rotation)
// is dropped from the file only, reported once on the console, while the
// file is tried again with later lines.
class Logger {
public:
    explicit Logger(LoggerSettings settings);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    bool enabled(LogLevel level) const;
    void log(LogLevel level, const LogSite& site, std::string_view message) noexcept;
    void flush() noexcept;
    const LoggerSettings& settings() const;
    // Whether the file destination is active.
    bool hasFile() const;

private:
    void write(LogLevel level, const LogSite& site, std::string_view message);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The process-wide logger, made on first use with defaultLoggerSettings()
// and kept for the life of the process.
Logger& logger();

namespace detail {
template <class... Parts>
std::string concatLogText(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    return text.str();
}
} // namespace detail

} // namespace velisto

// Log calls: the arguments are streamed together into the message, and only
// when the level passes a destination. No secrets or file contents in logs.
#define VELISTO_LOG(level, ...)                                                                              \
    do {                                                                                                     \
        if (::velisto::logger().enabled(level))                                                              \
            ::velisto::logger().log(level, ::velisto::LogSite{__FILE__, __func__, __LINE__},                 \
                                    ::velisto::detail::concatLogText(__VA_ARGS__));                          \
    } while (false)
#define VELISTO_LOG_VERBOSE(...) VELISTO_LOG(::velisto::LogLevel::Verbose, __VA_ARGS__)
#define VELISTO_LOG_DEBUG(...) VELISTO_LOG(::velisto::LogLevel::Debug, __VA_ARGS__)
#define VELISTO_LOG_INFO(...) VELISTO_LOG(::velisto::LogLevel::Info, __VA_ARGS__)
#define VELISTO_LOG_NOTICE(...) VELISTO_LOG(::velisto::LogLevel::Notice, __VA_ARGS__)
#define VELISTO_LOG_WARNING(...) VELISTO_LOG(::velisto::LogLevel::Warning, __VA_ARGS__)
#define VELISTO_LOG_ERROR(...) VELISTO_LOG(::velisto::LogLevel::Error, __VA_ARGS__)
#define VELISTO_LOG_SEVERE(...) VELISTO_LOG(::velisto::LogLevel::Severe, __VA_ARGS__)

// For a result the caller goes on without (a tidy-up, a best-effort write):
// when it failed, logs the message with the error's reason at warning level.
#define VELISTO_LOG_IF_FAILED(result, ...)                                                                   \
    do {                                                                                                     \
        if (const auto& velistoOutcome = (result); !velistoOutcome)                                          \
            VELISTO_LOG_WARNING(__VA_ARGS__, ": ", velistoOutcome.error().description, " (",                 \
                                velistoOutcome.error().detail, ")");                                         \
    } while (false)
