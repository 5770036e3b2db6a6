#include "TuCommon/RotatingLogFile.h"

#include <spdlog/details/log_msg.h>

namespace velisto {

RotatingLogFile::RotatingLogFile(std::filesystem::path path, std::size_t maxBytes, std::size_t maxArchives,
                                 std::function<void(const std::string&)> report)
    : m_file(std::move(path), maxBytes, maxArchives, RotatingFile::ArchiveNames::beforeExtension),
      m_report(std::move(report)) {
    const auto failure = m_file.open();
    m_openedAtStart = !failure;
    reported(failure);
}

void RotatingLogFile::reported(const std::optional<RotatingFile::Failure>& failure) {
    if (!failure) {
        m_failing = false;
        return;
    }
    if (m_failing)
        return;
    m_failing = true;
    if (m_report)
        m_report("The log file " + m_file.path().filename().string() + " could not be written (" +
                 failure->what + ": " + failure->error.message() +
                 "); lines go to the console only until it can be.");
}

void RotatingLogFile::sink_it_(const spdlog::details::log_msg& message) {
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    reported(m_file.append({line.data(), line.size()}));
}

} // namespace velisto
