#include "GradingTools/Values/ToneCurves.h"

#include "GradingTools/Values/ValueCoding.h"
#include "TuCommon/Logger.h"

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

// A required level list; one of other than five levels is resampled to five
// (and logged), since the render has input positions for five levels only.
Expected<std::vector<double>> readLevels(const Json& object, const char* key) {
    VELISTO_JSON_TRY(levels, json::required<std::vector<double>>(object, key));
    if (levels.size() != payload::ToneCurves::levelCount) {
        VELISTO_LOG_WARNING("Tone curve \"", key, "\" stored with ", levels.size(), " levels; resampled to ",
                            payload::ToneCurves::levelCount);
        levels = payload::resampledToFiveLevels(levels);
    }
    return std::move(levels);
}

} // namespace

std::span<const EnumEntry<CurveType, std::string_view>> EnumTraits<CurveType>::entries() {
    return curveTypeEntries;
}

template <>
Expected<payload::ToneCurves::Data> fromJson<payload::ToneCurves::Data>(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return std::unexpected(std::move(isObject.error()));
    }
    VELISTO_JSON_TRY(type, json::required<CurveType>(value, "type"));
    VELISTO_JSON_TRY(defaultPoints, readLevels(value, "defaultPoints"));
    VELISTO_JSON_TRY(points, readLevels(value, "points"));
    return payload::ToneCurves::Data{type, std::move(defaultPoints), std::move(points)};
}

template <>
Expected<payload::ToneCurves> fromJson<payload::ToneCurves>(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return std::unexpected(std::move(isObject.error()));
    }
    payload::ToneCurves decoded;
    for (const CurveType channel : allCases<CurveType>()) {
        VELISTO_JSON_TRY(curve, json::required<payload::ToneCurves::Data>(value, rawValue(channel)));
        decoded[channel] = std::move(curve);
    }
    // The channel being edited is kept so that an edit reopens as it was
    // saved; a missing or unknown one is the master curve, never an error.
    decoded.selectedChannel = json::lenient<CurveType>(value, "selectedChannel").value_or(CurveType::rgb);
    return decoded;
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

Json toJson(const ToneCurves::Data& value) {
    Json object = Json::object();
    json::put(object, "type", value.type);
    json::put(object, "defaultPoints", value.defaultPoints);
    json::put(object, "points", value.points);
    return object;
}

Json toJson(const ToneCurves& value) {
    Json object = Json::object();
    for (const CurveType channel : allCases<CurveType>()) {
        object[std::string(rawValue(channel))] = toJson(value[channel]);
    }
    json::put(object, "selectedChannel", value.selectedChannel);
    return object;
}

} // namespace payload
} // namespace velisto
