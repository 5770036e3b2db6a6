#pragma once

// A user preset as "UserPresets/userFilter.json" stores it. The record is
// the presets subsystem's saved preset (SavedPresetsValue); until that type
// is available here it is kept as its JSON object, written back unchanged,
// and only the fields this store needs are read: "id" and "name" (strings),
// "createdAt" (a date), optional "category" (string), "isUser" (flag) and
// "maskLayers" (for the ids of its drawn masks).

#include "TuCommon/Json/JsonKit.h"

#include <set>
#include <string>
#include <vector>

namespace velisto {

class UserPreset {
public:
    UserPreset() = default;
    // Fails unless the object has the fields above with their types.
    static Expected<UserPreset> fromJson(json::Json record);

    const json::Json& json() const { return m_record; }
    std::string id() const;
    std::string name() const;
    void setId(const std::string& id);
    void setName(const std::string& name);
    void setCategory(const std::string& category);
    void setIsUser(bool isUser);

    // The ids of the drawn masks of every mask layer (each mask's "type"
    // holding a "draw" case, its payload directly or under "_0").
    std::set<std::string> drawMaskIds() const;

    bool operator==(const UserPreset&) const = default;

private:
    explicit UserPreset(json::Json record) : m_record(std::move(record)) {}
    json::Json m_record = json::Json::object();
};

namespace json {
template <>
struct Coding<UserPreset> {
    static Json encode(const UserPreset& value) { return value.json(); }
    static Expected<UserPreset> decode(const Json& value) { return UserPreset::fromJson(value); }
};
} // namespace json

} // namespace velisto
