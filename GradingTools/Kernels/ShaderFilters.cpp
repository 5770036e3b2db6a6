/*
 * Turns the stored settings of the grading filters into the named arguments of their kernels. Most
 * filters supply only parameters() and leave the work to ShaderFilter::apply(), which first asks
 * isNeutral(), then gathers extraImages() and runs the kernel. Filters that compare against a
 * softened picture add a blurred copy there, while exposure and the colour wheels have shorter
 * routes of their own. Arguments are matched by name, so the key strings must agree with the
 * kernel signatures even where they differ from the field names.
 */
#include "GradingTools/Kernels/ShaderFilters.h"

#include "GradingTools/Kernels/FilmLookKernels.h"
#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "GradingTools/Kernels/SpatialKernels.h"
#include "GradingTools/Kernels/ToneKernels.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// The picture blurred with a Gaussian of `sigma` pixels, edges repeated so the
// border is not darkened by the transparent outside, cut back to its extent.
ImagePtr blurredCopy(const ImagePtr& input, float sigma) {
    // Must come before the blur, and it makes the image unbounded, which is why the result is
    // cropped at the end. The input is dereferenced unchecked; ShaderFilter::apply() has already
    // turned away null.
    const ImagePtr clamped = input->clampedToExtent();
    auto blurred = FilterRegistry::shared().apply(
        "CIGaussianBlur", FilterInputs{{"inputImage", clamped}, {"inputRadius", static_cast<double>(sigma)}});
    // The unblurred picture stands in when the blur fails, so the kernel still receives its second
    // image.
    if (!blurred || !*blurred)
        return input;
    return (*blurred)->cropped(input->extent());
}

// Gives 1 for a missing or infinite image, since imageSizeOf() reports 1 x 1 then.
float shortSide(const Image* image) {
    const Vec2 size = imageSizeOf(image);
    return std::min(size.x, size.y);
}

} // namespace

ShaderParameters BlankingFilter::parameters(const Image*) const {
    return {{"targetAspectRatio", targetAspectRatio}, {"scale", scale}, {"panOffset", panOffset}};
}
ShaderParameters BleachBypassFilter::parameters(const Image*) const {
    return {{"p_strength", strength},
            {"p_desaturation", desaturation},
            {"p_contrast", contrast},
            {"p_fill", fill},
            {"p_shadow_protection", shadowProtection},
            {"p_highlight_recovery", highlightRecovery}};
}

ShaderParameters CentreFilterMetal::parameters(const Image* input) const {
    const Vec2 size = imageSizeOf(input);
    // Height over width here: 1920 x 1080 gives 0.5625. ChromaticAberrationFilter passes the
    // opposite ratio, so the two are not interchangeable.
    return {{"amount", amount}, {"aspect", size.y / std::max(size.x, 1.0f)}};
}

ShaderParameters ChromaticAberrationFilter::parameters(const Image* input) const {
    const Vec2 size = imageSizeOf(input);
    // Width over height, about 1.778 for 1920 x 1080. The floor of 1 on the divisor keeps the
    // ratio finite for extents thinner than a pixel.
    return {{"intensity", intensity}, {"falloff", falloff},
            {"start", start},         {"redShift", redShift},
            {"blueShift", blueShift}, {"aspectRatio", size.x / std::max(size.y, 1.0f)}};
}

ShaderParameters ClarityFilterMetal::parameters(const Image* input) const {
    const Vec2 size = imageSizeOf(input);
    // The step of one pixel in relative coordinates, 1/1920 by 1/1080 for a 1920 x 1080 picture.
    // It depends on the input, so the dictionary has to be built for the image being rendered.
    return {{"intensity", intensity}, {"texelSize", Vec2{1.0f / size.x, 1.0f / size.y}}};
}
// The blur width follows the picture's shorter side and the kind of detail. Clarity, Sharpness and
// Structure differ in the kind they pass, so each filter must keep its own.
std::vector<ImagePtr> ClarityFilterMetal::extraImages(const ImagePtr& input) const {
    return {blurredCopy(
        input, kernels::DetailKernel::blurSigma(kernels::DetailKind::Clarity, shortSide(input.get())))};
}

ShaderParameters ColorGradeMetalFilter::parameters(const Image*) const {
    return {{"style", style}, {"tint", tint}, {"intensity", intensity}, {"lumaCoeff", lumaCoeff}};
}

