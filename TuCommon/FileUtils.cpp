#include "TuCommon/FileUtils.h"

#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/StringUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace velisto {

namespace {

constexpr const char* kDomain = "FileUtils";

std::unexpected<Error> fileError(int code, const std::string& what, const std::filesystem::path& path) {
    return makeError(kDomain, code, "The file could not be saved.",
                     what + " " + path.string() + ": " + std::strerror(code),
                     "Check that there is free space and that the folder is writable.");
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

Expected<void> writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const auto temporary = folder / ("." + file.filename().string() + ".tmp-" + randomString(8));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return fileError(errno, "creating", temporary);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fileError(code, "writing", temporary);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fileError(code, "closing", temporary);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fileError(code, "replacing", file);
    }
    // The rename itself becomes durable with the folder's entry.
    if (const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

Expected<std::string> readWholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return makeError(kDomain, EISDIR, "The file could not be read.", file.string() + ": is a folder");
    errno = 0;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        const int code = errno ? errno : EIO;
        return makeError(kDomain, code, "The file could not be read.",
                         "opening " + file.string() + ": " + std::strerror(code));
    }
    std::ostringstream content;
    content << stream.rdbuf();
    if (stream.bad())
        return makeError(kDomain, EIO, "The file could not be read.", "reading " + file.string());
    return content.str();
}

namespace {

Expected<std::filesystem::path> writeIntoTemporaryFolder(const std::string& name, std::string_view bytes) {
    const auto component = sanitizedPathComponent(name);
    if (!component)
        return makeError(kDomain, EINVAL, "The file could not be saved.", "unusable file name");
    auto folder = ensureContainerDirectory("", AppDirectory::Temporary);
    if (!folder)
        return std::unexpected(folder.error());
    const auto file = *folder / *component;
    if (auto written = writeFileAtomically(file, bytes); !written)
        return std::unexpected(written.error());
    VELISTO_LOG_DEBUG("JSON saved to: ", file.string());
    return file;
}

} // namespace

Expected<std::filesystem::path> saveJSONToTemporaryFolder(std::string_view bytes, std::string_view name) {
    return writeIntoTemporaryFolder(std::string(name) + ".json", bytes);
}

Expected<std::filesystem::path> writeTemporaryCopy(const std::filesystem::path& source,
                                                   std::string_view bytes,
                                                   std::optional<std::string> pathExtension) {
    const std::string extension = pathExtension.value_or(fileExtension(source));
    std::string name = fileNameWithoutExtension(source);
    if (!extension.empty())
        name += "." + extension;
    return writeIntoTemporaryFolder(name, bytes);
}

std::string fileNameWithoutExtension(const std::filesystem::path& path) {
    auto trimmed = path;
    if (!trimmed.has_filename())
        trimmed = trimmed.parent_path();
    return trimmed.stem().string();
}

std::string fileExtension(const std::filesystem::path& path) {
    auto trimmed = path;
    if (!trimmed.has_filename())
        trimmed = trimmed.parent_path();
    const auto extension = trimmed.extension().string();
    return extension.empty() ? std::string() : extension.substr(1);
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace velisto
