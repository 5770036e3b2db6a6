#include "Services/Projects/ProjectRecords.h"

#include <cmath>

namespace velisto {

bool SavedProjectValue::sameContent(const SavedProjectValue& other) const {
    return id == other.id && name == other.name && createdAt == other.createdAt &&
           updatedAt == other.updatedAt && json::encode(filters) == json::encode(other.filters) &&
           maskLayers == other.maskLayers && version == other.version && mediaRef == other.mediaRef &&
           mediaType == other.mediaType && mediaDisplayName == other.mediaDisplayName &&
           lastPlaybackTimeSeconds == other.lastPlaybackTimeSeconds &&
           thumbnailRelativePath == other.thumbnailRelativePath && thumbnailSize == other.thumbnailSize &&
           disabledState == other.disabledState;
}

ProjectIndexEntry indexEntry(const SavedProjectValue& project) {
    return ProjectIndexEntry{project.id,
                             project.name,
                             project.createdAt,
                             project.updatedAt,
                             project.version,
                             project.mediaRef,
                             project.mediaType,
                             project.mediaDisplayName,
                             project.lastPlaybackTimeSeconds,
                             project.thumbnailRelativePath,
                             project.thumbnailSize};
}

namespace json {
namespace {

constexpr std::string_view kPhotoLibraryAsset = "photoLibraryAsset";
constexpr std::string_view kSandboxFile = "sandboxFile";
constexpr std::string_view kExternalBookmark = "externalBookmark";

std::optional<double> finiteOrNone(const std::optional<double>& value) {
    return value && std::isfinite(*value) ? value : std::nullopt;
}

// The keys every record and entry share, before their own.
template <class R>
void putHeader(Json& object, const R& value) {
    put(object, "id", value.id);
    put(object, "name", value.name);
    put(object, "createdAt", value.createdAt);
    put(object, "updatedAt", value.updatedAt);
}

template <class R>
Expected<void> readHeader(const Json& object, R& into) {
    if (auto isObject = expectObject(object); !isObject)
        return std::unexpected(std::move(isObject.error()));
    VELISTO_JSON_TRY(id, required<std::string>(object, "id"));
    VELISTO_JSON_TRY(name, required<std::string>(object, "name"));
    VELISTO_JSON_TRY(createdAt, required<Date>(object, "createdAt"));
    VELISTO_JSON_TRY(updatedAt, required<Date>(object, "updatedAt"));
    into.id = std::move(id);
    into.name = std::move(name);
    into.createdAt = createdAt;
    into.updatedAt = updatedAt;
    return {};
}

// The media and thumbnail keys, shared in the same order by both records.
template <class R>
void putMedia(Json& object, const R& value) {
    put(object, "version", value.version);
    put(object, "mediaRef", value.mediaRef);
    put(object, "mediaType", value.mediaType);
    put(object, "mediaDisplayName", value.mediaDisplayName);
    put(object, "lastPlaybackTimeSeconds", finiteOrNone(value.lastPlaybackTimeSeconds));
}

template <class R>
void putThumbnail(Json& object, const R& value) {
    put(object, "thumbnailRelativePath", value.thumbnailRelativePath);
    put(object, "thumbnailSize", value.thumbnailSize);
}

template <class R>
Expected<void> readMediaAndThumbnail(const Json& object, R& into) {
    VELISTO_JSON_TRY(version, optional<std::int64_t>(object, "version"));
    VELISTO_JSON_TRY(mediaRef, required<MediaRef>(object, "mediaRef"));
    VELISTO_JSON_TRY(mediaType, required<ProjectMediaType>(object, "mediaType"));
    VELISTO_JSON_TRY(displayName, optional<std::string>(object, "mediaDisplayName"));
    VELISTO_JSON_TRY(playback, optional<double>(object, "lastPlaybackTimeSeconds"));
    VELISTO_JSON_TRY(thumbnailPath, required<std::string>(object, "thumbnailRelativePath"));
    VELISTO_JSON_TRY(thumbnailSize, required<SizeF>(object, "thumbnailSize"));
    into.version = version;
    into.mediaRef = std::move(mediaRef);
    into.mediaType = mediaType;
    into.mediaDisplayName = std::move(displayName);
    into.lastPlaybackTimeSeconds = playback;
    into.thumbnailRelativePath = std::move(thumbnailPath);
    into.thumbnailSize = thumbnailSize;
    return {};
}

} // namespace

Expected<ProjectMediaType> Coding<ProjectMediaType>::decode(const Json& value) {
    return decodeCase<ProjectMediaType, std::string>(
        value, "ProjectMediaType", [](const std::string& raw) -> std::optional<ProjectMediaType> {
            if (raw == "photo")
                return ProjectMediaType::photo;
            if (raw == "video")
                return ProjectMediaType::video;
            return std::nullopt;
        });
}

Json Coding<MediaRef>::encode(const MediaRef& value) {
    return std::visit(
        [](const auto& payload) {
            using P = std::decay_t<decltype(payload)>;
            Json inner = Json::object();
            if constexpr (std::is_same_v<P, MediaRef::PhotoLibraryAsset>) {
                inner["localIdentifier"] = payload.localIdentifier;
                return singleKeyObject(kPhotoLibraryAsset, std::move(inner));
            } else if constexpr (std::is_same_v<P, MediaRef::SandboxFile>) {
                inner["relativePath"] = payload.relativePath;
                return singleKeyObject(kSandboxFile, std::move(inner));
            } else {
                inner["id"] = payload.id;
                return singleKeyObject(kExternalBookmark, std::move(inner));
            }
        },
        value.value);
}

Expected<MediaRef> Coding<MediaRef>::decode(const Json& value) {
    VELISTO_JSON_TRY(found, caseKey(value, {kPhotoLibraryAsset, kSandboxFile, kExternalBookmark}));
    const Json& inner = *found.value;
    const auto payload = [&](std::string_view label) -> Expected<std::string> {
        if (auto isObject = expectObject(inner); !isObject)
            return std::unexpected(underKey(std::move(isObject.error()), found.key));
        auto text = required<std::string>(inner, label);
        if (!text)
            return std::unexpected(underKey(std::move(text.error()), found.key));
        return text;
    };
    if (found.key == kPhotoLibraryAsset) {
        VELISTO_JSON_TRY(identifier, payload("localIdentifier"));
        return MediaRef::photoLibraryAsset(std::move(identifier));
    }
    if (found.key == kSandboxFile) {
        VELISTO_JSON_TRY(path, payload("relativePath"));
        return MediaRef::sandboxFile(std::move(path));
    }
    VELISTO_JSON_TRY(id, payload("id"));
    return MediaRef::externalBookmark(std::move(id));
}

Expected<std::int64_t> Coding<std::int64_t>::decode(const Json& value) {
    if (!value.is_number_integer())
        return std::unexpected(typeMismatch("Int64", value));
    return value.get<std::int64_t>();
}

Expected<SizeF> Coding<SizeF>::decode(const Json& value) {
    VELISTO_JSON_TRY(numbers, Coding<std::vector<double>>::decode(value));
    if (numbers.size() != 2)
        return std::unexpected(
            dataCorrupted("Expected a size as two numbers, found " + std::to_string(numbers.size())));
    return SizeF{numbers[0], numbers[1]};
}

Json Coding<SavedProjectValue>::encode(const SavedProjectValue& value) {
    Json object = Json::object();
    putHeader(object, value);
    put(object, "filters", value.filters);
    put(object, "maskLayers", value.maskLayers);
    putMedia(object, value);
    putThumbnail(object, value);
    put(object, "disabledState", value.disabledState);
    return object;
}

Expected<SavedProjectValue> Coding<SavedProjectValue>::decode(const Json& value) {
    SavedProjectValue project;
    if (auto header = readHeader(value, project); !header)
        return std::unexpected(std::move(header.error()));
    VELISTO_JSON_TRY(filters, required<SavableFiltersModel>(value, "filters"));
    VELISTO_JSON_TRY(maskLayers, optional<SavedMaskLayersModel>(value, "maskLayers"));
    if (auto media = readMediaAndThumbnail(value, project); !media)
        return std::unexpected(std::move(media.error()));
    VELISTO_JSON_TRY(disabledState, optional<DisabledFilterState>(value, "disabledState"));
    project.filters = std::move(filters);
    project.maskLayers = std::move(maskLayers);
    project.disabledState = std::move(disabledState);
    return project;
}

Json Coding<ProjectIndexEntry>::encode(const ProjectIndexEntry& value) {
    Json object = Json::object();
    putHeader(object, value);
    putMedia(object, value);
    putThumbnail(object, value);
    return object;
}

Expected<ProjectIndexEntry> Coding<ProjectIndexEntry>::decode(const Json& value) {
    ProjectIndexEntry entry;
    if (auto header = readHeader(value, entry); !header)
        return std::unexpected(std::move(header.error()));
    if (auto media = readMediaAndThumbnail(value, entry); !media)
        return std::unexpected(std::move(media.error()));
    return entry;
}

} // namespace json
} // namespace velisto
