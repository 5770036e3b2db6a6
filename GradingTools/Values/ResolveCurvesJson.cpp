/*
 * Turns the curves into JSON and back, as one flat array in which each kind is followed by its
 * state. Decoding descends from the object through pairs, states, points and handles, and the
 * first error stops it. Levels add their key or index as an error passes out, so a bad third point
 * in the second pair is reported under curves, 3, points, 2. Decoded data then goes through the
 * ResolveCurves constructor, which sorts points and fills in absent kinds.
 */
#include "GradingTools/Values/ResolveCurvesJson.h"

#include "GradingTools/Values/EnumCoding.h"

#include <cctype>

namespace velisto {
namespace {

using payload::ResolveCurves;
using CurveKind = ResolveCurves::CurveKind;

// Carries an error over to a function with another result type. Call it only on a failed result,
// as error() requires that, and do not use the error afterwards, because it is moved out.
template <class T>
std::unexpected<Error> failure(Expected<T>& result) {
    return std::unexpected(std::move(result.error()));
}

// The canonical upper-case form of a UUID text, or none.
std::optional<std::string> canonicalUuid(const std::string& text) {
    // 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12 plus four hyphens make 36 characters,
    // which puts the hyphens at 8, 13, 18 and 23.
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::string canonical = text;
    for (std::size_t i = 0; i < canonical.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // std::isxdigit and std::toupper are undefined for most negative values, which a plain
        // char can hold for non-ASCII bytes.
        const auto c = static_cast<unsigned char>(canonical[i]);
        if (hyphen ? c != '-' : !std::isxdigit(c)) {
            return std::nullopt;
        }
        // Digits and hyphens pass through unchanged, while "a" becomes "A". A single letter case
        // matters because ids are compared as text, both for equality and to order points of equal
        // x.
        canonical[i] = static_cast<char>(std::toupper(c));
    }
    return canonical;
}

Json encodeHandle(const ResolveCurves::Handle& handle) {
    return Json{{"x", handle.x}, {"y", handle.y}};
}

Expected<ResolveCurves::Handle> decodeHandle(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return failure(isObject);
    }
    VELISTO_JSON_TRY(x, json::required<double>(value, "x"));
    VELISTO_JSON_TRY(y, json::required<double>(value, "y"));
    return ResolveCurves::Handle{x, y};
}

Expected<ResolveCurves::Handle> requiredHandle(const Json& point, std::string_view key) {
    // Checked before at() is asked for the key, so a missing handle becomes an ordinary decoding
    // error that names it.
    if (!json::hasKey(point, key)) {
        return std::unexpected(json::keyNotFound(key));
    }
    auto handle = decodeHandle(point.at(std::string(key)));
    if (!handle) {
        return std::unexpected(json::underKey(std::move(handle.error()), key));
    }
    return handle;
}

// Every property of a point is written, defaults included, in field order.
Json encodePoint(const ResolveCurves::Point& point) {
    return Json{{"id", point.id},
                {"x", point.x},
                {"y", point.y},
                {"leadingHandle", encodeHandle(point.leadingHandle)},
                {"trailingHandle", encodeHandle(point.trailingHandle)},
                {"locksHorizontalPosition", point.locksHorizontalPosition}};
}

Expected<ResolveCurves::Point> decodePoint(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return failure(isObject);
    }
    VELISTO_JSON_TRY(idText, json::required<std::string>(value, "id"));
    const auto id = canonicalUuid(idText);
    if (!id) {
        return std::unexpected(
            json::underKey(json::dataCorrupted("Attempted to decode UUID from invalid UUID string."), "id"));
    }
    VELISTO_JSON_TRY(x, json::required<double>(value, "x"));
    VELISTO_JSON_TRY(y, json::required<double>(value, "y"));
    VELISTO_JSON_TRY(leading, requiredHandle(value, "leadingHandle"));
    VELISTO_JSON_TRY(trailing, requiredHandle(value, "trailingHandle"));
    VELISTO_JSON_TRY(locks, json::required<bool>(value, "locksHorizontalPosition"));
    // The canonical id is stored instead of idText, so the same UUID written in lower case decodes
    // to an equal point.
    return ResolveCurves::Point{*id, x, y, leading, trailing, locks};
}

