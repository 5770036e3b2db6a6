#pragma once

#include "GradingTools/Values/ModuleResources.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace velisto {

// The grading module's access point to its resource bundle and to the two
// kernel libraries in its "Shaders" folder: the grading filters' own library
// and the image engine's default one. Each value is resolved once per
// process on first read (thread-safe) and kept: an absent library stays
// absent. Users treat an absent library as "use the built-in kernels".
// Nothing in the app reads the libraries yet (the built-in kernels serve);
// kept, with its tests, as the module's one way to find them.
struct GradingToolsBundle {
    static constexpr std::string_view librarySubdirectory = "Shaders";
    static constexpr std::string_view libraryExtension = "kernellib";
    static constexpr std::string_view filtersLibraryName = "GradingFilters";
    static constexpr std::string_view defaultLibraryName = "ImageEngineDefault";

    GradingToolsBundle() = delete;

    // moduleResourceBundle(). A missing bundle is an installation fault: it is
    // logged there and every resource of it reads as absent.
    static const Expected<ResourceBundle>& bundle();
    static const std::optional<std::filesystem::path>& filtersLibraryURL();
    static const std::optional<std::filesystem::path>& defaultLibraryURL();

    // The lookups behind the two URLs, in any bundle.
    static std::optional<std::filesystem::path> filtersLibraryURL(const ResourceBundle& bundle);
    static std::optional<std::filesystem::path> defaultLibraryURL(const ResourceBundle& bundle);
};

} // namespace velisto
