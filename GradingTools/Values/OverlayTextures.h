#pragma once

#include "GradingTools/Values/Json.h"
#include "GradingTools/Values/OptionEnums.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// The overlay texture catalogue: for each texture its display title, the name
// of its image and the blend mode that lays it over the picture ("Add",
// linear dodge, or "Overlay"). The stored identifier is the raw value.
std::string_view title(GrainOverlayFiltersOptions texture);
std::string_view imageName(GrainOverlayFiltersOptions texture);
std::string_view blendMode(GrainOverlayFiltersOptions texture);

// The texture's image file, "<imageName>.png" (or ".jpg") in the "Textures"
// folder of the grading module's bundle, looked up anew on every call; none
// when the artwork is missing (renderers then blend nothing visible).
std::optional<std::filesystem::path> textureImage(GrainOverlayFiltersOptions texture);

// One persisted overlay choice: an identity, the texture (or none) and the
// strength of the overlay.
struct GrainOverlayFilter {
    using FiltersOptions = GrainOverlayFiltersOptions;

    std::string id = newId(); // a fresh upper-case UUID unless given
    std::optional<FiltersOptions> selected;
    double intensity = 0;

    static std::string newId();
};

// {"id", "selected" (only with a texture), "intensity"}.
Json toJson(const GrainOverlayFilter& value);
// "id" and "intensity" are required; "selected" is optional but must name a texture.
template <>
Expected<GrainOverlayFilter> fromJson<GrainOverlayFilter>(const Json& json);

} // namespace velisto
