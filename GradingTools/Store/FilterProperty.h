#pragma once

#include "GradingTools/Values/EditorFilterTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velisto {

// The 53 record properties of the filter store, in the store's declaration
// order (not the order of EditorFilterTypes). Each holds the record of one
// filter type: the one of its own name, except `hsl` (type `hsv`) and
// `noiseReduction` (type `noiseReducation`). A property is the store's key
// path: reading or writing through it is the store's observed read or write.
enum class FilterProperty : std::uint8_t {
    exposure,
    contrast,
    brightness,
    highlights,
    shadows,
    whites,
    blacks,
    filmDensity,
    filmSaturation,
    foliage,
    hue,
    temperature,
    tint,
    saturation,
    vibrance,
    desatch,
    sixColorValue,
    tetra,
    grain,
    chromaticAberration,
    fade,
    sharpness,
    clarity,
    noiseReduction,
    vignette,
    dehaze,
    structure,
    centre,
    filmContrast,
    shadowToe,
    highlightShoulder,
    bloom,
    diffusion,
    hsl,
    colorSeparation,
    colorSlice,
    primariesWheels,
    rgbMixer,
    colorSpaceTransform,
    halation,
    printSimulation,
    colorGrade,
    luts,
    textures,
    toneCurves,
    resolveCurves,
    technicolor3Strip,
    splitTone2499Log,
    bleachBypass,
    lensDistortion,
    crtEmulation,
    blanking,
    crop,
};

inline constexpr std::size_t filterPropertyCount = 53;

// Every property, in declaration order.
std::span<const FilterProperty> allFilterProperties();

// The property's name ("hsl", "noiseReduction", ...).
std::string_view propertyName(FilterProperty property);

// The filter type whose record the property holds.
EditorFilterTypes filterType(FilterProperty property);

// The store's table from filter type to property: one entry per type, no
// property shared. Built at compile time, so it is never "first used" and
// never changes.
FilterProperty keyPathByFilterType(EditorFilterTypes type);

} // namespace velisto
