#include "GradingTools/Values/EditorFilterTypes.h"

#include "TuCommon/Uuid.h"

#include <array>

namespace velisto {
namespace {

using Case = EditorFilterValue::Case;
using A = AdjustmentType;

struct FilterTypeRow {
    std::string_view raw;
    Case valueCase;
    std::optional<AdjustmentType> slider;
};

// In declaration order.
constexpr FilterTypeRow filterTypeRows[] = {
    {"exposure", Case::slider, A::exposure},
    {"contrast", Case::slider, A::contrast},
    {"brightness", Case::slider, A::brightness},
    {"highlights", Case::slider, A::highlights},
    {"shadows", Case::slider, A::shadows},
    {"whites", Case::slider, A::whites},
    {"blacks", Case::slider, A::blacks},
    {"filmDensity", Case::filmDensity, std::nullopt},
    {"filmSaturation", Case::filmSaturation, std::nullopt},
    {"foliage", Case::foliage, std::nullopt},
    {"hue", Case::slider, A::hue},
    {"temperature", Case::slider, A::temperature},
    {"tint", Case::slider, A::tint},
    {"saturation", Case::slider, A::saturation},
    {"vibrance", Case::slider, A::vibrance},
    {"saturate", Case::desatch, std::nullopt},
    {"sixColorValue", Case::sixColorValue, std::nullopt},
    {"tetra", Case::tetra, std::nullopt},
    {"sharpness", Case::slider, A::sharpness},
    {"clarity", Case::slider, A::clarity},
    {"noiseReducation", Case::slider, A::noiseReducation},
    {"vignette", Case::slider, A::vignette},
    {"grain", Case::grain, std::nullopt},
    {"chromaticAberration", Case::chromaticAberration, std::nullopt},
    {"fade", Case::slider, A::fade},
    {"dehaze", Case::slider, A::dehaze},
    {"structure", Case::slider, A::structure},
    {"centre", Case::slider, A::centre},
    {"filmContrast", Case::slider, A::filmContrast},
    {"shadowToe", Case::slider, A::shadowToe},
    {"highlightShoulder", Case::slider, A::highlightShoulder},
    {"splitToneShadowIntensity", Case::colorGrade, std::nullopt},
    {"bloomIntensity", Case::bloom, std::nullopt},
    {"luts", Case::luts, std::nullopt},
    {"colorSpaceTransform", Case::colorSpaceTransform, std::nullopt},
    {"hsv", Case::hsv, std::nullopt},
    {"colorSeparation", Case::colorSeparation, std::nullopt},
    {"colorSlice", Case::colorSlice, std::nullopt},
    {"primariesWheels", Case::primariesWheels, std::nullopt},
    {"rgbMixer", Case::rgbMixer, std::nullopt},
    {"diffusion", Case::diffusion, std::nullopt},
    {"halation", Case::halation, std::nullopt},
    {"printSimulation", Case::printSimulation, std::nullopt},
    {"textures", Case::textures, std::nullopt},
    {"toneCurves", Case::toneCurves, std::nullopt},
    {"resolveCurves", Case::resolveCurves, std::nullopt},
    {"technicolor3Strip", Case::technicolor3Strip, std::nullopt},
    {"splitTone2499Log", Case::splitTone2499Log, std::nullopt},
    {"bleachBypass", Case::bleachBypass, std::nullopt},
    {"lensDistortion", Case::lensDistortion, std::nullopt},
    {"crtEmulation", Case::crtEmulation, std::nullopt},
    {"blanking", Case::blanking, std::nullopt},
    {"crop", Case::crop, std::nullopt},
};
static_assert(std::size(filterTypeRows) == caseIndex(EditorFilterTypes::crop) + 1);

const auto filterTypeEntries = [] {
    std::array<EnumEntry<EditorFilterTypes, std::string_view>, std::size(filterTypeRows)> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<EditorFilterTypes>(i), filterTypeRows[i].raw};
    }
    return entries;
}();

} // namespace

std::span<const EnumEntry<EditorFilterTypes, std::string_view>> EnumTraits<EditorFilterTypes>::entries() {
    return filterTypeEntries;
}

EditorFilterValue::Case valueCase(EditorFilterTypes type) {
    return filterTypeRows[caseIndex(type)].valueCase;
}

std::optional<AdjustmentType> sliderAdjustment(EditorFilterTypes type) {
    return filterTypeRows[caseIndex(type)].slider;
}

FilterSliderConfig defaultValue(EditorFilterTypes type) {
    const FilterTypeRow& row = filterTypeRows[caseIndex(type)];
    EditorFilterValue value = row.slider ? EditorFilterValue(SliderConfig(*row.slider))
                                         : EditorFilterValue::defaultOf(row.valueCase);
    return FilterSliderConfig{makeUUIDString(), type, std::move(value)};
}

const std::map<EditorFilterTypes, FilterSliderConfig>& defaultFilterSliderConfigs() {
    static const std::map<EditorFilterTypes, FilterSliderConfig> defaults = [] {
        std::map<EditorFilterTypes, FilterSliderConfig> table;
        for (const EditorFilterTypes type : allCases<EditorFilterTypes>()) {
            table.emplace(type, defaultValue(type));
        }
        return table;
    }();
    return defaults;
}

FilterSliderConfig cachedDefault(EditorFilterTypes type) {
    const auto& table = defaultFilterSliderConfigs();
    if (const auto found = table.find(type); found != table.end()) {
        return found->second;
    }
    return defaultValue(type);
}

} // namespace velisto
