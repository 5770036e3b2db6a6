/*
 * Pins the adjustment catalogue against a second copy of it, written out as a table. The first
 * test walks the table and the AdjustmentType cases in step, checking names both ways and the
 * state of a fresh SliderConfig. The other tests look at the catalogue as a whole: how many titles
 * are shared, how many defaults lie on the end of a range, which raw strings are refused and which
 * cases are colour wheels. A case that is added, moved or changed therefore needs its row changed
 * here, and may shift the totals in the later tests too.
 */
#include "GradingTools/Values/AdjustmentType.h"
#include "GradingTools/Values/SliderConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace velisto {
namespace {

// Expected values for one AdjustmentType case. A row holds no enum value and belongs to the case
// with the same index, so a case inserted in the middle needs its row at the same place. The rows
// are initialized by position: reordering these fields would silently give numbers a new meaning,
// as seven of them are doubles.
struct CatalogueRow {
    // Names the row in failure output and is not compared with anything.
    const char* caseName;
    // The exact string that rawValue gives and fromRawValue accepts. It equals caseName in all but
    // six rows: the four colour grade wheels, such as "Shadow" for colorGradeShadowColor, and
    // "Blending" and "HSV".
    const char* raw;
    // Display text and not a key: grain and bloomIntensity both show "Intensity", so a case can't
    // be found by its title.
    const char* title;
    // Ends of the slider's own range. The default need not lie halfway: primariesGain runs from
    // 0.01 to 16 and rests at 1.
    double lower;
    double upper;
    // The slider's increment, from 0.0001 for desatchRed up to 1 for primariesLumMix. The default
    // need not fall on a step: rgbMixerMonoRed moves by 0.01 and starts at 0.2126.
    double step;
    // In slider units. A new SliderConfig is expected to carry it twice, as its default and as its
    // current value.
    double defaultValue;
    // False means that the case has no filter range at all; the three values below are then zero
    // fillers that the test does not read. The flag is needed because zero is also a real value:
    // the filter default of exposure is 0.
    bool hasFilterRange;
    // Ends of the range in the filter's units, which can differ from the slider's: temperature
    // spans -1 to 1 on the slider and -3000 to 3000 here, bloomThreshold 0 to 1 and 0 to 10.
    double filterLower;
    double filterUpper;
    // The filter range's own default. It is listed because it can't be worked out from the slider
    // in each case: for crtChromatic, 0.1 of the way from 0 to 0.05 is indeed 0.005, but for
    // crtScanlineFrequency halfway from 100 to 2000 would be 1050 and the row says 800.
    double filterDefault;
};

// The catalogue, one row per case in declaration order.
constexpr CatalogueRow catalogueRows[] = {
    {"exposure", "exposure", "Exposure", -1, 1, 0.01, 0, true, -2, 2, 0},
    {"contrast", "contrast", "Contrast", -1, 1, 0.01, 0, true, -3, 3, 0},
    {"brightness", "brightness", "Brightness", -1, 1, 0.01, 0, true, -0.3, 0.3, 0},
    {"highlights", "highlights", "Highlights", -1, 1, 0.01, 0, true, -1, 1, 0},
    {"shadows", "shadows", "Shadows", -1, 1, 0.01, 0, true, -1, 1, 0},
    {"whites", "whites", "Whites", -1, 1, 0.01, 0, true, -2, 2, 0},
    {"blacks", "blacks", "Blacks", -1, 1, 0.01, 0, true, -2, 2, 0},
    {"hue", "hue", "Hue", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"temperature", "temperature", "Temperature", -1, 1, 0.01, 0, true, -3000, 3000, 0},
    {"tint", "tint", "Tint", -1, 1, 0.01, 0, true, -80, 80, 0},
    {"saturation", "saturation", "Saturation", -1, 1, 0.01, 0, true, 0, 2, 1},
    {"vibrance", "vibrance", "Vibrance", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"desatchGlobal", "desatchGlobal", "Global", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"desatchRed", "desatchRed", "Red", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"desatchGreen", "desatchGreen", "Green", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"desatchBlue", "desatchBlue", "Blue", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"desatchCyan", "desatchCyan", "Cyan", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"desatchMagenta", "desatchMagenta", "Magenta", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"desatchYellow", "desatchYellow", "Yellow", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"sixColorValueRed", "sixColorValueRed", "Red", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"sixColorValueGreen", "sixColorValueGreen", "Green", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"sixColorValueBlue", "sixColorValueBlue", "Blue", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"sixColorValueCyan", "sixColorValueCyan", "Cyan", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"sixColorValueMagenta", "sixColorValueMagenta", "Magenta", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"sixColorValueYellow", "sixColorValueYellow", "Yellow", -1, 1, 0.0001, 0, false, 0, 0, 0},
    {"sixColorValueStrength", "sixColorValueStrength", "Strength", 0, 1, 0.01, 0.5, true, 0, 1, 0.5},
    {"tetraRedGreen", "tetraRedGreen", "Red-Green", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraRedBlue", "tetraRedBlue", "Red-Blue", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraGreenRed", "tetraGreenRed", "Green-Red", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraGreenBlue", "tetraGreenBlue", "Green-Blue", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraBlueRed", "tetraBlueRed", "Blue-Red", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraBlueGreen", "tetraBlueGreen", "Blue-Green", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraCyanGreen", "tetraCyanGreen", "Cyan-Green", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraCyanBlue", "tetraCyanBlue", "Cyan-Blue", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraMagentaRed", "tetraMagentaRed", "Magenta-Red", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraMagentaBlue", "tetraMagentaBlue", "Magenta-Blue", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraYellowRed", "tetraYellowRed", "Yellow-Red", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"tetraYellowGreen", "tetraYellowGreen", "Yellow-Green", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"sharpness", "sharpness", "Sharpness", 0, 2, 0.01, 0, false, 0, 0, 0},
    {"clarity", "clarity", "Clarity", -1, 1, 0.01, 0, true, -1, 1, 0},
    {"noiseReducation", "noiseReducation", "Noise Reduction", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"vignette", "vignette", "Vignette", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"grain", "grain", "Intensity", 0, 1, 0.01, 0, true, 0, 0.5, 0},
    {"grainSize", "grainSize", "Size", 0.1, 3, 0.01, 1, false, 0, 0, 0},
    {"grainRoughness", "grainRoughness", "Roughness", 0.1, 2, 0.01, 1, false, 0, 0, 0},
    {"chromaticAberrationIntensity", "chromaticAberrationIntensity", "Intensity", 0, 1, 0.01, 0, false, 0, 0,
     0},
    {"chromaticAberrationFalloff", "chromaticAberrationFalloff", "Falloff", 0, 5, 0.01, 2, false, 0, 0, 0},
    {"chromaticAberrationStart", "chromaticAberrationStart", "Start", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"chromaticAberrationRedShift", "chromaticAberrationRedShift", "Red Shift", -2, 2, 0.01, 1, false, 0, 0,
     0},
    {"chromaticAberrationBlueShift", "chromaticAberrationBlueShift", "Blue Shift", -2, 2, 0.01, -1, false, 0,
     0, 0},
    {"fade", "fade", "Fade", 0, 1, 0.01, 0, true, 0, 0.05, 0},
    {"dehaze", "dehaze", "Dehaze", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"structure", "structure", "Structure", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"centre", "centre", "Centre", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"filmContrast", "filmContrast", "Film Contrast", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"shadowToe", "shadowToe", "Shadow Toe", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"highlightShoulder", "highlightShoulder", "Highlight Shoulder", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"colorGradeShadowColor", "Shadow", "Shadows", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"colorGradeHighlightsColor", "Highlights", "Highlights", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"colorGradeMidtoneColor", "Midtone", "Midtones", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"colorGradeGlobalColor", "Global", "Global", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"bloomIntensity", "bloomIntensity", "Intensity", 0, 1, 0.01, 0, true, 0, 1, 0},
    {"bloomThreshold", "bloomThreshold", "Threshold", 0, 1, 0.01, 0.5, true, 0, 10, 5},
    {"bloomV2Intensity", "bloomV2Intensity", "Intensity", 0, 1, 0.01, 0, true, 0, 1, 0},
    {"bloomV2Threshold", "bloomV2Threshold", "Threshold", 0, 1, 0.01, 0.5, true, 0, 1, 0.5},
    {"bloomV2Radius", "bloomV2Radius", "Radius", 0, 1, 0.01, 0.5, true, 0, 1, 0.5},
    {"bloomV2Softness", "bloomV2Softness", "Softness", 0, 1, 0.01, 0.5, true, 0, 1, 0.5},
    {"bloomV2Warmth", "bloomV2Warmth", "Warmth", 0, 1, 0.01, 0, true, 0, 1, 0},
    {"diffusionStrength", "diffusionStrength", "Strength", 0, 1, 0.01, 0, true, 0, 1, 0},
    {"diffusionWarmth", "diffusionWarmth", "Warmth", -1, 1, 0.01, 0, true, -0.75, 0.75, 0},
    {"colorSeparationStrength", "colorSeparationStrength", "Strength", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"colorSeparationTargetHue", "colorSeparationTargetHue", "Hue", 0, 360, 0.5, 18, false, 0, 0, 0},
    {"colorSeparationTargetSaturation", "colorSeparationTargetSaturation", "Saturation", 0, 0.15, 0.001, 0.05,
     false, 0, 0, 0},
    {"colorSeparationComplementaryHue", "colorSeparationComplementaryHue", "Color Shift", -6, 6, 0.01, 0,
     false, 0, 0, 0},
    {"colorSeparationHighSaturationMask", "colorSeparationHighSaturationMask", "Saturation Limiter", 0, 1,
     0.01, 0.75, false, 0, 0, 0},
    {"colorSeparationLuminanceMask", "colorSeparationLuminanceMask", "Highlights", 0, 1, 0.01, 0.6, false, 0,
     0, 0},
    {"colorSeparationPreserveNeutrals", "colorSeparationPreserveNeutrals", "Neutral Protection", 0, 1, 0.01,
     0, false, 0, 0, 0},
    {"colorSeparationMethod", "colorSeparationMethod", "Style", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"colorSliceCentre", "colorSliceCentre", "Center", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"colorSliceHue", "colorSliceHue", "Hue", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"colorSliceDensity", "colorSliceDensity", "Density", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"colorSliceSaturation", "colorSliceSaturation", "Saturation", 0, 2, 0.01, 1, false, 0, 0, 0},
    {"colorSliceGlobalDensity", "colorSliceGlobalDensity", "Density", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"colorSliceGlobalSaturation", "colorSliceGlobalSaturation", "Saturation", 0, 2, 0.01, 1, false, 0, 0, 0},
    {"colorSliceGlobalHue", "colorSliceGlobalHue", "Hue", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"colorSliceDenDepth", "colorSliceDenDepth", "Den. Depth", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"colorSliceSatDepth", "colorSliceSatDepth", "Sat. Depth", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"colorSliceSatBalance", "colorSliceSatBalance", "Sat. Balance", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"primariesLift", "primariesLift", "Lift", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"primariesGamma", "primariesGamma", "Gamma", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"primariesGain", "primariesGain", "Gain", 0.01, 16, 0.001, 1, false, 0, 0, 0},
    {"primariesOffset", "primariesOffset", "Offset", -175, 225, 0.1, 25, false, 0, 0, 0},
    {"primariesLumMix", "primariesLumMix", "Lum Mix", 0, 100, 1, 100, false, 0, 0, 0},
    {"rgbMixerSelf", "rgbMixerSelf", "Mix", -2, 2, 0.01, 1, false, 0, 0, 0},
    {"rgbMixerCross", "rgbMixerCross", "Mix", -2, 2, 0.01, 0, false, 0, 0, 0},
    {"rgbMixerMonoRed", "rgbMixerMonoRed", "Red", -2, 2, 0.01, 0.2126, false, 0, 0, 0},
    {"rgbMixerMonoGreen", "rgbMixerMonoGreen", "Green", -2, 2, 0.01, 0.7152, false, 0, 0, 0},
    {"rgbMixerMonoBlue", "rgbMixerMonoBlue", "Blue", -2, 2, 0.01, 0.0722, false, 0, 0, 0},
    {"technicolor3StripR", "technicolor3StripR", "Red", 0, 1, 0.0001, 0, false, 0, 0, 0},
    {"technicolor3StripG", "technicolor3StripG", "Green", 0, 1, 0.0001, 0, false, 0, 0, 0},
    {"technicolor3StripB", "technicolor3StripB", "Blue", 0, 1, 0.0001, 0, false, 0, 0, 0},
    {"splitTone2499LogFilmSaturation", "splitTone2499LogFilmSaturation", "Film Saturation", 0, 2, 0.01, 1,
     true, 0, 2, 1},
    {"splitTone2499LogProcess", "splitTone2499LogProcess", "Push & Pull", -4, 4, 0.01, 0, true, -4, 4, 0},
    {"splitTone2499LogStrength", "splitTone2499LogStrength", "Strength", 0, 1, 0.01, 1, true, 0, 1, 1},
    {"bleachBypassStrength", "bleachBypassStrength", "Strength", 0, 1, 0.01, 0, true, 0, 1, 0},
    {"bleachBypassDesaturation", "bleachBypassDesaturation", "Desaturation", 0, 1, 0.01, 0.5, true, 0, 1,
     0.5},
    {"bleachBypassContrast", "bleachBypassContrast", "Contrast", 0, 2, 0.01, 1, true, 0, 2, 1},
    {"bleachBypassFill", "bleachBypassFill", "Fill", 0, 1, 0.01, 0, true, 0, 1, 0},
    {"bleachBypassShadowProtection", "bleachBypassShadowProtection", "Shadow Protection", 0, 1, 0.01, 0, true,
     0, 1, 0},
    {"bleachBypassHighlightRecovery", "bleachBypassHighlightRecovery", "Highlights Recovery", 0, 1, 0.01, 0,
     true, 0, 1, 0},
    {"blending", "Blending", "Blending", 0, 1, 0.01, 0.5, true, 0, 1, 0.5},
    {"hsv", "HSV", "Color Shift", -1, 1, 0.01, 0, true, -0.2, 0.2, 0},
    {"hslHue", "hslHue", "Hue", -1, 1, 0.01, 0, true, -0.2, 0.2, 0},
    // The HSL saturation and luminance multipliers are neutral at 1 (see SliderConfigTest).
    {"hslSaturation", "hslSaturation", "Saturation", -1, 1, 0.01, 0, true, 0, 2, 1},
    {"hslLuminance", "hslLuminance", "Luminance", -1, 1, 0.01, 0, true, 0, 2, 1},
    {"intensity0To1", "intensity0To1", "Intensity", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"intensity1To0", "intensity1To0", "Intensity", 0, 1, 0.01, 1, false, 0, 0, 0},
    {"halationRadius", "halationRadius", "Radius", 0, 1, 0.01, 0.5, false, 0, 0, 0},
    {"halationColorIntensity", "halationColorIntensity", "Color Intensity", 0, 1, 0.01, 0.5, false, 0, 0, 0},
    {"halationColorTone", "halationColorTone", "Color Tone", 0, 1, 0.01, 1, false, 0, 0, 0},
    {"printPaperIntensity", "printPaperIntensity", "Paper Intensity", 0, 1, 0.01, 0.5, false, 0, 0, 0},
    {"printHighlightRolloff", "printHighlightRolloff", "Highlight Roll-off", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"printPaperTone", "printPaperTone", "Paper Tone", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"feathering", "feathering", "Feathering", 0, 1, 0.01, 0, false, 0, 0, 0},
    {"filmDensityDen", "filmDensityDen", "Film Density", 0, 2, 0.001, 0, false, 0, 0, 0},
    {"filmDensityWR", "filmDensityWR", "Red Weight", 0, 2, 0.001, 1, false, 0, 0, 0},
    {"filmDensityWG", "filmDensityWG", "Green Weight", 0, 2, 0.001, 1, false, 0, 0, 0},
    {"filmDensityWB", "filmDensityWB", "Blue Weight", 0, 2, 0.001, 1, false, 0, 0, 0},
    {"filmDensityLimitS", "filmDensityLimitS", "Saturation Limiter", 0, 1, 0.001, 0, false, 0, 0, 0},
    {"filmDensityLimitL", "filmDensityLimitL", "Luma Limiter", 0, 1, 0.001, 0, false, 0, 0, 0},
    {"filmSaturationAdjustment", "filmSaturationAdjustment", "Intensity", 0, 5, 0.01, 1, false, 0, 0, 0},
    {"filmSaturationLogOffset", "filmSaturationLogOffset", "Blend", 0, 1, 0.01, 1, false, 0, 0, 0},
    {"filmSaturationSoftness", "filmSaturationSoftness", "Softness", 0, 1, 0.01, 0.5, false, 0, 0, 0},
    {"filmSaturationMidpoint", "filmSaturationMidpoint", "Midpoint", 0, 1, 0.01, 0.5, false, 0, 0, 0},
    {"lensDistortionK1", "lensDistortionK1", "Distortion", -1, 1, 0.01, 0, true, -0.5, 0.5, 0},
    {"lensDistortionK2", "lensDistortionK2", "Cubic Distortion", -1, 1, 0.01, 0, true, -0.5, 0.5, 0},
    {"lensDistortionCA", "lensDistortionCA", "Fringing", 0, 1, 0.01, 0, true, 0, 0.15, 0},
    {"lensDistortionScale", "lensDistortionScale", "Scale", 0.5, 1.5, 0.01, 1, false, 0, 0, 0},
    {"blankingCustomRatio", "blankingCustomRatio", "Custom Ratio", 0.25, 4, 0.01, 1.85, false, 0, 0, 0},
    {"blankingScale", "blankingScale", "Scale", 1, 3, 0.01, 1, false, 0, 0, 0},
    {"blankingPanX", "blankingPanX", "Pan X", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"blankingPanY", "blankingPanY", "Pan Y", -1, 1, 0.01, 0, false, 0, 0, 0},
    {"foliageSat", "foliageSat", "Saturation", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"foliageTone", "foliageTone", "Tone", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"foliageRange", "foliageRange", "Range", -1, 1, 0.001, 0, false, 0, 0, 0},
    {"crtDistortion", "crtDistortion", "Distortion Curve", 0, 1, 0.01, 0, true, 0, 0.5, 0},
    {"crtChromatic", "crtChromatic", "Chromatic Aberration", 0, 1, 0.01, 0.1, true, 0, 0.05, 0.005},
    {"crtScanlineIntensity", "crtScanlineIntensity", "Scanline Intensity", 0, 1, 0.01, 0.3, true, 0, 1, 0.3},
    {"crtScanlineFrequency", "crtScanlineFrequency", "Scanline Frequency", 0, 1, 0.01, 0.5, true, 100, 2000,
     800},
    {"crtBlend", "crtBlend", "Blend", 0, 1, 0.01, 0, true, 0, 1, 0},
    {"crtInterlace", "crtInterlace", "Interlace", 0, 1, 0.01, 0.5, true, 0, 1, 0.5},
    {"crtRollBar", "crtRollBar", "Roll Bar", 0, 1, 0.01, 0, true, 0, 0.15, 0},
};

// A wrong field is reported with EXPECT and the loop goes on, so one run shows the faulty fields
// of many rows. The two ASSERTs guard steps that can't go on: indexing the table and reading the
// optional range.
TEST(AdjustmentCatalogue, EveryRowHasItsBoundsStepDefaultAndFilterRange) {
    const auto cases = allCases<AdjustmentType>();
    // Has to stop the test on a mismatch, as the loop uses one index for both lists and would read
    // past the end of the table if there were more cases than rows.
    ASSERT_EQ(cases.size(), std::size(catalogueRows));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CatalogueRow& row = catalogueRows[i];
        // Adds the case name to failures in this pass; the line number alone would be the same for
        // each row.
        SCOPED_TRACE(row.caseName);
        const AdjustmentType type = cases[i];
        EXPECT_EQ(rawValue(type), row.raw);
        // The way back from string to case. Together with the line above, it shows that no earlier
        // case claims the same raw value.
        EXPECT_EQ(fromRawValue<AdjustmentType>(row.raw), type);
        EXPECT_EQ(title(type), row.title);

        const SliderConfig slider(type);
        EXPECT_EQ(slider.type, type);
        // The inner parentheses keep the comma between the braces from splitting the macro's
        // argument. The doubles here are compared exactly, which works for values written as the
        // same literal; one reached by arithmetic could miss by its last bit.
        EXPECT_EQ(slider.bounds, (ClosedRange{row.lower, row.upper}));
        EXPECT_EQ(slider.steps, row.step);
        EXPECT_EQ(slider.defaultValue, row.defaultValue);
        EXPECT_EQ(slider.currentValue, row.defaultValue);
        // Checks both directions, a range that is missing and one that should not be there. It
        // must be an ASSERT, because the next block dereferences the optional on the strength of
        // the row's flag.
        ASSERT_EQ(slider.filterRange.has_value(), row.hasFilterRange);
        if (row.hasFilterRange) {
            EXPECT_EQ(*slider.filterRange,
                      (FilterRange{{row.filterLower, row.filterUpper}, row.filterDefault}));
        }
        // Not a column of the table, since the same starting blend is expected of each case.
        EXPECT_EQ(slider.colorGradeBlend, 0.5);
        // A fresh slider has to satisfy both predicates, the one on the config and the one on its
        // value.
        EXPECT_TRUE(slider.isDefault());
        EXPECT_TRUE(slider.isAtDefaultValue());
    }
}

