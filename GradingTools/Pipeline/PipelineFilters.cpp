/*
 * Ties each Bracket to its stage names and filter space through one constant table, and writes the
 * colour space codes of the pre and post transforms when a PipelineFilters is constructed. The
 * lookup functions index that table by the enum's numeric value, and the constructor walks it with
 * the same index, so table, enum and brackets array must share one order. For an encoded space the
 * codes lead only to linear Rec. 709, and engineEncoding() names the curve still to be applied.
 */
#include "GradingTools/Pipeline/PipelineFilters.h"

namespace velisto {

namespace {

// The views point at string literals, so names handed out by preName() and postName() stay valid
// for the whole run.
struct BracketRow {
    std::string_view pre;
    std::string_view post;
    FilterSpace space;
};

// In the order of Bracket.
constexpr BracketRow bracketRows[] = {
    {"preHsvCST", "postHsvCST", FilterSpace::display},
    {"preColorSeparationCST", "postColorSeparationCST", FilterSpace::display},
    {"preDesatchCST", "postDesatchCST", FilterSpace::display},
    {"preSixColorCST", "postSixColorCST", FilterSpace::display},
    {"preFilmDensityCST", "postFilmDensityCST", FilterSpace::display},
    {"preFilmSatCST", "postFilmSatCST", FilterSpace::display},
    {"preResolveCurvesCST", "postResolveCurvesCST", FilterSpace::display},
    {"preSplitTone2499LogCST", "postSplitTone2499LogCST", FilterSpace::logIntermediate},
    {"preFoliageCST", "postFoliageCST", FilterSpace::display},
    {"preHighlightsShadowsCST", "postHighlightsShadowsCST", FilterSpace::display},
    {"preResolveHLCST", "postResolveHLCST", FilterSpace::rec709Signal},
    {"prePrimariesWheelsCST", "postPrimariesWheelsCST", FilterSpace::display},
    {"preRGBMixerCST", "postRGBMixerCST", FilterSpace::display},
    {"preBrightnessCST", "postBrightnessCST", FilterSpace::display},
    {"preContrastCST", "postContrastCST", FilterSpace::display},
    {"preSaturationCST", "postSaturationCST", FilterSpace::display},
    {"preVibranceCST", "postVibranceCST", FilterSpace::display},
    {"preLutsCST", "postLutsCST", FilterSpace::linearRec709},
    {"prePrintSimulationCST", "postPrintSimulationCST", FilterSpace::display},
    {"preBleachBypassCST", "postBleachBypassCST", FilterSpace::display},
    {"preHueCST", "postHueCST", FilterSpace::display},
};
// Compares counts only: rows in another order than the enum still compile, so a new Bracket needs
// its row at the matching position and bracketCount raised.
static_assert(std::size(bracketRows) == bracketCount);

// Shader codes (ColorSpaceTransformMath.h).
struct SpaceCodes {
    int colorSpace;
    int gamma;
};
constexpr SpaceCodes kWorkingSpace{5, 11};  // DaVinci Wide Gamut, linear
constexpr SpaceCodes kLinearRec709{13, 11}; // the chain's space while the transform is off

// The filter side of a pair: the encoded spaces are reached through linear
// Rec. 709 and the engine's encoding (engineEncoding()).
SpaceCodes codes(FilterSpace space) {
    // For example, a display bracket goes from {5, 11} to {13, 11}, changing primaries alone,
    // while a log bracket goes from {5, 11} to {5, 5}, changing the curve alone.
    return space == FilterSpace::logIntermediate ? SpaceCodes{5, 5} : kLinearRec709;
}

// The post transform is the pre transform with its ends swapped, so the picture returns to the
// space it came from. Only the codes are written here.
void setCodes(TransformPair& pair, SpaceCodes working, SpaceCodes filter) {
    pair.pre.inputColorSpace = working.colorSpace;
    pair.pre.inputGamma = working.gamma;
    pair.pre.outputColorSpace = filter.colorSpace;
    pair.pre.outputGamma = filter.gamma;
    pair.post.inputColorSpace = filter.colorSpace;
    pair.post.inputGamma = filter.gamma;
    pair.post.outputColorSpace = working.colorSpace;
    pair.post.outputGamma = working.gamma;
}

} // namespace

std::optional<ColorSpaceId> engineEncoding(FilterSpace space) {
    switch (space) {
    case FilterSpace::display:
        return ColorSpaceId::SRGB;
    case FilterSpace::rec709Signal:
        return ColorSpaceId::Rec709;
    // Log gets its curve from the transform codes and linear needs none, so neither has an engine
    // encoding.
    default:
        return std::nullopt;
    }
}

FilterSpace filterSpace(Bracket bracket) {
    return bracketRows[static_cast<std::size_t>(bracket)].space;
}
std::string_view preName(Bracket bracket) {
    return bracketRows[static_cast<std::size_t>(bracket)].pre;
}
std::string_view postName(Bracket bracket) {
    return bracketRows[static_cast<std::size_t>(bracket)].post;
}

// The bracketing codes never change, so they are set once here; the binding
// writes everything else before each render.
PipelineFilters::PipelineFilters() {
    for (std::size_t i = 0; i < bracketCount; ++i)
        setCodes(brackets[i], kWorkingSpace, codes(bracketRows[i].space));
    // Starts from linear Rec. 709 instead of the working space, so this pair changes primaries and
    // curve together: {13, 11} to {5, 5} and back.
    setCodes(linearToLogIntermediate, kLinearRec709, codes(FilterSpace::logIntermediate));
}

} // namespace velisto
