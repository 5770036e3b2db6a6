#pragma once

// The single-input shader filters of the grade: one class per adjustment,
// each naming its kernel of the filter shader library and passing its stored
// properties as the kernel's named arguments (see ShaderFilter.h). Initial
// values are the neutral or nominal settings of each adjustment; the value
// ranges the render chain binds are documented with the kernels.

#include "GradingTools/Kernels/ShaderFilter.h"
#include "GradingTools/Values/ColorValues.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Geometry.h"

#include <span>

namespace velisto {

inline constexpr Vec3 kRec709LumaCoefficients{velisto::kRec709Luma[0], velisto::kRec709Luma[1],
                                              velisto::kRec709Luma[2]};

class BlankingFilter final : public ShaderFilter {
public:
    float targetAspectRatio = 1.85f;
    float scale = 1;
    Vec2 panOffset{0, 0};
    std::string_view functionName() const override { return "blankingShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
};

class BleachBypassFilter final : public ShaderFilter {
public:
    float strength = 0;
    float desaturation = 0.5f;
    float contrast = 1;
    float fill = 0;
    float shadowProtection = 0;
    float highlightRecovery = 0;
    std::string_view functionName() const override { return "bleachBypassShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return strength == 0; }
};

class CentreFilterMetal final : public ShaderFilter {
public:
    float amount = 0;
    std::string_view functionName() const override { return "centreFilter"; }
    // "amount", then "aspect" = height / width of the input.
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return amount == 0; }
};

class ChromaticAberrationFilter final : public ShaderFilter {
public:
    float intensity = 0;
    float falloff = 2;
    float start = 0;
    float redShift = 1;
    float blueShift = -1;
    std::string_view functionName() const override { return "chromaticAberrationFilter"; }
    // The stored values, then "aspectRatio" = width / height of the input.
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return intensity == 0; }
};

// Local contrast: the kernel compares each pixel with a wide Gaussian blur of
// the picture (its second image).
class ClarityFilterMetal final : public ShaderFilter {
public:
    float intensity = 0;
    std::string_view functionName() const override { return "clarityShader"; }
    // "intensity", then "texelSize" = (1 / width, 1 / height).
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return intensity == 0; }

protected:
    std::vector<ImagePtr> extraImages(const ImagePtr& input) const override;
};