TEST(AdjustmentCatalogue, TitleKeysAreSharedWithinPanelsAsCounted) {
    std::map<std::string, int> uses;
    for (const AdjustmentType type : allCases<AdjustmentType>()) {
        // operator[] starts a new title at zero, so the first use counts as 1.
        ++uses[title(type)];
    }
    // Checked before the lookups below, since operator[] would add an entry for a title that is
    // missing and so change the size.
    EXPECT_EQ(uses.size(), 106u);
    // The seven are grain, chromaticAberrationIntensity, bloomIntensity, bloomV2Intensity,
    // intensity0To1, intensity1To0 and filmSaturationAdjustment.
    EXPECT_EQ(uses["Intensity"], 7);
    EXPECT_EQ(uses["Saturation"], 6);
    EXPECT_EQ(uses["Hue"], 5);
    EXPECT_EQ(uses["Strength"], 5);
    EXPECT_EQ(uses["Highlights"], 3);
    int pairs = 0;
    for (const auto& [key, count] : uses) {
        pairs += count == 2 ? 1 : 0;
    }
    // The totals fit together: 16 titles used twice make 32 cases, the five above make 26, "Red",
    // "Green" and "Blue" with four each make 12, and 82 titles are used once. That is 152 cases
    // under 106 titles, so a renamed title can move several of these numbers at once.
    EXPECT_EQ(pairs, 16);
    EXPECT_EQ(title(AdjustmentType::splitTone2499LogProcess), "Push & Pull");
}

