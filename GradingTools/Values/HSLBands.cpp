#include "GradingTools/Values/HSLBands.h"

#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

#include <nlohmann/json.hpp>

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

nlohmann::json toJson(const HSLFilterCore& value) {
    nlohmann::json bands = nlohmann::json::array();
    for (const CIVectorCodableWrapper& band : value.inputShift) {
        bands.push_back(toJson(band));
    }
    return {{"inputShift", std::move(bands)}};
}

template <>
Expected<HSLFilterCore> fromJson<HSLFilterCore>(const nlohmann::json& json) {
    if (!json.is_object()) {
        return decodingError("colour shift", "expected an object");
    }
    const auto stored = json.find("inputShift");
    if (stored == json.end() || !stored->is_array()) {
        return decodingError("colour shift", "\"inputShift\" missing or not a list");
    }
    HSLFilterCore value;
    value.inputShift.clear();
    for (const auto& entry : *stored) {
        auto band = fromJson<CIVectorCodableWrapper>(entry);
        if (!band) {
            return std::unexpected(band.error());
        }
        value.inputShift.push_back(std::move(*band));
    }
    if (value.inputShift.size() < bandCount) {
        VELISTO_LOG_WARNING("Colour shift stored with ", value.inputShift.size(),
                            " bands; the missing ones are neutral");
        value.inputShift.resize(bandCount, neutralBand);
    }
    return value;
}

} // namespace velisto
