#include "Presets/SavedEdit/GradingCoding.h"

#include "GradingTools/Values/ResolveCurvesJson.h"

#include <nlohmann/json.hpp>

namespace velisto::json {
namespace {

using payload::ResolveCurves;

// The value model codes some values with plain (key-sorted) JSON; its errors
// keep their own wording and go into the coding path here.
template <class T>
Expected<T> throughValueModel(const Json& value) {
    auto decoded = fromJson<T>(nlohmann::json(value));
    if (!decoded) {
        return std::unexpected(dataCorrupted(decoded.error().description + " " + decoded.error().detail));
    }
    return decoded;
}

} // namespace

Expected<ColorGradeStyle> Coding<ColorGradeStyle>::decode(const Json& value) {
    return decodeCase<ColorGradeStyle, std::string>(
        value, "ColorGradeFilter.Style", [](const std::string& raw) -> std::optional<ColorGradeStyle> {
            for (const ColorGradeStyle style : allCases<ColorGradeStyle>()) {
                if (raw == shortLabel(style) || raw == rawValue(style)) {
                    return style;
                }
            }
            return std::nullopt;
        });
}

Json Coding<RGB>::encode(const RGB& value) {
    return Json{{"r", value.r}, {"g", value.g}, {"b", value.b}};
}

Expected<RGB> Coding<RGB>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(isObject.error());
    }
    RGB colour;
    for (auto [name, component] :
         {std::pair{"r", &colour.r}, std::pair{"g", &colour.g}, std::pair{"b", &colour.b}}) {
        auto number = required<double>(value, name);
        if (!number) {
            return std::unexpected(number.error());
        }
        *component = *number;
    }
    return colour;
}

Json Coding<CIVectorCodableWrapper>::encode(const CIVectorCodableWrapper& value) {
    return Json(value.vector);
}

Expected<CIVectorCodableWrapper> Coding<CIVectorCodableWrapper>::decode(const Json& value) {
    if (!value.is_array()) {
        return std::unexpected(typeMismatch("an array", value));
    }
    return throughValueModel<CIVectorCodableWrapper>(value);
}

Json Coding<payload::ToneCurves>::encode(const payload::ToneCurves& value) {
    return Json(toJson(value));
}

Expected<payload::ToneCurves> Coding<payload::ToneCurves>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(isObject.error());
    }
    return throughValueModel<payload::ToneCurves>(value);
}

Json Coding<ResolveCurves>::encode(const ResolveCurves& value) {
    return Json(toJson(value));
}

Expected<ResolveCurves> Coding<ResolveCurves>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(isObject.error());
    }
    return throughValueModel<ResolveCurves>(value);
}

Json Coding<GrainOverlayFilter>::encode(const GrainOverlayFilter& value) {
    Json object = Json::object();
    put(object, "id", value.id);
    put(object, "selected", value.selected);
    put(object, "intensity", value.intensity);
    return object;
}

Expected<GrainOverlayFilter> Coding<GrainOverlayFilter>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(isObject.error());
    }
    return throughValueModel<GrainOverlayFilter>(value);
}

Json Coding<LUTValue>::encode(const LUTValue& value) {
    Json object = Json::object();
    put(object, "path", value.path);
    put(object, "lutName", value.lutName);
    put(object, "resourceType", value.resourceType);
    put(object, "isUserUpload", value.isUserUpload);
    put(object, "intensity", value.intensity);
    put(object, "createdAt", value.createdAt);
    return object;
}

Expected<LUTValue> Coding<LUTValue>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(isObject.error());
    }
    LUTValue lut;
    auto path = required<std::filesystem::path>(value, "path");
    if (!path) {
        return std::unexpected(path.error());
    }
    auto name = optional<std::string>(value, "lutName");
    if (!name) {
        return std::unexpected(name.error());
    }
    auto type = required<LUTType>(value, "resourceType");
    if (!type) {
        return std::unexpected(type.error());
    }
    lut.path = std::move(*path);
    lut.lutName = std::move(*name);
    lut.resourceType = *type;
    lut.isUserUpload = lenient<bool>(value, "isUserUpload").value_or(false);
    lut.intensity = lenient<double>(value, "intensity").value_or(1.0);
    lut.createdAt = lenient<Date>(value, "createdAt");
    return lut;
}

} // namespace velisto::json
