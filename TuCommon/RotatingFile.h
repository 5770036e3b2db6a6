#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace velisto {

// An append-only file bounded in size: when the next text would take it
// past `maxBytes`, it becomes archive 1 (older archives move up one; at most
// `maxArchives` are kept, none means the file is removed). The log names
// its archives "log.1.txt", the telemetry files "analytics.jsonl.1".
//
// It never throws and never truncates what it holds:
// - each append is one whole write on an O_APPEND descriptor (a short write
//   is continued); the folder is made when the file is opened;
// - a text that cannot be written is dropped and the file is reopened on the
//   next append, so writing resumes once there is room again; a file
//   removed from outside is made again;
// - archives are renamed from the oldest down, so a rename that fails
//   part-way leaves every file whole: the current file then goes on
//   growing, and rotation is tried again a file's worth of text later.
// Not thread-safe: its owner serialises the calls.
class RotatingFile {
public:
    enum class ArchiveNames { beforeExtension, afterName };

    // What went wrong, for the owner to report: "opening", "writing",
    // "renaming <name> for rotation".
    struct Failure {
        std::string what;
        std::error_code error;
    };

    RotatingFile(std::filesystem::path path, std::size_t maxBytes, std::size_t maxArchives,
                 ArchiveNames names);
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    // Opens the file, creating it and its folder, unless it is open.
    std::optional<Failure> open();
    // Appends `text`; after a failed rotation the text is still appended.
    std::optional<Failure> append(std::string_view text);

    const std::filesystem::path& path() const { return m_path; }
    // The path of archive `index` (0 is the current file).
    std::filesystem::path archivePath(std::size_t index) const;

private:
    void close();
    std::optional<Failure> rotate();

    std::filesystem::path m_path;
    std::size_t m_maxBytes;
    std::size_t m_maxArchives;
    ArchiveNames m_names;
    int m_fd = -1;
    std::size_t m_size = 0;
    std::size_t m_rotateAt;
};

} // namespace velisto
