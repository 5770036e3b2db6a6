#include "TuCommon/RotatingLogFile.h"

#include <spdlog/details/log_msg.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace velisto {

RotatingLogFile::RotatingLogFile(std::filesystem::path path, std::size_t maxBytes, std::size_t maxArchives,
                                 std::function<void(const std::string&)> report)
    : m_path(std::move(path)), m_maxBytes(maxBytes), m_maxArchives(maxArchives), m_report(std::move(report)),
      m_rotateAt(maxBytes) {
    m_openedAtStart = open();
}

RotatingLogFile::~RotatingLogFile() {
    close();
}

std::filesystem::path RotatingLogFile::archivePath(std::size_t index) const {
    if (index == 0)
        return m_path;
    auto name = m_path.stem().string() + "." + std::to_string(index) + m_path.extension().string();
    return m_path.parent_path() / name;
}

bool RotatingLogFile::open() {
    if (m_file)
        return true;
    m_file = std::fopen(m_path.c_str(), "ab");
    if (!m_file) {
        failed("opening");
        return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(m_path, ec);
    m_size = ec ? 0 : static_cast<std::size_t>(size);
    return true;
}

void RotatingLogFile::close() {
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

bool RotatingLogFile::rotate() {
    std::fflush(m_file);
    // Renames from the oldest down, so a failure part-way leaves every file
    // whole (the current one is only ever renamed, never truncated).
    for (std::size_t i = m_maxArchives; i > 0; --i) {
        const auto source = archivePath(i - 1);
        std::error_code ec;
        if (!std::filesystem::exists(source, ec))
            continue;
        if (::rename(source.c_str(), archivePath(i).c_str()) != 0) {
            failed("renaming " + source.filename().string() + " for rotation");
            return false;
        }
        if (i == 1)
            close();
    }
    if (m_maxArchives == 0) {
        close();
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
    }
    return open();
}

void RotatingLogFile::failed(const std::string& what) {
    const int code = errno;
    if (m_failing)
        return;
    m_failing = true;
    if (m_report)
        m_report("The log file " + m_path.filename().string() + " could not be written (" + what + ": " +
                 std::strerror(code) + "); lines go to the console only until it can be.");
}

void RotatingLogFile::sink_it_(const spdlog::details::log_msg& message) {
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    if (!open())
        return;
    if (m_size > 0 && m_size + line.size() > m_rotateAt) {
        // After a failed rotation the next try waits for another file's
        // worth of lines, so retries never shift the archives line by line.
        m_rotateAt = rotate() ? m_maxBytes : m_size + m_maxBytes;
        if (!m_file)
            return;
    }
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size()) {
        failed("writing");
        // A short write leaves a partial line; a fresh handle on the next
        // line clears the stream's error state.
        close();
        return;
    }
    m_size += line.size();
}

void RotatingLogFile::flush_() {
    if (!m_file)
        return;
    if (std::fflush(m_file) != 0) {
        failed("writing");
        close();
        return;
    }
    m_failing = false;
}

} // namespace velisto