// Counts that the mapping mend is about: defaults on a slider bound (a slider
// side of zero width) and filter ranges whose neutral sits on an end.
TEST(AdjustmentCatalogue, DefaultsOnBoundsAndZeroWidthFilterSides) {
    int onBound = 0;
    int zeroWidthFilterSide = 0;
    for (const AdjustmentType type : allCases<AdjustmentType>()) {
        const AdjustmentSpec& spec = adjustmentSpec(type);
        // The conditional takes the whole || expression, so a case adds 1 at most. Sharpness, 0 in
        // 0 to 2, counts by its lower end and primariesLumMix, 100 in 0 to 100, by its upper;
        // exposure, 0 in -1 to 1, does not count. Exact comparison is meant: a default just inside
        // a bound leaves a side with some width.
        onBound += spec.defaultValue == spec.bounds.lower || spec.defaultValue == spec.bounds.upper ? 1 : 0;
        if (spec.filterRange) {
            const FilterRange& range = *spec.filterRange;
            // The same test in filter units: grain, 0 in 0 to 0.5, counts, while saturation, 1 in
            // 0 to 2, has room on both sides. Cases without a filter range are passed over.
            zeroWidthFilterSide +=
                range.defaultValue == range.range.lower || range.defaultValue == range.range.upper ? 1 : 0;
        }
    }
    // Of these, 35 rest on the lower bound and 5 on the upper: primariesLumMix,
    // splitTone2499LogStrength, intensity1To0, halationColorTone and filmSaturationLogOffset.
    EXPECT_EQ(onBound, 40);
    // All 15 are also among the 40 above. splitTone2499LogStrength is the one that rests on the
    // upper end of its filter range.
    EXPECT_EQ(zeroWidthFilterSide, 15);
}

