#pragma once

#include "TuCommon/Error.h"

#include <filesystem>
#include <string_view>

namespace velisto {

// The app's folders, all under one root: $VELISTO_HOME when set, otherwise
// $XDG_DATA_HOME/velisto (an absolute $XDG_DATA_HOME only), otherwise
// ~/.local/share/velisto. The root is read from the environment at every
// call, so it never caches a stale value.
enum class AppDirectory {
    Documents,          // "Documents/": the user's files, projects, LUT library, the log
    ApplicationSupport, // "Library/Application Support/"
    Caches,             // "Library/Caches/"
    Preferences,        // "Library/Preferences/": the defaults store
    Temporary,          // "tmp/": the app's private temporary folder
};

Expected<std::filesystem::path> appRootDirectory();
// The folder's path, without touching the file system.
Expected<std::filesystem::path> appDirectory(AppDirectory directory);

// The folder `name` inside `directory`, without touching the file system.
// `name` is one folder name (a single trailing "/" is allowed, as in
// "UserProjects/"), or empty for the directory itself; any other name,
// one with a separator or ".." for instance, is rejected.
Expected<std::filesystem::path> containerDirectoryURL(std::string_view name,
                                                      AppDirectory directory = AppDirectory::Documents);
// The same folder, created with its parents when missing; an existing
// folder is no error.
Expected<std::filesystem::path> ensureContainerDirectory(std::string_view name,
                                                         AppDirectory directory = AppDirectory::Documents);

} // namespace velisto