class ColorGradeMetalFilter final : public ShaderFilter {
public:
    int style = 0; // 0 highlights, 1 shadows, 2 midtones, 3 global
    Vec3 tint{1, 1, 1};
    float intensity = 1;
    Vec3 lumaCoeff = kRec709LumaCoefficients;
    std::string_view functionName() const override { return "colorGradeShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return tint == Vec3{1, 1, 1} || intensity == 0; }

    // The wheels applied one after the other in a single per-pixel pass; the
    // picture itself when every wheel is neutral.
    static ImagePtr applyInOrder(std::span<const ColorGradeMetalFilter* const> wheels, const ImagePtr& input);
};

class ColorSeparationFilter final : public ShaderFilter {
public:
    float strength = 0;
    float targetHue = 18;
    float targetSaturation = 0.05f;
    float complementaryHue = 0;
    float highSaturationMask = 0.75f;
    float luminanceMask = 0.6f;
    float preserveNeutrals = 0;
    float separationMethod = 0;
    bool colorWash = false;
    ColorSeparationDisplayMode displayMode = ColorSeparationDisplayMode::maskOff;
    std::string_view functionName() const override { return "colorSeparationShader"; }
    // "colorWash" passes 1 or 0, "displayMode" the case position 0..3.
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override {
        return strength == 0 && displayMode == ColorSeparationDisplayMode::maskOff;
    }
};

class ContrastFilter final : public ShaderFilter {
public:
    float contrast = 0;
    std::string_view functionName() const override { return "contrastShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return contrast == 0; }
};

class CRTEmulationFilter final : public ShaderFilter {
public:
    float distortion = 0;
    float chroma = 0.005f;
    float scanlineIntensity = 0.3f;
    float scanlineFrequency = 800;
    float blend = 0;
    float time = 0; // set by the render before each frame
    float interlace = 0.5f;
    float rollBar = 0;
    std::string_view functionName() const override { return "crtEmulationShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override;
};

class DehazeFilterMetal final : public ShaderFilter {
public:
    float amount = 0;
    std::string_view functionName() const override { return "dehazeFilter"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return amount == 0; }
};

class DesatchFilter final : public ShaderFilter {
public:
    float globalSat = 0;
    float redSat = 0;
    float greenSat = 0;
    float blueSat = 0;
    float cyanSat = 0;
    float magentaSat = 0;
    float yellowSat = 0;
    std::string_view functionName() const override { return "desatchShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override;
};

class ExposureFilter final : public ShaderFilter {
public:
    float exposure = 0;
    std::string_view functionName() const override { return "exposureShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return exposure == 0; }
    // The gain as an affine colour stage of the engine, which merges with
    // the colour matrices around it.
    ImagePtr apply(const ImagePtr& input) const override;
};

// The three film-curve filters share one layout, a single "amount".
class FilmCurveFilter : public ShaderFilter {
public:
    float amount = 0;
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return amount == 0; }
};
class FilmContrastFilter final : public FilmCurveFilter {
public:
    std::string_view functionName() const override { return "filmContrastFilter"; }
};
class ShadowToeFilter final : public FilmCurveFilter {
public:
    std::string_view functionName() const override { return "shadowToeFilter"; }
};
class HighlightShoulderFilter final : public FilmCurveFilter {
public:
    std::string_view functionName() const override { return "highlightShoulderFilter"; }
};

class FilmDensityFilter final : public ShaderFilter {
public:
    float p_Den = 0;
    float p_WR = 1;
    float p_WG = 1;
    float p_WB = 1;
    float p_LimitS = 0;
    float p_LimitL = 0;
    int p_Display = 0;
    std::string_view functionName() const override { return "filmDensityShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return p_Den == 0 && p_Display == 0; }
};

class FilmSaturationFilter final : public ShaderFilter {
public:
    float saturationAdjustment = 1;
    float logOffset = 1;
    int opt = 0;
    float softness = 0.5f;
    float midpoint = 0.5f;
    std::string_view functionName() const override { return "filmSaturationShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return saturationAdjustment == 1; }
};

class FoliageAdjustFilter final : public ShaderFilter {
public:
    float foliageC = 0;
    float foliageY = 0;
    float foliageR = 0;
    std::string_view functionName() const override { return "foliageAdjustShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return foliageC == 0 && foliageY == 0; }
};

class GrainFilter final : public ShaderFilter {
public:
    float grain = 0;
    float size = 1;
    float roughness = 1;
    float time = 0; // places the grain pattern; set by the render before each frame
    Vec3 lumaCoeff = kRec709LumaCoefficients;
    std::string_view functionName() const override { return "grainFilter"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return grain == 0; }
};

// Sharpening: the kernel compares each pixel with a narrow blur of the picture.
class ImageDetailsFilter final : public ShaderFilter {
public:
    float sharpness = 0;
    std::string_view functionName() const override { return "imageDetailsShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return sharpness == 0; }

protected:
    std::vector<ImagePtr> extraImages(const ImagePtr& input) const override;
};

class LensDistortionFilter final : public ShaderFilter {
public:
    float k1 = 0;
    float k2 = 0;
    float caStrength = 0;
    float scale = 1;
    float edgeTransparent = 0; // 1: transparent outside the source, 0: edge pixels repeat
    std::string_view functionName() const override { return "lensDistortionShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return k1 == 0 && k2 == 0 && caStrength == 0 && scale == 1; }
};

class PrintSimulationFilter final : public ShaderFilter {
public:
    int paperType = -1; // -1 none, 0 matte, 1 neutral, 2 glossy
    float paperIntensity = 0.5f;
    float highlightRolloff = 0;
    float paperTone = 0;
    std::string_view functionName() const override { return "printSimulationShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return paperType < 0 && highlightRolloff == 0 && paperTone == 0; }
};

class SixColorValueFilter final : public ShaderFilter {
public:
    float red = 0;
    float green = 0;
    float blue = 0;
    float cyan = 0;
    float magenta = 0;
    float yellow = 0;
    float strength = 0.5f;
    std::string_view functionName() const override { return "sixColorValueShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override;
};

class SplitTone2499LogFilter final : public ShaderFilter {
public:
    float filmSaturation = 1;
    float process = 0;
    int preset = 0; // -1 none, 0..13 the process presets
    float strength = 1;
    std::string_view functionName() const override { return "splitTone2499LogShader"; }
    // "p_sat", "p_process", "p_split_tone", "p_strength".
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override;
};

// Texture detail: the kernel compares each pixel with a medium blur.
class StructureFilterMetal final : public ShaderFilter {
public:
    float amount = 0;
    std::string_view functionName() const override { return "structureFilter"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return amount == 0; }

protected:
    std::vector<ImagePtr> extraImages(const ImagePtr& input) const override;
};

class Technicolor3StripFilter final : public ShaderFilter {
public:
    float adjLevelR = 0;
    float adjLevelG = 0;
    float adjLevelB = 0;
    bool preserveClipping = true;
    std::string_view functionName() const override { return "technicolor3StripShader"; }
    // "p_adjLevelR", "p_adjLevelG", "p_adjLevelB", "p_noClip" (1 when preserveClipping).
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return adjLevelR == 0 && adjLevelG == 0 && adjLevelB == 0; }
};

class TetraFilter final : public ShaderFilter {
public:
    float rG = 0, rB = 0, gR = 0, gB = 0, bR = 0, bG = 0, cG = 0, cB = 0, mR = 0, mB = 0, yR = 0, yG = 0;
    std::string_view functionName() const override { return "tetraShader"; }
    // "r_G", "r_B", "g_R", ... "y_G".
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override;
};

class WhitesAndBlacksFilter final : public ShaderFilter {
public:
    float whites = 0;
    float blacks = 0;
    Vec3 lumaCoeff = kRec709LumaCoefficients;
    std::string_view functionName() const override { return "whitesAndBlacksShader"; }
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    bool isNeutral() const override { return whites == 0 && blacks == 0; }
};

} // namespace velisto
