#pragma once

#include "TuCommon/Error.h"

#include <filesystem>

namespace velisto::imageio {

// A hidden file next to a destination that becomes the destination in one
// rename, or is removed. Encoders write the temporary path; commit() flushes
// it to disk, checks it is not empty and renames it over the destination.
class TemporaryFile {
public:
    static Expected<TemporaryFile> nextTo(const std::filesystem::path& destination);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    ~TemporaryFile();

    const std::filesystem::path& path() const { return m_path; }
    Expected<void> commit();

private:
    TemporaryFile(std::filesystem::path path, std::filesystem::path destination);

    std::filesystem::path m_path;
    std::filesystem::path m_destination;
};

} // namespace velisto::imageio