// Runs several wheels as one kernel call instead of one pass per wheel. The pointers must not be
// null, and the span's order is the order in which the settings are packed.
ImagePtr ColorGradeMetalFilter::applyInOrder(std::span<const ColorGradeMetalFilter* const> wheels,
                                             const ImagePtr& input) {
    if (!input)
        return nullptr;
    std::vector<float> packed;
    // Eight floats per active wheel, with the style number stored as a float: three wheels of
    // which one is neutral pack into 16 values. The kernel relies on this layout, so a new field
    // must be added on both sides.
    for (const ColorGradeMetalFilter* wheel : wheels)
        if (!wheel->isNeutral())
            packed.insert(packed.end(),
                          {static_cast<float>(wheel->style), wheel->tint.x, wheel->tint.y, wheel->tint.z,
                           wheel->intensity, wheel->lumaCoeff.x, wheel->lumaCoeff.y, wheel->lumaCoeff.z});
    // All wheels neutral, or none given: the input itself goes back and no kernel is run.
    if (packed.empty())
        return input;
    // Needed here because this route bypasses ShaderFilter::apply(), which otherwise does the
    // registration.
    registerFilterShaderLibrary();
    auto output =
        KernelRegistry::shared().apply("colorGradeWheelsShader", {input, makeFloatArray(std::move(packed))});
    return output ? *output : input;
}

ShaderParameters ColorSeparationFilter::parameters(const Image*) const {
    // The flag and the enum are passed as plain integers, so renumbering displayMode's values
    // changes what the kernel receives.
    return {{"strength", strength},
            {"targetHue", targetHue},
            {"targetSaturation", targetSaturation},
            {"complementaryHue", complementaryHue},
            {"highSaturationMask", highSaturationMask},
            {"luminanceMask", luminanceMask},
            {"preserveNeutrals", preserveNeutrals},
            {"separationMethod", separationMethod},
            {"colorWash", colorWash ? 1 : 0},
            {"displayMode", static_cast<int>(displayMode)}};
}

ShaderParameters ContrastFilter::parameters(const Image*) const {
    return {{"contrast", contrast}};
}

ShaderParameters CRTEmulationFilter::parameters(const Image*) const {
    return {{"distortion", distortion},
            {"chroma", chroma},
            {"scanlineIntensity", scanlineIntensity},
            {"scanlineFrequency", scanlineFrequency},
            {"blend", blend},
            {"time", time},
            {"interlace", interlace},
            {"rollBar", rollBar}};
}
// scanlineFrequency and time are not tested: with the six amounts at 0, an advancing time still
// hands back the input and costs no pass.
bool CRTEmulationFilter::isNeutral() const {
    return distortion == 0 && chroma == 0 && scanlineIntensity == 0 && blend == 0 && interlace == 0 &&
           rollBar == 0;
}

ShaderParameters DehazeFilterMetal::parameters(const Image*) const {
    return {{"amount", amount}};
}

ShaderParameters DesatchFilter::parameters(const Image*) const {
    return {{"globalSat", globalSat}, {"redSat", redSat},   {"greenSat", greenSat},
            {"blueSat", blueSat},     {"cyanSat", cyanSat}, {"magentaSat", magentaSat},
            {"yellowSat", yellowSat}};
}
// An exact comparison, so a setting of 0.001 already runs the kernel. A saturation added to
// parameters() must be added here too, or it would be ignored while the others are 0.
bool DesatchFilter::isNeutral() const {
    return globalSat == 0 && redSat == 0 && greenSat == 0 && blueSat == 0 && cyanSat == 0 &&
           magentaSat == 0 && yellowSat == 0;
}

ShaderParameters ExposureFilter::parameters(const Image*) const {
    return {{"exposure", exposure}};
}
ImagePtr ExposureFilter::apply(const ImagePtr& input) const {
    // Null and neutral inputs are settled by the base class. An infinite or NaN exposure also goes
    // there, which keeps a non-finite gain out of the matrix.
    if (!input || isNeutral() || !std::isfinite(exposure))
        return ShaderFilter::apply(input);
    const float gain = kernels::ExposureKernel(exposure).gain;
    // The same gain on the diagonal scales red, green and blue alike: a gain of 2 turns (0.1, 0.2,
    // 0.3) into (0.2, 0.4, 0.6). As a matrix it can merge with neighbouring colour stages, which
    // the shader kernel below cannot offer.
    if (ImagePtr out = colorMatrixImage(input, {gain, 0, 0, 0, gain, 0, 0, 0, gain}))
        return out;
    // Reached when the engine returns no matrix image; the registered exposure kernel then does
    // the work.
    return ShaderFilter::apply(input);
}

ShaderParameters FilmCurveFilter::parameters(const Image*) const {
    return {{"amount", amount}};
}

ShaderParameters FilmDensityFilter::parameters(const Image*) const {
    return {{"p_Den", p_Den},       {"p_WR", p_WR},         {"p_WG", p_WG},          {"p_WB", p_WB},
            {"p_LimitS", p_LimitS}, {"p_LimitL", p_LimitL}, {"p_Display", p_Display}};
}

