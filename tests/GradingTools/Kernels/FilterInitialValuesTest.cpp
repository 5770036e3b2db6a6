// The values every grading filter object starts from, as one table per class,
// checked on fresh objects and on the filters a new render pipeline owns.
// The filters hold the only copy of these values, so a changed initial value
// shows here as a deliberate edit.
#include "GradingTools/Kernels/BloomFilter.h"
#include "GradingTools/Kernels/ColorGradeFilter.h"
#include "GradingTools/Kernels/ColorSliceFilter.h"
#include "GradingTools/Kernels/ColorSpaceTransformFilter.h"
#include "GradingTools/Kernels/CompositingFilters.h"
#include "GradingTools/Kernels/DiffusionFilter.h"
#include "GradingTools/Kernels/HalationFilter.h"
#include "GradingTools/Kernels/MaskRangeFilters.h"
#include "GradingTools/Kernels/MultiBandHSVMetalFilter.h"
#include "GradingTools/Kernels/PrimariesWheelsFilter.h"
#include "GradingTools/Kernels/ResolveCurvesFilter.h"
#include "GradingTools/Kernels/ResolveHighlightsShadowsFilter.h"
#include "GradingTools/Kernels/ShaderFilters.h"
#include "GradingTools/Kernels/SplitScreenFilter.h"
#include "GradingTools/Pipeline/RenderPipeline.h"
#include "GradingTools/Values/EditorFilterTypes.h"

#include <gtest/gtest.h>

