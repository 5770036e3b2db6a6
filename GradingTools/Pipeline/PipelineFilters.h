#pragma once

// The long-lived filter objects of one RenderPipeline, named as the chain
// names its stages. The binding (bindFilters) overwrites their parameters
// from the store before every render; the chain (FilterChain.h) applies
// them. Filters only store parameters: applying one builds a new, immutable
// recipe, so a rendered image never depends on later changes here.

#include "GradingTools/Kernels/BloomFilter.h"
#include "GradingTools/Kernels/ColorGradeFilter.h"
#include "GradingTools/Kernels/ColorSliceFilter.h"
#include "GradingTools/Kernels/ColorSpaceTransformFilter.h"
#include "GradingTools/Kernels/CompositingFilters.h"
#include "GradingTools/Kernels/DiffusionFilter.h"
#include "GradingTools/Kernels/HalationFilter.h"
#include "GradingTools/Kernels/MultiBandHSVMetalFilter.h"
#include "GradingTools/Kernels/PrimariesWheelsFilter.h"
#include "GradingTools/Kernels/ResolveCurvesFilter.h"
#include "GradingTools/Kernels/ResolveHighlightsShadowsFilter.h"
#include "GradingTools/Kernels/ShaderFilters.h"
#include "GradingTools/Kernels/SplitScreenFilter.h"
#include "GradingTools/Pipeline/AdjustmentFilters.h"
#include "GradingTools/Pipeline/GrainOverlayNode.h"
#include "GradingTools/Store/FilterSnapshot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velisto {

// The filters that leave the working space for a space of their own while
// the edit's colour space transform is on, each with a pre and a post
// transform.
enum class Bracket : std::uint8_t {
    hsv,
    colorSeparation,
    desatch,
    sixColor,
    filmDensity,
    filmSat,
    resolveCurves,
    splitTone2499Log,
    foliage,
    highlightsShadows,
    resolveHL,
    primariesWheels,
    rgbMixer,
    brightness,
    contrast,
    saturation,
    vibrance,
    luts,
    printSimulation,
    bleachBypass,
    hue,
};
inline constexpr std::size_t bracketCount = 21;

// The space a bracketed filter works in. The pre and post transforms of the
// encoded spaces only change primaries (to and from linear Rec. 709); the
// chain adds the engine's own encoding, which is vectorised and merges with
// its neighbours, so the pair as a whole is the transform into the encoded
// space and back. The LUT stack takes linear Rec. 709 engine images (each
// cube encodes for itself).
enum class FilterSpace : std::uint8_t {
    display,         // Rec. 709 primaries, sRGB-encoded
    rec709Signal,    // Rec. 709 primaries, Rec. 709-encoded
    logIntermediate, // DaVinci Wide Gamut, DaVinci Intermediate
    linearRec709,    // Rec. 709 primaries, linear
};
// The engine encoding of an encoded space; none for the log and linear ones.
std::optional<ColorSpaceId> engineEncoding(FilterSpace space);
FilterSpace filterSpace(Bracket bracket);
// "preContrastCST", "postContrastCST", ...
std::string_view preName(Bracket bracket);
std::string_view postName(Bracket bracket);

struct TransformPair {
    ColorSpaceTransformFilter pre;
    ColorSpaceTransformFilter post;
};

