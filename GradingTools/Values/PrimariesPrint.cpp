/*
 * Lists the sliders of the colour wheels and the print simulation in static tables, tagging each
 * with the tests it takes part in. PrintSimulation decides needsRender() by hand, because its
 * paper depends on two fields at once and its sliders have their own thresholds.
 */
#include "GradingTools/Values/PrimariesPrint.h"

#include <cmath>

namespace velisto::payload {
namespace {

constexpr auto both = countsForBoth;

// Three channels times lift, gamma, gain and offset make 12, and three master controls bring it to
// 15.
constexpr std::size_t wheelSliderCount = 15;

} // namespace

const FieldTable<PrimariesWheels>& PrimariesWheels::fields() {
    using P = PrimariesWheels;
    // lumMix must stay last, since wheelSliders() takes the first 15 entries; moving it up would
    // put it among the wheels and drop masterGain.
    static constexpr SliderField<P> sliders[] = {
        sliderField<&P::liftR>("liftR", both),           sliderField<&P::liftG>("liftG", both),
        sliderField<&P::liftB>("liftB", both),           sliderField<&P::gammaR>("gammaR", both),
        sliderField<&P::gammaG>("gammaG", both),         sliderField<&P::gammaB>("gammaB", both),
        sliderField<&P::gainR>("gainR", both),           sliderField<&P::gainG>("gainG", both),
        sliderField<&P::gainB>("gainB", both),           sliderField<&P::offsetR>("offsetR", both),
        sliderField<&P::offsetG>("offsetG", both),       sliderField<&P::offsetB>("offsetB", both),
        sliderField<&P::masterLift>("masterLift", both), sliderField<&P::masterGamma>("masterGamma", both),
        sliderField<&P::masterGain>("masterGain", both), sliderField<&P::lumMix>("lumMix", countsForModified),
    };
    static_assert(std::size(sliders) == wheelSliderCount + 1);
    static const FieldTable<P> table{sliders, {}};
    return table;
}

std::vector<SliderConfig> PrimariesWheels::wheelSliders() const {
    std::vector<SliderConfig> result;
    result.reserve(wheelSliderCount);
    for (const auto& field : fields().sliders.first(wheelSliderCount)) {
        result.push_back(field.cref(*this));
    }
    return result;
}

const FieldTable<PrintSimulation>& PrintSimulation::fields() {
    // paperIntensity counts for neither test on its own: isModified() looks at paperType, and
    // needsRender() reads the intensity only when a paper is chosen.
    static constexpr SliderField<PrintSimulation> sliders[] = {
        sliderField<&PrintSimulation::paperIntensity>("paperIntensity", noTest),
        sliderField<&PrintSimulation::highlightRolloff>("highlightRolloff", countsForModified),
        sliderField<&PrintSimulation::paperTone>("paperTone", countsForModified),
    };
    static constexpr DiscreteField<PrintSimulation> discretes[] = {
        discreteField<&PrintSimulation::paperType>("paperType", DiscreteBlend::fromTargetAtEnd),
    };
    static const FieldTable<PrintSimulation> table{sliders, discretes};
    return table;
}

bool PrintSimulation::needsRender() const {
    // A matte paper at intensity 0 counts as modified but does not by itself need rendering.
    if (paperType != PrintPaperType::none && paperIntensity.filterValue() > 0.001) {
        return true;
    }
    if (highlightRolloff.filterValue() > 0.001) {
        return true;
    }
    // Tone works in both directions, hence the absolute value: -0.02 needs a render, 0.005 does
    // not.
    return std::abs(paperTone.filterValue()) >= 0.01;
}

} // namespace velisto::payload
