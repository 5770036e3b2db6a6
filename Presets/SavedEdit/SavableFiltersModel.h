#pragma once

#include "Presets/SavedEdit/FilmLightRecords.h"
#include "Presets/SavedEdit/FilmLookRecords.h"
#include "Presets/SavedEdit/FilterValues.h"
#include "Presets/SavedEdit/GeometryRecords.h"
#include "Presets/SavedEdit/GradingRecords.h"
#include "Presets/SavedEdit/OverlayAndBands.h"

#include "GradingTools/Store/FilterProperty.h"
#include "GradingTools/Values/EditorFilterTypes.h"

#include <map>

#include <optional>
#include <tuple>
#include <vector>

namespace velisto {

// The saved value of a whole edit, as presets, projects, mask layers and undo
// entries hold it. The JSON key of every field is its name and keys are
// written in field order. The first eighteen fields always hold a value and
// are always written; the others are optional, written only when present.
//
// Reading is version tolerant: besides a value that is not an object,
// nothing fails. A damaged scalar entry, colour grade, HSL or grain overlay
// keeps its neutral value silently; a damaged LUT is dropped alone and
// logged; a damaged "halationSaved" gives its defaults and is logged; a
// damaged "bloomIntensity"/"bloomRadius" is silently absent; any other
// damaged optional field is absent and logged. Unknown keys are ignored.
//
// The last two fields were added later so that a switched-off colour-grade
// wheel and switched-off filters survive saving; older edits lack them.
struct SavableFiltersModel {
    FilterValues exposure{VSFilterType::exposure, 0};
    FilterValues contrast{VSFilterType::contrast, 0};
    FilterValues highlight{VSFilterType::highlight, 0};
    FilterValues saturation{VSFilterType::saturation, 0};
    FilterValues brightness{VSFilterType::brightness, 0};
    FilterValues shadow{VSFilterType::shadow, 0};
    FilterValues temp{VSFilterType::temperature, 0};
    FilterValues tint{VSFilterType::tint, 0};
    FilterValues dehaze{VSFilterType::dehaze, 0};
    FilterValues vibrance{VSFilterType::vibrance, 0};
    FilterValues clarity{VSFilterType::clarity, 0};
    VSModels::ColorGradeFilters colorGrade = VSModels::ColorGradeFilters::neutral();
    HSLFilter hsl;
    GrainOverlayFilter filmGrainFilter = freshGrainOverlay();
    std::vector<LUTValue> luts;
    FilterValues gamma{VSFilterType::gamma, 0};
    FilterValues denoise{VSFilterType::denoise, 0};
    FilterValues blackPoint{VSFilterType::blackPoint, 0};
    std::optional<VSModels::Halation> halationSaved;
    std::optional<FilterValues::HalationV2> halationV2;
    std::optional<FilterValues::PrintSimulation> printSimulation;
    std::optional<FilterValues> bloomIntensity;
    std::optional<FilterValues> bloomRadius;
    std::optional<FilterValues::Bloom> bloom;
    std::optional<FilterValues::BloomV2> bloomV2;
    std::optional<FilterValues::Diffusion> diffusion;
    std::optional<FilterValues::ColorSeparation> colorSeparation;
    std::optional<FilterValues::ColorSlice> colorSlice;
    std::optional<FilterValues::PrimariesWheels> primariesWheels;
    std::optional<FilterValues::RGBMixer> rgbMixer;
    std::optional<FilterValues::RenderV2GrainFilter> grain;
    std::optional<FilterValues::NumberSlider> whites;
    std::optional<FilterValues::NumberSlider> blacks;
    std::optional<FilterValues::NumberSlider> hue;
    std::optional<FilterValues::NumberSlider> fade;
    std::optional<FilterValues::NumberSlider> sharpness;
    std::optional<FilterValues::NumberSlider> vignette;
    std::optional<FilterValues::NumberSlider> structure;
    std::optional<FilterValues::NumberSlider> centre;
    std::optional<FilterValues::NumberSlider> filmContrast;
    std::optional<FilterValues::NumberSlider> shadowToe;
    std::optional<FilterValues::NumberSlider> highlightShoulder;
    std::optional<FilterValues::FilmDensity> filmDensity;
    std::optional<FilterValues::FilmSaturation> filmSaturation;
    std::optional<FilterValues::ChromaticAberration> chromaticAberration;
    std::optional<FilterValues::NumberSlider> saturationV2;
    std::optional<payload::ToneCurves> tonesCurves;
    std::optional<payload::ResolveCurves> resolveCurves;
    std::optional<FilterValues::Foliage> foliage;
    std::optional<FilterValues::Desatch> desatch;
    std::optional<FilterValues::SixColorValue> sixColorValue;
    std::optional<FilterValues::Tetra> tetra;
    std::optional<FilterValues::Technicolor3Strip> technicolor3Strip;
    std::optional<FilterValues::SplitTone2499Log> splitTone2499Log;
    std::optional<FilterValues::BleachBypass> bleachBypass;
    std::optional<FilterValues::LensDistortion> lensDistortion;
    std::optional<FilterValues::CRTEmulation> crtEmulation;
    std::optional<FilterValues::Blanking> blanking;
    std::optional<FilterValues::ColorSpaceTransform> colorSpaceTransform;
    std::optional<FilterValues::Crop> crop;
    // The colour-grade wheels switched off (their adjustment types).
    std::optional<std::vector<AdjustmentType>> colorGradeDisabledStyles;
    // The filters switched off in the edit's store.
    std::optional<std::vector<EditorFilterTypes>> disabledFilters;
    // The one-slider filters without a field above (saved_detail::
    // unnamedSliders), each written after every field above under its
    // filter's stored key, in store order, while present.
    std::map<FilterProperty, FilterValues::NumberSlider> sliders;

    // Default construction gives the neutral model: every field at its
    // neutral value, a fresh grain overlay id.
};

namespace json {

template <>
struct Coding<SavableFiltersModel> {
    static Json encode(const SavableFiltersModel& value);
    // Fails only for a value that is not an object.
    static Expected<SavableFiltersModel> decode(const Json& value);
};

} // namespace json
} // namespace velisto
