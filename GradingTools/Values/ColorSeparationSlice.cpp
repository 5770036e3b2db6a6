#include "GradingTools/Values/ColorSeparationSlice.h"

#include <cmath>
#include <utility>

namespace velisto::payload {
namespace {

constexpr auto modified = countsForModified;
constexpr auto both = countsForBoth;

template <std::size_t Index>
constexpr std::array<SliderField<ColorSlice>, 4> sliceFields() {
    using Controls = ColorSlice::Controls;
    return {
        indexedSliderField<&ColorSlice::slices, Index, &Controls::centre>("slices", "centre", modified),
        indexedSliderField<&ColorSlice::slices, Index, &Controls::hue>("slices", "hue", both),
        indexedSliderField<&ColorSlice::slices, Index, &Controls::density>("slices", "density", both),
        indexedSliderField<&ColorSlice::slices, Index, &Controls::saturation>("slices", "saturation", both),
    };
}

template <std::size_t... Index>
constexpr auto colorSliceFields(std::index_sequence<Index...>) {
    constexpr std::array globals{
        sliderField<&ColorSlice::globalDensity>("globalDensity", both),
        sliderField<&ColorSlice::globalSaturation>("globalSaturation", both),
        sliderField<&ColorSlice::globalHue>("globalHue", both),
        sliderField<&ColorSlice::denDepth>("denDepth", modified),
        sliderField<&ColorSlice::satDepth>("satDepth", modified),
        sliderField<&ColorSlice::satBalance>("satBalance", modified),
    };
    std::array<SliderField<ColorSlice>, 4 * sizeof...(Index) + globals.size()> fields{};
    std::size_t next = 0;
    (
        [&] {
            for (const auto& field : sliceFields<Index>()) {
                fields[next++] = field;
            }
        }(),
        ...);
    for (const auto& field : globals) {
        fields[next++] = field;
    }
    return fields;
}

} // namespace

const FieldTable<ColorSeparation>& ColorSeparation::fields() {
    static constexpr SliderField<ColorSeparation> sliders[] = {
        sliderField<&ColorSeparation::strength>("strength", modified),
        sliderField<&ColorSeparation::targetHue>("targetHue", noTest),
        sliderField<&ColorSeparation::targetSaturation>("targetSaturation", noTest),
        sliderField<&ColorSeparation::complementaryHue>("complementaryHue", modified),
        sliderField<&ColorSeparation::highSaturationMask>("highSaturationMask", noTest),
        sliderField<&ColorSeparation::luminanceMask>("luminanceMask", noTest),
        sliderField<&ColorSeparation::preserveNeutrals>("preserveNeutrals", noTest),
        sliderField<&ColorSeparation::separationMethod>("separationMethod", noTest),
    };
    static constexpr DiscreteField<ColorSeparation> discretes[] = {
        discreteField<&ColorSeparation::colorWash>("colorWash", DiscreteBlend::fromTargetAtEnd),
        discreteField<&ColorSeparation::displayMode>("displayMode", DiscreteBlend::keptFromStart),
    };
    static const FieldTable<ColorSeparation> table{sliders, discretes};
    return table;
}

bool ColorSeparation::needsRender() const {
    return strength.filterValue() > 0.001 || std::abs(complementaryHue.filterValue()) > 0.001 ||
           displayMode != ColorSeparationDisplayMode::maskOff;
}

const FieldTable<ColorSlice::Controls>& ColorSlice::Controls::fields() {
    static constexpr SliderField<Controls> sliders[] = {
        sliderField<&Controls::centre>("centre", modified),
        sliderField<&Controls::hue>("hue", both),
        sliderField<&Controls::density>("density", both),
        sliderField<&Controls::saturation>("saturation", both),
    };
    static const FieldTable<Controls> table{sliders, {}};
    return table;
}

const FieldTable<ColorSlice>& ColorSlice::fields() {
    static constexpr auto sliders = colorSliceFields(std::make_index_sequence<sliceCount>());
    static constexpr DiscreteField<ColorSlice> discretes[] = {
        discreteField<&ColorSlice::previewedSlice>("previewedSlice", DiscreteBlend::keptFromStart),
    };
    static const FieldTable<ColorSlice> table{sliders, discretes};
    return table;
}

} // namespace velisto::payload
