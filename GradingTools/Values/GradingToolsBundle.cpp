#include "GradingTools/Values/GradingToolsBundle.h"

namespace velisto {

const Expected<ResourceBundle>& GradingToolsBundle::bundle() {
    return moduleResourceBundle();
}

const std::optional<std::filesystem::path>& GradingToolsBundle::filtersLibraryURL() {
    static const std::optional<std::filesystem::path> url =
        bundle() ? filtersLibraryURL(*bundle()) : std::nullopt;
    return url;
}

const std::optional<std::filesystem::path>& GradingToolsBundle::defaultLibraryURL() {
    static const std::optional<std::filesystem::path> url =
        bundle() ? defaultLibraryURL(*bundle()) : std::nullopt;
    return url;
}

std::optional<std::filesystem::path> GradingToolsBundle::filtersLibraryURL(const ResourceBundle& bundle) {
    return bundle.url(filtersLibraryName, libraryExtension, librarySubdirectory);
}

std::optional<std::filesystem::path> GradingToolsBundle::defaultLibraryURL(const ResourceBundle& bundle) {
    return bundle.url(defaultLibraryName, libraryExtension, librarySubdirectory);
}

} // namespace velisto
