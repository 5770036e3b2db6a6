#include "Platform/ImageIO/Internal/TemporaryFile.h"

#include "Platform/ImageIO/Internal/Errors.h"
#include "TuCommon/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace velisto::imageio {

TemporaryFile::TemporaryFile(std::filesystem::path path, std::filesystem::path destination)
    : m_path(std::move(path)), m_destination(std::move(destination)) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : m_path(std::exchange(other.m_path, {})), m_destination(std::move(other.m_destination)) {}

TemporaryFile::~TemporaryFile() {
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove(m_path, ec);
}

Expected<TemporaryFile> TemporaryFile::nextTo(const std::filesystem::path& destination) {
    const auto folder =
        destination.parent_path().empty() ? std::filesystem::path(".") : destination.parent_path();
    std::error_code ec;
    if (destination.filename().empty() || !std::filesystem::is_directory(folder, ec))
        return writeFailed(destination, "the folder does not exist");
    // Created exclusively with the usual permissions (the umask applies),
    // unlike mkstemp's owner-only ones, since the file becomes the result.
    // Named as the app's other temporaries, so that a folder's stale ones
    // are found alike.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const auto name = temporaryPathFor(destination);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return TemporaryFile(name, destination);
        }
        if (errno != EEXIST)
            return writeFailed(destination, std::strerror(errno));
    }
    return writeFailed(destination, "no free temporary name");
}

Expected<void> TemporaryFile::commit() {
    auto committed = commitTemporary(m_path, m_destination);
    m_path.clear(); // renamed, or removed by the failed commit
    if (!committed)
        return writeFailed(m_destination, committed.error().detail);
    return {};
}

} // namespace velisto::imageio
