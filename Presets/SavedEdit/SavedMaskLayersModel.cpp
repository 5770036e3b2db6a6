/*
 * Converts a saved mask layer stack to and from JSON, one nested level per coder: stack, layer,
 * mask, shape. Encoding goes down through these levels, and decoding passes errors back up, adding
 * the key or index where they arose. A shape is a variant written as an object with a single
 * member named after its case. Errors in a shape or mask end the decoding of the layer that holds
 * them, and the stack's decoder is where they stop: it logs the layer and goes on.
 */
#include "Presets/SavedEdit/SavedMaskLayersModel.h"

#include "TuCommon/Logger.h"

namespace velisto {

// The filters come last because both sides must be encoded to compare them; a difference in any
// cheaper field ends the comparison before that.
bool SavedMaskLayersModel::Layer::operator==(const Layer& other) const {
    return id == other.id && layerName == other.layerName && isEnabled == other.isEnabled &&
           masks == other.masks && disabledState == other.disabledState &&
           json::encode(filters) == json::encode(other.filters);
}

// Disabled layers are included and repeated ids are kept, so the result can name one id twice.
std::vector<std::string> SavedMaskLayersModel::drawMasks() const {
    std::vector<std::string> ids;
    for (const Layer& layer : layers)
        for (const Mask& mask : layer.masks)
            if (const auto* draw = std::get_if<Draw>(&mask.type))
                ids.push_back(draw->id);
    return ids;
}

namespace json {
namespace {

// Case names in the order of the variant's alternatives.
constexpr std::string_view kRadial = "radial";
constexpr std::string_view kLinear = "linear";
constexpr std::string_view kDraw = "draw";
constexpr std::string_view kLuminanceRange = "luminanceRange";
constexpr std::string_view kImage = "image";
constexpr std::string_view kPayload = "_0";

// The record must be present under "_0", as in {"draw": {"_0": {...}}}. An error from here lacks
// the case name, which the caller adds.
template <class Record>
Expected<SavedMaskLayersModel::MaskTypeValue> decodePayload(const Json& caseValue) {
    VELISTO_JSON_TRY(record, required<Record>(caseValue, kPayload));
    return SavedMaskLayersModel::MaskTypeValue(std::move(record));
}

} // namespace

Json Coding<SavedMaskLayersModel::MaskTypeValue>::encode(const SavedMaskLayersModel::MaskTypeValue& value) {
    using M = SavedMaskLayersModel;
    // Indexed by the variant's index() below, so a new alternative needs its name at the same
    // position here. A Draw has index 2 and gives "draw".
    constexpr std::string_view names[] = {kRadial, kLinear, kDraw, kLuminanceRange, kImage};
    Json payload = Json::object();
    std::visit(
        [&](const auto& record) {
            using R = std::decay_t<decltype(record)>;
            // Image declares no jsonKeys, so the branch must be discarded at compile time for it;
            // its payload stays empty, giving {"image": {}}.
            if constexpr (!std::is_same_v<R, M::Image>)
                payload[std::string(kPayload)] = encodeKeys(record);
        },
        value);
    return singleKeyObject(names[value.index()], std::move(payload));
}

Expected<SavedMaskLayersModel::MaskTypeValue>
Coding<SavedMaskLayersModel::MaskTypeValue>::decode(const Json& value) {
    using M = SavedMaskLayersModel;
    VELISTO_JSON_TRY(found, caseKey(value, {kRadial, kLinear, kDraw, kLuminanceRange, kImage}));
    const Json& caseValue = *found.value;
    // Checked for all cases before the branches, because "image" has no payload decoding of its
    // own that would reject a value of another kind.
    if (auto isObject = expectObject(caseValue); !isObject)
        return std::unexpected(underKey(std::move(isObject.error()), found.key));
    // Starting from Image covers the "image" case, which has no branch below; the other four names
    // replace this value with a record or an error.
    Expected<M::MaskTypeValue> result = M::Image{};
    if (found.key == kRadial)
        result = decodePayload<M::Radial>(caseValue);
    else if (found.key == kLinear)
        result = decodePayload<M::Linear>(caseValue);
    else if (found.key == kDraw)
        result = decodePayload<M::Draw>(caseValue);
    else if (found.key == kLuminanceRange)
        result = decodePayload<M::LuminanceRange>(caseValue);
    if (!result)
        return std::unexpected(underKey(std::move(result.error()), found.key));
    return result;
}

Json Coding<SavedMaskLayersModel::Mask>::encode(const SavedMaskLayersModel::Mask& value) {
    Json object = Json::object();
    put(object, "id", value.id);
    put(object, "layerName", value.layerName);
    put(object, "isInverted", value.isInverted);
    put(object, "combinationMode", value.combinationMode);
    put(object, "visibility", value.visibility);
    put(object, "type", value.type);
    return object;
}

// All six keys are required: the defaults in the struct, such as "add" for combinationMode, do not
// stand in for a missing key.
Expected<SavedMaskLayersModel::Mask> Coding<SavedMaskLayersModel::Mask>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject)
        return std::unexpected(std::move(isObject.error()));
    SavedMaskLayersModel::Mask mask;
    VELISTO_JSON_TRY(id, required<std::string>(value, "id"));
    VELISTO_JSON_TRY(layerName, required<std::string>(value, "layerName"));
    VELISTO_JSON_TRY(isInverted, required<bool>(value, "isInverted"));
    VELISTO_JSON_TRY(combinationMode, required<std::string>(value, "combinationMode"));
    VELISTO_JSON_TRY(visibility, required<std::string>(value, "visibility"));
    VELISTO_JSON_TRY(type, required<SavedMaskLayersModel::MaskTypeValue>(value, "type"));
    // Filled by position, so the order must follow the member declarations. Four of the members
    // are strings, and swapping two of them would still compile.
    return SavedMaskLayersModel::Mask{
        std::move(id),         std::move(layerName), isInverted, std::move(combinationMode),
        std::move(visibility), std::move(type)};
}

