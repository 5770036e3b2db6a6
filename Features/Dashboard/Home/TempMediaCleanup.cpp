#include "Features/Dashboard/Home/TempMediaCleanup.h"

#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"

#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

namespace velisto {

namespace {

constexpr std::string_view kVideoExportsFolder = "Velisto_VideoExports";

// A debug line for the console only: the log file keeps the faults, not the
// routine clean-up.
void consoleLine(std::string_view text, const std::string& detail = {}) {
    std::fprintf(stderr, "%.*s%s%s\n", static_cast<int>(text.size()), text.data(), detail.empty() ? "" : " ",
                 detail.c_str());
    std::fflush(stderr);
}

} // namespace

std::size_t clearTempMedia(const std::filesystem::path& folder, int importsInFlight) {
    if (importsInFlight > 0)
        return 0;
    // A link in the folder's place leads out of the app's folder: what it
    // points to is not ours to empty.
    std::error_code error;
    // Without a trailing "/", which would follow the link.
    const auto status =
        std::filesystem::symlink_status(folder.has_filename() ? folder : folder.parent_path(), error);
    if (std::filesystem::is_symlink(status))
        VELISTO_LOG_WARNING("The temporary folder is a link, left as it is: ", folder.string());
    if (!std::filesystem::is_directory(status))
        return 0;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        entries.push_back(entry.path());
    std::size_t removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.filename().string();
        const bool videoExports = name == kVideoExportsFolder;
        if (name.find("export_video") != std::string::npos)
            consoleLine("Removing temp export:", name);
        if (auto result = removeItemInside(entry, folder); result) {
            ++removed;
            if (videoExports)
                consoleLine("Cleared temp video exports folder:", entry.string());
        } else if (videoExports) {
            VELISTO_LOG_ERROR("Failed to clear temp video exports folder: ", result.error().detail);
        } else {
            VELISTO_LOG_WARNING("Could not remove a temporary file: ", result.error().detail);
        }
    }
    consoleLine("Cleared tmp folders");
    return removed;
}

} // namespace velisto
