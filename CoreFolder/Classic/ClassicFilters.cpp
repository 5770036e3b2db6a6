/*
 * Looks up slider titles by kind, and supplies the grain default and the equality test of the
 * classic filter set.
 */
#include "CoreFolder/Classic/ClassicFilters.h"

#include "TuCommon/Uuid.h"

#include <tuple>

namespace velisto {

std::string_view title(VSFilterType type) {
    static constexpr std::array<std::string_view, 25> titles{
        "Exposure",        "Contrast",   "Highlight",   "Shadow",
        "Saturation",      "Brightness", "Temperature", "Tint",
        "Intensity",       "Intensity",  "Hue",         "Saturation",
        "Brightness",      "Dehaze",     "Vibrance",    "Clarity",
        "Noise Reduction", "Blending",   "Blending",    "Gamma",
        "Limit",           "Glow",       "Black Point", "Bloom Intensity",
        "Bloom Radius"};
    // The enum value is the table index, so the titles must stay in the enum's order: 3 gives
    // "Shadow", while 25 or more gives an empty view.
    const auto index = static_cast<std::size_t>(type);
    return index < titles.size() ? titles[index] : std::string_view{};
}

ClassicGrainOverlay Filters::makeGrainOverlay() {
    return ClassicGrainOverlay{makeUUIDString(), std::nullopt, 0.5};
}

bool Filters::operator==(const Filters& other) const {
    // Tied by reference, so no record is copied. An adjustment left out of this list would let two
    // sets that differ only there compare equal.
    const auto scalars = [](const Filters& f) {
        return std::tie(f.exposure, f.contrast, f.highlight, f.saturation, f.brightness, f.shadow, f.temp,
                        f.tint, f.dehaze, f.vibrance, f.clarity, f.denoise, f.gamma, f.blackPoint,
                        f.bloomIntensity, f.bloomRadius);
    };
    return scalars(*this) == scalars(other) && luts == other.luts && halation == other.halation &&
           colorGrade == other.colorGrade && hsl == other.hsl &&
           filmGrainFilter.selected == other.filmGrainFilter.selected &&
           filmGrainFilter.intensity == other.filmGrainFilter.intensity;
}

} // namespace velisto
