#pragma once

#include "TuCommon/RotatingFile.h"

#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace velisto {

// The log file destination: lines go to a RotatingFile named "<name>.<ext>"
// with archives "<name>.1.<ext>" and up.
//
// Never throws, unlike spdlog's own file sinks (which throw on a full disk
// and truncate the current file when a rename fails): a line that cannot be
// written is dropped, and `report` hears of the first failure after a
// success (the console).
class RotatingLogFile final : public spdlog::sinks::base_sink<std::mutex> {
public:
    RotatingLogFile(std::filesystem::path path, std::size_t maxBytes, std::size_t maxArchives,
                    std::function<void(const std::string&)> report);

    // Whether the file could be opened when the sink was made (read it only
    // before the sink is shared between threads).
    bool openedAtStart() const { return m_openedAtStart; }
    // The path of archive `index` (0 is the current file).
    std::filesystem::path archivePath(std::size_t index) const { return m_file.archivePath(index); }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override {} // every line is written as it comes

private:
    void reported(const std::optional<RotatingFile::Failure>& failure);

    RotatingFile m_file;
    std::function<void(const std::string&)> m_report;
    bool m_failing = false;
    bool m_openedAtStart = false;
};

} // namespace velisto