TEST(AdjustmentCatalogue, RawValuesAreExactAndCaseSensitive) {
    // Pairs a string with the case it must find, or nullopt for none. Where the raw value differs
    // from the enumerator's name, the name itself is listed as refused, so a lookup that falls
    // back to names or ignores case would fail here.
    const std::pair<const char*, std::optional<AdjustmentType>> rows[] = {
        {"Shadow", AdjustmentType::colorGradeShadowColor},
        {"colorGradeShadowColor", std::nullopt},
        {"HSV", AdjustmentType::hsv},
        {"hsv", std::nullopt},
        {"Blending", AdjustmentType::blending},
        {"blending", std::nullopt},
        {"noiseReducation", AdjustmentType::noiseReducation},
        {"noiseReduction", std::nullopt},
        {"", std::nullopt},
    };
    // The string is streamed into the message because the rows share one line and have no
    // SCOPED_TRACE.
    for (const auto& [raw, expected] : rows) {
        EXPECT_EQ(fromRawValue<AdjustmentType>(raw), expected) << raw;
    }
    const auto cases = allCases<AdjustmentType>();
    // Fixes both ends of the order: index 151 is the last of 152 cases. A case added after
    // crtRollBar passes here and is caught by the size check in the first test.
    EXPECT_EQ(cases[0], AdjustmentType::exposure);
    EXPECT_EQ(cases[151], AdjustmentType::crtRollBar);
}

