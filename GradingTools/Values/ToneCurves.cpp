#include "GradingTools/Values/ToneCurves.h"

#include "TuCommon/Logger.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace velisto {
namespace {

using CurveType = payload::ToneCurves::CurveType;

constexpr EnumEntry<CurveType, std::string_view> curveTypeEntries[] = {
    {CurveType::rgb, "rgb"},
    {CurveType::red, "red"},
    {CurveType::green, "green"},
    {CurveType::blue, "blue"},
};
static_assert(inDeclarationOrder(curveTypeEntries));

Expected<std::vector<double>> readLevels(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_array()) {
        return decodingError("tone curve", std::string("missing or non-array \"") + key + "\"");
    }
    std::vector<double> levels;
    levels.reserve(found->size());
    for (const auto& element : *found) {
        if (!element.is_number()) {
            return decodingError("tone curve", std::string("non-numeric level in \"") + key + "\"");
        }
        levels.push_back(element.get<double>());
    }
    if (levels.size() != payload::ToneCurves::levelCount) {
        VELISTO_LOG_WARNING("Tone curve \"", key, "\" stored with ", levels.size(), " levels; resampled to ",
                            payload::ToneCurves::levelCount);
        levels = payload::resampledToFiveLevels(levels);
    }
    return levels;
}

} // namespace

std::span<const EnumEntry<CurveType, std::string_view>> EnumTraits<CurveType>::entries() {
    return curveTypeEntries;
}

template <>
Expected<payload::ToneCurves::Data> fromJson<payload::ToneCurves::Data>(const nlohmann::json& json) {
    if (!json.is_object()) {
        return decodingError("tone curve", "expected an object");
    }
    const auto type = json.find("type");
    if (type == json.end() || !type->is_string()) {
        return decodingError("tone curve", "missing or non-string \"type\"");
    }
    const auto channel = fromRawValue<CurveType>(type->get_ref<const std::string&>());
    if (!channel) {
        return decodingError("tone curve", "unknown channel type");
    }
    auto defaultPoints = readLevels(json, "defaultPoints");
    if (!defaultPoints) {
        return std::unexpected(defaultPoints.error());
    }
    auto points = readLevels(json, "points");
    if (!points) {
        return std::unexpected(points.error());
    }
    return payload::ToneCurves::Data{*channel, std::move(*defaultPoints), std::move(*points)};
}

template <>
Expected<payload::ToneCurves> fromJson<payload::ToneCurves>(const nlohmann::json& json) {
    if (!json.is_object()) {
        return decodingError("tone curves", "expected an object");
    }
    payload::ToneCurves value;
    for (const CurveType channel : allCases<CurveType>()) {
        const auto key = std::string(rawValue(channel));
        const auto found = json.find(key);
        if (found == json.end()) {
            return decodingError("tone curves", "missing \"" + key + "\"");
        }
        auto curve = fromJson<payload::ToneCurves::Data>(*found);
        if (!curve) {
            return std::unexpected(curve.error());
        }
        value[channel] = std::move(*curve);
    }
    return value;
}

namespace payload {

const std::vector<double>& ToneCurves::identityLevels() {
    static const std::vector<double> levels{0, 0.25, 0.5, 0.75, 1};
    return levels;
}

std::vector<double> resampledToFiveLevels(const std::vector<double>& levels) {
    if (levels.empty()) {
        return ToneCurves::identityLevels();
    }
    std::vector<double> result(ToneCurves::levelCount);
    const double last = static_cast<double>(levels.size() - 1);
    for (std::size_t i = 0; i < result.size(); ++i) {
        const double position = last * static_cast<double>(i) / static_cast<double>(result.size() - 1);
        const std::size_t below = static_cast<std::size_t>(std::floor(position));
        const std::size_t above = std::min(below + 1, levels.size() - 1);
        const double fraction = position - static_cast<double>(below);
        result[i] = levels[below] + (levels[above] - levels[below]) * fraction;
    }
    return result;
}

std::array<float, ToneCurves::levelCount> ToneCurves::Data::levels() const {
    const std::vector<double> fitted = points.size() == levelCount ? points : resampledToFiveLevels(points);
    std::array<float, levelCount> result{};
    for (std::size_t i = 0; i < levelCount; ++i) {
        result[i] = static_cast<float>(fitted[i]);
    }
    return result;
}

namespace {

template <class Curves>
auto& channelOf(Curves& curves, ToneCurves::CurveType channel) {
    switch (channel) {
    case ToneCurves::CurveType::red:
        return curves.red;
    case ToneCurves::CurveType::green:
        return curves.green;
    case ToneCurves::CurveType::blue:
        return curves.blue;
    case ToneCurves::CurveType::rgb:
        break;
    }
    return curves.rgb;
}

} // namespace

const ToneCurves::Data& ToneCurves::operator[](CurveType channel) const {
    return channelOf(*this, channel);
}

ToneCurves::Data& ToneCurves::operator[](CurveType channel) {
    return channelOf(*this, channel);
}

bool ToneCurves::isModified() const {
    return !rgb.isAtReference() || !red.isAtReference() || !green.isAtReference() || !blue.isAtReference();
}

nlohmann::json toJson(const ToneCurves::Data& value) {
    return {{"type", rawValue(value.type)}, {"defaultPoints", value.defaultPoints}, {"points", value.points}};
}

nlohmann::json toJson(const ToneCurves& value) {
    nlohmann::json json = nlohmann::json::object();
    for (const CurveType channel : allCases<CurveType>()) {
        json[std::string(rawValue(channel))] = toJson(value[channel]);
    }
    json["selectedChannel"] = rawValue(value.selectedChannel);
    return json;
}

} // namespace payload
} // namespace velisto
