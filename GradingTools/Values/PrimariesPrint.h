#pragma once

#include "GradingTools/Values/OptionEnums.h"
#include "GradingTools/Values/TableTests.h"

#include <vector>

namespace velisto::payload {

// Lift, gamma, gain and offset wheels per channel, three master controls and
// a luminance mix. A changed luminance mix alone does not make the filter run.
struct PrimariesWheels : TableTests<PrimariesWheels> {
    SliderConfig liftR{AdjustmentType::primariesLift};
    SliderConfig liftG{AdjustmentType::primariesLift};
    SliderConfig liftB{AdjustmentType::primariesLift};
    SliderConfig gammaR{AdjustmentType::primariesGamma};
    SliderConfig gammaG{AdjustmentType::primariesGamma};
    SliderConfig gammaB{AdjustmentType::primariesGamma};
    SliderConfig gainR{AdjustmentType::primariesGain};
    SliderConfig gainG{AdjustmentType::primariesGain};
    SliderConfig gainB{AdjustmentType::primariesGain};
    SliderConfig offsetR{AdjustmentType::primariesOffset};
    SliderConfig offsetG{AdjustmentType::primariesOffset};
    SliderConfig offsetB{AdjustmentType::primariesOffset};
    SliderConfig masterLift{AdjustmentType::primariesLift};
    SliderConfig masterGamma{AdjustmentType::primariesGamma};
    SliderConfig masterGain{AdjustmentType::primariesGain};
    SliderConfig lumMix{AdjustmentType::primariesLumMix};

    bool operator==(const PrimariesWheels&) const = default;
    static const FieldTable<PrimariesWheels>& fields();

    // The fifteen wheel sliders, liftR to masterGain. Nothing in the app
    // calls it yet (needsRender reads the same fields through their flags):
    // kept as the documented list of the wheels' sliders; tests check it.
    std::vector<SliderConfig> wheelSliders() const;
};

// A photographic print: a paper stock with its intensity, a highlight
// roll-off and a paper tone.
struct PrintSimulation {
    PrintPaperType paperType = PrintPaperType::none;
    SliderConfig paperIntensity{AdjustmentType::printPaperIntensity};
    SliderConfig highlightRolloff{AdjustmentType::printHighlightRolloff};
    SliderConfig paperTone{AdjustmentType::printPaperTone};

    bool operator==(const PrintSimulation&) const = default;
    static const FieldTable<PrintSimulation>& fields();

    bool isModified() const {
        return paperType != PrintPaperType::none || anySliderMoved(*this, countsForModified);
    }
    // A paper above 0.001 intensity, a roll-off above 0.001, or a tone of at least 0.01.
    bool needsRender() const;
};

} // namespace velisto::payload
