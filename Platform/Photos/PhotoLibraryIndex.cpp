/*
 * Turns photo assets into the JSON text of the library's index and back. Writing runs from
 * libraryIndexText through Coding<PhotoAsset>::encode, reading from parseLibraryIndex through
 * decode, which leans on the helpers for dates, media types and nested objects. The two directions
 * have to agree on key names and on what an absent key means. Reading hands back skipped entries
 * and top-level members beside the assets; a caller must pass both to the next write, or they drop
 * out of the file.
 */
#include "Platform/Photos/PhotoLibraryIndex.h"

#include "TuCommon/Iso8601.h"
#include "TuCommon/Json/RecordList.h"

namespace velisto {

namespace {

using Json = json::Json;

// The words returned here must stay the ones decodeMediaType accepts, or a written index would not
// read back.
std::string_view mediaTypeName(PhotoMediaType type) {
    return type == PhotoMediaType::video ? "video" : "image";
}

// Matching is exact: "video" gives a case, while "Video" gives nullopt and the asset's entry fails
// to decode.
Expected<PhotoMediaType> decodeMediaType(const Json& value) {
    return json::decodeCase<PhotoMediaType, std::string>(
        value, "PhotoMediaType", [](const std::string& raw) -> std::optional<PhotoMediaType> {
            if (raw == "image")
                return PhotoMediaType::image;
            if (raw == "video")
                return PhotoMediaType::video;
            return std::nullopt;
        });
}

// Tells three cases apart: no text gives an empty optional, readable text gives the time point,
// and text that does not parse is an error. Treating the last as no date would let the entry
// decode, and the next write could lose the stored text.
Expected<std::optional<std::chrono::system_clock::time_point>> optionalDate(const Json& json,
                                                                              std::string_view key) {
    VELISTO_JSON_TRY(text, json::optional<std::string>(json, key));
    if (!text)
        return std::optional<std::chrono::system_clock::time_point>{};
    if (auto date = parseIso8601(*text))
        return date;
    return std::unexpected(json::underKey(json::dataCorrupted("Invalid date " + json::shortText(*text)), key));
}

Expected<GeoLocation> decodeLocation(const Json& json) {
    if (auto isObject = json::expectObject(json); !isObject)
        return std::unexpected(isObject.error());
    VELISTO_JSON_TRY(latitude, json::required<double>(json, "latitude"));
    VELISTO_JSON_TRY(longitude, json::required<double>(json, "longitude"));
    // Altitude alone may be absent and then counts as 0.0; a location without latitude or
    // longitude fails, and the whole entry with it.
    VELISTO_JSON_TRY(altitude, json::optionalOr<double>(json, "altitude", 0.0));
    return GeoLocation{latitude, longitude, altitude};
}

Expected<AdjustmentData> decodeAdjustmentData(const Json& json) {
    if (auto isObject = json::expectObject(json); !isObject)
        return std::unexpected(isObject.error());
    VELISTO_JSON_TRY(formatIdentifier, json::required<std::string>(json, "formatIdentifier"));
    VELISTO_JSON_TRY(formatVersion, json::required<std::string>(json, "formatVersion"));
    VELISTO_JSON_TRY(data, json::required<std::string>(json, "data"));
    return AdjustmentData{formatIdentifier, formatVersion, data};
}

// The optional object under `key`, decoded by `decodeValue`.
template <class T, class Decode>
Expected<std::optional<T>> optionalObject(const Json& json, std::string_view key, Decode decodeValue) {
    // Tested before the lookup, since indexing a const object needs the key to be there. An absent
    // object is a success with no value, unlike one that is present but fails to decode.
    if (!json::hasValue(json, key))
        return std::optional<T>{};
    auto value = decodeValue(json[std::string(key)]);
    if (!value)
        return std::unexpected(json::underKey(value.error(), key));
    return std::optional<T>(std::move(*value));
}

} // namespace

namespace json {

template <>
struct Coding<PhotoAsset> {
    static Json encode(const PhotoAsset& asset) {
        Json json{{"localIdentifier", asset.localIdentifier},
                  {"mediaType", mediaTypeName(asset.mediaType)},
                  {"originalFile", asset.originalFile},
                  {"canEditContent", asset.canEditContent}};
        // Empty optionals write no key here, which decode reads back as empty.
        if (asset.creationDate)
            json["creationDate"] = formatIso8601(*asset.creationDate);
        if (asset.location)
            json["location"] = {{"latitude", asset.location->latitude},
                                {"longitude", asset.location->longitude},
                                {"altitude", asset.location->altitude}};
        put(json, "pairedVideoFile", asset.pairedVideoFile);
        put(json, "renderedFile", asset.renderedFile);
        put(json, "renderedVideoFile", asset.renderedVideoFile);
        if (asset.adjustmentData)
            json["adjustmentData"] = {{"formatIdentifier", asset.adjustmentData->formatIdentifier},
                                      {"formatVersion", asset.adjustmentData->formatVersion},
                                      {"data", asset.adjustmentData->data}};
        // Written only when true; decode takes an absent key as false, so both values survive the
        // round trip.
        if (asset.isComposition)
            json["isComposition"] = true;
        return json;
    }

