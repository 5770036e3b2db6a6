/*
 * Codes the index entry and the small values it is built from: media type, media reference, 64-bit
 * integer and size. The project file's coding uses the same value codings through the shared field
 * helpers, so a change to one of them alters both stored formats. Bad input comes back as an error
 * value that the record decoders pass up.
 */
#include "Services/Projects/ProjectRecords.h"

#include "Services/Projects/ProjectRecordFields.h"

// The records the index, "projects.json", holds; a project's own file is in
// ProjectFileRecords.cpp.

namespace velisto {

namespace json {
namespace {

// Encoding and decoding share these keys. Changing one would leave references already stored under
// the old key without a known case.
constexpr std::string_view kPhotoLibraryAsset = "photoLibraryAsset";
constexpr std::string_view kSandboxFile = "sandboxFile";
constexpr std::string_view kExternalBookmark = "externalBookmark";

} // namespace

using namespace projectfields;

// The match is exact and case-sensitive: "video" gives the video case, while "Video" gives none
// and so names no known case.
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

// The last branch takes whatever is not one of the first two types, so a new alternative in the
// variant needs its own branch here as well as a key in decode.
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
    // Reads the one string inside the case object. Errors are put under the case key, so a missing
    // path is reported below "sandboxFile" rather than at the top level.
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
    // No test is needed here: caseKey was given three keys, and the other two have returned by
    // now.
    VELISTO_JSON_TRY(id, payload("id"));
    return MediaRef::externalBookmark(std::move(id));
}

// A number written with a fraction, such as 3.0, is refused rather than rounded.
Expected<std::int64_t> Coding<std::int64_t>::decode(const Json& value) {
    if (!value.is_number_integer())
        return std::unexpected(typeMismatch("Int64", value));
    return value.get<std::int64_t>();
}

// The array [1920, 1080] gives width 1920 and height 1080, while [1920] fails with "found 1".
Expected<SizeF> Coding<SizeF>::decode(const Json& value) {
    VELISTO_JSON_TRY(numbers, Coding<std::vector<double>>::decode(value));
    if (numbers.size() != 2)
        return std::unexpected(
            dataCorrupted("Expected a size as two numbers, found " + std::to_string(numbers.size())));
    return SizeF{numbers[0], numbers[1]};
}

Json Coding<ProjectIndexEntry>::encode(const ProjectIndexEntry& value) {
    Json object = Json::object();
    putHeader(object, value);
    putMedia(object, value);
    putThumbnail(object, value);
    return object;
}

// Leaves origin at its default, since the fields read here do not include it.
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
