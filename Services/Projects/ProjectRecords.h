#pragma once

#include "Presets/SavedEdit/DisabledFilterState.h"
#include "Presets/SavedEdit/SavableFiltersModel.h"
#include "Presets/SavedEdit/SavedMaskLayersModel.h"
#include "TuCommon/Json/JsonKit.h"
#include "TuCommon/Json/RecordList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace velisto {

enum class ProjectMediaType { photo, video };

// Where a project's source medium lives. JSON: one member named after the
// case, holding an object with the labelled payload:
// {"sandboxFile": {"relativePath": "Documents/UserProjects/abc/clip.mov"}}.
// Keys naming no case are ignored; none or several case keys fail with
// "Invalid number of keys found, expected one.".
struct MediaRef {
    struct PhotoLibraryAsset {
        std::string localIdentifier;
        bool operator==(const PhotoLibraryAsset&) const = default;
    };
    // Relative to the app home (no leading or trailing "/"), or an absolute
    // path for a file outside it.
    struct SandboxFile {
        std::string relativePath;
        bool operator==(const SandboxFile&) const = default;
    };
    // A bookmark kept by BookmarkStore under `id`, mirrored in the project's
    // "source.bookmark".
    struct ExternalBookmark {
        std::string id;
        bool operator==(const ExternalBookmark&) const = default;
    };
    std::variant<PhotoLibraryAsset, SandboxFile, ExternalBookmark> value;

    static MediaRef photoLibraryAsset(std::string identifier) {
        return {PhotoLibraryAsset{std::move(identifier)}};
    }
    static MediaRef sandboxFile(std::string path) { return {SandboxFile{std::move(path)}}; }
    static MediaRef externalBookmark(std::string id) { return {ExternalBookmark{std::move(id)}}; }
    bool operator==(const MediaRef&) const = default;
};

enum class MediaAvailability { available, missing };

// One project, stored as "project.json" in its folder. Equality follows the
// identity of a saved version (id, updatedAt, name, thumbnail path); use
// sameContent() to compare every field.
struct SavedProjectValue {
    std::string id;
    std::string name;
    json::Date createdAt{};
    json::Date updatedAt{};
    SavableFiltersModel filters;
    std::optional<SavedMaskLayersModel> maskLayers;
    std::optional<std::int64_t> version;
    MediaRef mediaRef;
    ProjectMediaType mediaType = ProjectMediaType::photo;
    std::optional<std::string> mediaDisplayName;
    // Omitted from the JSON when not finite (JSON has no such numbers).
    std::optional<double> lastPlaybackTimeSeconds;
    std::string thumbnailRelativePath;
    SizeF thumbnailSize;
    std::optional<DisabledFilterState> disabledState;

    bool operator==(const SavedProjectValue& other) const {
        return id == other.id && updatedAt == other.updatedAt && name == other.name &&
               thumbnailRelativePath == other.thumbnailRelativePath;
    }
    bool sameContent(const SavedProjectValue& other) const;
};

// A project without its edit: one element of "UserProjects/projects.json".
struct ProjectIndexEntry {
    std::string id;
    std::string name;
    json::Date createdAt{};
    json::Date updatedAt{};
    std::optional<std::int64_t> version;
    MediaRef mediaRef;
    ProjectMediaType mediaType = ProjectMediaType::photo;
    std::optional<std::string> mediaDisplayName;
    std::optional<double> lastPlaybackTimeSeconds;
    std::string thumbnailRelativePath;
    SizeF thumbnailSize;
    // Keeps what this version cannot read of the stored entry (projects.json).
    json::RecordOrigin origin;

    bool operator==(const ProjectIndexEntry&) const = default;
};

ProjectIndexEntry indexEntry(const SavedProjectValue& project);

namespace json {

template <>
struct Coding<ProjectMediaType> {
    static Json encode(ProjectMediaType value) {
        return value == ProjectMediaType::video ? "video" : "photo";
    }
    static Expected<ProjectMediaType> decode(const Json& value);
};
template <>
struct Coding<MediaRef> {
    static Json encode(const MediaRef& value);
    static Expected<MediaRef> decode(const Json& value);
};
template <>
struct Coding<std::int64_t> {
    static Json encode(std::int64_t value) { return value; }
    static Expected<std::int64_t> decode(const Json& value);
};
// A size as the two-number array [width, height].
template <>
struct Coding<SizeF> {
    static Json encode(const SizeF& value) { return Json::array({value.width, value.height}); }
    static Expected<SizeF> decode(const Json& value);
};
template <>
struct Coding<SavedProjectValue> {
    static Json encode(const SavedProjectValue& value);
    static Expected<SavedProjectValue> decode(const Json& value);
};
template <>
struct Coding<ProjectIndexEntry> {
    static Json encode(const ProjectIndexEntry& value);
    static Expected<ProjectIndexEntry> decode(const Json& value);
};

} // namespace json
} // namespace velisto
