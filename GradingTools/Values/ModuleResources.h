#pragma once

#include "TuCommon/Error.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velisto {

// The grading module's resource folder ("GradingTools_GradingTools.bundle"):
// its data tables in "ColorSlice" and "ResolveHL", kernel data in "Shaders".
struct ResourceBundle {
    std::filesystem::path root;

    // The file "name.extension" in `subdirectory`, or none when it is missing.
    std::optional<std::filesystem::path> url(std::string_view name, std::string_view extension,
                                             std::string_view subdirectory = {}) const;
};

inline constexpr std::string_view moduleBundleName = "GradingTools_GradingTools";

// The folders searched for a bundle, in order: $VELISTO_RESOURCES_DIR, the
// running program's folder, its "../share/velisto", then the build and source
// trees (for runs from a build folder).
std::vector<std::filesystem::path> moduleBundleCandidates();

// The first candidate holding the bundle folder "<bundleName>.bundle"; an
// error naming the bundle when none does (an installation fault).
Expected<ResourceBundle> findBundle(std::string_view bundleName,
                                    std::span<const std::filesystem::path> candidates);
// findBundle() of the grading module's bundle.
Expected<ResourceBundle> findModuleBundle(std::span<const std::filesystem::path> candidates);

// The module's bundle, located once per process (thread-safe) and kept.
const Expected<ResourceBundle>& moduleResourceBundle();

} // namespace velisto
