#include "Services/Telemetry/JsonLinesFile.h"

#include "TuCommon/Logger.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace velisto {

// What every JsonLinesFile naming one path shares: the lock and whether a
// failure was already logged.
struct JsonLinesFile::Shared {
    std::mutex mutex;
    bool failureLogged = false;
};

namespace {

std::filesystem::path archivePath(const std::filesystem::path& file, std::size_t index) {
    return std::filesystem::path(file.string() + "." + std::to_string(index));
}

// Drops the oldest archive and shifts the rest up by one; the live file
// becomes ".1". With no archives kept the live file is simply removed.
std::error_code rotate(const std::filesystem::path& file, std::size_t archivedFiles) {
    std::error_code error;
    if (archivedFiles == 0) {
        std::filesystem::remove(file, error);
        return error;
    }
    std::filesystem::remove(archivePath(file, archivedFiles), error);
    for (std::size_t index = archivedFiles; index > 1; --index) {
        const auto from = archivePath(file, index - 1);
        if (std::filesystem::exists(from, error))
            std::filesystem::rename(from, archivePath(file, index), error);
    }
    std::filesystem::rename(file, archivePath(file, 1), error);
    return error;
}

// Appends `text` with one write() on an O_APPEND descriptor; a short write
// is continued, so the line is whole unless the disk fails.
std::error_code appendText(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return {errno, std::generic_category()};
    std::error_code result;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            result = {errno, std::generic_category()};
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    if (::close(fd) != 0 && !result)
        result = {errno, std::generic_category()};
    return result;
}

} // namespace

std::shared_ptr<JsonLinesFile::Shared> JsonLinesFile::sharedStateFor(const std::filesystem::path& file) {
    static std::mutex registryMutex;
    static std::map<std::filesystem::path, std::weak_ptr<JsonLinesFile::Shared>> registry;
    const std::filesystem::path key = file.lexically_normal();
    std::lock_guard lock(registryMutex);
    if (auto existing = registry[key].lock())
        return existing;
    auto made = std::make_shared<JsonLinesFile::Shared>();
    registry[key] = made;
    return made;
}

JsonLinesFile::JsonLinesFile(std::filesystem::path file, JsonLinesFileLimits limits)
    : m_file(std::move(file)), m_limits(limits), m_shared(sharedStateFor(m_file)) {}

JsonLinesFile::~JsonLinesFile() = default;

const std::filesystem::path& JsonLinesFile::path() const {
    return m_file;
}

void JsonLinesFile::append(const nlohmann::json& line) const {
    std::string text;
    try {
        // Invalid UTF-8 is replaced rather than thrown on.
        text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
        return;
    }
    text.push_back('\n');

    std::lock_guard lock(m_shared->mutex);
    std::error_code error;
    if (m_file.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    } else {
        std::filesystem::create_directories(m_file.parent_path(), error);
        if (!error) {
            std::error_code sizeError;
            const auto size = std::filesystem::file_size(m_file, sizeError);
            if (!sizeError && size > 0 && size + text.size() > m_limits.maxBytes)
                error = rotate(m_file, m_limits.archivedFiles);
        }
        if (!error)
            error = appendText(m_file, text);
    }
    if (error && !m_shared->failureLogged) {
        m_shared->failureLogged = true;
        VELISTO_LOG_WARNING("Telemetry: cannot write ", m_file.filename().string(), " (", error.message(),
                            "); its lines are dropped");
    }
}

} // namespace velisto
