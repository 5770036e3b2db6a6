#pragma once

#include "Presets/SavedEdit/SavableFiltersModel.h"

#include "GradingTools/Store/FilterProperty.h"

#include <algorithm>
#include <array>
#include <optional>

namespace velisto::saved_detail {

// The store records and saved fields both conversions pair the same way.

struct ScalarPair {
    FilterValues SavableFiltersModel::*saved;
    FilterProperty property;
};

// The always-present scalar entries that mirror one store slider each.
inline constexpr ScalarPair scalarPairs[] = {
    {&SavableFiltersModel::exposure, FilterProperty::exposure},
    {&SavableFiltersModel::contrast, FilterProperty::contrast},
    {&SavableFiltersModel::highlight, FilterProperty::highlights},
    {&SavableFiltersModel::brightness, FilterProperty::brightness},
    {&SavableFiltersModel::shadow, FilterProperty::shadows},
    {&SavableFiltersModel::temp, FilterProperty::temperature},
    {&SavableFiltersModel::tint, FilterProperty::tint},
    {&SavableFiltersModel::dehaze, FilterProperty::dehaze},
    {&SavableFiltersModel::vibrance, FilterProperty::vibrance},
    {&SavableFiltersModel::clarity, FilterProperty::clarity},
    {&SavableFiltersModel::denoise, FilterProperty::noiseReduction},
};

struct NumberSliderPair {
    std::optional<FilterValues::NumberSlider> SavableFiltersModel::*saved;
    FilterProperty property;
};

// The optional single sliders of the newer filter set.
inline constexpr NumberSliderPair numberSliderPairs[] = {
    {&SavableFiltersModel::blacks, FilterProperty::blacks},
    {&SavableFiltersModel::whites, FilterProperty::whites},
    {&SavableFiltersModel::hue, FilterProperty::hue},
    {&SavableFiltersModel::fade, FilterProperty::fade},
    {&SavableFiltersModel::sharpness, FilterProperty::sharpness},
    {&SavableFiltersModel::vignette, FilterProperty::vignette},
    {&SavableFiltersModel::structure, FilterProperty::structure},
    {&SavableFiltersModel::centre, FilterProperty::centre},
    {&SavableFiltersModel::filmContrast, FilterProperty::filmContrast},
    {&SavableFiltersModel::shadowToe, FilterProperty::shadowToe},
    {&SavableFiltersModel::highlightShoulder, FilterProperty::highlightShoulder},
};

// The records of the one-slider filters, in catalogue order.
inline constexpr FilterProperty sliderProperties[] = {
#define VELISTO_SLIDER(type, raw, property, reach) FilterProperty::property,
#define VELISTO_RECORD(...)
    VELISTO_FILTERS(VELISTO_SLIDER, VELISTO_RECORD)
#undef VELISTO_SLIDER
#undef VELISTO_RECORD
};

// Whether a one-slider filter has a field of its own in the saved model.
// Saturation is saved twice, as "saturation" and "saturationV2".
constexpr bool hasNamedField(FilterProperty property) {
    return property == FilterProperty::saturation ||
           std::ranges::any_of(scalarPairs,
                               [&](const ScalarPair& pair) { return pair.property == property; }) ||
           std::ranges::any_of(numberSliderPairs,
                               [&](const NumberSliderPair& pair) { return pair.property == property; });
}

// The one-slider filters without a field of their own: a filter added to
// the catalogue is saved in SavableFiltersModel::sliders under its stored
// key, with no field to add here.
inline constexpr auto unnamedSliders = [] {
    constexpr auto count =
        std::ranges::count_if(sliderProperties, [](FilterProperty p) { return !hasNamedField(p); });
    std::array<FilterProperty, count> out{};
    std::ranges::copy_if(sliderProperties, out.begin(), [](FilterProperty p) { return !hasNamedField(p); });
    return out;
}();

template <class SavedRecord>
struct MirroredPair {
    using Saved = SavedRecord;
    std::optional<Saved> SavableFiltersModel::*saved;
    FilterProperty property;
};

// Calls `visit(pair)` for every record saved through MirroredSliders.
template <class Visit>
void forEachMirroredPair(Visit&& visit) {
    using M = SavableFiltersModel;
    using P = FilterProperty;
    visit(MirroredPair<FilterValues::FilmDensity>{&M::filmDensity, P::filmDensity});
    visit(MirroredPair<FilterValues::FilmSaturation>{&M::filmSaturation, P::filmSaturation});
    visit(MirroredPair<FilterValues::ChromaticAberration>{&M::chromaticAberration, P::chromaticAberration});
    visit(MirroredPair<FilterValues::BloomV2>{&M::bloomV2, P::bloom});
    visit(MirroredPair<FilterValues::Diffusion>{&M::diffusion, P::diffusion});
    visit(MirroredPair<FilterValues::Desatch>{&M::desatch, P::desatch});
    visit(MirroredPair<FilterValues::SixColorValue>{&M::sixColorValue, P::sixColorValue});
    visit(MirroredPair<FilterValues::Tetra>{&M::tetra, P::tetra});
    visit(MirroredPair<FilterValues::Technicolor3Strip>{&M::technicolor3Strip, P::technicolor3Strip});
    visit(MirroredPair<FilterValues::BleachBypass>{&M::bleachBypass, P::bleachBypass});
    visit(MirroredPair<FilterValues::LensDistortion>{&M::lensDistortion, P::lensDistortion});
    visit(MirroredPair<FilterValues::CRTEmulation>{&M::crtEmulation, P::crtEmulation});
    visit(MirroredPair<FilterValues::Blanking>{&M::blanking, P::blanking});
    visit(MirroredPair<FilterValues::PrintSimulation>{&M::printSimulation, P::printSimulation});
    visit(MirroredPair<FilterValues::RenderV2GrainFilter>{&M::grain, P::grain});
}

// The discrete fields saved beside the numbers of a mirrored record, copied
// between the saved and the live record in either direction.
template <class Saved, class Live>
void copyDiscretes(Saved& saved, Live& live, bool intoLive) {
    const auto copy = [intoLive](auto& savedField, auto& liveField) {
        if (intoLive) {
            liveField = savedField;
        } else {
            savedField = liveField;
        }
    };
    if constexpr (requires { saved.preserveClipping; }) {
        copy(saved.preserveClipping, live.preserveClipping);
    }
    if constexpr (requires { saved.edgeTransparent; }) {
        copy(saved.edgeTransparent, live.edgeTransparent);
    }
    if constexpr (requires { saved.family; }) {
        copy(saved.family, live.family);
    }
    if constexpr (requires { saved.paperType; }) {
        copy(saved.paperType, live.paperType);
    }
    if constexpr (requires { saved.preset; }) {
        copy(saved.preset, live.preset);
    }
    if constexpr (requires { saved.seed; }) {
        copy(saved.seed, live.seed);
    }
}

} // namespace velisto::saved_detail