#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace velisto {
namespace {

// Every property as a list of numbers: scalars, flags and enumeration cases
// as one entry, vectors and lists component by component. Expected values are
// written as the float literals the members are declared with, so equality
// is exact.
using Numbers = std::vector<double>;

template <class T>
requires std::is_arithmetic_v<T> Numbers numbers(T value) {
    return {static_cast<double>(value)};
}
template <class E>
requires std::is_enum_v<E> Numbers numbers(E value) {
    return {static_cast<double>(std::to_underlying(value))};
}
Numbers numbers(Vec2 v) {
    return {v.x, v.y};
}
Numbers numbers(Vec3 v) {
    return {v.x, v.y, v.z};
}
Numbers numbers(const std::vector<float>& values) {
    return {values.begin(), values.end()};
}
Numbers numbers(const std::vector<CIVectorCodableWrapper>& bands) {
    Numbers all;
    for (const auto& band : bands)
        all.insert(all.end(), band.vector.begin(), band.vector.end());
    return all;
}

Numbers repeated(int count, const Numbers& values) {
    Numbers all;
    for (int i = 0; i < count; ++i)
        all.insert(all.end(), values.begin(), values.end());
    return all;
}

const Numbers kRec709Luma{0.2126f, 0.7152f, 0.0722f};

struct Initial {
    std::string_view property;
    Numbers actual;
    Numbers expected;
};
using InitialTable = std::vector<Initial>;

void expectInitial(std::string_view object, const InitialTable& table) {
    for (const Initial& row : table)
        EXPECT_EQ(row.actual, row.expected) << object << '.' << row.property;
}

// One table per class: its stored properties and the values they start at.

InitialTable initialValues(const FadeFilter& f) {
    return {{"inputIntensity", numbers(f.inputIntensity), {0}}, {"inputImage", numbers(!!f.inputImage), {0}}};
}

InitialTable initialValues(const MaskingAlphaFilter& f) {
    return {{"inputAttribute", numbers(f.inputAttribute), {0}},
            {"inputFilter", numbers(!!f.inputFilter), {0}},
            {"inputImage", numbers(!!f.inputImage), {0}}};
}

// The eight bands (red ... magenta) of the multi-band HSV core.
InitialTable initialValues(const MultiBandHSVMetalFilter& f) {
    return {{"hsv.inputShift", numbers(f.hsv.inputShift), repeated(8, {0, 1, 1})}};
}

InitialTable initialValues(const TempTintHueCIFilter& f) {
    return {{"temperature", numbers(f.temperature), {0}},
            {"tint", numbers(f.tint), {0}},
            {"hue", numbers(f.hue), {0}}};
}

InitialTable initialValues(const BlankingFilter& f) {
    return {{"targetAspectRatio", numbers(f.targetAspectRatio), {1.85f}},
            {"scale", numbers(f.scale), {1}},
            {"panOffset", numbers(f.panOffset), {0, 0}}};
}

InitialTable initialValues(const BleachBypassFilter& f) {
    return {{"strength", numbers(f.strength), {0}},
            {"desaturation", numbers(f.desaturation), {0.5f}},
            {"contrast", numbers(f.contrast), {1}},
            {"fill", numbers(f.fill), {0}},
            {"shadowProtection", numbers(f.shadowProtection), {0}},
            {"highlightRecovery", numbers(f.highlightRecovery), {0}}};
}

InitialTable initialValues(const BloomFilter& f) {
    return {{"outputPixelFormat", numbers(f.outputPixelFormat), {0}},
            {"intensity", numbers(f.intensity), {0}},
            {"threshold", numbers(f.threshold), {0.2f}},
            {"softKnee", numbers(f.softKnee), {0.5f}},
            {"sampleScale", numbers(f.sampleScale), {1}},
            {"tentBoost", numbers(f.tentBoost), {1.35f}},
            {"warmth", numbers(f.warmth), {0}},
            {"lumaCoeff", numbers(f.lumaCoeff), kRec709Luma}};
}

InitialTable initialValues(const CRTEmulationFilter& f) {
    return {{"distortion", numbers(f.distortion), {0}},
            {"chroma", numbers(f.chroma), {0.005f}},
            {"scanlineIntensity", numbers(f.scanlineIntensity), {0.3f}},
            {"scanlineFrequency", numbers(f.scanlineFrequency), {800}},
            {"blend", numbers(f.blend), {0}},
            {"time", numbers(f.time), {0}},
            {"interlace", numbers(f.interlace), {0.5f}},
            {"rollBar", numbers(f.rollBar), {0}}};
}

// The single-parameter shader filters.
InitialTable initialValues(const CentreFilterMetal& f) {
    return {{"amount", numbers(f.amount), {0}}};
}
InitialTable initialValues(const ClarityFilterMetal& f) {
    return {{"intensity", numbers(f.intensity), {0}}};
}
InitialTable initialValues(const ContrastFilter& f) {
    return {{"contrast", numbers(f.contrast), {0}}};
}
InitialTable initialValues(const DehazeFilterMetal& f) {
    return {{"amount", numbers(f.amount), {0}}};
}
InitialTable initialValues(const ExposureFilter& f) {
    return {{"exposure", numbers(f.exposure), {0}}};
}
InitialTable initialValues(const ImageDetailsFilter& f) {
    return {{"sharpness", numbers(f.sharpness), {0}}};
}
InitialTable initialValues(const StructureFilterMetal& f) {
    return {{"amount", numbers(f.amount), {0}}};
}
// Film contrast, shadow toe and highlight shoulder.
InitialTable initialValues(const FilmCurveFilter& f) {
    return {{"amount", numbers(f.amount), {0}}};
}

InitialTable initialValues(const ChromaticAberrationFilter& f) {
    return {{"intensity", numbers(f.intensity), {0}},
            {"falloff", numbers(f.falloff), {2}},
            {"start", numbers(f.start), {0}},
            {"redShift", numbers(f.redShift), {1}},
            {"blueShift", numbers(f.blueShift), {-1}}};
}

InitialTable initialValues(const ColorGradeMetalFilter& f) {
    return {{"tint", numbers(f.tint), {1, 1, 1}},
            {"style", numbers(f.style), {0}},
            {"intensity", numbers(f.intensity), {1}},
            {"lumaCoeff", numbers(f.lumaCoeff), kRec709Luma}};
}

// The editor's colour-grade wheel: neutral colour, full mix, no style.
InitialTable initialValues(const ColorGradeFilter& f) {
    return {{"inputStyle", numbers(f.inputStyle.has_value()), {0}},
            {"inputOpacity", numbers(f.inputOpacity), {1}},
            {"inputGreen", numbers(f.inputGreen), {1}},
            {"inputBlue", numbers(f.inputBlue), {1}},
            {"inputIntensity", numbers(f.inputIntensity), {1}},
            {"inputBackgroundImage", numbers(!!f.inputBackgroundImage), {0}}};
}

InitialTable initialValues(const ColorSeparationFilter& f) {
    return {{"strength", numbers(f.strength), {0}},
            {"targetHue", numbers(f.targetHue), {18}},
            {"targetSaturation", numbers(f.targetSaturation), {0.05f}},
            {"complementaryHue", numbers(f.complementaryHue), {0}},
            {"highSaturationMask", numbers(f.highSaturationMask), {0.75f}},
            {"luminanceMask", numbers(f.luminanceMask), {0.6f}},
            {"preserveNeutrals", numbers(f.preserveNeutrals), {0}},
            {"separationMethod", numbers(f.separationMethod), {0}},
            {"colorWash", numbers(f.colorWash), {0}},
            {"displayMode", numbers(f.displayMode), numbers(ColorSeparationDisplayMode::maskOff)}};
}

// Density is a signed change around 0 (the slider's neutral), so a fresh
// filter is the identity its neutral test expects.
InitialTable initialValues(const ColorSliceFilter& f) {
    return {{"centre", numbers(f.centre), Numbers(7, 0)},
            {"hue", numbers(f.hue), Numbers(7, 0)},
            {"density", numbers(f.density), Numbers(7, 0)},
            {"saturation", numbers(f.saturation), Numbers(7, 1)},
            {"globalDensity", numbers(f.globalDensity), {0}},
            {"globalSaturation", numbers(f.globalSaturation), {1}},
            {"globalHue", numbers(f.globalHue), {0}},
            {"denDepth", numbers(f.denDepth), {0}},
            {"satDepth", numbers(f.satDepth), {0}},
            {"satBalance", numbers(f.satBalance), {0}},
            {"previewedSlice", numbers(f.previewedSlice.has_value()), {0}}};
}

// Everything but the four codes, which the pipeline's brackets set for the
// space of the filter they surround.
InitialTable transformLimits(const ColorSpaceTransformFilter& f) {
    return {{"toneMappingEnabled", numbers(f.toneMappingEnabled), {0}},
            {"maxInputNits", numbers(f.maxInputNits), {10000}},
            {"maxOutputNits", numbers(f.maxOutputNits), {100}}};
}

// Rec. 709 primaries (13) and transfer function (12) on both sides.
InitialTable initialValues(const ColorSpaceTransformFilter& f) {
    InitialTable table{{"inputColorSpace", numbers(f.inputColorSpace), {13}},
                       {"inputGamma", numbers(f.inputGamma), {12}},
                       {"outputColorSpace", numbers(f.outputColorSpace), {13}},
                       {"outputGamma", numbers(f.outputGamma), {12}}};
    for (Initial& row : transformLimits(f))
        table.push_back(std::move(row));
    return table;
}

InitialTable initialValues(const DesatchFilter& f) {
    return {{"globalSat", numbers(f.globalSat), {0}}, {"redSat", numbers(f.redSat), {0}},
            {"greenSat", numbers(f.greenSat), {0}},   {"blueSat", numbers(f.blueSat), {0}},
            {"cyanSat", numbers(f.cyanSat), {0}},     {"magentaSat", numbers(f.magentaSat), {0}},
            {"yellowSat", numbers(f.yellowSat), {0}}};
}

InitialTable initialValues(const DiffusionFilter& f) {
    return {{"outputPixelFormat", numbers(f.outputPixelFormat), {0}},
            {"family", numbers(f.family), numbers(DiffusionFilter::Family::proMist)},
            {"strength", numbers(f.strength), {0}},
            {"warmthOffset", numbers(f.warmthOffset), {0}},
            {"sampleScale", numbers(f.sampleScale), {1}}};
}

InitialTable initialValues(const FilmDensityFilter& f) {
    return {{"p_Den", numbers(f.p_Den), {0}},        {"p_WR", numbers(f.p_WR), {1}},
            {"p_WG", numbers(f.p_WG), {1}},          {"p_WB", numbers(f.p_WB), {1}},
            {"p_LimitS", numbers(f.p_LimitS), {0}},  {"p_LimitL", numbers(f.p_LimitL), {0}},
            {"p_Display", numbers(f.p_Display), {0}}};
}

InitialTable initialValues(const FilmSaturationFilter& f) {
    return {{"saturationAdjustment", numbers(f.saturationAdjustment), {1}},
            {"logOffset", numbers(f.logOffset), {1}},
            {"opt", numbers(f.opt), {0}},
            {"softness", numbers(f.softness), {0.5f}},
            {"midpoint", numbers(f.midpoint), {0.5f}}};
}

InitialTable initialValues(const FoliageAdjustFilter& f) {
    return {{"foliageC", numbers(f.foliageC), {0}},
            {"foliageY", numbers(f.foliageY), {0}},
            {"foliageR", numbers(f.foliageR), {0}}};
}

InitialTable initialValues(const GrainFilter& f) {
    return {{"grain", numbers(f.grain), {0}},
            {"size", numbers(f.size), {1}},
            {"roughness", numbers(f.roughness), {1}},
            {"time", numbers(f.time), {0}},
            {"lumaCoeff", numbers(f.lumaCoeff), kRec709Luma}};
}

InitialTable initialValues(const HalationFilter& f) {
    return {{"outputPixelFormat", numbers(f.outputPixelFormat), {0}},
            {"intensity", numbers(f.intensity), {0}},
            {"radius", numbers(f.radius), {0.5f}},
            {"colorIntensity", numbers(f.colorIntensity), {0.5f}},
            {"colorTone", numbers(f.colorTone), {1}}};
}

// The legacy and the mask-table highlights and shadows.
template <class F>
requires std::same_as<F, HighlightsShadowsCIFilter> || std::same_as<F, ResolveHighlightsShadowsFilter>
    InitialTable initialValues(const F& f) {
    return {{"highlights", numbers(f.highlights), {0}}, {"shadows", numbers(f.shadows), {0}}};
}

InitialTable initialValues(const LensDistortionFilter& f) {
    return {{"k1", numbers(f.k1), {0}},
            {"k2", numbers(f.k2), {0}},
            {"caStrength", numbers(f.caStrength), {0}},
            {"scale", numbers(f.scale), {1}},
            {"edgeTransparent", numbers(f.edgeTransparent), {0}}};
}

InitialTable initialValues(const LuminanceRangeMaskFilter& f) {
    return {{"lumEnabled", numbers(f.lumEnabled), {1}},
            {"low", numbers(f.low), {0}},
            {"high", numbers(f.high), {1}},
            {"feather", numbers(f.feather), {0.05f}},
            {"featherHigh", numbers(f.featherHigh), {0.05f}},
            {"hueEnabled", numbers(f.hueEnabled), {0}},
            {"hueCenter", numbers(f.hueCenter), {0}},
            {"hueWidth", numbers(f.hueWidth), {0.15f}},
            {"hueSoft", numbers(f.hueSoft), {0.02f}},
            {"satEnabled", numbers(f.satEnabled), {0}},
            {"satLow", numbers(f.satLow), {0}},
            {"satHigh", numbers(f.satHigh), {1}},
            {"satSoftLow", numbers(f.satSoftLow), {0.05f}},
            {"satSoftHigh", numbers(f.satSoftHigh), {0.05f}},
            {"invert", numbers(f.invert), {0}}};
}

InitialTable initialValues(const MatteRefineFilter& f) {
    return {{"cleanBlack", numbers(f.cleanBlack), {0}},
            {"cleanWhite", numbers(f.cleanWhite), {0}},
            {"blackPoint", numbers(f.blackPoint), {0}},
            {"whitePoint", numbers(f.whitePoint), {1}}};
}

InitialTable initialValues(const PrimariesWheelsFilter& f) {
    return {{"lift", numbers(f.lift), {0, 0, 0}},
            {"gamma", numbers(f.gamma), {0, 0, 0}},
            {"gain", numbers(f.gain), {1, 1, 1}},
            {"offset", numbers(f.offset), {25, 25, 25}},
            {"masterLift", numbers(f.masterLift), {0}},
            {"masterGamma", numbers(f.masterGamma), {0}},
            {"masterGain", numbers(f.masterGain), {1}},
            {"lumMix", numbers(f.lumMix), {100}},
            {"forcesRenderWhenNeutral", numbers(f.forcesRenderWhenNeutral), {0}}};
}

// paperType -1 is no paper.
InitialTable initialValues(const PrintSimulationFilter& f) {
    return {{"paperType", numbers(f.paperType), {-1}},
            {"paperIntensity", numbers(f.paperIntensity), {0.5f}},
            {"highlightRolloff", numbers(f.highlightRolloff), {0}},
            {"paperTone", numbers(f.paperTone), {0}}};
}

InitialTable initialValues(const RGBMixerFilter& f) {
    return {{"redOutput", numbers(f.redOutput), {1, 0, 0}},
            {"greenOutput", numbers(f.greenOutput), {0, 1, 0}},
            {"blueOutput", numbers(f.blueOutput), {0, 0, 1}},
            {"preservesLuminance", numbers(f.preservesLuminance), {1}},
            {"isMonochrome", numbers(f.isMonochrome), {0}},
            {"monoWeights", numbers(f.monoWeights), kRec709Luma},
            {"forcesRenderWhenNeutral", numbers(f.forcesRenderWhenNeutral), {0}}};
}

InitialTable initialValues(const ResolveCurvesFilter& f) {
    return {{"outputPixelFormat", numbers(f.outputPixelFormat), {0}},
            {"value.activeCurve", numbers(f.value().activeCurve),
             numbers(payload::ResolveCurves::CurveKind::hueVsHue)},
            {"value.bezierEnabled", numbers(f.value().bezierEnabled), {0}},
            {"value differs from the default curves", numbers(f.value().differsFromDefault()), {0}},
            {"cachedLookupImage", numbers(f.hasCachedLookup()), {0}}};
}

InitialTable initialValues(const SixColorValueFilter& f) {
    return {{"red", numbers(f.red), {0}},
            {"green", numbers(f.green), {0}},
            {"blue", numbers(f.blue), {0}},
            {"cyan", numbers(f.cyan), {0}},
            {"magenta", numbers(f.magenta), {0}},
            {"yellow", numbers(f.yellow), {0}},
            {"strength", numbers(f.strength), {0.5f}}};
}

InitialTable initialValues(const SplitTone2499LogFilter& f) {
    return {{"filmSaturation", numbers(f.filmSaturation), {1}},
            {"process", numbers(f.process), {0}},
            {"preset", numbers(f.preset), {0}},
            {"strength", numbers(f.strength), {1}}};
}

InitialTable initialValues(const SplitScreenFilter& f) {
    return {{"position", numbers(f.position), {0.5f}},
            {"orientation", numbers(f.orientation), numbers(SplitScreenFilter::Orientation::vertical)},
            {"showDivider", numbers(f.showDivider), {1}},
            {"dividerWidth", numbers(f.dividerWidth), {2}},
            {"dividerColor", numbers(f.dividerColor), {1, 1, 1}},
            {"images", numbers(f.inputImage || f.processedImage), {0}}};
}

InitialTable initialValues(const Technicolor3StripFilter& f) {
    return {{"adjLevelR", numbers(f.adjLevelR), {0}},
            {"adjLevelG", numbers(f.adjLevelG), {0}},
            {"adjLevelB", numbers(f.adjLevelB), {0}},
            {"preserveClipping", numbers(f.preserveClipping), {1}}};
}

InitialTable initialValues(const TetraFilter& f) {
    const Numbers amounts{f.rG, f.rB, f.gR, f.gB, f.bR, f.bG, f.cG, f.cB, f.mR, f.mB, f.yR, f.yG};
    return {{"rG ... yG", amounts, Numbers(12, 0)}};
}

InitialTable initialValues(const WhitesAndBlacksFilter& f) {
    return {{"whites", numbers(f.whites), {0}},
            {"blacks", numbers(f.blacks), {0}},
            {"lumaCoeff", numbers(f.lumaCoeff), kRec709Luma}};
}

// The pipeline's own neutral stages.
InitialTable initialValues(const BrightnessFilter& f) {
    return {{"brightness", numbers(f.brightness), {0}}};
}
InitialTable initialValues(const SaturationFilter& f) {
    return {{"saturation", numbers(f.saturation), {1}}};
}
InitialTable initialValues(const VibranceFilter& f) {
    return {{"amount", numbers(f.amount), {0}}};
}
InitialTable initialValues(const HueRotationFilter& f) {
    return {{"hueTurns", numbers(f.hueTurns), {0}}};
}
InitialTable initialValues(const VignetteFilter& f) {
    return {{"amount", numbers(f.amount), {0}}};
}
InitialTable initialValues(const NoiseReductionFilter& f) {
    return {{"strength", numbers(f.strength), {0}}};
}
InitialTable initialValues(const ToneCurveFilter& f) {
    const Numbers identity{0, 0.25f, 0.5f, 0.75f, 1};
    auto curve = [](const ToneCurveFilter::Points& p) { return Numbers(p.begin(), p.end()); };
    return {{"composite", curve(f.composite), identity},
            {"red", curve(f.red), identity},
            {"green", curve(f.green), identity},
            {"blue", curve(f.blue), identity}};
}
InitialTable initialValues(const GrainOverlayNode& f) {
    return {{"blendMode", numbers(f.blendMode()), numbers(BlendMode::Normal)},
            {"texture", numbers(!!f.texture()), {0}},
            {"intensity", numbers(f.intensity()), {0}}};
}

template <class F>
void expectFreshInitial(std::string_view name) {
    const F filter{};
    expectInitial(name, initialValues(filter));
}

TEST(FilterInitialValues, FreshFilterObjectsStartAtTheirTables) {
    expectFreshInitial<FadeFilter>("FadeFilter");
    expectFreshInitial<MaskingAlphaFilter>("MaskingAlphaFilter");
    expectFreshInitial<MultiBandHSVMetalFilter>("MultiBandHSVMetalFilter");
    expectFreshInitial<TempTintHueCIFilter>("TempTintHueCIFilter");
    expectFreshInitial<BlankingFilter>("BlankingFilter");
    expectFreshInitial<BleachBypassFilter>("BleachBypassFilter");
    expectFreshInitial<BloomFilter>("BloomFilter");
    expectFreshInitial<CRTEmulationFilter>("CRTEmulationFilter");
    expectFreshInitial<CentreFilterMetal>("CentreFilterMetal");
    expectFreshInitial<ClarityFilterMetal>("ClarityFilterMetal");
    expectFreshInitial<ContrastFilter>("ContrastFilter");
    expectFreshInitial<DehazeFilterMetal>("DehazeFilterMetal");
    expectFreshInitial<ExposureFilter>("ExposureFilter");
    expectFreshInitial<ImageDetailsFilter>("ImageDetailsFilter");
    expectFreshInitial<StructureFilterMetal>("StructureFilterMetal");
    expectFreshInitial<FilmContrastFilter>("FilmContrastFilter");
    expectFreshInitial<ShadowToeFilter>("ShadowToeFilter");
    expectFreshInitial<HighlightShoulderFilter>("HighlightShoulderFilter");
    expectFreshInitial<ChromaticAberrationFilter>("ChromaticAberrationFilter");
    expectFreshInitial<ColorGradeMetalFilter>("ColorGradeMetalFilter");
    expectFreshInitial<ColorGradeFilter>("ColorGradeFilter");
    expectFreshInitial<ColorSeparationFilter>("ColorSeparationFilter");
    expectFreshInitial<ColorSliceFilter>("ColorSliceFilter");
    expectFreshInitial<ColorSpaceTransformFilter>("ColorSpaceTransformFilter");
    expectFreshInitial<DesatchFilter>("DesatchFilter");
    expectFreshInitial<DiffusionFilter>("DiffusionFilter");
    expectFreshInitial<FilmDensityFilter>("FilmDensityFilter");
    expectFreshInitial<FilmSaturationFilter>("FilmSaturationFilter");
    expectFreshInitial<FoliageAdjustFilter>("FoliageAdjustFilter");
    expectFreshInitial<GrainFilter>("GrainFilter");
    expectFreshInitial<HalationFilter>("HalationFilter");
    expectFreshInitial<HighlightsShadowsCIFilter>("HighlightsShadowsCIFilter");
    expectFreshInitial<ResolveHighlightsShadowsFilter>("ResolveHighlightsShadowsFilter");
    expectFreshInitial<LensDistortionFilter>("LensDistortionFilter");
    expectFreshInitial<LuminanceRangeMaskFilter>("LuminanceRangeMaskFilter");
    expectFreshInitial<MatteRefineFilter>("MatteRefineFilter");
    expectFreshInitial<PrimariesWheelsFilter>("PrimariesWheelsFilter");
    expectFreshInitial<PrintSimulationFilter>("PrintSimulationFilter");
    expectFreshInitial<RGBMixerFilter>("RGBMixerFilter");
    expectFreshInitial<ResolveCurvesFilter>("ResolveCurvesFilter");
    expectFreshInitial<SixColorValueFilter>("SixColorValueFilter");
    expectFreshInitial<SplitTone2499LogFilter>("SplitTone2499LogFilter");
    expectFreshInitial<SplitScreenFilter>("SplitScreenFilter");
    expectFreshInitial<Technicolor3StripFilter>("Technicolor3StripFilter");
    expectFreshInitial<TetraFilter>("TetraFilter");
    expectFreshInitial<WhitesAndBlacksFilter>("WhitesAndBlacksFilter");
}

// A new pipeline's filters are fresh objects: nothing is tuned at
// construction except the codes of the bracketing transforms.
TEST(FilterInitialValues, ANewPipelineHoldsFreshFilters) {
    const RenderPipeline pipeline("initial-values", {});
    EXPECT_FALSE(pipeline.useLegacyHighlightsShadows);
    EXPECT_EQ(pipeline.id(), "initial-values");
    const PipelineFilters& p = pipeline.filters();

    const std::vector<std::pair<std::string_view, InitialTable>> stages{
        {"tempTintHueFilter", initialValues(p.tempTintHueFilter)},
        {"hueFilter", initialValues(p.hueFilter)},
        {"exposure", initialValues(p.exposure)},
        {"highlightsShadows", initialValues(p.highlightsShadows)},
        {"resolveHighlightsShadows", initialValues(p.resolveHighlightsShadows)},
        {"whitesAndBlacks", initialValues(p.whitesAndBlacks)},
        {"contrast", initialValues(p.contrast)},
        {"filmDensity", initialValues(p.filmDensity)},
        {"filmSaturationFilter", initialValues(p.filmSaturationFilter)},
        {"brightness", initialValues(p.brightness)},
        {"saturation", initialValues(p.saturation)},
        {"vibrance", initialValues(p.vibrance)},
        {"desatchFilter", initialValues(p.desatchFilter)},
        {"sixColorValueFilter", initialValues(p.sixColorValueFilter)},
        {"tetraFilter", initialValues(p.tetraFilter)},
        {"sharpness", initialValues(p.sharpness)},
        {"noiseReductionFilter", initialValues(p.noiseReductionFilter)},
        {"grainFilter", initialValues(p.grainFilter)},
        {"chromaticAberrationFilter", initialValues(p.chromaticAberrationFilter)},
        {"fadeFilter", initialValues(p.fadeFilter)},
        {"dehazeFilter", initialValues(p.dehazeFilter)},
        {"clarityFilter", initialValues(p.clarityFilter)},
        {"structureFilter", initialValues(p.structureFilter)},
        {"centreFilter", initialValues(p.centreFilter)},
        {"vignetteFilter", initialValues(p.vignetteFilter)},
        {"filmContrastFilter", initialValues(p.filmContrastFilter)},
        {"shadowToeFilter", initialValues(p.shadowToeFilter)},
        {"highlightShoulderFilter", initialValues(p.highlightShoulderFilter)},
        {"colorGradeHighlightsMetalFilter", initialValues(p.colorGradeHighlightsMetalFilter)},
        {"colorGradeShadowsMetalFilter", initialValues(p.colorGradeShadowsMetalFilter)},
        {"colorGradeMidtonesMetalFilter", initialValues(p.colorGradeMidtonesMetalFilter)},
        {"colorGradeGlobalMetalFilter", initialValues(p.colorGradeGlobalMetalFilter)},
        {"bloomFilter", initialValues(p.bloomFilter)},
        {"diffusionFilter", initialValues(p.diffusionFilter)},
        {"hsvFilter", initialValues(p.hsvFilter)},
        {"colorSeparationFilter", initialValues(p.colorSeparationFilter)},
        {"inputColorSpaceTransformFilter", initialValues(p.inputColorSpaceTransformFilter)},
        {"outputColorSpaceTransformFilter", initialValues(p.outputColorSpaceTransformFilter)},
        {"halationFilter", initialValues(p.halationFilter)},
        {"printSimulationFilter", initialValues(p.printSimulationFilter)},
        {"foliageAdjustFilter", initialValues(p.foliageAdjustFilter)},
        {"resolveCurvesFilter", initialValues(p.resolveCurvesFilter)},
        {"technicolor3StripFilter", initialValues(p.technicolor3StripFilter)},
        {"splitTone2499LogFilter", initialValues(p.splitTone2499LogFilter)},
        {"bleachBypassFilter", initialValues(p.bleachBypassFilter)},
        {"colorSliceFilter", initialValues(p.colorSliceFilter)},
        {"primariesWheelsFilter", initialValues(p.primariesWheelsFilter)},
        {"rgbMixerFilter", initialValues(p.rgbMixerFilter)},
        {"lensDistortionFilter", initialValues(p.lensDistortionFilter)},
        {"crtEmulationFilter", initialValues(p.crtEmulationFilter)},
        {"blankingFilter", initialValues(p.blankingFilter)},
        {"toneCurves", initialValues(p.toneCurves)},
        {"grainOverlayNode", initialValues(p.grainOverlayNode)},
        {"splitScreenFilter", initialValues(p.splitScreenFilter)},
    };
    for (const auto& [name, table] : stages)
        expectInitial(name, table);

    std::vector<const TransformPair*> pairs;
    for (const TransformPair& pair : p.brackets)
        pairs.push_back(&pair);
    pairs.push_back(&p.linearToLogIntermediate);
    for (const TransformPair* pair : pairs) {
        expectInitial("bracket pre", transformLimits(pair->pre));
        expectInitial("bracket post", transformLimits(pair->post));
    }
}

// The filters start where the neutral filter values put them, so a default
// grade hands every filter the numbers it already holds.
TEST(FilterInitialValues, FiltersStartAtTheNeutralFilterValues) {
    auto filterValue = [](const SliderConfig& slider) {
        return numbers(static_cast<float>(slider.filterValue()));
    };
    const payload::BleachBypass bleach;
    const payload::CRTEmulation crt;
    const payload::ColorSeparation separation;
    const payload::ChromaticAberration aberration;
    const payload::Halation halation;
    const BleachBypassFilter bleachFilter;
    const CRTEmulationFilter crtFilter;
    const ColorSeparationFilter separationFilter;
    const ChromaticAberrationFilter aberrationFilter;
    const HalationFilter halationFilter;
    expectInitial(
        "neutral values",
        {{"bleach desaturation", numbers(bleachFilter.desaturation), filterValue(bleach.desaturation)},
         {"bleach contrast", numbers(bleachFilter.contrast), filterValue(bleach.contrast)},
         {"CRT chroma", numbers(crtFilter.chroma), filterValue(crt.chromatic)},
         {"CRT scanline frequency", numbers(crtFilter.scanlineFrequency), filterValue(crt.scanlineFrequency)},
         {"CRT interlace", numbers(crtFilter.interlace), filterValue(crt.interlace)},
         {"separation target hue", numbers(separationFilter.targetHue), filterValue(separation.targetHue)},
         {"separation luminance mask", numbers(separationFilter.luminanceMask),
          filterValue(separation.luminanceMask)},
         {"aberration falloff", numbers(aberrationFilter.falloff), filterValue(aberration.falloff)},
         {"aberration blue shift", numbers(aberrationFilter.blueShift), filterValue(aberration.blueShift)},
         {"halation colour tone", numbers(halationFilter.colorTone), filterValue(halation.colorTone)}});

    const ColorSpaceTransformFilter transform;
    using CST = payload::ColorSpaceTransform;
    EXPECT_EQ(transform.inputColorSpace, shaderIndex(CST::ColorSpace::rec709));
    EXPECT_EQ(transform.outputColorSpace, shaderIndex(CST::ColorSpace::rec709));
    EXPECT_EQ(transform.inputGamma, shaderIndex(CST::Gamma::rec709));
    EXPECT_EQ(transform.outputGamma, shaderIndex(CST::Gamma::rec709));
    EXPECT_EQ(transform.maxInputNits, CST::maxInputNits);

    EXPECT_EQ(PrintSimulationFilter{}.paperType, rawValue(PrintPaperType::none));
    EXPECT_EQ(PrimariesWheelsFilter{}.offset[1], 25);
    EXPECT_EQ(BlankingFilter{}.targetAspectRatio, 1.85f);
    // The filter's families are the value model's, case for case.
    EXPECT_EQ(std::to_underlying(DiffusionFilter{}.family), std::to_underlying(payload::Diffusion{}.family));
    EXPECT_EQ(std::to_underlying(DiffusionFilter::Family::proMist),
              std::to_underlying(DiffusionFamily::proMist));
    EXPECT_FALSE(ResolveCurvesFilter{}.value().differsFromDefault());
}

} // namespace
} // namespace velisto
