#pragma once

// Reading and writing the LUT library's JSON files, shared by the parts of
// RemoteLutLoader. Internal to the Services library.

#include "TuCommon/Error.h"
#include "TuCommon/Json/JsonKit.h"
#include "TuCommon/Json/RecordList.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velisto::library {

// A file that exists but cannot be read or decoded: reported, never treated
// as empty, so nothing writes over it.
Error unreadableFileError(const std::filesystem::path& file, const std::string& why);
Error unsafeNameError(std::string_view what, std::string_view name);

// The decoded file, none when it does not exist.
template <class T>
Expected<std::optional<T>> readJsonFile(const std::filesystem::path& file);

// A JSON file as read: its text and its value.
struct StoredJson {
    std::string text;
    json::Json value;
};

// `file` read as JSON, none when it does not exist.
Expected<std::optional<StoredJson>> readStoredJson(const std::filesystem::path& file);
// The text of `file` as JSON, none when it does not exist.
Expected<std::optional<json::Json>> readJsonText(const std::filesystem::path& file);

template <class T>
Expected<std::optional<T>> readJsonFile(const std::filesystem::path& file) {
    auto parsed = readJsonText(file);
    if (!parsed)
        return std::unexpected(parsed.error());
    if (!*parsed)
        return std::optional<T>{};
    auto decoded = json::decode<T>(**parsed);
    if (!decoded)
        return std::unexpected(unreadableFileError(file, json::describe(decoded.error())));
    return std::optional<T>(std::move(*decoded));
}

// The JSON array of `file` record by record (TuCommon/Json/RecordList.h);
// empty when the file does not exist, an error when it is no array.
template <class T>
Expected<json::RecordList<T>> readRecordsFile(const std::filesystem::path& file) {
    auto parsed = readStoredJson(file);
    if (!parsed)
        return std::unexpected(parsed.error());
    if (!*parsed)
        return json::RecordList<T>{};
    auto list = json::decodeRecords<T>((*parsed)->value, (*parsed)->text);
    if (!list)
        return std::unexpected(unreadableFileError(file, json::describe(list.error())));
    return list;
}

// ASCII lower case; other bytes unchanged.
std::string lowercased(std::string_view text);
// Case-insensitive order (ASCII letters folded), then the exact text.
bool caseInsensitiveLess(std::string_view a, std::string_view b);

} // namespace velisto::library
