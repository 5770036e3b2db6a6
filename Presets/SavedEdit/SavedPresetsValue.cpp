/*
 * Converts presets to and from JSON so that keys unknown to this code survive a read and a
 * rewrite, and collects the ids of a preset's drawn masks. Both directions share one key list:
 * decode sets aside whatever is not in it, and encode writes that remainder back after the named
 * fields. A new key therefore has to be added to the list, to encode and to decode together.
 */
#include "Presets/SavedEdit/SavedPresetsValue.h"

#include <array>
#include <chrono>

namespace velisto {

namespace {

// A key handled below but absent here would also land in unknownKeys on decode, and encode would
// then overwrite the field with the old value: with "name" left out, a preset renamed from A to B
// would be saved as A again.
constexpr std::array<std::string_view, 9> kKnownKeys = {
    "id", "name", "createdAt", "filters", "histroical", "maskLayers", "category", "isUser", "version"};

bool isKnownKey(std::string_view key) {
    for (const auto known : kKnownKeys)
        if (known == key)
            return true;
    return false;
}

} // namespace

std::set<std::string> drawMaskIds(const SavedPresetsValue& preset) {
    if (!preset.maskLayers)
        return {};
    const auto ids = preset.maskLayers->drawMasks();
    return {ids.begin(), ids.end()};
}

namespace json {

Json Coding<SavedPresetsValue>::encode(const SavedPresetsValue& value) {
    Json object = Json::object();
    put(object, "id", value.id);
    put(object, "name", value.name);
    put(object, "createdAt", value.createdAt);
    put(object, "filters", value.filters);
    put(object, "histroical", value.histroical);
    put(object, "maskLayers", value.maskLayers);
    put(object, "category", value.category);
    put(object, "isUser", value.isUser);
    put(object, "version", value.version);
    // unknownKeys is a public field, so it is checked again here: anything but an object is
    // ignored, and an entry named like a known key cannot replace that field.
    if (value.unknownKeys.is_object())
        for (const auto& [key, unknown] : value.unknownKeys.items())
            if (!isKnownKey(key))
                object[key] = unknown;
    return object;
}

Expected<SavedPresetsValue> Coding<SavedPresetsValue>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject)
        return std::unexpected(std::move(isObject.error()));
    SavedPresetsValue preset;
    VELISTO_JSON_TRY(id, required<std::string>(value, "id"));
    VELISTO_JSON_TRY(name, required<std::string>(value, "name"));
    VELISTO_JSON_TRY(filters, required<SavableFiltersModel>(value, "filters"));
    VELISTO_JSON_TRY(createdAt, optional<Date>(value, "createdAt"));
    VELISTO_JSON_TRY(histroical, optionalOr<std::vector<SavableFiltersModel>>(value, "histroical", {}));
    VELISTO_JSON_TRY(maskLayers, optional<SavedMaskLayersModel>(value, "maskLayers"));
    VELISTO_JSON_TRY(category, optionalOr<std::string>(value, "category", std::string()));
    VELISTO_JSON_TRY(isUser, optional<bool>(value, "isUser"));
    VELISTO_JSON_TRY(version, optional<int>(value, "version"));
    preset.id = std::move(id);
    preset.name = std::move(name);
    preset.filters = std::move(filters);
    // The clock is read per call, so decoding the same record without the key twice gives two
    // different times.
    preset.createdAt = createdAt.value_or(std::chrono::system_clock::now());
    preset.histroical = std::move(histroical);
    preset.maskLayers = std::move(maskLayers);
    preset.category = std::move(category);
    preset.isUser = isUser;
    preset.version = version;
    for (const auto& [key, unknown] : value.items())
        if (!isKnownKey(key))
            preset.unknownKeys[key] = unknown;
    return preset;
}

} // namespace json

} // namespace velisto
