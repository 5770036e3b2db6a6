/*
 * Makes new grain-overlay choices and brings saved HSL shifts to the length of the neutral band
 * list, during decoding and for lists that callers hold themselves.
 */
#include "Presets/SavedEdit/OverlayAndBands.h"

#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

namespace velisto {

GrainOverlayFilter freshGrainOverlay() {
    return GrainOverlayFilter{makeUUIDString(), std::nullopt, 0.5};
}

bool HSLFilter::normalizeBands(std::vector<CIVectorCodableWrapper>& bands) {
    const std::vector<CIVectorCodableWrapper>& neutral = defaultHSLBands();
    if (bands.size() == neutral.size()) {
        return false;
    }
    const std::size_t stored = bands.size();
    // Only the tail changes: 5 stored bands keep places 0 to 4 and gain three copies of the first
    // neutral band, while 10 lose their last two.
    bands.resize(neutral.size(), neutral.front());
    VELISTO_LOG_WARNING("HSL bands stored with ", stored, " entries instead of ", neutral.size(),
                        "; kept what fits, the rest neutral");
    return true;
}

namespace json {

Json Coding<HSLFilter>::encode(const HSLFilter& value) {
    Json object = Json::object();
    put(object, "inputShift", value.inputShift);
    return object;
}

Expected<HSLFilter> Coding<HSLFilter>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(isObject.error());
    }
    VELISTO_JSON_TRY(bands, required<std::vector<CIVectorCodableWrapper>>(value, "inputShift"));
    HSLFilter filter{std::move(bands)};
    // A wrong band count is repaired here, but a list that does not decode has already failed the
    // whole filter above.
    HSLFilter::normalizeBands(filter.inputShift);
    return filter;
}

} // namespace json
} // namespace velisto
