#include "GradingTools/Store/FilterProperty.h"

#include <array>

namespace velisto {
namespace {

using P = FilterProperty;
using T = EditorFilterTypes;

struct PropertyRow {
    FilterProperty property;
    std::string_view name;
    EditorFilterTypes type;
};

// In the store's declaration order.
constexpr PropertyRow propertyRows[] = {
    {P::exposure, "exposure", T::exposure},
    {P::contrast, "contrast", T::contrast},
    {P::brightness, "brightness", T::brightness},
    {P::highlights, "highlights", T::highlights},
    {P::shadows, "shadows", T::shadows},
    {P::whites, "whites", T::whites},
    {P::blacks, "blacks", T::blacks},
    {P::filmDensity, "filmDensity", T::filmDensity},
    {P::filmSaturation, "filmSaturation", T::filmSaturation},
    {P::foliage, "foliage", T::foliage},
    {P::hue, "hue", T::hue},
    {P::temperature, "temperature", T::temperature},
    {P::tint, "tint", T::tint},
    {P::saturation, "saturation", T::saturation},
    {P::vibrance, "vibrance", T::vibrance},
    {P::desatch, "desatch", T::desatch},
    {P::sixColorValue, "sixColorValue", T::sixColorValue},
    {P::tetra, "tetra", T::tetra},
    {P::grain, "grain", T::grain},
    {P::chromaticAberration, "chromaticAberration", T::chromaticAberration},
    {P::fade, "fade", T::fade},
    {P::sharpness, "sharpness", T::sharpness},
    {P::clarity, "clarity", T::clarity},
    {P::noiseReduction, "noiseReduction", T::noiseReducation},
    {P::vignette, "vignette", T::vignette},
    {P::dehaze, "dehaze", T::dehaze},
    {P::structure, "structure", T::structure},
    {P::centre, "centre", T::centre},
    {P::filmContrast, "filmContrast", T::filmContrast},
    {P::shadowToe, "shadowToe", T::shadowToe},
    {P::highlightShoulder, "highlightShoulder", T::highlightShoulder},
    {P::bloom, "bloom", T::bloom},
    {P::diffusion, "diffusion", T::diffusion},
    {P::hsl, "hsl", T::hsv},
    {P::colorSeparation, "colorSeparation", T::colorSeparation},
    {P::colorSlice, "colorSlice", T::colorSlice},
    {P::primariesWheels, "primariesWheels", T::primariesWheels},
    {P::rgbMixer, "rgbMixer", T::rgbMixer},
    {P::colorSpaceTransform, "colorSpaceTransform", T::colorSpaceTransform},
    {P::halation, "halation", T::halation},
    {P::printSimulation, "printSimulation", T::printSimulation},
    {P::colorGrade, "colorGrade", T::colorGrade},
    {P::luts, "luts", T::luts},
    {P::textures, "textures", T::textures},
    {P::toneCurves, "toneCurves", T::toneCurves},
    {P::resolveCurves, "resolveCurves", T::resolveCurves},
    {P::technicolor3Strip, "technicolor3Strip", T::technicolor3Strip},
    {P::splitTone2499Log, "splitTone2499Log", T::splitTone2499Log},
    {P::bleachBypass, "bleachBypass", T::bleachBypass},
    {P::lensDistortion, "lensDistortion", T::lensDistortion},
    {P::crtEmulation, "crtEmulation", T::crtEmulation},
    {P::blanking, "blanking", T::blanking},
    {P::crop, "crop", T::crop},
};
static_assert(std::size(propertyRows) == filterPropertyCount);

constexpr bool rowsInDeclarationOrder() {
    for (std::size_t i = 0; i < std::size(propertyRows); ++i) {
        if (static_cast<std::size_t>(propertyRows[i].property) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInDeclarationOrder());

constexpr auto propertyList = [] {
    std::array<FilterProperty, filterPropertyCount> list{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = propertyRows[i].property;
    }
    return list;
}();

constexpr bool eachTypeHeldOnce() {
    std::array<bool, filterPropertyCount> seen{};
    for (const PropertyRow& row : propertyRows) {
        const std::size_t index = static_cast<std::size_t>(row.type);
        if (seen[index]) {
            return false;
        }
        seen[index] = true;
    }
    return true;
}
static_assert(eachTypeHeldOnce());

// The inverse of the rows' type column.
constexpr auto propertyByType = [] {
    std::array<FilterProperty, filterPropertyCount> table{};
    for (const PropertyRow& row : propertyRows) {
        table[static_cast<std::size_t>(row.type)] = row.property;
    }
    return table;
}();

} // namespace

std::span<const FilterProperty> allFilterProperties() {
    return propertyList;
}

std::string_view propertyName(FilterProperty property) {
    return propertyRows[static_cast<std::size_t>(property)].name;
}

EditorFilterTypes filterType(FilterProperty property) {
    return propertyRows[static_cast<std::size_t>(property)].type;
}

FilterProperty keyPathByFilterType(EditorFilterTypes type) {
    return propertyByType[caseIndex(type)];
}

} // namespace velisto
