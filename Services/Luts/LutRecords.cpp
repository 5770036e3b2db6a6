/*
 * Converts stored-LUT records, favourites and the LUT type to and from JSON. Decoding stops at the
 * first required key that is missing or wrong and returns that error; the LUT type goes through
 * its own pair of functions, which work on a bare value without a key.
 */
#include "Services/Luts/LutRecords.h"

namespace velisto {

json::Json encodeLutType(LUTType type) {
    return std::string(rawValue(type));
}

Expected<LUTType> decodeLutType(const json::Json& value) {
    return json::decodeCase<LUTType, std::string>(
        value, "LUTType", [](const std::string& raw) { return fromRawValue<LUTType>(raw); });
}

namespace json {

Json Coding<LutInfo>::encode(const LutInfo& value) {
    Json object = Json::object();
    put(object, "path", value.path);
    object["type"] = encodeLutType(value.type);
    put(object, "name", value.name);
    put(object, "createdAt", value.createdAt);
    put(object, "sourceID", value.sourceID);
    putByteString(object, "sourceRelativePath", value.sourceRelativePath);
    put(object, "sourceFingerprint", value.sourceFingerprint);
    return object;
}

Expected<LutInfo> Coding<LutInfo>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject)
        return std::unexpected(isObject.error());
    // `origin` is neither read nor written by this coding; a decoded record leaves here with it in
    // its default state.
    LutInfo info;
    VELISTO_JSON_TRY(path, required<std::string>(value, "path"));
    // decodeLutType sees only the value, so the missing key is reported here and a bad value gets
    // its key added below.
    if (!hasKey(value, "type"))
        return std::unexpected(keyNotFound("type"));
    auto type = decodeLutType(value["type"]);
    if (!type)
        return std::unexpected(underKey(type.error(), "type"));
    VELISTO_JSON_TRY(name, optional<std::string>(value, "name"));
    VELISTO_JSON_TRY(createdAt, required<Date>(value, "createdAt"));
    VELISTO_JSON_TRY(sourceID, optional<std::string>(value, "sourceID"));
    VELISTO_JSON_TRY(sourceRelativePath, optionalByteString(value, "sourceRelativePath"));
    VELISTO_JSON_TRY(sourceFingerprint, optional<std::string>(value, "sourceFingerprint"));
    info.path = std::move(path);
    info.type = *type;
    info.name = std::move(name);
    info.createdAt = createdAt;
    info.sourceID = std::move(sourceID);
    info.sourceRelativePath = std::move(sourceRelativePath);
    info.sourceFingerprint = std::move(sourceFingerprint);
    return info;
}

Json Coding<Favorites>::encode(const Favorites& value) {
    Json object = Json::object();
    // Created before the loop so that no favourites gives an empty array; decode requires the key.
    object["paths"] = Json::array();
    for (const auto& path : value.paths)
        object["paths"].push_back(path);
    return object;
}

Expected<Favorites> Coding<Favorites>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject)
        return std::unexpected(isObject.error());
    VELISTO_JSON_TRY(paths, required<std::vector<std::string>>(value, "paths"));
    // The set drops duplicates and sorts: ["b", "a", "b"] is held, and later written, as "a", "b".
    return Favorites{{paths.begin(), paths.end()}};
}

} // namespace json

} // namespace velisto
