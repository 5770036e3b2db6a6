#include "GradingTools/Values/HSLBands.h"

#include "GradingTools/Values/ValueCoding.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {
namespace {

constexpr std::size_t bandCount = 8;

// sRGB channels in 1/255, in band order.
constexpr int bandColours[bandCount][3] = {
    {229, 0, 0},    {249, 115, 6}, {255, 255, 20}, {21, 176, 26},
    {19, 234, 201}, {3, 67, 223},  {126, 30, 156}, {194, 0, 120},
};

const CIVectorCodableWrapper neutralBand{{0, 1, 1}};

} // namespace

const std::vector<HSLColorData>& hslColors() {
    static const std::vector<HSLColorData> colours = [] {
        std::vector<HSLColorData> bands;
        for (const auto& rgb : bandColours) {
            bands.push_back({makeUUIDString(), SRGBColor{rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1},
                             neutralBand});
        }
        return bands;
    }();
    return colours;
}

std::vector<HSLColorData> hslColors(std::span<const CIVectorCodableWrapper> shifts) {
    const auto& defaults = hslColors();
    std::vector<HSLColorData> bands(defaults.begin(),
                                    defaults.begin() + std::min(defaults.size(), shifts.size()));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        bands[i].position = shifts[i];
    }
    return bands;
}

std::vector<CIVectorCodableWrapper> hslShifts(std::span<const CIVectorCodableWrapper> shifts) {
    std::vector<CIVectorCodableWrapper> positions;
    for (const HSLColorData& band : hslColors(shifts)) {
        positions.push_back(band.position);
    }
    return positions;
}

Json toJson(const HSLFilterCore& value) {
    Json object = Json::object();
    json::put(object, "inputShift", value.inputShift);
    return object;
}

template <>
Expected<HSLFilterCore> fromJson<HSLFilterCore>(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return std::unexpected(std::move(isObject.error()));
    }
    VELISTO_JSON_TRY(bands, json::required<std::vector<CIVectorCodableWrapper>>(value, "inputShift"));
    HSLFilterCore decoded;
    decoded.inputShift = std::move(bands);
    if (decoded.inputShift.size() < bandCount) {
        VELISTO_LOG_WARNING("Colour shift stored with ", decoded.inputShift.size(),
                            " bands; the missing ones are neutral");
        decoded.inputShift.resize(bandCount, neutralBand);
    }
    return decoded;
}

} // namespace velisto
