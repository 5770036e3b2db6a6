#include "TuCommon/Logger.h"

#include "TuCommon/AppVersion.h"

#include "TuCommon/AppFolders.h"
#include "TuCommon/RotatingLogFile.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <pthread.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <system_error>

namespace velisto {

namespace {

constexpr std::string_view kLoggerName = "com.velisto.log";

// spdlog has six levels; ours keep their own marker, so the mapping only
// decides filtering and the level word.
spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Verbose:
        return spdlog::level::trace;
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
    case LogLevel::Notice:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Severe:
    case LogLevel::Alert:
    case LogLevel::Emergency:
        return spdlog::level::critical;
    case LogLevel::None:
        break;
    }
    return spdlog::level::off;
}

// Our nine levels need their order kept apart from spdlog's (Notice and Info
// share one spdlog level but not one threshold).
bool passes(LogLevel level, LogLevel threshold) {
    return level != LogLevel::None && threshold != LogLevel::None && level >= threshold;
}

// %N: the calling thread's name (its id when it has none). Logging is
// synchronous, so formatting runs on the calling thread.
class ThreadNameFlag : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& message, const std::tm&,
                spdlog::memory_buf_t& dest) override {
        std::array<char, 32> name{};
        std::string text;
        if (pthread_getname_np(pthread_self(), name.data(), name.size()) == 0 && name[0] != '\0')
            text = name.data();
        else
            text = "thread-" + std::to_string(message.thread_id);
        dest.append(text.data(), text.data() + text.size());
    }
    std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<ThreadNameFlag>();
    }
};

std::unique_ptr<spdlog::formatter> makeFormatter(const std::string& pattern) {
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    formatter->add_flag<ThreadNameFlag>('N').set_pattern(pattern);
    return formatter;
}

void appendSessionMarker(const std::filesystem::path& path, const std::string& marker) {
    std::error_code ec;
    if (marker.empty() || !std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0 ||
        ec)
        return;
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << marker << '\n';
}

std::string applicationDetails() {
    std::string text = "Velisto started, process " + std::to_string(getpid()) + ", version " +
                       std::string(appShortVersion()) + " (" + std::string(bundleVersion()) + ")";
    utsname system{};
    if (uname(&system) == 0)
        text += std::string(", ") + system.sysname + " " + system.release + " " + system.machine;
    return text;
}

} // namespace

LoggerSettings defaultLoggerSettings() {
    // Not ensureContainerDirectory(): it logs, and this runs while the
    // logger itself is being made. A folder that cannot be made leaves a
    // console-only logger; the launch reports the real cause once.
    LoggerSettings settings;
    if (auto documents = appDirectory(AppDirectory::Documents)) {
        std::error_code ec;
        std::filesystem::create_directories(*documents, ec);
        if (!ec)
            settings.filePath = *documents / "Velisto_Log.txt";
    }
    return settings;
}

std::string_view logLevelMarker(LogLevel level) {
    switch (level) {
    case LogLevel::Verbose:
        return "\U0001F5EF";
    case LogLevel::Debug:
        return "\U0001F539";
    case LogLevel::Info:
        return "\u2139\uFE0F";
    case LogLevel::Notice:
        return "\u2733\uFE0F";
    case LogLevel::Warning:
        return "\u26A0\uFE0F";
    case LogLevel::Error:
        return "\u203C\uFE0F";
    case LogLevel::Severe:
        return "\U0001F4A3";
    case LogLevel::Alert:
        return "\U0001F6D1\U0001F6D1\U0001F6D1";
    case LogLevel::Emergency:
        return "\U0001F6A8\U0001F6A8\U0001F6A8";
    case LogLevel::None:
        break;
    }
    return {};
}

struct Logger::Impl {
    LoggerSettings settings;
    std::shared_ptr<spdlog::sinks::sink> consoleSink;
    std::shared_ptr<spdlog::sinks::sink> fileSink;
    std::unique_ptr<spdlog::logger> logger;
};

