/*
 * Templates that move the common fields between a record and its JSON object, working on any type
 * with the same member names. The readers parse a whole group of keys into locals and assign them
 * at the end, so an error leaves that group of the record as it was. Callers read the header
 * first, because that step also checks that the value is an object.
 */
#pragma once

// The keys that a project's file and its index entry share, written and read
// in the same order by both records' codings.

#include "Services/Projects/ProjectRecords.h"

#include <cmath>

namespace velisto::json::projectfields {

// A time of 12.5 passes through; NaN and infinity become none, so the project reads back as having
// no playback time.
inline std::optional<double> finiteOrNone(const std::optional<double>& value) {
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

// The object check has to come before the key lookups, and it covers the later
// readMediaAndThumbnail call on the same value too.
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

// Makes no object check of its own, so readHeader must have succeeded first. Version, display name
// and playback time may be missing; a missing media reference, media type, thumbnail path or
// thumbnail size fails the record.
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

} // namespace velisto::json::projectfields
