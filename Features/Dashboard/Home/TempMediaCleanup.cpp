#include "Features/Dashboard/Home/TempMediaCleanup.h"

#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"

#include <system_error>
#include <vector>

namespace velisto {

std::size_t clearTempMedia(const std::filesystem::path& folder, int importsInFlight) {
    if (importsInFlight > 0)
        return 0;
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        entries.push_back(entry.path());
    std::size_t removed = 0;
    for (const auto& entry : entries) {
        if (auto result = removeItemInside(entry, folder); result)
            ++removed;
        else
            VELISTO_LOG_WARNING("Could not remove a temporary file: {}", result.error().description);
    }
    return removed;
}

} // namespace velisto
