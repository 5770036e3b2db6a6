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

struct PipelineFilters {
    TempTintHueCIFilter tempTintHueFilter;
    HueRotationFilter hueFilter;
    ExposureFilter exposure;
    HighlightsShadowsCIFilter highlightsShadows;
    ResolveHighlightsShadowsFilter resolveHighlightsShadows;
    WhitesAndBlacksFilter whitesAndBlacks;
    ContrastFilter contrast;
    FilmDensityFilter filmDensity;
    FilmSaturationFilter filmSaturationFilter;
    BrightnessFilter brightness;
    SaturationFilter saturation;
    VibranceFilter vibrance;
    DesatchFilter desatchFilter;
    SixColorValueFilter sixColorValueFilter;
    TetraFilter tetraFilter;
    ImageDetailsFilter sharpness;
    NoiseReductionFilter noiseReductionFilter;
    GrainFilter grainFilter;
    ChromaticAberrationFilter chromaticAberrationFilter;
    FadeFilter fadeFilter;
    DehazeFilterMetal dehazeFilter;
    ClarityFilterMetal clarityFilter;
    StructureFilterMetal structureFilter;
    CentreFilterMetal centreFilter;
    VignetteFilter vignetteFilter;
    FilmContrastFilter filmContrastFilter;
    ShadowToeFilter shadowToeFilter;
    HighlightShoulderFilter highlightShoulderFilter;
    ColorGradeMetalFilter colorGradeHighlightsMetalFilter;
    ColorGradeMetalFilter colorGradeShadowsMetalFilter;
    ColorGradeMetalFilter colorGradeMidtonesMetalFilter;
    ColorGradeMetalFilter colorGradeGlobalMetalFilter;
    BloomFilter bloomFilter;
    DiffusionFilter diffusionFilter;
    MultiBandHSVMetalFilter hsvFilter;
    ColorSeparationFilter colorSeparationFilter;
    ColorSpaceTransformFilter inputColorSpaceTransformFilter;
    ColorSpaceTransformFilter outputColorSpaceTransformFilter;
    std::array<TransformPair, bracketCount> brackets;
    // Into and out of the log space of the filmic split tone while the
    // edit's transform is off (the chain then works on linear Rec. 709).
    TransformPair linearToLogIntermediate;
    HalationFilter halationFilter;
    PrintSimulationFilter printSimulationFilter;
    FoliageAdjustFilter foliageAdjustFilter;
    ResolveCurvesFilter resolveCurvesFilter;
    Technicolor3StripFilter technicolor3StripFilter;
    SplitTone2499LogFilter splitTone2499LogFilter;
    BleachBypassFilter bleachBypassFilter;
    ColorSliceFilter colorSliceFilter;
    PrimariesWheelsFilter primariesWheelsFilter;
    RGBMixerFilter rgbMixerFilter;
    LensDistortionFilter lensDistortionFilter;
    CRTEmulationFilter crtEmulationFilter;
    BlankingFilter blankingFilter;
    ToneCurveFilter toneCurves;
    GrainOverlayNode grainOverlayNode;
    SplitScreenFilter splitScreenFilter;

    PipelineFilters();
    TransformPair& bracket(Bracket b) { return brackets[static_cast<std::size_t>(b)]; }
    const TransformPair& bracket(Bracket b) const { return brackets[static_cast<std::size_t>(b)]; }
};

// Writes every record of the snapshot into the filters (the LUT stack and
// the overlay texture excepted). Temperature, tint, exposure, highlights,
// shadows, whites and blacks bind their cached default record while they are
// switched off, so they stay neutral where their shared stage runs for a
// partner that is on; every other disabled filter is left out of the chain.
void bindFilters(PipelineFilters& filters, const FilterSnapshot& snapshot);

} // namespace velisto
