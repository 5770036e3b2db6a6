#pragma once

#include "GradingTools/Values/EditorFilterValue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace velisto {

// The 53 filters of the grade. Each keys one record of the filter store and
// fixes the case of its value: the 23 single-slider filters share `slider`
// (with the adjustment of the same name); the others have a case each.
enum class EditorFilterTypes : std::uint8_t {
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
    sharpness,
    clarity,
    noiseReducation,
    vignette,
    grain,
    chromaticAberration,
    fade,
    dehaze,
    structure,
    centre,
    filmContrast,
    shadowToe,
    highlightShoulder,
    colorGrade,
    bloom,
    luts,
    colorSpaceTransform,
    hsv,
    colorSeparation,
    colorSlice,
    primariesWheels,
    rgbMixer,
    diffusion,
    halation,
    printSimulation,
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

template <>
struct EnumTraits<EditorFilterTypes> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<EditorFilterTypes, Raw>> entries();
};

// The case of EditorFilterValue that a filter's record holds.
EditorFilterValue::Case valueCase(EditorFilterTypes type);
// The adjustment of a single-slider filter; none for the structured ones.
std::optional<AdjustmentType> sliderAdjustment(EditorFilterTypes type);

// The record of one filter in the editor's store.
struct FilterSliderConfig {
    std::string id;
    EditorFilterTypes type;
    EditorFilterValue value;

    bool operator==(const FilterSliderConfig&) const = default;
};

// A new record with a fresh id and the filter's neutral value (fresh slider ids).
FilterSliderConfig defaultValue(EditorFilterTypes type);

// One default record per filter, built once on first use (thread-safe) and
// never changed.
const std::map<EditorFilterTypes, FilterSliderConfig>& defaultFilterSliderConfigs();

// A copy of the filter's record in defaultFilterSliderConfigs(), so every call
// yields the same id; the render pipeline renders disabled filters with it.
FilterSliderConfig cachedDefault(EditorFilterTypes type);
inline FilterSliderConfig defaultFilterSliderConfig(EditorFilterTypes type) {
    return cachedDefault(type);
}

} // namespace velisto
