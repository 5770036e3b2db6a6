#include "GradingTools/Values/SliderGroup.h"

#include "TuCommon/Localization.h"

#include <algorithm>
#include <array>

namespace velisto {
namespace {

using F = EditorFilterTypes;
using G = SliderGroup;

struct GroupRow {
    std::string_view raw;
    std::string_view title;
    std::span<const EditorFilterTypes> filters;
    bool supportsEnableToggle = true;
};

template <EditorFilterTypes... Types>
constexpr std::array<EditorFilterTypes, sizeof...(Types)> filterList{Types...};

// In declaration order.
constexpr GroupRow groupRows[] = {
    {"Color Space Transform", "Color Space Transform", filterList<F::colorSpaceTransform>},
    {"Balance", "Balance", filterList<F::temperature, F::tint>},
    {"Light", "Light",
     filterList<F::exposure, F::contrast, F::filmContrast, F::shadowToe, F::highlightShoulder, F::highlights,
                F::shadows, F::brightness, F::blacks, F::whites, F::saturation, F::vibrance>},
    {"Film Density", "Film Density", filterList<F::filmDensity>},
    {"Film Saturation", "Film Saturation", filterList<F::filmSaturation>},
    {"Foliage", "Foliage", filterList<F::foliage>},
    {"Color Grade", "Color Grade", filterList<F::colorGrade>},
    {"Grain", "Grain", filterList<F::grain>},
    {"Details", "Details", filterList<F::clarity, F::structure, F::sharpness, F::dehaze, F::centre, F::fade>},
    {"Chromatic Aberration", "Chromatic Aberration", filterList<F::chromaticAberration>},
    {"Bloom", "Bloom", filterList<F::bloom>},
    {"Diffusion", "Diffusion", filterList<F::diffusion>},
    {"Color Shift", "Color Shift", filterList<F::hsv>},
    {"Color Separation", "Color Separation", filterList<F::colorSeparation>},
    {"Color Slice", "Color Slice", filterList<F::colorSlice>},
    {"Primaries Wheels", "Color Wheels", filterList<F::primariesWheels>},
    {"RGB Mixer", "Channel Mixer", filterList<F::rgbMixer>},
    {"Halation", "Halation", filterList<F::halation>},
    {"Print Simulation", "Print Simulation", filterList<F::printSimulation>},
    {"LUTs", "LUTs", filterList<F::luts>},
    {"Textures", "Textures", filterList<F::textures>, false},
    {"Tone Curves", "RGB Curves", filterList<F::toneCurves>, false},
    {"Resolve Curves", "Curves", filterList<F::resolveCurves>, false},
    {"Technicolor 3-Strip", "Technicolor 3-Strip", filterList<F::technicolor3Strip>},
    {"Split Tone 2499LOG", "Filmic Split", filterList<F::splitTone2499Log>},
    {"Bleach Bypass", "Bleach Bypass", filterList<F::bleachBypass>},
    {"Lens Distortion", "Lens Distortion", filterList<F::lensDistortion>},
    {"CRT Emulation", "CRT Emulation", filterList<F::crtEmulation>},
    {"Blanking", "Cinematic Frame", filterList<F::blanking>},
    {"saturate", "Saturate", filterList<F::desatch>},
    {"Color Luminance", "Color Luminance", filterList<F::sixColorValue>},
    {"Tetra", "Tetra Color Mix", filterList<F::tetra>},
};
static_assert(std::size(groupRows) == caseIndex(SliderGroup::tetra) + 1);

const auto groupEntries = [] {
    std::array<EnumEntry<SliderGroup, std::string_view>, std::size(groupRows)> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<SliderGroup>(i), groupRows[i].raw};
    }
    return entries;
}();

constexpr SliderGroup filtersTab[] = {
    G::colorSpaceTransform, G::luts,          G::balance,    G::primaries,
    G::primariesWheels,     G::rgbMixer,      G::details,    G::sixColorValue,
    G::colorGrade,          G::resolveCurves, G::toneCurves, G::hsv,
    G::colorSeparation,     G::colorSlice,    G::grain,      G::textures,
};

constexpr SliderGroup filmTab[] = {
    G::splitTone2499Log,
    G::filmDensity,
    G::filmSaturation,
    G::desatch,
    G::technicolor3Strip,
    G::tetra,
    G::foliage,
    G::diffusion,
    G::bloom,
    G::halation,
    G::printSimulation,
    G::bleachBypass,
    G::chromaticAberration,
    G::lensDistortion,
    G::crtEmulation,
    G::blanking,
};

constexpr SliderGroup longListOrder[] = {
    G::colorSpaceTransform,
    G::luts,
    G::balance,
    G::primaries,
    G::primariesWheels,
    G::rgbMixer,
    G::details,
    G::colorGrade,
    G::splitTone2499Log,
    G::resolveCurves,
    G::toneCurves,
    G::sixColorValue,
    G::filmDensity,
    G::filmSaturation,
    G::desatch,
    G::tetra,
    G::foliage,
    G::technicolor3Strip,
    G::bleachBypass,
    G::chromaticAberration,
    G::lensDistortion,
    G::crtEmulation,
    G::blanking,
    G::hsv,
    G::colorSeparation,
    G::colorSlice,
    G::grain,
    G::diffusion,
    G::bloom,
    G::halation,
    G::printSimulation,
    G::textures,
};

} // namespace

std::span<const EnumEntry<SliderGroup, std::string_view>> EnumTraits<SliderGroup>::entries() {
    return groupEntries;
}

std::string title(SliderGroup group) {
    return localized(groupRows[caseIndex(group)].title);
}

std::span<const EditorFilterTypes> filterTypes(SliderGroup group) {
    return groupRows[caseIndex(group)].filters;
}

bool supportsEnableToggle(SliderGroup group) {
    return groupRows[caseIndex(group)].supportsEnableToggle;
}

std::span<const SliderGroup> filtersTabGroups() {
    return filtersTab;
}

std::span<const SliderGroup> filmTabGroups() {
    return filmTab;
}

std::vector<SliderGroup> combinedTabGroups() {
    std::vector<SliderGroup> groups(std::size(filtersTab) + std::size(filmTab));
    const auto filmStart = std::copy(std::begin(filtersTab), std::end(filtersTab), groups.begin());
    std::copy(std::begin(filmTab), std::end(filmTab), filmStart);
    return groups;
}

std::span<const SliderGroup> defaultOrder() {
    return longListOrder;
}

} // namespace velisto
