/*
 * Two parallel tables turn a filter kind into text, both positioned by the enum's numeric value.
 * One holds the case names and is handed out through EnumTraits, the other holds the panel titles.
 * Adding, removing or moving a case means changing both tables at the same place.
 */
#include "Presets/SavedEdit/VSFilterType.h"

#include <iterator>

namespace velisto {
namespace {

using T = VSFilterType;

constexpr EnumEntry<VSFilterType, std::string_view> typeEntries[] = {
    {T::exposure, "exposure"},
    {T::contrast, "contrast"},
    {T::highlight, "highlight"},
    {T::shadow, "shadow"},
    {T::saturation, "saturation"},
    {T::brightness, "brightness"},
    {T::temperature, "temperature"},
    {T::tint, "tint"},
    {T::lut, "lut"},
    {T::intensity, "intensity"},
    {T::hslHue, "hslHue"},
    {T::hslSaturation, "hslSaturation"},
    {T::hslLum, "hslLum"},
    {T::dehaze, "dehaze"},
    {T::vibrance, "vibrance"},
    {T::clarity, "clarity"},
    {T::denoise, "denoise"},
    {T::blend, "blend"},
    {T::colorGradeBlend, "colorGradeBlend"},
    {T::gamma, "gamma"},
    {T::halationThreshold, "halationThreshold"},
    {T::halationGlow, "halationGlow"},
    {T::blackPoint, "blackPoint"},
    {T::bloomIntensity, "bloomIntensity"},
    {T::bloomRadius, "bloomRadius"},
};
// Stops the build if the rows leave the enum's order, which the title table below also relies on.
static_assert(inDeclarationOrder(typeEntries));

} // namespace

std::span<const EnumEntry<VSFilterType, std::string_view>> EnumTraits<VSFilterType>::entries() {
    return typeEntries;
}

std::string_view title(VSFilterType type) {
    // Titles repeat, so one can't be turned back into a kind: lut (8) and intensity (9) both give
    // "Intensity", hslLum (12) shares "Brightness" with brightness (5).
    static constexpr std::string_view titles[] = {
        "Exposure",        "Contrast",   "Highlight",   "Shadow",
        "Saturation",      "Brightness", "Temperature", "Tint",
        "Intensity",       "Intensity",  "Hue",         "Saturation",
        "Brightness",      "Dehaze",     "Vibrance",    "Clarity",
        "Noise Reduction", "Blending",   "Blending",    "Gamma",
        "Limit",           "Glow",       "Black Point", "Bloom Intensity",
        "Bloom Radius"};
    static_assert(std::size(titles) == std::size(typeEntries));
    const auto index = static_cast<std::size_t>(type);
    // A value cast from a number past the last case gives an empty title instead of reading
    // outside the array.
    return index < std::size(titles) ? titles[index] : std::string_view{};
}

} // namespace velisto
