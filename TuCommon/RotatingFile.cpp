#include "TuCommon/RotatingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace velisto {

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace

RotatingFile::RotatingFile(std::filesystem::path path, std::size_t maxBytes, std::size_t maxArchives,
                           ArchiveNames names)
    : m_path(std::move(path)), m_maxBytes(maxBytes), m_maxArchives(maxArchives), m_names(names),
      m_rotateAt(maxBytes) {}

RotatingFile::~RotatingFile() {
    close();
}

std::filesystem::path RotatingFile::archivePath(std::size_t index) const {
    if (index == 0)
        return m_path;
    if (m_names == ArchiveNames::afterName)
        return std::filesystem::path(m_path.string() + "." + std::to_string(index));
    return m_path.parent_path() /
           (m_path.stem().string() + "." + std::to_string(index) + m_path.extension().string());
}

std::optional<RotatingFile::Failure> RotatingFile::open() {
    if (m_fd >= 0)
        return std::nullopt;
    if (m_path.empty())
        return Failure{"opening", std::make_error_code(std::errc::no_such_file_or_directory)};
    std::error_code error;
    if (m_path.has_parent_path())
        std::filesystem::create_directories(m_path.parent_path(), error);
    if (error)
        return Failure{"making its folder", error};
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return Failure{"opening", lastError()};
    struct stat status {};
    m_size = ::fstat(m_fd, &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
    return std::nullopt;
}

void RotatingFile::close() {
    if (m_fd >= 0 && ::close(m_fd) != 0)
        std::perror("closing a rotating file"); // nothing is lost: every append was written whole
    m_fd = -1;
}

std::optional<RotatingFile::Failure> RotatingFile::rotate() {
    if (m_maxArchives == 0) {
        close();
        std::error_code error;
        std::filesystem::remove(m_path, error);
        if (error)
            return Failure{"removing " + m_path.filename().string() + " for rotation", error};
        return open();
    }
    for (std::size_t i = m_maxArchives; i > 0; --i) {
        const auto source = archivePath(i - 1);
        std::error_code error;
        if (!std::filesystem::exists(source, error))
            continue;
        if (::rename(source.c_str(), archivePath(i).c_str()) != 0)
            return Failure{"renaming " + source.filename().string() + " for rotation", lastError()};
        if (i == 1)
            close();
    }
    return open();
}

std::optional<RotatingFile::Failure> RotatingFile::append(std::string_view text) {
    // A file removed from outside (caches cleared) is made again rather than
    // written unseen.
    struct stat status {};
    if (m_fd >= 0 && ::fstat(m_fd, &status) == 0 && status.st_nlink == 0)
        close();
    if (auto failure = open())
        return failure;
    std::optional<Failure> rotation;
    if (m_size > 0 && m_size + text.size() > m_rotateAt) {
        // After a failed rotation the next try waits for another file's
        // worth of text, so retries never shift the archives line by line.
        rotation = rotate();
        m_rotateAt = rotation ? m_size + m_maxBytes : m_maxBytes;
        if (m_fd < 0)
            return rotation;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(m_fd, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const Failure failure{"writing", lastError()};
            // A fresh descriptor on the next append, as after any failure.
            close();
            return failure;
        }
        written += static_cast<std::size_t>(count);
    }
    m_size += text.size();
    return rotation;
}

} // namespace velisto