TEST(AdjustmentCatalogue, ColourWheelsAndColourValues) {
    // Collected over the whole catalogue and compared as a set at the end, so a wheel too many
    // fails just as one too few does, and the order of the cases does not matter.
    std::set<AdjustmentType> wheels;
    for (const AdjustmentType type : allCases<AdjustmentType>()) {
        if (isColorWheel(type)) {
            wheels.insert(type);
        }
        const SliderConfig slider(type);
        // The one case whose slider is expected to have no colour value at all; the others start
        // from white.
        if (type == AdjustmentType::colorSeparationComplementaryHue) {
            EXPECT_FALSE(slider.colorValue);
        } else {
            // An optional compared with a plain value is equal only if it holds one, so this also
            // fails when the colour is missing.
            EXPECT_EQ(slider.colorValue, (RGB{1, 1, 1})) << rawValue(type);
        }
    }
    EXPECT_EQ(wheels,
              (std::set{AdjustmentType::colorGradeShadowColor, AdjustmentType::colorGradeHighlightsColor,
                        AdjustmentType::colorGradeMidtoneColor, AdjustmentType::colorGradeGlobalColor}));
    // Raw values of the control types are matched by exact case as well: a capital first letter
    // finds nothing.
    EXPECT_EQ(fromRawValue<EditorControlTypes>("colorWheel"), EditorControlTypes::colorWheel);
    EXPECT_EQ(fromRawValue<EditorControlTypes>("ColorWheel"), std::nullopt);
}

} // namespace
} // namespace velisto