    // Every field present must read: an entry that reads only in part is
    // no asset, so it is kept as it is rather than written back changed.
    static Expected<PhotoAsset> decode(const Json& json) {
        if (auto isObject = expectObject(json); !isObject)
            return std::unexpected(isObject.error());
        PhotoAsset asset;
        VELISTO_JSON_TRY(localIdentifier, required<std::string>(json, "localIdentifier"));
        // There is no default: without the key the entry fails rather than passing as an image,
        // the value a fresh PhotoAsset starts with.
        if (!hasKey(json, "mediaType"))
            return std::unexpected(keyNotFound("mediaType"));
        auto mediaType = decodeMediaType(json["mediaType"]);
        if (!mediaType)
            return std::unexpected(underKey(mediaType.error(), "mediaType"));
        VELISTO_JSON_TRY(originalFile, required<std::string>(json, "originalFile"));
        VELISTO_JSON_TRY(canEditContent, optionalOr<bool>(json, "canEditContent", true));
        VELISTO_JSON_TRY(creationDate, optionalDate(json, "creationDate"));
        VELISTO_JSON_TRY(location, optionalObject<GeoLocation>(json, "location", decodeLocation));
        VELISTO_JSON_TRY(pairedVideoFile, optional<std::string>(json, "pairedVideoFile"));
        VELISTO_JSON_TRY(renderedFile, optional<std::string>(json, "renderedFile"));
        VELISTO_JSON_TRY(renderedVideoFile, optional<std::string>(json, "renderedVideoFile"));
        VELISTO_JSON_TRY(adjustmentData,
                         optionalObject<AdjustmentData>(json, "adjustmentData", decodeAdjustmentData));
        VELISTO_JSON_TRY(isComposition, optionalOr<bool>(json, "isComposition", false));
        asset.localIdentifier = std::move(localIdentifier);
        asset.mediaType = *mediaType;
        asset.originalFile = std::move(originalFile);
        asset.canEditContent = canEditContent;
        asset.creationDate = creationDate;
        asset.location = location;
        asset.pairedVideoFile = std::move(pairedVideoFile);
        asset.renderedFile = std::move(renderedFile);
        asset.renderedVideoFile = std::move(renderedVideoFile);
        asset.adjustmentData = std::move(adjustmentData);
        asset.isComposition = isComposition;
        return asset;
    }
};

} // namespace json

namespace {

// Each failing exit of parseLibraryIndex comes through here, so callers see one code,
// indexUnreadable, and only the detail tells the reasons apart.
std::unexpected<Error> unreadableIndex(std::string detail) {
    return makeError(kPhotosErrorDomain, static_cast<int>(PhotosErrorCode::indexUnreadable),
                     "The photo library's index could not be read.", std::move(detail));
}

} // namespace

std::string libraryIndexText(const std::vector<PhotoAsset>& assets,
                             const std::vector<json::SkippedRecord>& kept, const Json& members) {
    // With no members read, a new document starts at version 1 and the null only holds the place
    // of "assets" until the next line fills it. Otherwise the members as read are the base: with
    // version 3 and an extra key, both stay and only "assets" is replaced.
    Json document = members.empty() ? Json{{"version", 1}, {"assets", nullptr}} : members;
    document["assets"] = json::encodeRecords(assets, kept);
    return json::dumpReplacingInvalidText(document, 2);
}

Expected<LibraryIndexContents> parseLibraryIndex(std::string_view text) {
    auto parsed = json::parse(text);
    if (!parsed)
        return unreadableIndex(json::describe(parsed.error()));
    const Json& document = *parsed;
    if (!document.is_object())
        return unreadableIndex("the index is no object");
    if (!document.contains("assets"))
        return unreadableIndex("there is no \"assets\" list");
    // The index's other members, the version among them, go back as read.
    LibraryIndexContents contents;
    contents.members = json::verbatimMembers(document, text);
    // Each entry stands alone: a bad one is skipped and kept.
    auto entries = json::decodeRecords<PhotoAsset>(document["assets"],
                                                   json::memberText(text, "assets").value_or(""));
    // A null or an object under "assets" gets past the contains test and ends here. Bad entries
    // inside a list do not: a list of three with one bad entry gives two assets and one skipped
    // record.
    if (!entries)
        return unreadableIndex("\"assets\" is no list");
    contents.assets = std::move(entries->records);
    contents.skipped = std::move(entries->skipped);
    return contents;
}

} // namespace velisto
