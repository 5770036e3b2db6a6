/*
 * Wraps the JSON record of one preset: fromJson() checks the fields the app relies on, and the
 * accessors then read and change that same record in place. Keys that no method touches therefore
 * stay in it.
 */
#include "Services/Luts/UserPreset.h"

namespace velisto {

Expected<UserPreset> UserPreset::fromJson(json::Json record) {
    if (auto isObject = json::expectObject(record); !isObject)
        return std::unexpected(isObject.error());
    if (auto id = json::required<std::string>(record, "id"); !id)
        return std::unexpected(id.error());
    if (auto name = json::required<std::string>(record, "name"); !name)
        return std::unexpected(name.error());
    if (auto createdAt = json::required<json::Date>(record, "createdAt"); !createdAt)
        return std::unexpected(createdAt.error());
    if (auto category = json::optional<std::string>(record, "category"); !category)
        return std::unexpected(category.error());
    if (auto isUser = json::optional<bool>(record, "isUser"); !isUser)
        return std::unexpected(isUser.error());
    // Only the outer shape is checked, so a preset with odd layers still loads; drawMaskIds() has
    // to test every level below by itself.
    if (json::hasValue(record, "maskLayers") && !record["maskLayers"].is_object())
        return std::unexpected(
            json::underKey(json::typeMismatch("object", record["maskLayers"]), "maskLayers"));
    return UserPreset(std::move(record));
}

std::string UserPreset::id() const {
    // The empty default is not reached for a record that came through fromJson(), which requires
    // an id.
    return m_record.value("id", std::string());
}
std::string UserPreset::name() const {
    return m_record.value("name", std::string());
}
// Changes the preset's own id only; the ids of its drawn masks stay as they are.
void UserPreset::setId(const std::string& id) {
    m_record["id"] = id;
}
void UserPreset::setName(const std::string& name) {
    m_record["name"] = name;
}
void UserPreset::setCategory(const std::string& category) {
    m_record["category"] = category;
}
void UserPreset::setIsUser(bool isUser) {
    m_record["isUser"] = isUser;
}

// Walks maskLayers, layers, masks, type and draw, passing over whatever has another shape. Ids
// appear once each and come unchecked from the record, so they must be tested before use in a
// path.
std::set<std::string> UserPreset::drawMaskIds() const {
    std::set<std::string> ids;
    const auto layers = m_record.find("maskLayers");
    if (layers == m_record.end() || !layers->is_object())
        return ids;
    const auto list = layers->find("layers");
    if (list == layers->end() || !list->is_array())
        return ids;
    for (const auto& layer : *list) {
        if (!layer.is_object() || !layer.contains("masks") || !layer["masks"].is_array())
            continue;
        for (const auto& mask : layer["masks"]) {
            if (!mask.is_object() || !mask.contains("type") || !mask["type"].is_object())
                continue;
            const auto draw = mask["type"].find("draw");
            if (draw == mask["type"].end() || !draw->is_object())
                continue;
            // The payload may sit under "_0" or directly in "draw": {"_0": {"id": "a"}} and {"id":
            // "a"} both yield "a".
            const json::Json& payload = draw->contains("_0") ? (*draw)["_0"] : *draw;
            if (payload.is_object() && payload.contains("id") && payload["id"].is_string())
                ids.insert(payload["id"].get<std::string>());
        }
    }
    return ids;
}

} // namespace velisto