Expected<ResolveCurves::CurveState> decodeState(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return failure(isObject);
    }
    if (!json::hasKey(value, "points")) {
        return std::unexpected(json::keyNotFound("points"));
    }
    const Json& points = value.at("points");
    if (!points.is_array()) {
        return std::unexpected(json::underKey(json::typeMismatch("an array", points), "points"));
    }
    ResolveCurves::CurveState state;
    // An empty array is valid and gives a curve without points. That differs from leaving the kind
    // out, which brings in its defaults later.
    for (std::size_t index = 0; index < points.size(); ++index) {
        auto point = decodePoint(points[index]);
        if (!point) {
            return std::unexpected(json::underKey(json::atIndex(std::move(point.error()), index), "points"));
        }
        state.points.push_back(std::move(*point));
    }
    return state;
}

// Kind and curve state, pair after pair.
Expected<ResolveCurves::Curves> decodeCurves(const Json& value) {
    if (!value.is_array()) {
        return std::unexpected(json::typeMismatch("an array", value));
    }
    // The loop below reads value[index + 1] for every pair, so with an odd count its last step
    // would go past the end.
    if (value.size() % 2 != 0) {
        return std::unexpected(json::dataCorrupted("Expected kind and curve pairs but found an odd count."));
    }
    ResolveCurves::Curves curves;
    for (std::size_t index = 0; index < value.size(); index += 2) {
        auto kind = json::decode<CurveKind>(value[index]);
        if (!kind) {
            return std::unexpected(json::atIndex(std::move(kind.error()), index));
        }
        auto state = decodeState(value[index + 1]);
        if (!state) {
            return std::unexpected(json::atIndex(std::move(state.error()), index + 1));
        }
        // A kind listed twice ends up with the state of its last pair, though the earlier pair
        // must still decode.
        curves[*kind] = std::move(*state);
    }
    return curves;
}

} // namespace

Json toJson(const ResolveCurves& value) {
    Json curves = Json::array();
    // The map iterates in key order, so kinds are written in declaration order however they were
    // inserted. A kind absent from the map is not written.
    for (const auto& [kind, state] : value.curves) {
        Json points = Json::array();
        for (const ResolveCurves::Point& point : state.points) {
            points.push_back(encodePoint(point));
        }
        // The two pushes must stay together and in this order, because decodeCurves() tells kind
        // from state by even and odd positions.
        curves.push_back(json::encode(kind));
        curves.push_back(Json{{"points", std::move(points)}});
    }
    Json object = Json::object();
    json::put(object, "activeCurve", value.activeCurve);
    json::put(object, "bezierEnabled", value.bezierEnabled);
    object["curves"] = std::move(curves);
    return object;
}

template <>
Expected<ResolveCurves> fromJson<ResolveCurves>(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return failure(isObject);
    }
    VELISTO_JSON_TRY(activeCurve, json::optionalOr(value, "activeCurve", CurveKind::hueVsHue));
    VELISTO_JSON_TRY(bezierEnabled, json::optionalOr(value, "bezierEnabled", false));
    // Stays empty when the key is missing or null; the constructor then gives every kind its
    // default points.
    ResolveCurves::Curves curves;
    if (json::hasValue(value, "curves")) {
        auto stored = decodeCurves(value.at("curves"));
        if (!stored) {
            return std::unexpected(json::underKey(std::move(stored.error()), "curves"));
        }
        curves = std::move(*stored);
    }
    // Going through the constructor is what restores point order; assigning the members directly
    // would keep the order of the stored array.
    return ResolveCurves(activeCurve, bezierEnabled, std::move(curves));
}

} // namespace velisto
