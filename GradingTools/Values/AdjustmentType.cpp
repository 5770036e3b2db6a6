#include "GradingTools/Values/AdjustmentType.h"

#include "TuCommon/Localization.h"

#include <array>

namespace velisto {
namespace {

constexpr std::size_t adjustmentCount = 152;

// One row per case, in declaration order: raw value, title key, slider bounds,
// step, default, and the filter range with its neutral value.
const std::array<AdjustmentSpec, adjustmentCount> catalogue{{
    {"exposure", "Exposure", {-1, 1}, 0.01, 0, FilterRange{{-2, 2}, 0}},
    {"contrast", "Contrast", {-1, 1}, 0.01, 0, FilterRange{{-3, 3}, 0}},
    {"brightness", "Brightness", {-1, 1}, 0.01, 0, FilterRange{{-0.3, 0.3}, 0}},
    {"highlights", "Highlights", {-1, 1}, 0.01, 0, FilterRange{{-1, 1}, 0}},
    {"shadows", "Shadows", {-1, 1}, 0.01, 0, FilterRange{{-1, 1}, 0}},
    {"whites", "Whites", {-1, 1}, 0.01, 0, FilterRange{{-2, 2}, 0}},
    {"blacks", "Blacks", {-1, 1}, 0.01, 0, FilterRange{{-2, 2}, 0}},
    {"hue", "Hue", {-1, 1}, 0.01, 0, std::nullopt},
    {"temperature", "Temperature", {-1, 1}, 0.01, 0, FilterRange{{-3000, 3000}, 0}},
    {"tint", "Tint", {-1, 1}, 0.01, 0, FilterRange{{-80, 80}, 0}},
    {"saturation", "Saturation", {-1, 1}, 0.01, 0, FilterRange{{0, 2}, 1}},
    {"vibrance", "Vibrance", {-1, 1}, 0.01, 0, std::nullopt},
    {"desatchGlobal", "Global", {-1, 1}, 0.0001, 0, std::nullopt},
    {"desatchRed", "Red", {-1, 1}, 0.0001, 0, std::nullopt},
    {"desatchGreen", "Green", {-1, 1}, 0.0001, 0, std::nullopt},
    {"desatchBlue", "Blue", {-1, 1}, 0.0001, 0, std::nullopt},
    {"desatchCyan", "Cyan", {-1, 1}, 0.0001, 0, std::nullopt},
    {"desatchMagenta", "Magenta", {-1, 1}, 0.0001, 0, std::nullopt},
    {"desatchYellow", "Yellow", {-1, 1}, 0.0001, 0, std::nullopt},
    {"sixColorValueRed", "Red", {-1, 1}, 0.0001, 0, std::nullopt},
    {"sixColorValueGreen", "Green", {-1, 1}, 0.0001, 0, std::nullopt},
    {"sixColorValueBlue", "Blue", {-1, 1}, 0.0001, 0, std::nullopt},
    {"sixColorValueCyan", "Cyan", {-1, 1}, 0.0001, 0, std::nullopt},
    {"sixColorValueMagenta", "Magenta", {-1, 1}, 0.0001, 0, std::nullopt},
    {"sixColorValueYellow", "Yellow", {-1, 1}, 0.0001, 0, std::nullopt},
    {"sixColorValueStrength", "Strength", {0, 1}, 0.01, 0.5, FilterRange{{0, 1}, 0.5}},
    {"tetraRedGreen", "Red-Green", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraRedBlue", "Red-Blue", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraGreenRed", "Green-Red", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraGreenBlue", "Green-Blue", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraBlueRed", "Blue-Red", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraBlueGreen", "Blue-Green", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraCyanGreen", "Cyan-Green", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraCyanBlue", "Cyan-Blue", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraMagentaRed", "Magenta-Red", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraMagentaBlue", "Magenta-Blue", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraYellowRed", "Yellow-Red", {-1, 1}, 0.001, 0, std::nullopt},
    {"tetraYellowGreen", "Yellow-Green", {-1, 1}, 0.001, 0, std::nullopt},
    {"sharpness", "Sharpness", {0, 2}, 0.01, 0, std::nullopt},
    {"clarity", "Clarity", {-1, 1}, 0.01, 0, FilterRange{{-1, 1}, 0}},
    {"noiseReducation", "Noise Reduction", {0, 1}, 0.01, 0, std::nullopt},
    {"vignette", "Vignette", {-1, 1}, 0.01, 0, std::nullopt},
    {"grain", "Intensity", {0, 1}, 0.01, 0, FilterRange{{0, 0.5}, 0}},
    {"grainSize", "Size", {0.1, 3}, 0.01, 1, std::nullopt},
    {"grainRoughness", "Roughness", {0.1, 2}, 0.01, 1, std::nullopt},
    {"chromaticAberrationIntensity", "Intensity", {0, 1}, 0.01, 0, std::nullopt},
    {"chromaticAberrationFalloff", "Falloff", {0, 5}, 0.01, 2, std::nullopt},
    {"chromaticAberrationStart", "Start", {0, 1}, 0.01, 0, std::nullopt},
    {"chromaticAberrationRedShift", "Red Shift", {-2, 2}, 0.01, 1, std::nullopt},
    {"chromaticAberrationBlueShift", "Blue Shift", {-2, 2}, 0.01, -1, std::nullopt},
    {"fade", "Fade", {0, 1}, 0.01, 0, FilterRange{{0, 0.05}, 0}},
    {"dehaze", "Dehaze", {-1, 1}, 0.01, 0, std::nullopt},
    {"structure", "Structure", {-1, 1}, 0.01, 0, std::nullopt},
    {"centre", "Centre", {-1, 1}, 0.01, 0, std::nullopt},
    {"filmContrast", "Film Contrast", {-1, 1}, 0.01, 0, std::nullopt},
    {"shadowToe", "Shadow Toe", {-1, 1}, 0.01, 0, std::nullopt},
    {"highlightShoulder", "Highlight Shoulder", {-1, 1}, 0.01, 0, std::nullopt},
    {"Shadow", "Shadows", {0, 1}, 0.01, 0, std::nullopt},        // colorGradeShadowColor
    {"Highlights", "Highlights", {0, 1}, 0.01, 0, std::nullopt}, // colorGradeHighlightsColor
    {"Midtone", "Midtones", {0, 1}, 0.01, 0, std::nullopt},      // colorGradeMidtoneColor
    {"Global", "Global", {0, 1}, 0.01, 0, std::nullopt},         // colorGradeGlobalColor
    {"bloomIntensity", "Intensity", {0, 1}, 0.01, 0, FilterRange{{0, 1}, 0}},
    {"bloomThreshold", "Threshold", {0, 1}, 0.01, 0.5, FilterRange{{0, 10}, 5}},
    {"bloomV2Intensity", "Intensity", {0, 1}, 0.01, 0, FilterRange{{0, 1}, 0}},
    {"bloomV2Threshold", "Threshold", {0, 1}, 0.01, 0.5, FilterRange{{0, 1}, 0.5}},
    {"bloomV2Radius", "Radius", {0, 1}, 0.01, 0.5, FilterRange{{0, 1}, 0.5}},
    {"bloomV2Softness", "Softness", {0, 1}, 0.01, 0.5, FilterRange{{0, 1}, 0.5}},
    {"bloomV2Warmth", "Warmth", {0, 1}, 0.01, 0, FilterRange{{0, 1}, 0}},
    {"diffusionStrength", "Strength", {0, 1}, 0.01, 0, FilterRange{{0, 1}, 0}},
    {"diffusionWarmth", "Warmth", {-1, 1}, 0.01, 0, FilterRange{{-0.75, 0.75}, 0}},
    {"colorSeparationStrength", "Strength", {0, 1}, 0.01, 0, std::nullopt},
    {"colorSeparationTargetHue", "Hue", {0, 360}, 0.5, 18, std::nullopt},
    {"colorSeparationTargetSaturation", "Saturation", {0, 0.15}, 0.001, 0.05, std::nullopt},
    {"colorSeparationComplementaryHue", "Color Shift", {-6, 6}, 0.01, 0, std::nullopt},
    {"colorSeparationHighSaturationMask", "Saturation Limiter", {0, 1}, 0.01, 0.75, std::nullopt},
    {"colorSeparationLuminanceMask", "Highlights", {0, 1}, 0.01, 0.6, std::nullopt},
    {"colorSeparationPreserveNeutrals", "Neutral Protection", {0, 1}, 0.01, 0, std::nullopt},
    {"colorSeparationMethod", "Style", {0, 1}, 0.01, 0, std::nullopt},
    {"colorSliceCentre", "Center", {-1, 1}, 0.01, 0, std::nullopt},
    {"colorSliceHue", "Hue", {-1, 1}, 0.01, 0, std::nullopt},
    {"colorSliceDensity", "Density", {-1, 1}, 0.01, 0, std::nullopt},
    {"colorSliceSaturation", "Saturation", {0, 2}, 0.01, 1, std::nullopt},
    {"colorSliceGlobalDensity", "Density", {-1, 1}, 0.01, 0, std::nullopt},
    {"colorSliceGlobalSaturation", "Saturation", {0, 2}, 0.01, 1, std::nullopt},
    {"colorSliceGlobalHue", "Hue", {-1, 1}, 0.01, 0, std::nullopt},
    {"colorSliceDenDepth", "Den. Depth", {-1, 1}, 0.01, 0, std::nullopt},
    {"colorSliceSatDepth", "Sat. Depth", {-1, 1}, 0.01, 0, std::nullopt},
    {"colorSliceSatBalance", "Sat. Balance", {-1, 1}, 0.01, 0, std::nullopt},
    {"primariesLift", "Lift", {-1, 1}, 0.001, 0, std::nullopt},
    {"primariesGamma", "Gamma", {-1, 1}, 0.001, 0, std::nullopt},
    {"primariesGain", "Gain", {0.01, 16}, 0.001, 1, std::nullopt},
    {"primariesOffset", "Offset", {-175, 225}, 0.1, 25, std::nullopt},
    {"primariesLumMix", "Lum Mix", {0, 100}, 1, 100, std::nullopt},
    {"rgbMixerSelf", "Mix", {-2, 2}, 0.01, 1, std::nullopt},
    {"rgbMixerCross", "Mix", {-2, 2}, 0.01, 0, std::nullopt},
    {"rgbMixerMonoRed", "Red", {-2, 2}, 0.01, 0.2126, std::nullopt},
    {"rgbMixerMonoGreen", "Green", {-2, 2}, 0.01, 0.7152, std::nullopt},
    {"rgbMixerMonoBlue", "Blue", {-2, 2}, 0.01, 0.0722, std::nullopt},
    {"technicolor3StripR", "Red", {0, 1}, 0.0001, 0, std::nullopt},
    {"technicolor3StripG", "Green", {0, 1}, 0.0001, 0, std::nullopt},
    {"technicolor3StripB", "Blue", {0, 1}, 0.0001, 0, std::nullopt},
    {"splitTone2499LogFilmSaturation", "Film Saturation", {0, 2}, 0.01, 1, FilterRange{{0, 2}, 1}},
    {"splitTone2499LogProcess", "Push & Pull", {-4, 4}, 0.01, 0, FilterRange{{-4, 4}, 0}},
    {"splitTone2499LogStrength", "Strength", {0, 1}, 0.01, 1, FilterRange{{0, 1}, 1}},
    {"bleachBypassStrength", "Strength", {0, 1}, 0.01, 0, FilterRange{{0, 1}, 0}},
    {"bleachBypassDesaturation", "Desaturation", {0, 1}, 0.01, 0.5, FilterRange{{0, 1}, 0.5}},
    {"bleachBypassContrast", "Contrast", {0, 2}, 0.01, 1, FilterRange{{0, 2}, 1}},
    {"bleachBypassFill", "Fill", {0, 1}, 0.01, 0, FilterRange{{0, 1}, 0}},
    {"bleachBypassShadowProtection", "Shadow Protection", {0, 1}, 0.01, 0, FilterRange{{0, 1}, 0}},
    {"bleachBypassHighlightRecovery", "Highlights Recovery", {0, 1}, 0.01, 0, FilterRange{{0, 1}, 0}},
    {"Blending", "Blending", {0, 1}, 0.01, 0.5, FilterRange{{0, 1}, 0.5}}, // blending
    {"HSV", "Color Shift", {-1, 1}, 0.01, 0, FilterRange{{-0.2, 0.2}, 0}}, // hsv
    {"hslHue", "Hue", {-1, 1}, 0.01, 0, FilterRange{{-0.2, 0.2}, 0}},
    // The HSL panel maps the slider linearly onto 0..2, so its neutral is the
    // multiplier 1 at the slider centre (a band shift of (0, 1, 1) changes nothing).
    {"hslSaturation", "Saturation", {-1, 1}, 0.01, 0, FilterRange{{0, 2}, 1}},
    {"hslLuminance", "Luminance", {-1, 1}, 0.01, 0, FilterRange{{0, 2}, 1}},
    {"intensity0To1", "Intensity", {0, 1}, 0.01, 0, std::nullopt},
    {"intensity1To0", "Intensity", {0, 1}, 0.01, 1, std::nullopt},
    {"halationRadius", "Radius", {0, 1}, 0.01, 0.5, std::nullopt},
    {"halationColorIntensity", "Color Intensity", {0, 1}, 0.01, 0.5, std::nullopt},
    {"halationColorTone", "Color Tone", {0, 1}, 0.01, 1, std::nullopt},
    {"printPaperIntensity", "Paper Intensity", {0, 1}, 0.01, 0.5, std::nullopt},
    {"printHighlightRolloff", "Highlight Roll-off", {0, 1}, 0.01, 0, std::nullopt},
    {"printPaperTone", "Paper Tone", {-1, 1}, 0.01, 0, std::nullopt},
    {"feathering", "Feathering", {0, 1}, 0.01, 0, std::nullopt},
    {"filmDensityDen", "Film Density", {0, 2}, 0.001, 0, std::nullopt},
    {"filmDensityWR", "Red Weight", {0, 2}, 0.001, 1, std::nullopt},
    {"filmDensityWG", "Green Weight", {0, 2}, 0.001, 1, std::nullopt},
    {"filmDensityWB", "Blue Weight", {0, 2}, 0.001, 1, std::nullopt},
    {"filmDensityLimitS", "Saturation Limiter", {0, 1}, 0.001, 0, std::nullopt},
    {"filmDensityLimitL", "Luma Limiter", {0, 1}, 0.001, 0, std::nullopt},
    {"filmSaturationAdjustment", "Intensity", {0, 5}, 0.01, 1, std::nullopt},
    {"filmSaturationLogOffset", "Blend", {0, 1}, 0.01, 1, std::nullopt},
    {"filmSaturationSoftness", "Softness", {0, 1}, 0.01, 0.5, std::nullopt},
    {"filmSaturationMidpoint", "Midpoint", {0, 1}, 0.01, 0.5, std::nullopt},
    {"lensDistortionK1", "Distortion", {-1, 1}, 0.01, 0, FilterRange{{-0.5, 0.5}, 0}},
    {"lensDistortionK2", "Cubic Distortion", {-1, 1}, 0.01, 0, FilterRange{{-0.5, 0.5}, 0}},
    {"lensDistortionCA", "Fringing", {0, 1}, 0.01, 0, FilterRange{{0, 0.15}, 0}},
    {"lensDistortionScale", "Scale", {0.5, 1.5}, 0.01, 1, std::nullopt},
    {"blankingCustomRatio", "Custom Ratio", {0.25, 4}, 0.01, 1.85, std::nullopt},
    {"blankingScale", "Scale", {1, 3}, 0.01, 1, std::nullopt},
    {"blankingPanX", "Pan X", {-1, 1}, 0.01, 0, std::nullopt},
    {"blankingPanY", "Pan Y", {-1, 1}, 0.01, 0, std::nullopt},
    {"foliageSat", "Saturation", {-1, 1}, 0.001, 0, std::nullopt},
    {"foliageTone", "Tone", {-1, 1}, 0.001, 0, std::nullopt},
    {"foliageRange", "Range", {-1, 1}, 0.001, 0, std::nullopt},
    {"crtDistortion", "Distortion Curve", {0, 1}, 0.01, 0, FilterRange{{0, 0.5}, 0}},
    {"crtChromatic", "Chromatic Aberration", {0, 1}, 0.01, 0.1, FilterRange{{0, 0.05}, 0.005}},
    {"crtScanlineIntensity", "Scanline Intensity", {0, 1}, 0.01, 0.3, FilterRange{{0, 1}, 0.3}},
    {"crtScanlineFrequency", "Scanline Frequency", {0, 1}, 0.01, 0.5, FilterRange{{100, 2000}, 800}},
    {"crtBlend", "Blend", {0, 1}, 0.01, 0, FilterRange{{0, 1}, 0}},
    {"crtInterlace", "Interlace", {0, 1}, 0.01, 0.5, FilterRange{{0, 1}, 0.5}},
    {"crtRollBar", "Roll Bar", {0, 1}, 0.01, 0, FilterRange{{0, 0.15}, 0}},
}};

const std::array<EnumEntry<AdjustmentType, std::string_view>, adjustmentCount> rawEntries = [] {
    std::array<EnumEntry<AdjustmentType, std::string_view>, adjustmentCount> entries{};
    for (std::size_t i = 0; i < adjustmentCount; ++i) {
        entries[i] = {static_cast<AdjustmentType>(i), catalogue[i].rawValue};
    }
    return entries;
}();

constexpr EnumEntry<EditorControlTypes, std::string_view> controlEntries[] = {
    {EditorControlTypes::slider, "slider"},
    {EditorControlTypes::colorWheel, "colorWheel"},
};
static_assert(inDeclarationOrder(controlEntries));

} // namespace

static_assert(static_cast<std::size_t>(AdjustmentType::crtRollBar) + 1 == adjustmentCount);

std::span<const EnumEntry<AdjustmentType, std::string_view>> EnumTraits<AdjustmentType>::entries() {
    return rawEntries;
}

std::span<const EnumEntry<EditorControlTypes, std::string_view>> EnumTraits<EditorControlTypes>::entries() {
    return controlEntries;
}

const AdjustmentSpec& adjustmentSpec(AdjustmentType type) {
    return catalogue[caseIndex(type)];
}

std::string title(AdjustmentType type) {
    return localized(adjustmentSpec(type).titleKey);
}

bool isColorWheel(AdjustmentType type) {
    switch (type) {
    case AdjustmentType::colorGradeShadowColor:
    case AdjustmentType::colorGradeHighlightsColor:
    case AdjustmentType::colorGradeMidtoneColor:
    case AdjustmentType::colorGradeGlobalColor:
        return true;
    default:
        return false;
    }
}

} // namespace velisto
