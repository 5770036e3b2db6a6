#include "GradingTools/Values/OverlayTextures.h"

#include "GradingTools/Values/ModuleResources.h"
#include "TuCommon/Uuid.h"

#include <nlohmann/json.hpp>

namespace velisto {
namespace {

using Texture = GrainOverlayFiltersOptions;

struct TextureRow {
    std::string_view title;
    std::string_view imageName;
    std::string_view blendMode;
};

// In declaration order.
constexpr TextureRow textureRows[] = {
    {"EX 1", "EX 1", "Overlay"},
    {"Ripped", "ripped", "Add"},
    {"TX Pencil", "TX Pencil", "Overlay"},
    {"8mm", "8mm", "Overlay"},
    {"16mm", "16mm", "Overlay"},
    {"35mm", "35mm", "Overlay"},
    {"Kodak T-Max", "Kodak T-Max", "Overlay"},
    {"Ilford Delta 3200", "Ilford Delta 3200", "Overlay"},
    {"Svema Foto", "Svema Foto", "Overlay"},
    {"DustAndHoles", "dustAndHoles", "Add"},
    {"Scratched L", "Scratched L", "Add"},
    {"Bright Light", "Bright Light", "Overlay"},
    {"Dirty Lights", "Dirty Lights", "Overlay"},
    {"Prismy", "Prismy", "Add"},
};
static_assert(std::size(textureRows) == caseIndex(Texture::prismy) + 1);

const TextureRow& row(Texture texture) {
    return textureRows[caseIndex(texture)];
}

} // namespace

std::string_view title(Texture texture) {
    return row(texture).title;
}
std::string_view imageName(Texture texture) {
    return row(texture).imageName;
}
std::string_view blendMode(Texture texture) {
    return row(texture).blendMode;
}

std::optional<std::filesystem::path> textureImage(Texture texture) {
    const auto& bundle = moduleResourceBundle();
    if (!bundle) {
        return std::nullopt;
    }
    for (const std::string_view extension : {"png", "jpg"}) {
        if (auto found = bundle->url(imageName(texture), extension, "Textures")) {
            return found;
        }
    }
    return std::nullopt;
}

std::string GrainOverlayFilter::newId() {
    return makeUUIDString();
}

nlohmann::json toJson(const GrainOverlayFilter& value) {
    nlohmann::json json = nlohmann::json::object();
    json["id"] = value.id;
    if (value.selected) {
        json["selected"] = std::string(rawValue(*value.selected));
    }
    json["intensity"] = value.intensity;
    return json;
}

template <>
Expected<GrainOverlayFilter> fromJson<GrainOverlayFilter>(const nlohmann::json& json) {
    if (!json.is_object()) {
        return decodingError("texture choice", "expected an object");
    }
    const auto id = json.find("id");
    if (id == json.end() || !id->is_string()) {
        return decodingError("texture choice", "\"id\" missing or not a string");
    }
    const auto intensity = json.find("intensity");
    if (intensity == json.end() || !intensity->is_number()) {
        return decodingError("texture choice", "\"intensity\" missing or not a number");
    }
    GrainOverlayFilter value;
    value.id = id->get<std::string>();
    value.intensity = intensity->get<double>();
    if (const auto selected = json.find("selected"); selected != json.end() && !selected->is_null()) {
        if (!selected->is_string()) {
            return decodingError("texture choice", "\"selected\" is not a string");
        }
        value.selected = fromRawValue<Texture>(selected->get<std::string>());
        if (!value.selected) {
            return decodingError("texture choice",
                                 "unknown texture \"" + selected->get<std::string>() + "\"");
        }
    }
    return value;
}

} // namespace velisto