Logger::Logger(LoggerSettings settings) : m_impl(std::make_unique<Impl>()) {
    m_impl->settings = std::move(settings);
    const LoggerSettings& config = m_impl->settings;

    m_impl->consoleSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    m_impl->consoleSink->set_formatter(makeFormatter("[%N] [%l] %v"));
    std::vector<spdlog::sink_ptr> sinks{m_impl->consoleSink};

    std::string fileProblem;
    if (!config.filePath.empty()) {
        appendSessionMarker(config.filePath, config.sessionMarker);
        // The console hears of a failing file once (the file sink never
        // throws: a full disk must not end the app).
        std::weak_ptr<spdlog::sinks::sink> console = m_impl->consoleSink;
        auto file = std::make_shared<RotatingLogFile>(
            config.filePath, config.maxFileBytes, config.maxArchivedFiles,
            [console](const std::string& text) {
                if (auto sink = console.lock()) {
                    spdlog::details::log_msg record(kLoggerName, spdlog::level::warn, text);
                    sink->log(record);
                }
            });
        if (file->openedAtStart()) {
            m_impl->fileSink = std::move(file);
            m_impl->fileSink->set_formatter(makeFormatter("%Y-%m-%d %H:%M:%S.%e [%N] [%l] %s:%# %! - %v"));
            sinks.push_back(m_impl->fileSink);
        } else {
            fileProblem = "cannot open " + config.filePath.string();
        }
    }

    // Filtering happens in enabled(), on our own levels; spdlog passes all.
    m_impl->logger = std::make_unique<spdlog::logger>(std::string(kLoggerName), sinks.begin(), sinks.end());
    m_impl->logger->set_level(spdlog::level::trace);

    if (m_impl->fileSink) {
        spdlog::logger details(std::string(kLoggerName), m_impl->fileSink);
        details.set_level(spdlog::level::trace);
        // The file lines carry a site; this one names its own.
        details.log(spdlog::source_loc{__FILE__, __LINE__, static_cast<const char*>(__func__)},
                    spdlog::level::info, applicationDetails());
        details.flush();
    } else if (!fileProblem.empty()) {
        m_impl->logger->warn("The log file could not be opened; logging to the console only: {}",
                             fileProblem);
    }
}

Logger::~Logger() {
    if (m_impl && m_impl->logger)
        flush();
}

bool Logger::enabled(LogLevel level) const {
    return passes(level, m_impl->settings.consoleLevel) ||
           (m_impl->fileSink && passes(level, m_impl->settings.fileLevel));
}

void Logger::log(LogLevel level, const LogSite& site, std::string_view message) noexcept {
    // Logging runs on error paths: nothing it meets (no memory, a console
    // gone) may escape to the caller.
    try {
        write(level, site, message);
    } catch (...) {
    }
}

void Logger::write(LogLevel level, const LogSite& site, std::string_view message) {
    const std::string_view marker = logLevelMarker(level);
    std::string text;
    text.reserve(message.size() + 2 * marker.size() + 2);
    text.append(marker).append(" ").append(message).append(" ").append(marker);

    const spdlog::source_loc location{site.file, site.line, site.function};
    spdlog::details::log_msg record(location, m_impl->logger->name(), toSpdlog(level), text);
    // Each destination has its own threshold on our nine levels.
    if (passes(level, m_impl->settings.consoleLevel))
        m_impl->consoleSink->log(record);
    if (m_impl->fileSink && passes(level, m_impl->settings.fileLevel)) {
        m_impl->fileSink->log(record);
        // Lines the app itself writes (Info and up) reach the disk at once,
        // so the log attached to a bug report is complete even after a crash.
        if (level >= LogLevel::Info)
            m_impl->fileSink->flush();
    }
}

void Logger::flush() noexcept {
    try {
        m_impl->logger->flush();
    } catch (...) {
    }
}

const LoggerSettings& Logger::settings() const {
    return m_impl->settings;
}

bool Logger::hasFile() const {
    return static_cast<bool>(m_impl->fileSink);
}

Logger& logger() {
    static Logger instance(defaultLoggerSettings());
    return instance;
}

} // namespace velisto
