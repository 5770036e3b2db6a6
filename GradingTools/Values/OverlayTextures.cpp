/*
 * Maps each overlay texture to its catalogue row and image file, and converts a stored overlay
 * choice to and from JSON. The accessors read one table through row(), and textureImage() looks
 * for the image name from that table in the module's resource bundle. Writing and reading share
 * grainOverlayKeys, so both directions use the same names and fields.
 */
#include "GradingTools/Values/OverlayTextures.h"

#include "GradingTools/Values/EnumCoding.h"
#include "GradingTools/Values/ModuleResources.h"
#include "TuCommon/Uuid.h"

namespace velisto {
namespace {

using Texture = GrainOverlayFiltersOptions;

// imageName is a file name without its extension, so it must match the artwork's spelling and case
// even where the title differs: title "Ripped", image "ripped".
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
// prismy has index 13, so exactly 14 rows must exist; the count does not cover their order.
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
    // PNG is tried first and wins when both exist: ripped looks for Textures/ripped.png, then
    // Textures/ripped.jpg.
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

namespace {

// "selected" is written only with a texture; "id" and "intensity" are
// required, without fallbacks.
constexpr auto grainOverlayKeys =
    std::tuple{json::key("id", &GrainOverlayFilter::id), json::key("selected", &GrainOverlayFilter::selected),
               json::key("intensity", &GrainOverlayFilter::intensity)};

} // namespace

Json toJson(const GrainOverlayFilter& value) {
    Json object = Json::object();
    json::writeKeys(object, value, grainOverlayKeys);
    return object;
}

template <>
Expected<GrainOverlayFilter> fromJson<GrainOverlayFilter>(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return std::unexpected(std::move(isObject.error()));
    }
    // Starts with a fresh id that the required "id" key replaces; filling a local value means a
    // failed read hands back only the error.
    GrainOverlayFilter decoded;
    if (auto read = json::readKeys(value, decoded, grainOverlayKeys); !read) {
        return std::unexpected(std::move(read.error()));
    }
    return decoded;
}

} // namespace velisto
