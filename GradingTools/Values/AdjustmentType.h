#pragma once

#include "GradingTools/Values/RawValueTable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velisto {

// Every adjustable slider parameter of the grade, in catalogue order. The
// order is stored nowhere, but allCases() and the catalogue rows follow it.
enum class AdjustmentType : std::uint8_t {
    exposure,
    contrast,
    brightness,
    highlights,
    shadows,
    whites,
    blacks,
    hue,
    temperature,
    tint,
    saturation,
    vibrance,
    desatchGlobal,
    desatchRed,
    desatchGreen,
    desatchBlue,
    desatchCyan,
    desatchMagenta,
    desatchYellow,
    sixColorValueRed,
    sixColorValueGreen,
    sixColorValueBlue,
    sixColorValueCyan,
    sixColorValueMagenta,
    sixColorValueYellow,
    sixColorValueStrength,
    tetraRedGreen,
    tetraRedBlue,
    tetraGreenRed,
    tetraGreenBlue,
    tetraBlueRed,
    tetraBlueGreen,
    tetraCyanGreen,
    tetraCyanBlue,
    tetraMagentaRed,
    tetraMagentaBlue,
    tetraYellowRed,
    tetraYellowGreen,
    sharpness,
    clarity,
    noiseReducation,
    vignette,
    grain,
    grainSize,
    grainRoughness,
    chromaticAberrationIntensity,
    chromaticAberrationFalloff,
    chromaticAberrationStart,
    chromaticAberrationRedShift,
    chromaticAberrationBlueShift,
    fade,
    dehaze,
    structure,
    centre,
    filmContrast,
    shadowToe,
    highlightShoulder,
    colorGradeShadowColor,
    colorGradeHighlightsColor,
    colorGradeMidtoneColor,
    colorGradeGlobalColor,
    bloomIntensity,
    bloomThreshold,
    bloomV2Intensity,
    bloomV2Threshold,
    bloomV2Radius,
    bloomV2Softness,
    bloomV2Warmth,
    diffusionStrength,
    diffusionWarmth,
    colorSeparationStrength,
    colorSeparationTargetHue,
    colorSeparationTargetSaturation,
    colorSeparationComplementaryHue,
    colorSeparationHighSaturationMask,
    colorSeparationLuminanceMask,
    colorSeparationPreserveNeutrals,
    colorSeparationMethod,
    colorSliceCentre,
    colorSliceHue,
    colorSliceDensity,
    colorSliceSaturation,
    colorSliceGlobalDensity,
    colorSliceGlobalSaturation,
    colorSliceGlobalHue,
    colorSliceDenDepth,
    colorSliceSatDepth,
    colorSliceSatBalance,
    primariesLift,
    primariesGamma,
    primariesGain,
    primariesOffset,
    primariesLumMix,
    rgbMixerSelf,
    rgbMixerCross,
    rgbMixerMonoRed,
    rgbMixerMonoGreen,
    rgbMixerMonoBlue,
    technicolor3StripR,
    technicolor3StripG,
    technicolor3StripB,
    splitTone2499LogFilmSaturation,
    splitTone2499LogProcess,
    splitTone2499LogStrength,
    bleachBypassStrength,
    bleachBypassDesaturation,
    bleachBypassContrast,
    bleachBypassFill,
    bleachBypassShadowProtection,
    bleachBypassHighlightRecovery,
    blending,
    hsv,
    hslHue,
    hslSaturation,
    hslLuminance,
    intensity0To1,
    intensity1To0,
    halationRadius,
    halationColorIntensity,
    halationColorTone,
    printPaperIntensity,
    printHighlightRolloff,
    printPaperTone,
    feathering,
    filmDensityDen,
    filmDensityWR,
    filmDensityWG,
    filmDensityWB,
    filmDensityLimitS,
    filmDensityLimitL,
    filmSaturationAdjustment,
    filmSaturationLogOffset,
    filmSaturationSoftness,
    filmSaturationMidpoint,
    lensDistortionK1,
    lensDistortionK2,
    lensDistortionCA,
    lensDistortionScale,
    blankingCustomRatio,
    blankingScale,
    blankingPanX,
    blankingPanY,
    foliageSat,
    foliageTone,
    foliageRange,
    crtDistortion,
    crtChromatic,
    crtScanlineIntensity,
    crtScanlineFrequency,
    crtBlend,
    crtInterlace,
    crtRollBar,
};

// The closed range [lower, upper] of a slider or of the number a filter takes.
struct ClosedRange {
    double lower = 0;
    double upper = 0;

    bool operator==(const ClosedRange&) const = default;
};

// The range and neutral value of the number that a slider hands to its filter.
struct FilterRange {
    ClosedRange range;
    double defaultValue = 0;

    bool operator==(const FilterRange&) const = default;
};

// One row of the adjustment catalogue: how the control of a parameter behaves.
struct AdjustmentSpec {
    std::string_view rawValue;
    std::string_view titleKey;
    ClosedRange bounds;
    double step = 0;
    double defaultValue = 0;
    std::optional<FilterRange> filterRange;
};

template <>
struct EnumTraits<AdjustmentType> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<AdjustmentType, Raw>> entries();
};

// The catalogue row of a parameter (bounds, step, default, filter range).
const AdjustmentSpec& adjustmentSpec(AdjustmentType type);

// The localised display title; looked up on every call.
std::string title(AdjustmentType type);

// True for the four colour-grade colours, which the editor shows as wheels.
bool isColorWheel(AdjustmentType type);

// The two kinds of control the editor draws for a parameter.
enum class EditorControlTypes : std::uint8_t { slider, colorWheel };

template <>
struct EnumTraits<EditorControlTypes> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<EditorControlTypes, Raw>> entries();
};

} // namespace velisto
