#pragma once

// A preset: a named, stored grade. The one record of a preset, in memory and
// in every preset file ("UserPresets/userFilter.json", the default looks of
// the "DefaultLuts" bundle). Presets are told apart by `id`; the record has
// no equality of its own.
//
// JSON: one object with the keys "id", "name", "createdAt", "filters",
// "histroical" (spelled so), "maskLayers", "category", "isUser", "version",
// written in that order. Reading:
// - "id", "name", "filters" are required; missing or null fails the record;
// - "createdAt" missing or null gives the time of decoding; "histroical" an
//   empty list; "category" the empty string; the other optional keys stay
//   absent;
// - a present value of the wrong JSON type fails the record, also under an
//   optional key;
// - keys the record does not know are kept, in their order, and written
//   back after the record's own, so rewriting a file never loses what a
//   newer version stored.
// Writing: the first five keys always; "maskLayers", "category", "isUser"
// and "version" only when they hold a value. A preset file is a JSON array
// of these objects, decoded as one unit: one failing record fails the array.

#include "Presets/SavedEdit/SavableFiltersModel.h"
#include "Presets/SavedEdit/SavedMaskLayersModel.h"
#include "TuCommon/Json/JsonKit.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velisto {

struct SavedPresetsValue {
    std::string id;
    std::string name;
    json::Date createdAt{};
    SavableFiltersModel filters;
    std::vector<SavableFiltersModel> histroical;
    std::optional<SavedMaskLayersModel> maskLayers;
    std::optional<std::string> category;
    std::optional<bool> isUser;
    std::optional<int> version;
    // The keys this version does not know, in file order.
    json::Json unknownKeys = json::Json::object();
};

// The version written by the editor's save and update.
inline constexpr int kPresetFormatVersion = 2;

// The ids of the drawn masks of the preset's mask layers, each naming the
// stored image "<id>.png".
std::set<std::string> drawMaskIds(const SavedPresetsValue& preset);

namespace json {
template <>
struct Coding<SavedPresetsValue> {
    static Json encode(const SavedPresetsValue& value);
    static Expected<SavedPresetsValue> decode(const Json& value);
};
} // namespace json

} // namespace velisto
