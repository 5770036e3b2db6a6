/*
 * Plain aggregates carry the inputs of each filter and do no checking, so a default-constructed
 * record is a complete starting state. An effect's main amount usually starts at 0, while the
 * values that shape it start at working settings, so raising one amount is enough to get a
 * sensible look. Not every starting value is 0: gains, scales and weights often start at 1, so a
 * zero-filled record is not equivalent to a default one.
 */
#pragma once

#include "GradingTools/Values/OptionEnums.h"
#include "GradingTools/Values/ResolveCurves.h"

#include <array>
#include <optional>

namespace velisto {

// The parameters of the grade's filter objects with the values each starts
// from; every filter keeps one of these records, and the render pipeline's
// filters begin at them. Parameters are single precision unless noted;
// colours and vectors are (r, g, b) or (x, y, z).
using Float3 = std::array<float, 3>;
using Float4 = std::array<float, 4>;

// The weights add up to 1, so a neutral grey keeps its own level: (0.5, 0.5, 0.5) gives 0.1063 +
// 0.3576 + 0.0361 = 0.5. Keep that sum if they are changed, or neutral tones shift in brightness.
inline constexpr Float3 rec709LumaWeights{0.2126f, 0.7152f, 0.0722f};

// The output format a multi-pass filter renders at; 0 leaves it to the context.
inline constexpr int unspecifiedPixelFormat = 0;

struct FadeFilterParameters {
    float inputIntensity = 0;
};

struct MaskingAlphaFilterParameters {
    double inputAttribute = 0;
};

struct MultiBandHSVCoreParameters {
    // Every band starts at (0, 1, 1). Resetting one with empty braces would give (0, 0, 0)
    // instead, which is a different setting.
    Float3 inputRedShift{0, 1, 1};
    Float3 inputOrangeShift{0, 1, 1};
    Float3 inputYellowShift{0, 1, 1};
    Float3 inputGreenShift{0, 1, 1};
    Float3 inputAquaShift{0, 1, 1};
    Float3 inputBlueShift{0, 1, 1};
    Float3 inputPurpleShift{0, 1, 1};
    Float3 inputMagentaShift{0, 1, 1};
};

// This record mixes precision: the two adjustments are floats, and the highlight and shadow are
// doubles. It cannot be copied byte for byte into a block of floats.
struct PreciseBlacksAdjustFilterParameters {
    float inputBlacksAdjustment = 0;
    float inputWhitesAdjustment = 0;
    double inputHighlight = 0;
    double inputShadow = 0;
};

struct TempTintHueFilterParameters {
    float temperature = 0;
    float tint = 0;
    float hue = 0;
};

struct BlankingFilterParameters {
    // The ratio starts at a real format, 1.85, not at a neutral value, and the record has no off
    // state. Whether blanking applies is decided by the preset in payload::Blanking.
    float targetAspectRatio = 1.85f;
    float scale = 1;
    std::array<float, 2> panOffset{0, 0};
};

struct BleachBypassFilterParameters {
    // Only strength starts as the switch for the effect. The payload record agrees: strength is
    // the one slider there that counts in its tests.
    float strength = 0;
    float desaturation = 0.5f;
    float contrast = 1;
    float fill = 0;
    float shadowProtection = 0;
    float highlightRecovery = 0;
};

struct BloomFilterParameters {
    int outputPixelFormat = unspecifiedPixelFormat;
    float intensity = 0;
    float threshold = 0.2f;
    float softKnee = 0.5f;
    float sampleScale = 1;
    float tentBoost = 1.35f;
    float warmth = 0;
    // Copied from the shared weights when the record is made, so changing it here affects this
    // record alone.
    Float3 lumaCoeff = rec709LumaWeights;
};

// The three tint colours start fully transparent black.
struct C7HighlightShadowTintFilterParameters {
    float shadows = 0;
    float highlights = 0;
    float midtones = 0;
    Float4 shadowsColor{0, 0, 0, 0};
    Float4 highlightsColor{0, 0, 0, 0};
    Float4 midtonesColor{0, 0, 0, 0};
};

struct CRTEmulationFilterParameters {
    float distortion = 0;
    float chroma = 0.005f;
    float scanlineIntensity = 0.3f;
    float scanlineFrequency = 800;
    float blend = 0;
    float time = 0;
    float interlace = 0.5f;
    float rollBar = 0;
};

// Centre, clarity, contrast, dehaze, exposure, image details, structure,
// film contrast, shadow toe and highlight shoulder: one amount each.
struct SingleAmountFilterParameters {
    float amount = 0;
};

struct ChromaticAberrationFilterParameters {
    float intensity = 0;
    float falloff = 2;
    float start = 0;
    // Red and blue start equal and opposite, at 1 and -1, and green has no shift of its own.
    float redShift = 1;
    float blueShift = -1;
};

struct ColorGradeFilterParameters {
    // A tint of (1, 1, 1) leaves a colour unchanged when multiplied in, so white is the neutral
    // value here, not black.
    Float3 tint{1, 1, 1};
    int style = 0;
    float intensity = 1;
    Float3 lumaCoeff = rec709LumaWeights;
};

struct ColorSeparationFilterParameters {
    float strength = 0;
    float targetHue = 18;
    float targetSaturation = 0.05f;
    float complementaryHue = 0;
    float highSaturationMask = 0.75f;
    float luminanceMask = 0.6f;
    float preserveNeutrals = 0;
    float separationMethod = 0;
};

// One entry per slice: red, skin, yellow, green, cyan, blue, magenta.
struct ColorSliceFilterParameters {
    std::array<float, 7> centre{};
    std::array<float, 7> hue{};
    // All seven ones are written out because an array fills missing entries with 0: {1} would give
    // density 1 to the first slice and 0 to the other six.
    std::array<float, 7> density{1, 1, 1, 1, 1, 1, 1};
    std::array<float, 7> saturation{1, 1, 1, 1, 1, 1, 1};
    // Empty means that no slice is being previewed; this is distinct from holding the first slice.
    std::optional<ColorSliceSlice> previewedSlice;
};

// Shader codes of Rec. 709 primaries (13) and transfer function (12).
struct ColorSpaceTransformFilterParameters {
    // Input and output start with the same codes, so the default describes a conversion from a
    // space to itself. Change one side and the record describes a real conversion.
    int inputColorSpace = 13;
    int inputGamma = 12;
    int outputColorSpace = 13;
    int outputGamma = 12;
    bool toneMappingEnabled = false;
    float maxInputNits = 10000;
    float maxOutputNits = 100;
};

struct DesatchFilterParameters {
    float globalSat = 0;
    float redSat = 0;
    float greenSat = 0;
    float blueSat = 0;
    float cyanSat = 0;
    float magentaSat = 0;
    float yellowSat = 0;
};

struct DiffusionFilterParameters {
    int outputPixelFormat = unspecifiedPixelFormat;
    DiffusionFamily family = DiffusionFamily::proMist;
    float strength = 0;
    float warmthOffset = 0;
    float sampleScale = 1;
};

struct FilmDensityFilterParameters {
    float p_Den = 0;
    float p_WR = 1;
    float p_WG = 1;
    float p_WB = 1;
    float p_LimitS = 0;
    float p_LimitL = 0;
    // The payload's FilmDensity has no field for this, so none of that record's sliders sets it.
    int p_Display = 0;
};

struct FilmSaturationFilterParameters {
    float saturationAdjustment = 1;
    float logOffset = 1;
    // Like p_Display above, this has no counterpart among the payload record's sliders.
    int opt = 0;
    float softness = 0.5f;
    float midpoint = 0.5f;
};

struct FoliageAdjustFilterParameters {
    float foliageC = 0;
    float foliageY = 0;
    float foliageR = 0;
};

struct GrainFilterParameters {
    float grain = 0;
    float size = 1;
    float roughness = 1;
    float time = 0;
    Float3 lumaCoeff = rec709LumaWeights;
};

struct HalationFilterParameters {
    int outputPixelFormat = unspecifiedPixelFormat;
    float intensity = 0;
    float radius = 0.5f;
    float colorIntensity = 0.5f;
    float colorTone = 1;
};

struct HighlightsShadowsFilterParameters {
    float highlights = 0;
    float shadows = 0;
    Float3 lumaCoeff = rec709LumaWeights;
};

struct LensDistortionFilterParameters {
    float k1 = 0;
    float k2 = 0;
    float caStrength = 0;
    float scale = 1;
    // Held as a number here but as a bool in the payload record, so the flag needs converting; 0
    // matches the payload's default of false.
    float edgeTransparent = 0;
};

struct LuminanceRangeMaskFilterParameters {
    // The three enabled fields are flags stored as floats. At the start only luminance is on, with
    // a range from 0 to 1, while hue and saturation are off although their ranges already hold
    // usable values.
    float lumEnabled = 1;
    float low = 0;
    float high = 1;
    float feather = 0.05f;
    float featherHigh = 0.05f;
    float hueEnabled = 0;
    float hueCenter = 0;
    float hueWidth = 0.15f;
    float hueSoft = 0.02f;
    float satEnabled = 0;
    float satLow = 0;
    float satHigh = 1;
    float satSoftLow = 0.05f;
    float satSoftHigh = 0.05f;
    float invert = 0;
};

struct MatteRefineFilterParameters {
    float cleanBlack = 0;
    float cleanWhite = 0;
    // Black at 0 and white at 1 span the full unit range, so these two points start without any
    // stretch.
    float blackPoint = 0;
    float whitePoint = 1;
};

struct PrimariesWheelsFilterParameters {
    // The wheels rest at different values: lift and gamma at 0, gain at 1, offset at 25 and lumMix
    // at 100. Reset each to its own value; a common zero would not restore the starting state.
    Float3 lift{0, 0, 0};
    Float3 gamma{0, 0, 0};
    Float3 gain{1, 1, 1};
    Float3 offset{25, 25, 25};
    float masterLift = 0;
    float masterGamma = 0;
    float masterGain = 1;
    float lumMix = 100;
};

// paperType is the paper's raw value; -1 simulates no paper.
struct PrintSimulationFilterParameters {
    int paperType = -1;
    float paperIntensity = 0.5f;
    float highlightRolloff = 0;
    float paperTone = 0;
};

struct RGBMixerFilterParameters {
    // The three outputs form an identity matrix. Weighting an input of (0.2, 0.5, 0.8) by (1, 0,
    // 0) gives 0.2 for red, and the other two rows likewise return their own channel.
    Float3 redOutput{1, 0, 0};
    Float3 greenOutput{0, 1, 0};
    Float3 blueOutput{0, 0, 1};
    Float3 monoWeights = rec709LumaWeights;
};

struct ResolveCurvesFilterParameters {
    int outputPixelFormat = unspecifiedPixelFormat;
    // The whole curve record is held by value, which is why this header needs its full definition
    // and a forward declaration would not do.
    payload::ResolveCurves value;
};

struct SixColorValueFilterParameters {
    float red = 0;
    float green = 0;
    float blue = 0;
    float cyan = 0;
    float magenta = 0;
    float yellow = 0;
    // Strength starts at 0.5 while the six colours start at 0. In the payload record it is
    // likewise left out of the tests, since it is not an edit by itself.
    float strength = 0.5f;
};

struct SplitTone2499LogFilterParameters {
    float filmSaturation = 1;
    float process = 0;
    int preset = 0;
    float strength = 1;
};

struct Technicolor3StripFilterParameters {
    float adjLevelR = 0;
    float adjLevelG = 0;
    float adjLevelB = 0;
};

struct WhitesAndBlacksFilterParameters {
    float whites = 0;
    float blacks = 0;
};

} // namespace velisto
