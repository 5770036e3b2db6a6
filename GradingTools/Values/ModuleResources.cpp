/*
 * Finds resource folders on disk and builds file paths inside them. moduleResourceBundle() gathers
 * the candidate folders, takes the first that holds the bundle and keeps the outcome, success or
 * failure, for the life of the process. File system checks report through error codes, so an
 * unreadable folder counts as absent rather than raising an exception.
 */
#include "GradingTools/Values/ModuleResources.h"

#include "TuCommon/Logger.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace velisto {
namespace {

std::optional<std::filesystem::path> programFolder() {
    std::error_code error;
    // On Linux this link names the running executable, so the result does not depend on the
    // working directory.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return program.parent_path();
}

} // namespace

std::optional<std::filesystem::path> ResourceBundle::url(std::string_view name, std::string_view extension,
                                                         std::string_view subdirectory) const {
    std::filesystem::path file = root;
    if (!subdirectory.empty()) {
        file /= subdirectory;
    }
    file /= std::string(name) + (extension.empty() ? "" : "." + std::string(extension));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

std::vector<std::filesystem::path> moduleBundleCandidates() {
    std::vector<std::filesystem::path> candidates;
    // A variable set to an empty string counts as unset.
    if (const char* override = std::getenv("VELISTO_RESOURCES_DIR"); override && *override) {
        candidates.emplace_back(override);
    }
    if (const auto folder = programFolder()) {
        candidates.push_back(*folder);
        candidates.push_back(*folder / ".." / "share" / "velisto");
    }
    candidates.emplace_back(VELISTO_GRADINGTOOLS_BUILD_RESOURCES);
    candidates.emplace_back(VELISTO_GRADINGTOOLS_SOURCE_RESOURCES);
    return candidates;
}

Expected<ResourceBundle> findModuleBundle(std::span<const std::filesystem::path> candidates) {
    return findBundle(moduleBundleName, candidates);
}

Expected<ResourceBundle> findBundle(std::string_view bundleName,
                                    std::span<const std::filesystem::path> candidates) {
    for (const auto& candidate : candidates) {
        // An empty candidate would join to a path relative to the working directory, so it is
        // skipped.
        if (candidate.empty()) {
            continue;
        }
        const auto folder = candidate / (std::string(bundleName) + ".bundle");
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) {
            // Normalising folds the ".." of a candidate: a program in /usr/bin gives
            // /usr/share/velisto/GradingTools_GradingTools.bundle.
            return ResourceBundle{folder.lexically_normal()};
        }
    }
    return makeError("GradingTools.Resources", 1, "unable to find bundle named " + std::string(bundleName),
                     "searched " + std::to_string(candidates.size()) + " folders",
                     "Reinstall Velisto, or point VELISTO_RESOURCES_DIR at its resource folder.");
}

const Expected<ResourceBundle>& moduleResourceBundle() {
    // A failed search is kept too, so the error is logged once and a bundle added later is found
    // only after a restart.
    static const Expected<ResourceBundle> bundle = [] {
        const auto candidates = moduleBundleCandidates();
        auto found = findModuleBundle(candidates);
        if (!found) {
            VELISTO_LOG_SEVERE(found.error().description);
        }
        return found;
    }();
    return bundle;
}

} // namespace velisto
