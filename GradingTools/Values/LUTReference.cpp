#include "GradingTools/Values/LUTReference.h"

#include "TuCommon/AppFolders.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace velisto {
namespace {

using Clock = std::chrono::system_clock;
constexpr std::string_view fileScheme = "file://";

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

std::string fileURL(const std::filesystem::path& path) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string url(fileScheme);
    for (const unsigned char c : path.string()) {
        if (isUnreserved(c)) {
            url.push_back(static_cast<char>(c));
        } else {
            url += {'%', digits[c >> 4], digits[c & 0x0F]};
        }
    }
    return url;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The absolute path of a "file://" URL (empty or "localhost" host), or none.
std::optional<std::filesystem::path> pathOfFileURL(std::string_view url) {
    if (!url.starts_with(fileScheme)) {
        return std::nullopt;
    }
    url.remove_prefix(fileScheme.size());
    if (url.starts_with("localhost/")) {
        url.remove_prefix(std::string_view("localhost").size());
    }
    if (!url.starts_with('/')) {
        return std::nullopt;
    }
    std::string decoded;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] != '%') {
            decoded.push_back(url[i]);
            continue;
        }
        const int high = i + 2 < url.size() ? hexValue(url[i + 1]) : -1;
        const int low = i + 2 < url.size() ? hexValue(url[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    if (decoded.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return std::filesystem::path(decoded);
}

std::string isoDate(Clock::time_point time) {
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(time);
    const auto days = std::chrono::floor<std::chrono::days>(millis);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{millis - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

// ISO 8601 in UTC ("Z") with optional fractional seconds, or seconds since
// 2001-01-01 as a number (the form older encoders wrote).
std::optional<Clock::time_point> parseDate(const nlohmann::json& json) {
    using namespace std::chrono;
    if (json.is_number()) {
        const auto reference = sys_days{year{2001} / January / 1};
        return time_point_cast<Clock::duration>(reference + duration<double>(json.get<double>()));
    }
    if (!json.is_string()) {
        return std::nullopt;
    }
    const std::string text = json.get<std::string>();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &consumed) != 6) {
        return std::nullopt;
    }
    // Fractional seconds as exact integer nanoseconds, so a written date reads back unchanged.
    std::string_view rest = std::string_view(text).substr(static_cast<std::size_t>(consumed));
    nanoseconds fraction{0};
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        std::int64_t scale = 100'000'000;
        std::size_t digits = 0;
        for (; digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])); ++digits) {
            fraction += nanoseconds((rest[digits] - '0') * scale);
            scale /= 10;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        rest.remove_prefix(digits);
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (rest != "Z" || !date.ok() || h > 23 || mi > 59 || sec > 60) {
        return std::nullopt;
    }
    const auto time = sys_days{date} + hours{h} + minutes{mi} + seconds{sec} + fraction;
    return time_point_cast<Clock::duration>(time);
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

nlohmann::json toJson(const LUTValue& value) {
    nlohmann::json json = nlohmann::json::object();
    json["path"] = fileURL(value.path);
    if (value.lutName) {
        json["lutName"] = *value.lutName;
    }
    json["resourceType"] = std::string(rawValue(value.resourceType));
    json["isUserUpload"] = value.isUserUpload;
    json["intensity"] = value.intensity;
    if (value.createdAt) {
        json["createdAt"] = isoDate(*value.createdAt);
    }
    return json;
}

template <>
Expected<LUTValue> fromJson<LUTValue>(const nlohmann::json& json) {
    if (!json.is_object()) {
        return decodingError("LUT reference", "expected an object");
    }
    LUTValue value;
    const auto path = json.find("path");
    if (path == json.end() || !path->is_string()) {
        return decodingError("LUT reference", "\"path\" missing or not a string");
    }
    const auto filePath = pathOfFileURL(path->get<std::string>());
    if (!filePath) {
        return decodingError("LUT reference", "\"path\" is not a file URL");
    }
    value.path = *filePath;
    if (const auto name = json.find("lutName"); name != json.end() && !name->is_null()) {
        if (!name->is_string()) {
            return decodingError("LUT reference", "\"lutName\" is not a string");
        }
        value.lutName = name->get<std::string>();
    }
    const auto type = json.find("resourceType");
    const auto lutType = type != json.end() && type->is_string()
                             ? fromRawValue<LUTType>(type->get<std::string>())
                             : std::nullopt;
    if (!lutType) {
        return decodingError("LUT reference", "\"resourceType\" missing or unknown");
    }
    value.resourceType = *lutType;
    if (const auto upload = json.find("isUserUpload"); upload != json.end() && upload->is_boolean()) {
        value.isUserUpload = upload->get<bool>();
    }
    if (const auto intensity = json.find("intensity"); intensity != json.end() && intensity->is_number()) {
        value.intensity = intensity->get<double>();
    }
    if (const auto created = json.find("createdAt"); created != json.end()) {
        value.createdAt = parseDate(*created);
    }
    return value;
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
