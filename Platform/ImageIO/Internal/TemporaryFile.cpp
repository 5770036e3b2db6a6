#include "Platform/ImageIO/Internal/TemporaryFile.h"

#include "Platform/ImageIO/Internal/Errors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <utility>

namespace velisto::imageio {

namespace {

std::unexpected<Error> writeFailed(const std::filesystem::path& path, const std::string& why) {
    return fail(ImageIOErrorCode::WriteFailed, "The image could not be saved.", path.string() + ": " + why,
                "Check that the folder exists, is writable and has free space.");
}

bool syncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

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
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const auto name = folder / ("." + destination.filename().string() + ".tmp-" +
                                    std::to_string(random() % 100000000u));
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
    if (!syncPath(m_path, O_RDONLY))
        return writeFailed(m_destination, "cannot flush the written file");
    std::error_code ec;
    std::filesystem::rename(m_path, m_destination, ec);
    if (ec)
        return writeFailed(m_destination, ec.message());
    m_path.clear();
    // The rename itself is durable once the folder is flushed.
    syncPath(m_destination.parent_path().empty() ? "." : m_destination.parent_path(), O_RDONLY | O_DIRECTORY);
    return {};
}

} // namespace velisto::imageio
