#include "TuCommon/Views/InterfacePictures.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velisto {

QUrl interfacePictureUrl(std::string_view name, std::string_view extension) {
    namespace fs = std::filesystem;
    std::vector<fs::path> folders;
    if (const char* override = std::getenv("VELISTO_RESOURCES_DIR"); override && *override) {
        folders.emplace_back(override);
    } else {
        std::error_code error;
        const fs::path program = fs::read_symlink("/proc/self/exe", error);
        if (!error)
            folders.push_back(program.parent_path() / "Resources");
        folders.emplace_back(VELISTO_INTERFACE_BUILD_RESOURCES);
    }
    const std::string file = std::string(name) + "." + std::string(extension);
    for (const auto& folder : folders) {
        std::error_code error;
        const fs::path candidate = folder / "Interface" / file;
        if (fs::is_regular_file(candidate, error))
            return QUrl::fromLocalFile(QString::fromStdString(candidate.string()));
    }
    return {};
}

} // namespace velisto
