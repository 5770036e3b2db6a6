#include "GradingTools/Values/AutoEditSliderType.h"

#include "TuCommon/Localization.h"

#include <array>
#include <vector>

namespace velisto {
namespace {

using G = SliderGroup;
using K = AutoEditSliderType;
using A = AdjustmentType;

struct KeyRow {
    std::string_view raw;
    std::string_view title;
    SliderGroup group;
};

// In declaration order.
constexpr KeyRow keyRows[] = {
    {"colorSpaceTransformTimelineColorSpace", "Timeline Color Space", G::colorSpaceTransform},
    {"colorSpaceTransformTimelineGamma", "Timeline Gamma", G::colorSpaceTransform},
    {"colorSpaceTransformInputColorSpace", "Input Color Space", G::colorSpaceTransform},
    {"colorSpaceTransformInputGamma", "Input Gamma", G::colorSpaceTransform},
    {"colorSpaceTransformOutputColorSpace", "Output Color Space", G::colorSpaceTransform},
    {"colorSpaceTransformOutputGamma", "Output Gamma", G::colorSpaceTransform},
    {"temperature", "Temperature", G::balance},
    {"tint", "Tint", G::balance},
    {"exposure", "Exposure", G::primaries},
    {"contrast", "Contrast", G::primaries},
    {"highlights", "Highlights", G::primaries},
    {"shadows", "Shadows", G::primaries},
    {"brightness", "Brightness", G::primaries},
    {"blacks", "Blacks", G::primaries},
    {"whites", "Whites", G::primaries},
    {"saturation", "Saturation", G::primaries},
    {"vibrance", "Vibrance", G::primaries},
    {"desatchGlobal", "Global", G::desatch},
    {"desatchRed", "Red", G::desatch},
    {"desatchGreen", "Green", G::desatch},
    {"desatchBlue", "Blue", G::desatch},
    {"desatchCyan", "Cyan", G::desatch},
    {"desatchMagenta", "Magenta", G::desatch},
    {"desatchYellow", "Yellow", G::desatch},
    {"sixColorValueRed", "Red", G::sixColorValue},
    {"sixColorValueGreen", "Green", G::sixColorValue},
    {"sixColorValueBlue", "Blue", G::sixColorValue},
    {"sixColorValueCyan", "Cyan", G::sixColorValue},
    {"sixColorValueMagenta", "Magenta", G::sixColorValue},
    {"sixColorValueYellow", "Yellow", G::sixColorValue},
    {"sixColorValueStrength", "Strength", G::sixColorValue},
    {"tetraRedGreen", "Red-Green", G::tetra},
    {"tetraRedBlue", "Red-Blue", G::tetra},
    {"tetraGreenRed", "Green-Red", G::tetra},
    {"tetraGreenBlue", "Green-Blue", G::tetra},
    {"tetraBlueRed", "Blue-Red", G::tetra},
    {"tetraBlueGreen", "Blue-Green", G::tetra},
    {"tetraCyanGreen", "Cyan-Green", G::tetra},
    {"tetraCyanBlue", "Cyan-Blue", G::tetra},
    {"tetraMagentaRed", "Magenta-Red", G::tetra},
    {"tetraMagentaBlue", "Magenta-Blue", G::tetra},
    {"tetraYellowRed", "Yellow-Red", G::tetra},
    {"tetraYellowGreen", "Yellow-Green", G::tetra},
    {"filmDensity", "Film Density", G::filmDensity},
    {"filmDensityWR", "Red Weight", G::filmDensity},
    {"filmDensityWG", "Green Weight", G::filmDensity},
    {"filmDensityWB", "Blue Weight", G::filmDensity},
    {"filmDensityLimitS", "Saturation Limiter", G::filmDensity},
    {"filmDensityLimitL", "Luma Limiter", G::filmDensity},
    {"filmSaturation", "Intensity", G::filmSaturation},
    {"filmSaturationLogOffset", "Blend", G::filmSaturation},
    {"filmSaturationSoftness", "Softness", G::filmSaturation},
    {"filmSaturationMidpoint", "Midpoint", G::filmSaturation},
    {"foliageSat", "Saturation", G::foliage},
    {"foliageTone", "Tone", G::foliage},
    {"foliageRange", "Range", G::foliage},
    {"colorGradeShadow", "Shadows", G::colorGrade},
    {"colorGradeMidtone", "Midtones", G::colorGrade},
    {"colorGradeHighlight", "Highlights", G::colorGrade},
    {"colorGradeGlobal", "Global", G::colorGrade},
    {"clarity", "Clarity", G::details},
    {"structure", "Structure", G::details},
    {"sharpness", "Sharpness", G::details},
    {"dehaze", "Dehaze", G::details},
    {"centre", "Centre", G::details},
    {"filmContrast", "Film Contrast", G::primaries},
    {"shadowToe", "Shadow Toe", G::primaries},
    {"highlightShoulder", "Highlight Shoulder", G::primaries},
    {"chromaticAberrationIntensity", "Intensity", G::chromaticAberration},
    {"chromaticAberrationFalloff", "Falloff", G::chromaticAberration},
    {"chromaticAberrationStart", "Start", G::chromaticAberration},
    {"chromaticAberrationRedShift", "Red Shift", G::chromaticAberration},
    {"chromaticAberrationBlueShift", "Blue Shift", G::chromaticAberration},
    {"fade", "Fade", G::details},
    {"grainIntensity", "Intensity", G::grain},
    {"grainSize", "Size", G::grain},
    {"grainRoughness", "Roughness", G::grain},
    {"halationIntensity", "Intensity", G::halation},
    {"halationRadius", "Radius", G::halation},
    {"halationColorIntensity", "Color Intensity", G::halation},
    {"halationColorTone", "Color Tone", G::halation},
    {"printPaperIntensity", "Paper Intensity", G::printSimulation},
    {"printHighlightRolloff", "Highlight Roll-off", G::printSimulation},
    {"printPaperTone", "Paper Tone", G::printSimulation},
    {"bloomIntensity", "Intensity", G::bloom},
    {"bloomThreshold", "Threshold", G::bloom},
    {"bloomRadius", "Radius", G::bloom},
    {"bloomWarmth", "Warmth", G::bloom},
    {"diffusionStrength", "Strength", G::diffusion},
    {"diffusionWarmth", "Warmth", G::diffusion},
    {"colorSeparationStrength", "Strength", G::colorSeparation},
    {"colorSeparationTargetHue", "Hue", G::colorSeparation},
    {"colorSeparationTargetSaturation", "Saturation", G::colorSeparation},
    {"colorSeparationComplementaryHue", "Color Shift", G::colorSeparation},
    {"colorSeparationHighSaturationMask", "Saturation Limiter", G::colorSeparation},
    {"colorSeparationLuminanceMask", "Highlights", G::colorSeparation},
    {"colorSeparationPreserveNeutrals", "Neutral Protection", G::colorSeparation},
    {"colorSeparationMethod", "Style", G::colorSeparation},
    {"colorSliceCentre", "Center", G::colorSlice},
    {"colorSliceHue", "Hue", G::colorSlice},
    {"colorSliceDensity", "Density", G::colorSlice},
    {"colorSliceSaturation", "Saturation", G::colorSlice},
    {"colorSliceGlobalDensity", "Density", G::colorSlice},
    {"colorSliceGlobalSaturation", "Saturation", G::colorSlice},
    {"colorSliceGlobalHue", "Hue", G::colorSlice},
    {"colorSliceDenDepth", "Den. Depth", G::colorSlice},
    {"colorSliceSatDepth", "Sat. Depth", G::colorSlice},
    {"colorSliceSatBalance", "Sat. Balance", G::colorSlice},
    {"primariesLift", "Lift", G::primariesWheels},
    {"primariesGamma", "Gamma", G::primariesWheels},
    {"primariesGain", "Gain", G::primariesWheels},
    {"primariesOffset", "Offset", G::primariesWheels},
    {"primariesLumMix", "Lum Mix", G::primariesWheels},
    {"hsvColorShift", "Color Shift", G::hsv},
    {"textureBlending", "Texture Blending", G::textures},
    {"lutIntensity", "Intensity", G::luts},
    {"toneCurves", "RGB Curves", G::toneCurves},
    {"resolveCurves", "Curves", G::resolveCurves},
    {"technicolor3StripR", "Red", G::technicolor3Strip},
    {"technicolor3StripG", "Green", G::technicolor3Strip},
    {"technicolor3StripB", "Blue", G::technicolor3Strip},
    {"splitTone2499LogFilmSaturation", "Film Saturation", G::splitTone2499Log},
    {"splitTone2499LogProcess", "Push & Pull", G::splitTone2499Log},
    {"splitTone2499LogStrength", "Strength", G::splitTone2499Log},
    {"bleachBypassStrength", "Strength", G::bleachBypass},
    {"bleachBypassDesaturation", "Desaturation", G::bleachBypass},
    {"bleachBypassContrast", "Contrast", G::bleachBypass},
    {"bleachBypassFill", "Fill", G::bleachBypass},
    {"bleachBypassShadowProtection", "Shadow Protection", G::bleachBypass},
    {"bleachBypassHighlightRecovery", "Highlights Recovery", G::bleachBypass},
    {"lensDistortionK1", "Distortion", G::lensDistortion},
    {"lensDistortionK2", "Cubic Distortion", G::lensDistortion},
    {"lensDistortionCA", "Fringing", G::lensDistortion},
    {"lensDistortionScale", "Scale", G::lensDistortion},
    {"crtDistortion", "Distortion Curve", G::crtEmulation},
    {"crtChromatic", "Chromatic Aberration", G::crtEmulation},
    {"crtScanlineIntensity", "Scanline Intensity", G::crtEmulation},
    {"crtScanlineFrequency", "Scanline Frequency", G::crtEmulation},
    {"crtBlend", "Blend", G::crtEmulation},
    {"crtInterlace", "Interlace", G::crtEmulation},
    {"crtRollBar", "Roll Bar", G::crtEmulation},
    {"blankingAspectRatio", "Aspect Ratio", G::blanking},
    {"blankingCustomRatio", "Custom Ratio", G::blanking},
    {"blankingScale", "Scale", G::blanking},
    {"blankingPanX", "Pan X", G::blanking},
    {"blankingPanY", "Pan Y", G::blanking},
};
constexpr std::size_t keyCount = std::size(keyRows);
static_assert(keyCount == caseIndex(K::blankingPanY) + 1);

struct AdjustmentException {
    AutoEditSliderType key;
    std::optional<AdjustmentType> adjustment;
};

// Where a key does not drive the adjustment of its own name.
constexpr AdjustmentException adjustmentExceptions[] = {
    {K::colorSpaceTransformTimelineColorSpace, std::nullopt},
    {K::colorSpaceTransformTimelineGamma, std::nullopt},
    {K::colorSpaceTransformInputColorSpace, std::nullopt},
    {K::colorSpaceTransformInputGamma, std::nullopt},
    {K::colorSpaceTransformOutputColorSpace, std::nullopt},
    {K::colorSpaceTransformOutputGamma, std::nullopt},
    {K::hsvColorShift, std::nullopt},
    {K::toneCurves, std::nullopt},
    {K::resolveCurves, std::nullopt},
    {K::blankingAspectRatio, std::nullopt},
    {K::filmDensity, A::filmDensityDen},
    {K::filmSaturation, A::filmSaturationAdjustment},
    {K::colorGradeShadow, A::colorGradeShadowColor},
    {K::colorGradeMidtone, A::colorGradeMidtoneColor},
    {K::colorGradeHighlight, A::colorGradeHighlightsColor},
    {K::colorGradeGlobal, A::colorGradeGlobalColor},
    {K::grainIntensity, A::grain},
    {K::halationIntensity, A::intensity0To1},
    {K::bloomIntensity, A::bloomV2Intensity},
    {K::bloomThreshold, A::bloomV2Threshold},
    {K::bloomRadius, A::bloomV2Radius},
    {K::bloomWarmth, A::bloomV2Warmth},
    {K::textureBlending, A::blending},
    {K::lutIntensity, A::intensity1To0},
};

const auto keyEntries = [] {
    std::array<EnumEntry<AutoEditSliderType, std::string_view>, keyCount> entries{};
    for (std::size_t i = 0; i < keyCount; ++i)
        entries[i] = {static_cast<AutoEditSliderType>(i), keyRows[i].raw};
    return entries;
}();

// The adjustment of each key, by case index: the rule, then the exceptions.
const auto keyAdjustments = [] {
    std::array<std::optional<AdjustmentType>, keyCount> adjustments{};
    for (std::size_t i = 0; i < keyCount; ++i)
        adjustments[i] = fromRawValue<AdjustmentType>(keyRows[i].raw);
    for (const AdjustmentException& exception : adjustmentExceptions)
        adjustments[caseIndex(exception.key)] = exception.adjustment;
    return adjustments;
}();

const auto keysByGroup = [] {
    std::array<std::vector<AutoEditSliderType>, caseIndex(SliderGroup::tetra) + 1> groups;
    for (std::size_t i = 0; i < keyCount; ++i)
        groups[caseIndex(keyRows[i].group)].push_back(static_cast<AutoEditSliderType>(i));
    return groups;
}();

} // namespace

std::span<const EnumEntry<AutoEditSliderType, std::string_view>> EnumTraits<AutoEditSliderType>::entries() {
    return keyEntries;
}

std::string title(AutoEditSliderType key) {
    return localized(keyRows[caseIndex(key)].title);
}

SliderGroup group(AutoEditSliderType key) {
    return keyRows[caseIndex(key)].group;
}

std::optional<AdjustmentType> adjustmentType(AutoEditSliderType key) {
    return keyAdjustments[caseIndex(key)];
}

std::span<const AutoEditSliderType> cases(SliderGroup group) {
    return keysByGroup[caseIndex(group)];
}

std::optional<AutoEditSliderType> autoEditKey(AdjustmentType type) {
    for (std::size_t i = 0; i < keyCount; ++i)
        if (keyAdjustments[i] == type)
            return static_cast<AutoEditSliderType>(i);
    return std::nullopt;
}

AutoEditSliderType autoEditKeyOrExposure(AdjustmentType type) {
    return autoEditKey(type).value_or(AutoEditSliderType::exposure);
}

} // namespace velisto
