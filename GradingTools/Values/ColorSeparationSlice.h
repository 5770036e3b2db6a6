#pragma once

#include "GradingTools/Values/ColorValues.h"
#include "GradingTools/Values/OptionEnums.h"
#include "GradingTools/Values/TableTests.h"

#include <array>
#include <optional>

namespace velisto::payload {

// Colour separation: pushes colours towards a target hue and its complement.
// None of its sliders has a filter range, so each filter value is the
// slider's own value.
struct ColorSeparation {
    SliderConfig strength{AdjustmentType::colorSeparationStrength};
    SliderConfig targetHue{AdjustmentType::colorSeparationTargetHue};
    SliderConfig targetSaturation{AdjustmentType::colorSeparationTargetSaturation};
    SliderConfig complementaryHue{AdjustmentType::colorSeparationComplementaryHue};
    SliderConfig highSaturationMask{AdjustmentType::colorSeparationHighSaturationMask};
    SliderConfig luminanceMask{AdjustmentType::colorSeparationLuminanceMask};
    SliderConfig preserveNeutrals{AdjustmentType::colorSeparationPreserveNeutrals};
    SliderConfig separationMethod{AdjustmentType::colorSeparationMethod};
    bool colorWash = false;
    ColorSeparationDisplayMode displayMode = ColorSeparationDisplayMode::maskOff;

    bool operator==(const ColorSeparation&) const = default;
    static const FieldTable<ColorSeparation>& fields();

    bool isModified() const { return anySliderMoved(*this, countsForModified); }
    // A strength or colour shift above 0.001, or a mask on display.
    bool needsRender() const;
};

// Colour slice: four controls for each of seven hue slices, plus global ones.
struct ColorSlice : TableTests<ColorSlice> {
    using Slice = ColorSliceSlice;
    static constexpr std::size_t sliceCount = 7;

    struct Controls : TableTests<Controls> {
        SliderConfig centre{AdjustmentType::colorSliceCentre};
        SliderConfig hue{AdjustmentType::colorSliceHue};
        SliderConfig density{AdjustmentType::colorSliceDensity};
        SliderConfig saturation{AdjustmentType::colorSliceSaturation};

        bool operator==(const Controls&) const = default;
        static const FieldTable<Controls>& fields();
    };

    // Indexed by Slice; every entry has its own fresh slider ids.
    std::array<Controls, sliceCount> slices{};
    SliderConfig globalDensity{AdjustmentType::colorSliceGlobalDensity};
    SliderConfig globalSaturation{AdjustmentType::colorSliceGlobalSaturation};
    SliderConfig globalHue{AdjustmentType::colorSliceGlobalHue};
    SliderConfig denDepth{AdjustmentType::colorSliceDenDepth};
    SliderConfig satDepth{AdjustmentType::colorSliceSatDepth};
    SliderConfig satBalance{AdjustmentType::colorSliceSatBalance};
    std::optional<Slice> previewedSlice; // the slice whose mask the panel shows

    bool operator==(const ColorSlice&) const = default;
    // The four controls of every slice (slices in order), then the six global sliders.
    static const FieldTable<ColorSlice>& fields();

    const Controls& operator[](Slice slice) const { return slices[caseIndex(slice)]; }
    Controls& operator[](Slice slice) { return slices[caseIndex(slice)]; }

    // A previewed slice renders its mask.
    bool needsRender() const { return previewedSlice || anySliderMoved(*this, countsForRender); }
};

} // namespace velisto::payload
