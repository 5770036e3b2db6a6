#include "TuCommon/Storage.h"

#include "TuCommon/AppFolders.h"

#include <sys/statvfs.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

namespace velisto {

std::optional<std::int64_t> availableStorage() {
    std::filesystem::path path;
    if (auto root = appRootDirectory())
        path = *root;
    else if (const char* home = std::getenv("HOME"))
        path = home;
    if (path.empty())
        return std::nullopt;
    // The app folder may not exist yet: ask about its nearest existing parent.
    std::error_code ec;
    while (!std::filesystem::exists(path, ec) && path.has_relative_path())
        path = path.parent_path();
    struct statvfs info {};
    if (statvfs(path.c_str(), &info) != 0)
        return std::nullopt;
    const unsigned long long bytes = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
    if (bytes > static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return static_cast<std::int64_t>(bytes);
}

} // namespace velisto
