#include "GradingTools/Values/ResolveCurvesJson.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace velisto {
namespace {

using payload::ResolveCurves;
using CurveKind = ResolveCurves::CurveKind;

std::unexpected<Error> curvesError(const std::string& detail) {
    return decodingError("curves", detail);
}

// The canonical upper-case form of a UUID text, or none.
std::optional<std::string> canonicalUuid(const std::string& text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::string canonical = text;
    for (std::size_t i = 0; i < canonical.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const auto c = static_cast<unsigned char>(canonical[i]);
        if (hyphen ? c != '-' : !std::isxdigit(c)) {
            return std::nullopt;
        }
        canonical[i] = static_cast<char>(std::toupper(c));
    }
    return canonical;
}

Expected<double> number(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) {
        return curvesError(std::string("\"") + key + "\" missing or not a number");
    }
    return found->get<double>();
}

Expected<ResolveCurves::Handle> decodeHandle(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_object()) {
        return curvesError(std::string("\"") + key + "\" missing or not an object");
    }
    const auto x = number(*found, "x");
    const auto y = number(*found, "y");
    if (!x || !y) {
        return std::unexpected(!x ? x.error() : y.error());
    }
    return ResolveCurves::Handle{*x, *y};
}

Expected<ResolveCurves::Point> decodePoint(const nlohmann::json& json) {
    if (!json.is_object()) {
        return curvesError("a point is not an object");
    }
    const auto id = json.find("id");
    const auto uuid =
        id != json.end() && id->is_string() ? canonicalUuid(id->get<std::string>()) : std::nullopt;
    if (!uuid) {
        return curvesError("a point's \"id\" is missing or not a UUID");
    }
    const auto x = number(json, "x");
    const auto y = number(json, "y");
    const auto leading = decodeHandle(json, "leadingHandle");
    const auto trailing = decodeHandle(json, "trailingHandle");
    const auto locks = json.find("locksHorizontalPosition");
    if (!x || !y || !leading || !trailing) {
        return std::unexpected(!x         ? x.error()
                               : !y       ? y.error()
                               : !leading ? leading.error()
                                          : trailing.error());
    }
    if (locks == json.end() || !locks->is_boolean()) {
        return curvesError("a point's \"locksHorizontalPosition\" is missing or not a Boolean");
    }
    return ResolveCurves::Point{*uuid, *x, *y, *leading, *trailing, locks->get<bool>()};
}

Expected<ResolveCurves::CurveState> decodeState(const nlohmann::json& json) {
    const auto points = json.is_object() ? json.find("points") : json.end();
    if (!json.is_object() || points == json.end() || !points->is_array()) {
        return curvesError("a curve has no \"points\" list");
    }
    ResolveCurves::CurveState state;
    for (const auto& entry : *points) {
        auto point = decodePoint(entry);
        if (!point) {
            return std::unexpected(point.error());
        }
        state.points.push_back(std::move(*point));
    }
    return state;
}

Expected<CurveKind> decodeKind(const nlohmann::json& json) {
    const auto kind = json.is_string() ? fromRawValue<CurveKind>(json.get<std::string>()) : std::nullopt;
    if (!kind) {
        return curvesError("unknown curve kind " + json.dump());
    }
    return *kind;
}

nlohmann::json encodeHandle(const ResolveCurves::Handle& handle) {
    return {{"x", handle.x}, {"y", handle.y}};
}

} // namespace

nlohmann::json toJson(const ResolveCurves& value) {
    nlohmann::json curves = nlohmann::json::array();
    for (const auto& [kind, state] : value.curves) {
        nlohmann::json points = nlohmann::json::array();
        for (const ResolveCurves::Point& point : state.points) {
            points.push_back({{"id", point.id},
                              {"x", point.x},
                              {"y", point.y},
                              {"leadingHandle", encodeHandle(point.leadingHandle)},
                              {"trailingHandle", encodeHandle(point.trailingHandle)},
                              {"locksHorizontalPosition", point.locksHorizontalPosition}});
        }
        curves.push_back(std::string(rawValue(kind)));
        curves.push_back({{"points", std::move(points)}});
    }
    return {{"activeCurve", std::string(rawValue(value.activeCurve))},
            {"bezierEnabled", value.bezierEnabled},
            {"curves", std::move(curves)}};
}

template <>
Expected<ResolveCurves> fromJson<ResolveCurves>(const nlohmann::json& json) {
    if (!json.is_object()) {
        return curvesError("expected an object");
    }
    CurveKind activeCurve = CurveKind::hueVsHue;
    if (const auto active = json.find("activeCurve"); active != json.end() && !active->is_null()) {
        auto kind = decodeKind(*active);
        if (!kind) {
            return std::unexpected(kind.error());
        }
        activeCurve = *kind;
    }
    bool bezierEnabled = false;
    if (const auto bezier = json.find("bezierEnabled"); bezier != json.end() && !bezier->is_null()) {
        if (!bezier->is_boolean()) {
            return curvesError("\"bezierEnabled\" is not a Boolean");
        }
        bezierEnabled = bezier->get<bool>();
    }
    ResolveCurves::Curves curves;
    if (const auto stored = json.find("curves"); stored != json.end() && !stored->is_null()) {
        if (!stored->is_array() || stored->size() % 2 != 0) {
            return curvesError("\"curves\" is not a list of kind and curve pairs");
        }
        for (std::size_t i = 0; i < stored->size(); i += 2) {
            auto kind = decodeKind((*stored)[i]);
            if (!kind) {
                return std::unexpected(kind.error());
            }
            auto state = decodeState((*stored)[i + 1]);
            if (!state) {
                return std::unexpected(state.error());
            }
            curves[*kind] = std::move(*state);
        }
    }
    return ResolveCurves(activeCurve, bezierEnabled, std::move(curves));
}

} // namespace velisto