// The chain in render order, one row per stage. A filter stage's row is its
// only registration: it declares the filter object, names the stage after
// it and, for a one-slider filter, binds the slider.
//   SLIDER(member, Filter, type, bracket, field, scale): member.field is the
//     type's slider times scale.
//   FILTER(member, Filter, type, bracket, adjustment): a filter bound by its
//     own code in FilterBinding.cpp; adjustment is the one that must be
//     active beside the type ({} for the filter as a whole).
//   OWN(kind, name, type, adjustment, bracket): a stage the chain runs
//     itself over objects declared below.
// `bracket` is a Bracket, or {} for a filter that works in the working space.
// clang-format off
#define VELISTO_PIPELINE_CHAIN(SLIDER, FILTER, OWN)                                                          \
    OWN(InputTransform, "inputColorSpaceTransformFilter", colorSpaceTransform, {}, {})                      \
    SLIDER(noiseReductionFilter, NoiseReductionFilter, noiseReducation, {}, strength, 1.0f)                  \
    OWN(TempTint, "tempTintHueFilter", temperature, {}, {})                                                  \
    SLIDER(hueFilter, HueRotationFilter, hue, Bracket::hue, hueTurns, 0.5f)                                  \
    SLIDER(exposure, ExposureFilter, exposure, {}, exposure, 1.0f)                                           \
    FILTER(whitesAndBlacks, WhitesAndBlacksFilter, whites, {}, AdjustmentType::whites)                       \
    OWN(HighlightsShadows, "highlightsShadows", shadows, AdjustmentType::shadows, {})                        \
    SLIDER(dehazeFilter, DehazeFilterMetal, dehaze, {}, amount, 1.0f)                                        \
    SLIDER(contrast, ContrastFilter, contrast, Bracket::contrast, contrast, 1.0f)                            \
    SLIDER(brightness, BrightnessFilter, brightness, Bracket::brightness, brightness, 1.0f)                  \
    SLIDER(clarityFilter, ClarityFilterMetal, clarity, {}, intensity, 1.0f)                                  \
    SLIDER(structureFilter, StructureFilterMetal, structure, {}, amount, 0.5f)                               \
    SLIDER(centreFilter, CentreFilterMetal, centre, {}, amount, 0.4f)                                        \
    SLIDER(filmContrastFilter, FilmContrastFilter, filmContrast, {}, amount, 1.0f)                           \
    SLIDER(shadowToeFilter, ShadowToeFilter, shadowToe, {}, amount, 1.0f)                                    \
    SLIDER(highlightShoulderFilter, HighlightShoulderFilter, highlightShoulder, {}, amount, 1.0f)            \
    FILTER(toneCurves, ToneCurveFilter, toneCurves, {}, {})                                                  \
    FILTER(resolveCurvesFilter, ResolveCurvesFilter, resolveCurves, Bracket::resolveCurves, {})              \
    FILTER(hsvFilter, MultiBandHSVMetalFilter, hsv, Bracket::hsv, {})                                        \
    OWN(ColorGradeWheels, "colorGradeWheels", colorGrade, {}, {})                                            \
    SLIDER(vibrance, VibranceFilter, vibrance, Bracket::vibrance, amount, 1.0f)                              \
    SLIDER(saturation, SaturationFilter, saturation, Bracket::saturation, saturation, 1.0f)                  \
    FILTER(desatchFilter, DesatchFilter, desatch, Bracket::desatch, {})                                      \
    FILTER(sixColorValueFilter, SixColorValueFilter, sixColorValue, Bracket::sixColor, {})                   \
    FILTER(tetraFilter, TetraFilter, tetra, {}, {})                                                          \
    FILTER(primariesWheelsFilter, PrimariesWheelsFilter, primariesWheels, Bracket::primariesWheels, {})      \
    FILTER(rgbMixerFilter, RGBMixerFilter, rgbMixer, Bracket::rgbMixer, {})                                  \
    FILTER(colorSliceFilter, ColorSliceFilter, colorSlice, {}, {})                                           \
    FILTER(filmDensity, FilmDensityFilter, filmDensity, Bracket::filmDensity, {})                            \
    FILTER(filmSaturationFilter, FilmSaturationFilter, filmSaturation, Bracket::filmSat, {})                 \
    FILTER(foliageAdjustFilter, FoliageAdjustFilter, foliage, Bracket::foliage, {})                          \
    FILTER(technicolor3StripFilter, Technicolor3StripFilter, technicolor3Strip, {}, {})                      \
    FILTER(splitTone2499LogFilter, SplitTone2499LogFilter, splitTone2499Log, Bracket::splitTone2499Log, {})  \
    FILTER(bleachBypassFilter, BleachBypassFilter, bleachBypass, Bracket::bleachBypass, {})                  \
    FILTER(lensDistortionFilter, LensDistortionFilter, lensDistortion, {}, {})                               \
    FILTER(crtEmulationFilter, CRTEmulationFilter, crtEmulation, {}, {})                                     \
    FILTER(chromaticAberrationFilter, ChromaticAberrationFilter, chromaticAberration, {}, {})                \
    OWN(Luts, "lutsFilters", luts, {}, Bracket::luts)                                                        \
    FILTER(colorSeparationFilter, ColorSeparationFilter, colorSeparation, Bracket::colorSeparation, {})      \
    FILTER(diffusionFilter, DiffusionFilter, diffusion, {}, {})                                              \
    FILTER(bloomFilter, BloomFilter, bloom, {}, {})                                                          \
    SLIDER(sharpness, ImageDetailsFilter, sharpness, {}, sharpness, 1.0f)                                    \
    SLIDER(fadeFilter, FadeFilter, fade, {}, inputIntensity, 1.0f)                                           \
    SLIDER(vignetteFilter, VignetteFilter, vignette, {}, amount, 0.4f)                                       \
    FILTER(grainFilter, GrainFilter, grain, {}, {})                                                          \
    FILTER(grainOverlayNode, GrainOverlayNode, textures, {}, {})                                             \
    FILTER(halationFilter, HalationFilter, halation, {}, {})                                                 \
    FILTER(printSimulationFilter, PrintSimulationFilter, printSimulation, Bracket::printSimulation, {})      \
    FILTER(blankingFilter, BlankingFilter, blanking, {}, {})                                                 \
    OWN(OutputTransform, "outputColorSpaceTransformFilter", colorSpaceTransform, {}, {})
