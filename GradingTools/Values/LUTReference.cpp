#include "GradingTools/Values/LUTReference.h"

#include "GradingTools/Values/EnumCoding.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Iso8601.h"

#include <algorithm>
#include <vector>

namespace velisto {
namespace {

using Clock = std::chrono::system_clock;

// The documents' date form (seconds since 2001-01-01), or the older ISO text;
// anything else, an out-of-range number included, is no date.
std::optional<Clock::time_point> lenientDate(const Json& object) {
    if (const auto seconds = json::lenient<json::Date>(object, "createdAt")) {
        return seconds;
    }
    if (const auto text = json::lenient<std::string>(object, "createdAt")) {
        // The form this record was once written in: ISO 8601 in UTC ("Z").
        return text->ends_with('Z') ? parseIso8601(*text) : std::nullopt;
    }
    return std::nullopt;
}

bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    const auto canonicalFile = std::filesystem::weakly_canonical(file, error);
    if (error) {
        return false;
    }
    const auto canonicalFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) {
        return false;
    }
    const auto [folderEnd, fileAt] = std::mismatch(canonicalFolder.begin(), canonicalFolder.end(),
                                                   canonicalFile.begin(), canonicalFile.end());
    return folderEnd == canonicalFolder.end() && fileAt != canonicalFile.end();
}

bool isRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// The files inside `folder` (and its subfolders, symlinked folders not
// followed) named `name` or `canonical`, in path order.
std::vector<std::filesystem::path> filesNamed(const std::filesystem::path& folder, const std::string& name,
                                              const std::string& canonical) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    auto it = std::filesystem::recursive_directory_iterator(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string entryName = it->path().filename().string();
        if ((entryName == name || entryName == canonical) && isRegularFile(it->path()) &&
            isInside(it->path(), folder)) {
            found.push_back(it->path());
        }
    }
    std::ranges::sort(found);
    return found;
}

} // namespace

bool isDateBased(LUTSortOption option) {
    return option == LUTSortOption::dateNewest || option == LUTSortOption::dateOldest;
}

std::string_view systemImage(LUTSortOption) {
    return "arrow.up.arrow.down";
}

Json toJson(const LUTValue& value) {
    Json object = Json::object();
    json::put(object, "path", value.path);
    json::put(object, "lutName", value.lutName);
    json::put(object, "resourceType", value.resourceType);
    json::put(object, "isUserUpload", value.isUserUpload);
    json::put(object, "intensity", value.intensity);
    json::put(object, "createdAt", value.createdAt);
    return object;
}

template <>
Expected<LUTValue> fromJson<LUTValue>(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return std::unexpected(std::move(isObject.error()));
    }
    VELISTO_JSON_TRY(path, json::required<std::filesystem::path>(value, "path"));
    VELISTO_JSON_TRY(name, json::optional<std::string>(value, "lutName"));
    VELISTO_JSON_TRY(type, json::required<LUTType>(value, "resourceType"));
    LUTValue lut;
    lut.path = std::move(path);
    lut.lutName = std::move(name);
    lut.resourceType = type;
    lut.isUserUpload = json::lenient<bool>(value, "isUserUpload").value_or(false);
    lut.intensity = json::lenient<double>(value, "intensity").value_or(1.0);
    lut.createdAt = lenientDate(value);
    return lut;
}

Expected<std::filesystem::path> lutStorageFolder() {
    return containerDirectoryURL("LutsStorage");
}

std::optional<std::filesystem::path> resolveSavedLUT(const LUTValue& lut,
                                                     std::span<const std::filesystem::path> folders) {
    for (const auto& folder : folders) {
        if (isInside(lut.path, folder) && isRegularFile(lut.path)) {
            return lut.path;
        }
    }
    const std::string storedName = lut.path.filename().string();
    if (storedName.empty() || storedName == "." || storedName == "..") {
        return std::nullopt;
    }
    for (const auto& folder : folders) {
        if (const auto found = filesNamed(folder, storedName, lut.fileName()); !found.empty()) {
            return found.front();
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> resolveSavedLUT(const LUTValue& lut) {
    const auto folder = lutStorageFolder();
    if (!folder) {
        return std::nullopt;
    }
    return resolveSavedLUT(lut, std::span(&*folder, 1));
}

} // namespace velisto