Json Coding<SavedMaskLayersModel::Layer>::encode(const SavedMaskLayersModel::Layer& value) {
    Json object = Json::object();
    put(object, "id", value.id);
    put(object, "layerName", value.layerName);
    put(object, "isEnabled", value.isEnabled);
    put(object, "filters", value.filters);
    put(object, "masks", value.masks);
    put(object, "disabledState", value.disabledState);
    return object;
}

// Only layerName and disabledState may be absent. The masks are read as one required list, so a
// single unreadable mask fails the whole layer instead of leaving it with fewer masks, which would
// change the area it covers.
Expected<SavedMaskLayersModel::Layer> Coding<SavedMaskLayersModel::Layer>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject)
        return std::unexpected(std::move(isObject.error()));
    VELISTO_JSON_TRY(id, required<std::string>(value, "id"));
    VELISTO_JSON_TRY(layerName, optional<std::string>(value, "layerName"));
    VELISTO_JSON_TRY(isEnabled, required<bool>(value, "isEnabled"));
    VELISTO_JSON_TRY(filters, required<SavableFiltersModel>(value, "filters"));
    VELISTO_JSON_TRY(masks, required<std::vector<SavedMaskLayersModel::Mask>>(value, "masks"));
    VELISTO_JSON_TRY(disabledState, optional<DisabledFilterState>(value, "disabledState"));
    return SavedMaskLayersModel::Layer{std::move(id),      std::move(layerName), isEnabled,
                                       std::move(filters), std::move(masks),     std::move(disabledState)};
}

Json Coding<SavedMaskLayersModel>::encode(const SavedMaskLayersModel& value) {
    Json object = Json::object();
    put(object, "layers", value.layers);
    return object;
}

Expected<SavedMaskLayersModel> Coding<SavedMaskLayersModel>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject)
        return std::unexpected(std::move(isObject.error()));
    SavedMaskLayersModel model;
    const auto list = value.find("layers");
    // An absent or null list counts as an ordinary empty stack and is not logged, unlike a value
    // of the wrong kind below.
    if (list == value.end() || list->is_null())
        return model;
    if (!list->is_array()) {
        VELISTO_LOG(LogLevel::Error,
                    "Saved mask layers: \"layers\" is not an array; the stack reads as empty");
        return model;
    }
    // A layer that cannot be read is dropped; the log says which one, since
    // the next save of the edit will no longer hold it.
    for (std::size_t index = 0; index < list->size(); ++index) {
        // Layers are decoded one at a time here, not as a required vector, so that one failure
        // does not discard its neighbours.
        auto layer = Coding<SavedMaskLayersModel::Layer>::decode((*list)[index]);
        if (layer) {
            model.layers.push_back(std::move(*layer));
            continue;
        }
        // The layer was not built, so its id is read from the raw JSON for the log. The checks run
        // in this order so that the lookup is reached only on an object that has the key; "?"
        // stands for an id that is absent or not a string.
        const Json& element = (*list)[index];
        const std::string id = element.is_object() && element.contains("id") && element["id"].is_string()
                                   ? element["id"].get<std::string>()
                                   : std::string("?");
        // The index is the position in the saved array, not in the result: if layer 1 of 0, 1, 2
        // is dropped, saved layer 2 ends up at position 1 of the model.
        VELISTO_LOG(LogLevel::Error, "Saved mask layers: dropped layer ", index, " (", id,
                    "): ", describe(atIndex(std::move(layer.error()), index)));
    }
    return model;
}

} // namespace json
} // namespace velisto
