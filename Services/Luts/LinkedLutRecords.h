#pragma once

// The records of linked LUT folders ("LutsMetadata/linked_sources.json", a
// JSON array of LinkedLutSource, every key required) and the values that
// carry a pending folder sync and its outcome, with the errors of the
// linked-folder operations.

#include "TuCommon/Error.h"
#include "TuCommon/Json/JsonKit.h"

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace velisto {

// `pathHint` is the folder's path as bytes (a Linux path need not be UTF-8;
// the file keeps it exactly, see json::putByteString); `displayName` is text.
struct LinkedLutSource {
    std::string id; // upper-case UUID
    std::string displayName;
    std::vector<std::uint8_t> bookmarkData; // Base64 in the file
    std::string pathHint;
    std::chrono::system_clock::time_point createdAt{};
    std::chrono::system_clock::time_point lastSyncedAt{};
    bool isPermissionStale = false;

    bool operator==(const LinkedLutSource&) const = default;
};

struct FolderSyncCandidate {
    std::string relativePath;
    std::string displayName;

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("relativePath", &FolderSyncCandidate::relativePath),
                          json::key("displayName", &FolderSyncCandidate::displayName)};
    }
    bool operator==(const FolderSyncCandidate&) const = default;
};

struct FolderSyncPreview {
    std::string sourceID;
    std::vector<FolderSyncCandidate> added;
    std::vector<FolderSyncCandidate> deleted;

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("sourceID", &FolderSyncPreview::sourceID),
                          json::key("added", &FolderSyncPreview::added),
                          json::key("deleted", &FolderSyncPreview::deleted)};
    }
    bool operator==(const FolderSyncPreview&) const = default;
};

// Relative paths are compared after normalising and lower-casing.
struct FolderSyncSelection {
    std::set<std::string> addedPaths;
    std::set<std::string> deletedPaths;
    bool operator==(const FolderSyncSelection&) const = default;
};

struct FolderSyncResult {
    std::int64_t added = 0;
    std::int64_t updated = 0;
    std::int64_t unchanged = 0;
    std::int64_t failed = 0;
    std::int64_t removed = 0;
    std::string sourceID;
    bool operator==(const FolderSyncResult&) const = default;
};

// RemoteLutLoader.RemoteLutLoaderError: fixed English texts, no suggestion.
inline constexpr const char* kRemoteLutLoaderErrorDomain = "Velisto.RemoteLutLoaderError";
enum class RemoteLutLoaderError {
    linkedSourceNotFound = 1,
    linkedSourceUnavailable,
    linkedSourceAccessDenied,
    invalidFolderSelection,
};
// `payload`: the source id or the folder's display name; none for
// invalidFolderSelection.
Error makeRemoteLutLoaderError(RemoteLutLoaderError kind, const std::string& payload = {});

namespace json {

template <>
struct Coding<LinkedLutSource> {
    static Json encode(const LinkedLutSource& value);
    static Expected<LinkedLutSource> decode(const Json& value);
};

template <>
struct Coding<FolderSyncResult> {
    static Json encode(const FolderSyncResult& value);
    static Expected<FolderSyncResult> decode(const Json& value);
};

} // namespace json

} // namespace velisto
