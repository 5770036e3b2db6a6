#pragma once

#include "GradingTools/Values/AdjustmentType.h"
#include "GradingTools/Values/SliderGroup.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace velisto {

// The keys of the individual controls of the filter panels, in catalogue
// order. A key is a control's stable identity across the app (slider rows
// and wheels take its raw value as their identity; the help screen lists a
// panel's keys), so raw values never change. Titles repeat across panels:
// a title names a control only together with its panel.
enum class AutoEditSliderType : std::uint8_t {
    colorSpaceTransformTimelineColorSpace,
    colorSpaceTransformTimelineGamma,
    colorSpaceTransformInputColorSpace,
    colorSpaceTransformInputGamma,
    colorSpaceTransformOutputColorSpace,
    colorSpaceTransformOutputGamma,
    temperature,
    tint,
    exposure,
    contrast,
    highlights,
    shadows,
    brightness,
    blacks,
    whites,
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
    filmDensity,
    filmDensityWR,
    filmDensityWG,
    filmDensityWB,
    filmDensityLimitS,
    filmDensityLimitL,
    filmSaturation,
    filmSaturationLogOffset,
    filmSaturationSoftness,
    filmSaturationMidpoint,
    foliageSat,
    foliageTone,
    foliageRange,
    colorGradeShadow,
    colorGradeMidtone,
    colorGradeHighlight,
    colorGradeGlobal,
    clarity,
    structure,
    sharpness,
    dehaze,
    centre,
    filmContrast,
    shadowToe,
    highlightShoulder,
    chromaticAberrationIntensity,
    chromaticAberrationFalloff,
    chromaticAberrationStart,
    chromaticAberrationRedShift,
    chromaticAberrationBlueShift,
    fade,
    grainIntensity,
    grainSize,
    grainRoughness,
    halationIntensity,
    halationRadius,
    halationColorIntensity,
    halationColorTone,
    printPaperIntensity,
    printHighlightRolloff,
    printPaperTone,
    bloomIntensity,
    bloomThreshold,
    bloomRadius,
    bloomWarmth,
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
    hsvColorShift,
    textureBlending,
    lutIntensity,
    toneCurves,
    resolveCurves,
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
    lensDistortionK1,
    lensDistortionK2,
    lensDistortionCA,
    lensDistortionScale,
    crtDistortion,
    crtChromatic,
    crtScanlineIntensity,
    crtScanlineFrequency,
    crtBlend,
    crtInterlace,
    crtRollBar,
    blankingAspectRatio,
    blankingCustomRatio,
    blankingScale,
    blankingPanX,
    blankingPanY,
};

template <>
struct EnumTraits<AutoEditSliderType> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<AutoEditSliderType, Raw>> entries();
};

// The localised short title.
std::string title(AutoEditSliderType key);
// The panel that holds the control.
SliderGroup group(AutoEditSliderType key);
// The adjustment the control drives: the adjustment of the same name, except
// for the listed exceptions; none for the colour space pickers, the colour
// shift, the two curve editors and the aspect-ratio chooser.
std::optional<AdjustmentType> adjustmentType(AutoEditSliderType key);
// Every key of a panel, in catalogue order (none for rgbMixer).
std::span<const AutoEditSliderType> cases(SliderGroup group);
// The first key, in catalogue order, that drives `type`; none when no key does.
std::optional<AutoEditSliderType> autoEditKey(AdjustmentType type);
// The key a slider row of `type` carries: autoEditKey(), else exposure (the
// rows' shared fallback, so every row has a key).
AutoEditSliderType autoEditKeyOrExposure(AdjustmentType type);

} // namespace velisto
