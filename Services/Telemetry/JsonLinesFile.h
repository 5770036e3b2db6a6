#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>

namespace velisto {

// The size bound of the telemetry files: past kMaxBytes the file is
// renamed to "<name>.1" (older ones shift to ".2", ".3"), and at most
// kArchivedFiles archives are kept, so a file never holds more than about
// 4 MB of history.
struct JsonLinesFileLimits {
    static constexpr std::size_t kMaxBytes = 1'048'576;
    static constexpr std::size_t kArchivedFiles = 3;

    std::size_t maxBytes = kMaxBytes;
    std::size_t archivedFiles = kArchivedFiles;
    bool operator==(const JsonLinesFileLimits&) const = default;
};

// An append-only file of JSON lines, size-bounded like the log (a
// RotatingFile).
//
// Every append writes one whole line (the value serialised compactly, so
// quotes and newlines inside strings are escaped) under one mutex per file
// path, shared by every JsonLinesFile of the process that names the same
// file, so lines from any thread never interleave. The folder is made on
// the first write. A write that fails is logged once per file and dropped
// (after a failed rotation the line is kept in the current file): append()
// never reports and never throws.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file, JsonLinesFileLimits limits = {});
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    const std::filesystem::path& path() const;
    void append(const nlohmann::json& line) const;

private:
    struct Shared;
    static std::shared_ptr<Shared> sharedStateFor(const std::filesystem::path& file,
                                                  JsonLinesFileLimits limits);

    std::filesystem::path m_file;
    std::shared_ptr<Shared> m_shared;
};

} // namespace velisto