// clang-format on

struct PipelineFilters {
#define VELISTO_DECLARE_SLIDER(member, Filter, ...) Filter member;
#define VELISTO_DECLARE_FILTER(member, Filter, ...) Filter member;
#define VELISTO_DECLARE_NONE(...)
    VELISTO_PIPELINE_CHAIN(VELISTO_DECLARE_SLIDER, VELISTO_DECLARE_FILTER, VELISTO_DECLARE_NONE)
#undef VELISTO_DECLARE_SLIDER
#undef VELISTO_DECLARE_FILTER
#undef VELISTO_DECLARE_NONE

    // The objects of the stages the chain runs itself.
    TempTintHueCIFilter tempTintHueFilter;
    HighlightsShadowsCIFilter highlightsShadows;
    ResolveHighlightsShadowsFilter resolveHighlightsShadows;
    ColorGradeMetalFilter colorGradeHighlightsMetalFilter;
    ColorGradeMetalFilter colorGradeShadowsMetalFilter;
    ColorGradeMetalFilter colorGradeMidtonesMetalFilter;
    ColorGradeMetalFilter colorGradeGlobalMetalFilter;
    ColorSpaceTransformFilter inputColorSpaceTransformFilter;
    ColorSpaceTransformFilter outputColorSpaceTransformFilter;
    std::array<TransformPair, bracketCount> brackets;
    // Into and out of the log space of the filmic split tone while the
    // edit's transform is off (the chain then works on linear Rec. 709).
    TransformPair linearToLogIntermediate;
    SplitScreenFilter splitScreenFilter;

    PipelineFilters();
    TransformPair& bracket(Bracket b) {
        return brackets[static_cast<std::size_t>(b)];
    }
    const TransformPair& bracket(Bracket b) const {
        return brackets[static_cast<std::size_t>(b)];
    }
};

// Writes every record of the snapshot into the filters (the LUT stack and
// the overlay texture excepted). Temperature, tint, exposure, highlights,
// shadows, whites and blacks bind their cached default record while they are
// switched off, so they stay neutral where their shared stage runs for a
// partner that is on; every other disabled filter is left out of the chain.
void bindFilters(PipelineFilters& filters, const FilterSnapshot& snapshot);

} // namespace velisto
