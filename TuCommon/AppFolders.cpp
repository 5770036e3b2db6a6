/*
 * Builds folder paths in layers: environment variables give a root, a fixed relative path gives
 * each app directory, and an optional single name gives a folder inside it. Each function calls
 * the one below and hands its error up unchanged, so a missing root surfaces at whichever level
 * was asked. Only ensureContainerDirectory creates folders or logs.
 */
#include "TuCommon/AppFolders.h"

#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"

#include <cstdlib>
#include <system_error>

namespace velisto {

namespace {

constexpr const char* kDomain = "AppFolders";
// The code of a "bad URL" failure, kept for callers that branch on it.
constexpr int kBadLocation = -1000;

// An unset variable and one set to "" both give an empty path. An empty path is also not absolute,
// so the callers' single test covers both cases.
std::filesystem::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path relativePath(AppDirectory directory) {
    switch (directory) {
    case AppDirectory::Documents:
        return "Documents";
    case AppDirectory::ApplicationSupport:
        return std::filesystem::path("Library") / "Application Support";
    case AppDirectory::Caches:
        return std::filesystem::path("Library") / "Caches";
    case AppDirectory::Preferences:
        return std::filesystem::path("Library") / "Preferences";
    case AppDirectory::Temporary:
        return "tmp";
    }
    return {};
}

} // namespace

Expected<std::filesystem::path> appRootDirectory() {
    // A relative value is accepted here and resolved against the current directory: "data" under
    // /srv gives /srv/data. Normalising folds "." and ".." in the text alone, without following
    // symbolic links.
    if (auto home = environmentPath("VELISTO_HOME"); !home.empty())
        return std::filesystem::absolute(home).lexically_normal();
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    if (auto data = environmentPath("XDG_DATA_HOME"); data.is_absolute())
        return (data / "velisto").lexically_normal();
    if (auto home = environmentPath("HOME"); home.is_absolute())
        return (home / ".local" / "share" / "velisto").lexically_normal();
    return makeError(kDomain, kBadLocation, "The app's folder could not be found.",
                     "neither VELISTO_HOME, XDG_DATA_HOME nor HOME is set to an absolute path",
                     "Set VELISTO_HOME to a folder Velisto may use.");
}

Expected<std::filesystem::path> appDirectory(AppDirectory directory) {
    auto root = appRootDirectory();
    if (!root)
        return std::unexpected(root.error());
    return *root / relativePath(directory);
}

Expected<std::filesystem::path> containerDirectoryURL(std::string_view name, AppDirectory directory) {
    auto base = appDirectory(directory);
    if (!base)
        return base;
    // Strips one slash at most: "UserProjects/" becomes "UserProjects", "/" becomes empty and
    // yields the directory itself, and "a//" still carries a slash into the check below.
    if (name.ends_with('/'))
        name.remove_suffix(1);
    if (name.empty())
        return base;
    // Has to precede the join, because appending an absolute path with operator/ would discard the
    // base.
    auto component = checkedPathComponent(name);
    if (!component)
        return std::unexpected(component.error());
    return *base / *component;
}

Expected<std::filesystem::path> ensureContainerDirectory(std::string_view name, AppDirectory directory) {
    auto folder = containerDirectoryURL(name, directory);
    if (!folder) {
        VELISTO_LOG_ERROR("Could not access app's container directory: ", folder.error().detail);
        return folder;
    }
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    // A creation error ends the condition early, so is_directory cannot overwrite ec before it is
    // reported. ENOTDIR covers the case where neither call set an error yet the path is no
    // directory.
    if (ec || !std::filesystem::is_directory(*folder, ec))
        return makeError(kDomain, ec ? ec.value() : ENOTDIR, "The folder could not be created.",
                         folder->string() + ": " + (ec ? ec.message() : "not a folder"),
                         "Check that there is free space and that the app's folder is writable.");
    return folder;
}

} // namespace velisto