ShaderParameters FilmSaturationFilter::parameters(const Image*) const {
    return {{"saturationAdjustment", saturationAdjustment},
            {"logOffset", logOffset},
            {"opt", opt},
            {"softness", softness},
            {"midpoint", midpoint}};
}

ShaderParameters FoliageAdjustFilter::parameters(const Image*) const {
    return {{"foliageC", foliageC}, {"foliageY", foliageY}, {"foliageR", foliageR}};
}

ShaderParameters GrainFilter::parameters(const Image*) const {
    // The pattern's time is an ordinary argument, so the caller must set it for each frame before
    // building the output.
    return {
        {"grain", grain}, {"size", size}, {"roughness", roughness}, {"time", time}, {"lumaCoeff", lumaCoeff}};
}

ShaderParameters ImageDetailsFilter::parameters(const Image*) const {
    return {{"sharpness", sharpness}};
}
// Supplies the second image of the sharpness kernel. It is built only for settings that are not
// neutral, because apply() checks that first.
std::vector<ImagePtr> ImageDetailsFilter::extraImages(const ImagePtr& input) const {
    return {blurredCopy(
        input, kernels::DetailKernel::blurSigma(kernels::DetailKind::Sharpness, shortSide(input.get())))};
}

ShaderParameters LensDistortionFilter::parameters(const Image*) const {
    return {{"k1", k1},
            {"k2", k2},
            {"caStrength", caStrength},
            {"scale", scale},
            {"edgeTransparent", edgeTransparent}};
}

ShaderParameters PrintSimulationFilter::parameters(const Image*) const {
    return {{"paperType", paperType},
            {"paperIntensity", paperIntensity},
            {"highlightRolloff", highlightRolloff},
            {"paperTone", paperTone}};
}

ShaderParameters SixColorValueFilter::parameters(const Image*) const {
    return {{"red", red},         {"green", green},   {"blue", blue},        {"cyan", cyan},
            {"magenta", magenta}, {"yellow", yellow}, {"strength", strength}};
}
bool SixColorValueFilter::isNeutral() const {
    // Either condition is enough: strength 0 switches the filter off whatever the six colours
    // hold, and six zeros do so at any strength.
    return strength == 0 || (red == 0 && green == 0 && blue == 0 && cyan == 0 && magenta == 0 && yellow == 0);
}

ShaderParameters SplitTone2499LogFilter::parameters(const Image*) const {
    // Two keys differ from their fields: filmSaturation travels as p_sat and preset as
    // p_split_tone.
    return {{"p_sat", filmSaturation},
            {"p_process", process},
            {"p_split_tone", preset},
            {"p_strength", strength}};
}
bool SplitTone2499LogFilter::isNeutral() const {
    // Asks the kernel's own identity test, so the filter and the kernel cannot disagree about
    // which settings do nothing. The values are positional and must stay in the order of the
    // kernel's parameter struct.
    return kernels::SplitToneKernel({filmSaturation, process, preset, strength}).isIdentity();
}

ShaderParameters StructureFilterMetal::parameters(const Image*) const {
    return {{"amount", amount}};
}
std::vector<ImagePtr> StructureFilterMetal::extraImages(const ImagePtr& input) const {
    return {blurredCopy(
        input, kernels::DetailKernel::blurSigma(kernels::DetailKind::Structure, shortSide(input.get())))};
}

ShaderParameters Technicolor3StripFilter::parameters(const Image*) const {
    return {{"p_adjLevelR", adjLevelR},
            {"p_adjLevelG", adjLevelG},
            {"p_adjLevelB", adjLevelB},
            {"p_noClip", preserveClipping ? 1 : 0}};
}

ShaderParameters TetraFilter::parameters(const Image*) const {
    // Keys carry an underscore that the fields lack, r_G for rG. The twelve values are separate
    // arguments, and a swapped pair would still compile, so compare key and field when editing.
    return {{"r_G", rG}, {"r_B", rB}, {"g_R", gR}, {"g_B", gB}, {"b_R", bR}, {"b_G", bG},
            {"c_G", cG}, {"c_B", cB}, {"m_R", mR}, {"m_B", mB}, {"y_R", yR}, {"y_G", yG}};
}
// Every one of the twelve values must be exactly 0; a single non-zero one runs the kernel with all
// of them.
bool TetraFilter::isNeutral() const {
    return rG == 0 && rB == 0 && gR == 0 && gB == 0 && bR == 0 && bG == 0 && cG == 0 && cB == 0 && mR == 0 &&
           mB == 0 && yR == 0 && yG == 0;
}

ShaderParameters WhitesAndBlacksFilter::parameters(const Image*) const {
    return {{"whites", whites}, {"blacks", blacks}, {"lumaCoeff", lumaCoeff}};
}

} // namespace velisto
