#pragma once

#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace velisto {

// The log file destination: appends lines to "<name>.<ext>" and, when the
// next line would take it past `maxBytes`, moves it to "<name>.1.<ext>"
// (older archives move up one; at most `maxArchives` are kept).
//
// Never throws, unlike spdlog's own file sinks (which throw on a full disk
// and truncate the current file when a rename fails):
// - a line that cannot be written is dropped; the file is reopened on the
//   next line, so logging resumes once there is room again;
// - when an archive cannot be renamed the current file is kept whole and
//   goes on growing; rotation is tried again a file's worth of lines later;
// - `report` hears of the first failure after a success (the console).
class RotatingLogFile final : public spdlog::sinks::base_sink<std::mutex> {
public:
    RotatingLogFile(std::filesystem::path path, std::size_t maxBytes, std::size_t maxArchives,
                    std::function<void(const std::string&)> report);
    ~RotatingLogFile() override;

    // Whether the file could be opened when the sink was made (read it only
    // before the sink is shared between threads).
    bool openedAtStart() const { return m_openedAtStart; }
    // The path of archive `index` (0 is the current file).
    std::filesystem::path archivePath(std::size_t index) const;

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override;

private:
    bool open();
    void close();
    bool rotate();
    void failed(const std::string& what);

    std::filesystem::path m_path;
    std::size_t m_maxBytes;
    std::size_t m_maxArchives;
    std::function<void(const std::string&)> m_report;
    std::FILE* m_file = nullptr;
    std::size_t m_size = 0;
    std::size_t m_rotateAt;
    bool m_failing = false;
    bool m_openedAtStart = false;
};

} // namespace velisto
