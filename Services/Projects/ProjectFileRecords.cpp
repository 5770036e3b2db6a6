/*
 * Turns a whole project into JSON and back, and cuts it down to the entry the index keeps. The
 * shared field helpers handle the header, media and thumbnail keys, so this coding adds just the
 * filters, masks and disabled state. Decoding fills a local project group by group and returns the
 * first error it meets, so a caller gets a complete project or none.
 */
#include "Services/Projects/ProjectRecords.h"

#include "Services/Projects/ProjectRecordFields.h"

// A project's own file, "project.json": the index entry's fields with the
// saved edit, masks and disabled filters.

namespace velisto {

// Filters are compared through their encoded JSON, so two filter models that encode alike count as
// equal. The other fields use their own equality.
bool SavedProjectValue::sameContent(const SavedProjectValue& other) const {
    return id == other.id && name == other.name && createdAt == other.createdAt &&
           updatedAt == other.updatedAt && json::encode(filters) == json::encode(other.filters) &&
           maskLayers == other.maskLayers && version == other.version && mediaRef == other.mediaRef &&
           mediaType == other.mediaType && mediaDisplayName == other.mediaDisplayName &&
           lastPlaybackTimeSeconds == other.lastPlaybackTimeSeconds &&
           thumbnailRelativePath == other.thumbnailRelativePath && thumbnailSize == other.thumbnailSize &&
           disabledState == other.disabledState;
}

// The values are matched to ProjectIndexEntry by position, so their order must follow its
// declaration. The last member, origin, is left at its default; upsertIndexEntry puts the stored
// one back when it replaces an entry.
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

using namespace projectfields;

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
    // A project without filters is refused, while masks and disabled state may be absent and then
    // stay empty.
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

} // namespace json
} // namespace velisto
