#include "Platform/Photos/PhotoLibraryIndex.h"

#include "TuCommon/Json/RecordList.h"

namespace velisto {

namespace {

using Json = json::Json;

std::string_view mediaTypeName(PhotoMediaType type) {
    return type == PhotoMediaType::video ? "video" : "image";
}

template <class T>
void putOptional(Json& json, const char* key, const std::optional<T>& value) {
    if (value)
        json[key] = *value;
}

Json assetToJson(const PhotoAsset& asset) {
    Json json{{"localIdentifier", asset.localIdentifier},
              {"mediaType", mediaTypeName(asset.mediaType)},
              {"originalFile", asset.originalFile},
              {"canEditContent", asset.canEditContent}};
    if (asset.creationDate)
        json["creationDate"] = formatIso8601(*asset.creationDate);
    if (asset.location)
        json["location"] = {{"latitude", asset.location->latitude},
                            {"longitude", asset.location->longitude},
                            {"altitude", asset.location->altitude}};
    putOptional(json, "pairedVideoFile", asset.pairedVideoFile);
    putOptional(json, "renderedFile", asset.renderedFile);
    putOptional(json, "renderedVideoFile", asset.renderedVideoFile);
    if (asset.adjustmentData)
        json["adjustmentData"] = {{"formatIdentifier", asset.adjustmentData->formatIdentifier},
                                  {"formatVersion", asset.adjustmentData->formatVersion},
                                  {"data", asset.adjustmentData->data}};
    if (asset.isComposition)
        json["isComposition"] = true;
    return json;
}

std::optional<std::string> optionalString(const Json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

// Throws nlohmann's exceptions for a malformed entry; the caller turns them into an error.
PhotoAsset assetFromJson(const Json& json) {
    PhotoAsset asset;
    asset.localIdentifier = json.at("localIdentifier").get<std::string>();
    asset.mediaType =
        json.at("mediaType").get<std::string>() == "video" ? PhotoMediaType::video : PhotoMediaType::image;
    asset.originalFile = json.at("originalFile").get<std::string>();
    asset.canEditContent = json.value("canEditContent", true);
    if (auto date = optionalString(json, "creationDate"))
        asset.creationDate = parseIso8601(*date);
    if (auto it = json.find("location"); it != json.end() && it->is_object())
        asset.location = GeoLocation{it->at("latitude").get<double>(), it->at("longitude").get<double>(),
                                     it->value("altitude", 0.0)};
    asset.pairedVideoFile = optionalString(json, "pairedVideoFile");
    asset.renderedFile = optionalString(json, "renderedFile");
    asset.renderedVideoFile = optionalString(json, "renderedVideoFile");
    if (auto it = json.find("adjustmentData"); it != json.end() && it->is_object())
        asset.adjustmentData =
            AdjustmentData{it->at("formatIdentifier").get<std::string>(),
                           it->at("formatVersion").get<std::string>(), it->at("data").get<std::string>()};
    asset.isComposition = json.value("isComposition", false);
    return asset;
}

} // namespace

std::string libraryIndexText(const std::vector<PhotoAsset>& assets,
                             const std::vector<json::SkippedRecord>& kept) {
    Json list = Json::array();
    for (const PhotoAsset& asset : assets)
        list.push_back(assetToJson(asset));
    json::insertKept(list, kept);
    const Json json{{"version", 1}, {"assets", std::move(list)}};
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

Expected<LibraryIndexContents> parseLibraryIndex(std::string_view text) {
    LibraryIndexContents contents;
    try {
        const Json json = Json::parse(text);
        const Json& entries = json.at("assets");
        if (!entries.is_array())
            return makeError(kPhotosErrorDomain, static_cast<int>(PhotosErrorCode::indexUnreadable),
                             "The photo library's index could not be read.", "\"assets\" is no list");
        for (std::size_t index = 0; index < entries.size(); ++index) {
            // Each entry stands alone: a bad one is skipped and kept.
            try {
                contents.assets.push_back(assetFromJson(entries[index]));
            } catch (const Json::exception& e) {
                contents.skipped.push_back({index, entries[index], e.what()});
            }
        }
    } catch (const Json::exception& e) {
        return makeError(kPhotosErrorDomain, static_cast<int>(PhotosErrorCode::indexUnreadable),
                         "The photo library's index could not be read.", e.what());
    }
    return contents;
}

} // namespace velisto
