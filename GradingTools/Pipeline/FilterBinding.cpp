// The binding of the store's records into the pipeline's filters: every
// parameter, before every render, so no filter's initial value reaches a
// render. Sliders reach their filters as SliderConfig::filterValue narrowed
// to float; a record holding another case than its family's binds the
// family's default.
#include "GradingTools/Pipeline/PipelineFilters.h"

#include "GradingTools/Pipeline/FilterActivity.h"
#include "Platform/ImageCore/ColorSpace.h"

#include <cmath>

namespace velisto {

namespace {

using Type = EditorFilterTypes;
using CST = payload::ColorSpaceTransform;

// The input transform writes this space and gamma and the output transform reads them back, so
// both must use the same pair. A change here also needs new kWorkingLuma weights.
constexpr int kWorkingColorSpaceCode = 5; // DaVinci Wide Gamut
constexpr int kWorkingGammaCode = 11;     // linear
// Luma weights for colours in the working space; like the other sets they add up to 1, so a
// neutral grey keeps its value as luma.
constexpr Vec3 kWorkingLuma{0.3127662f, 0.6298145f, 0.0574193f};
constexpr Vec3 kRec601Luma{0.299f, 0.587f, 0.114f};
constexpr Vec3 kRec709LumaWeights{velisto::kRec709Luma[0], velisto::kRec709Luma[1], velisto::kRec709Luma[2]};

// Types whose records bindFilters() has replaced by defaults while they are disabled. Several
// share a filter with a partner: highlights enabled with shadows disabled still runs the common
// filter, and the stored shadows value would otherwise show in the picture.
constexpr Type kDefaultWhenDisabled[] = {Type::temperature, Type::tint,   Type::exposure, Type::highlights,
                                         Type::shadows,     Type::whites, Type::blacks};

float fv(const SliderConfig& slider) {
    return static_cast<float>(slider.filterValue());
}

// The record's slider; a record of another case binds the default slider of
// the filter's own adjustment.
SliderConfig sliderOf(const FilterSnapshot& s, Type type) {
    if (const auto* slider = s.config(type).value.get<SliderConfig>())
        return *slider;
    // A type without a slider adjustment of its own falls back to the exposure slider, so there is
    // a value to bind in each case.
    return SliderConfig(sliderAdjustment(type).value_or(AdjustmentType::exposure));
}

// The record's payload; a record of another case binds its family's default.
template <class T>
T payloadOf(const FilterSnapshot& s, Type type) {
    // T must be the exact type the record stores for this family; naming another one compiles but
    // binds defaults without any error. The result is a copy, so callers may keep it independently
    // of the snapshot.
    if (const T* held = s.config(type).value.get<T>())
        return *held;
    return T{};
}

void bindColorSpaceTransform(PipelineFilters& f, const FilterSnapshot& s) {
    const CST* held = s.config(Type::colorSpaceTransform).value.get<CST>();
    CST value;
    if (held) {
        value = *held;
    } else {
        // Input and output are set to the same space and gamma here, so that a missing payload
        // describes a conversion from Rec. 709 back to Rec. 709.
        value.inputColorSpace = value.outputColorSpace = CST::ColorSpace::rec709;
        value.inputGamma = value.outputGamma = CST::Gamma::rec709;
    }
    // Each of the four settings is resolved against the timeline's space or gamma before it is
    // turned into a shader index. The log test for tone mapping below relies on the resolved input
    // gamma as well, not on the raw setting.
    const auto inputSpace = CST::resolved(value.inputColorSpace, value.timelineColorSpace);
    const auto inputGamma = CST::resolved(value.inputGamma, value.timelineGamma);
    const auto outputSpace = CST::resolved(value.outputColorSpace, value.timelineColorSpace);
    const auto outputGamma = CST::resolved(value.outputGamma, value.timelineGamma);

    ColorSpaceTransformFilter& in = f.inputColorSpaceTransformFilter;
    in.inputColorSpace = payload::shaderIndex(inputSpace);
    in.inputGamma = payload::shaderIndex(inputGamma);
    in.outputColorSpace = kWorkingColorSpaceCode;
    in.outputGamma = kWorkingGammaCode;
    // An explicit choice wins, including an explicit false; with none stored, tone mapping follows
    // the input gamma. A log input with no choice gives true, the same input with a stored false
    // gives false.
    in.toneMappingEnabled = value.toneMapping.value_or(payload::isLog(inputGamma));
    in.maxInputNits = 10000;
    in.maxOutputNits = 100;

    ColorSpaceTransformFilter& out = f.outputColorSpaceTransformFilter;
    out.inputColorSpace = kWorkingColorSpaceCode;
    out.inputGamma = kWorkingGammaCode;
    out.outputColorSpace = payload::shaderIndex(outputSpace);
    out.outputGamma = payload::shaderIndex(outputGamma);
}

// Luma weights must match the space the stages compute in. With the transform active they all get
// the working-space weights; without it, bloom gets the Rec. 709 weights and the others Rec. 601,
// so the two sets cannot be merged into one.
void bindLuma(PipelineFilters& f, bool transformActive) {
    const Vec3 a = transformActive ? kWorkingLuma : kRec601Luma;
    const Vec3 b = transformActive ? kWorkingLuma : kRec709LumaWeights;
    f.whitesAndBlacks.lumaCoeff = a;
    f.grainFilter.lumaCoeff = a;
    for (ColorGradeMetalFilter* wheel : {&f.colorGradeShadowsMetalFilter, &f.colorGradeMidtonesMetalFilter,
                                         &f.colorGradeHighlightsMetalFilter, &f.colorGradeGlobalMetalFilter})
        wheel->lumaCoeff = a;
    f.bloomFilter.lumaCoeff = b;
}

// The style number tells the shared wheel filter which tonal range it grades; bindFilters() passes
// 0 for highlights, 1 for shadows, 2 for midtones and 3 for global. The strength comes from the
// slider's colorGradeBlend, not from its filterValue.
void bindWheel(ColorGradeMetalFilter& wheel, int style, const SliderConfig& color) {
    wheel.style = style;
    // A wheel without a colour grades nothing.
    wheel.tint = color.colorValue
                     ? Vec3{static_cast<float>(color.colorValue->r), static_cast<float>(color.colorValue->g),
                            static_cast<float>(color.colorValue->b)}
                     : Vec3{1, 1, 1};
    wheel.intensity = static_cast<float>(color.colorGradeBlend);
}

void bindTones(PipelineFilters& f, const FilterSnapshot& s) {
    f.tempTintHueFilter.temperature = fv(sliderOf(s, Type::temperature));
    f.tempTintHueFilter.tint = fv(sliderOf(s, Type::tint));
    // Read once and written to both highlights/shadows filters, so that either one renders the
    // same settings. A new filter of this pair has to be added here too.
    const float highlights = fv(sliderOf(s, Type::highlights));
    const float shadows = fv(sliderOf(s, Type::shadows));
    f.highlightsShadows.highlights = highlights;
    f.highlightsShadows.shadows = shadows;
    f.resolveHighlightsShadows.highlights = highlights;
    f.resolveHighlightsShadows.shadows = shadows;
    f.whitesAndBlacks.whites = fv(sliderOf(s, Type::whites));
    f.whitesAndBlacks.blacks = fv(sliderOf(s, Type::blacks));
}

// The one-slider stages, each bound as its chain row says.
void bindSliders(PipelineFilters& f, const FilterSnapshot& s) {
// Expands to one assignment per one-slider row of the chain list, with the row's scale applied
// after the narrowing to float. The Filter and bracket arguments are unused here, but must stay
// because the rows supply them.
#define BIND_SLIDER(member, Filter, type, bracket, field, scale)                                             \
    f.member.field = scale * fv(sliderOf(s, Type::type));
#define SKIP(...)
    // The other two kinds of row expand to nothing; the functions around this one bind the filters
    // that need more than one slider. A one-slider stage added to the list is bound without any
    // change here.
    VELISTO_PIPELINE_CHAIN(BIND_SLIDER, SKIP, SKIP)
#undef BIND_SLIDER
#undef SKIP
}

void bindColourFamilies(PipelineFilters& f, const FilterSnapshot& s) {
    const auto desatch = payloadOf<payload::Desatch>(s, Type::desatch);
    auto& d = f.desatchFilter;
    d.globalSat = fv(desatch.global), d.redSat = fv(desatch.red), d.greenSat = fv(desatch.green);
    d.blueSat = fv(desatch.blue), d.cyanSat = fv(desatch.cyan), d.magentaSat = fv(desatch.magenta);
    d.yellowSat = fv(desatch.yellow);

    const auto six = payloadOf<payload::SixColorValue>(s, Type::sixColorValue);
    auto& x = f.sixColorValueFilter;
    x.red = fv(six.red), x.green = fv(six.green), x.blue = fv(six.blue), x.cyan = fv(six.cyan);
    x.magenta = fv(six.magenta), x.yellow = fv(six.yellow), x.strength = fv(six.strength);

    const auto tetra = payloadOf<payload::Tetra>(s, Type::tetra);
    auto& t = f.tetraFilter;
    t.rG = fv(tetra.rG), t.rB = fv(tetra.rB), t.gR = fv(tetra.gR), t.gB = fv(tetra.gB);
    t.bR = fv(tetra.bR), t.bG = fv(tetra.bG), t.cG = fv(tetra.cG), t.cB = fv(tetra.cB);
    t.mR = fv(tetra.mR), t.mB = fv(tetra.mB), t.yR = fv(tetra.yR), t.yG = fv(tetra.yG);

    const auto density = payloadOf<payload::FilmDensity>(s, Type::filmDensity);
    auto& fd = f.filmDensity;
    fd.p_Den = fv(density.p_Den), fd.p_WR = fv(density.p_WR), fd.p_WG = fv(density.p_WG);
    fd.p_WB = fv(density.p_WB), fd.p_LimitS = fv(density.p_LimitS), fd.p_LimitL = fv(density.p_LimitL);
    // A constant rather than a stored setting: the payload does not feed it, and writing it at
    // each bind keeps it from drifting.
    fd.p_Display = 0;

    const auto filmSat = payloadOf<payload::FilmSaturation>(s, Type::filmSaturation);
    auto& fs = f.filmSaturationFilter;
    fs.saturationAdjustment = fv(filmSat.saturationAdjustment), fs.logOffset = fv(filmSat.logOffset);
    // The opt field is fixed at 0 in the same way; the other fields here come from the record.
    fs.opt = 0, fs.softness = fv(filmSat.softness), fs.midpoint = fv(filmSat.midpoint);

    // The hue settings are handed over whole instead of slider by slider, so this filter does its
    // own reading of them.
    f.hsvFilter.hsv = payloadOf<HSLFilterCore>(s, Type::hsv);

    const auto separation = payloadOf<payload::ColorSeparation>(s, Type::colorSeparation);
    auto& cs = f.colorSeparationFilter;
    cs.strength = fv(separation.strength), cs.targetHue = fv(separation.targetHue);
    cs.targetSaturation = fv(separation.targetSaturation),
    cs.complementaryHue = fv(separation.complementaryHue);
    cs.highSaturationMask = fv(separation.highSaturationMask),
    cs.luminanceMask = fv(separation.luminanceMask);
    cs.preserveNeutrals = fv(separation.preserveNeutrals),
    cs.separationMethod = fv(separation.separationMethod);
    // These two are plain values, not sliders, and so bypass fv(); separationMethod above is a
    // slider although it names a method.
    cs.colorWash = separation.colorWash, cs.displayMode = separation.displayMode;

    const auto foliage = payloadOf<payload::Foliage>(s, Type::foliage);
    f.foliageAdjustFilter.foliageC = fv(foliage.foliageC);
    f.foliageAdjustFilter.foliageY = fv(foliage.foliageY);
    f.foliageAdjustFilter.foliageR = fv(foliage.foliageR);

    const auto strip = payloadOf<payload::Technicolor3Strip>(s, Type::technicolor3Strip);
    f.technicolor3StripFilter.adjLevelR = fv(strip.adjLevelR);
    f.technicolor3StripFilter.adjLevelG = fv(strip.adjLevelG);
    f.technicolor3StripFilter.adjLevelB = fv(strip.adjLevelB);
    f.technicolor3StripFilter.preserveClipping = strip.preserveClipping;

    const auto split = payloadOf<payload::SplitTone2499Log>(s, Type::splitTone2499Log);
    f.splitTone2499LogFilter.filmSaturation = fv(split.filmSaturation);
    f.splitTone2499LogFilter.process = fv(split.process);
    // The preset reaches the filter as its raw enum value, so renumbering the enum's cases changes
    // what the filter is told.
    f.splitTone2499LogFilter.preset = rawValue(split.preset);
    f.splitTone2499LogFilter.strength = fv(split.strength);

    const auto bleach = payloadOf<payload::BleachBypass>(s, Type::bleachBypass);
    auto& bb = f.bleachBypassFilter;
    bb.strength = fv(bleach.strength), bb.desaturation = fv(bleach.desaturation),
    bb.contrast = fv(bleach.contrast);
    bb.fill = fv(bleach.fill), bb.shadowProtection = fv(bleach.shadowProtection);
    bb.highlightRecovery = fv(bleach.highlightRecovery);
}

void bindTableFamilies(PipelineFilters& f, const FilterSnapshot& s) {
    const auto slice = payloadOf<payload::ColorSlice>(s, Type::colorSlice);
    auto& sp = f.colorSliceFilter;
    // The filter outlives a single bind, so the lists are emptied first; otherwise a second bind
    // of seven slices would leave fourteen entries in each. All four grow together in the loop,
    // and index i means the same slice in each.
    sp.centre.clear(), sp.hue.clear(), sp.density.clear(), sp.saturation.clear();
    for (const auto& controls : slice.slices) {
        sp.centre.push_back(fv(controls.centre));
        sp.hue.push_back(fv(controls.hue));
        sp.density.push_back(fv(controls.density));
        sp.saturation.push_back(fv(controls.saturation));
    }
    sp.globalDensity = fv(slice.globalDensity), sp.globalSaturation = fv(slice.globalSaturation);
    sp.globalHue = fv(slice.globalHue), sp.denDepth = fv(slice.denDepth), sp.satDepth = fv(slice.satDepth);
    sp.satBalance = fv(slice.satBalance);
    // Cleared before the test, so that a preview ended since the last render does not stay on. The
    // cast below goes by position: ColorSliceFilter::Slice must list its cases in the payload's
    // order.
    sp.previewedSlice.reset();
    if (slice.previewedSlice)
        sp.previewedSlice = static_cast<ColorSliceFilter::Slice>(caseIndex(*slice.previewedSlice));

    const auto wheels = payloadOf<payload::PrimariesWheels>(s, Type::primariesWheels);
    auto& pw = f.primariesWheelsFilter;
    pw.lift = {fv(wheels.liftR), fv(wheels.liftG), fv(wheels.liftB)};
    pw.gamma = {fv(wheels.gammaR), fv(wheels.gammaG), fv(wheels.gammaB)};
    pw.gain = {fv(wheels.gainR), fv(wheels.gainG), fv(wheels.gainB)};
    pw.offset = {fv(wheels.offsetR), fv(wheels.offsetG), fv(wheels.offsetB)};
    pw.masterLift = fv(wheels.masterLift), pw.masterGamma = fv(wheels.masterGamma);
    pw.masterGain = fv(wheels.masterGain), pw.lumMix = fv(wheels.lumMix);

    const auto mixer = payloadOf<payload::RGBMixer>(s, Type::rgbMixer);
    // Narrows a three-number mixer row to the float vector the filter takes, in the row's own
    // order.
    auto row = [](payload::RGBMixer::Row r) {
        return std::vector<float>{float(r[0]), float(r[1]), float(r[2])};
    };
    auto& mx = f.rgbMixerFilter;
    // The colour rows and the mono weights are both bound whatever isMonochrome says, so the
    // filter has a full set in either mode.
    mx.redOutput = row(mixer.sliders(payload::RGBMixer::OutputGroup::red));
    mx.greenOutput = row(mixer.sliders(payload::RGBMixer::OutputGroup::green));
    mx.blueOutput = row(mixer.sliders(payload::RGBMixer::OutputGroup::blue));
    mx.monoWeights = row(mixer.monoWeights());
    mx.preservesLuminance = mixer.preservesLuminance;
    mx.isMonochrome = mixer.isMonochrome;

    const auto curves = payloadOf<payload::ToneCurves>(s, Type::toneCurves);
    // The payload turns each curve into levels; the composite one comes from the curve named rgb.
    f.toneCurves.composite = curves.rgb.levels();
    f.toneCurves.red = curves.red.levels();
    f.toneCurves.green = curves.green.levels();
    f.toneCurves.blue = curves.blue.levels();

    f.resolveCurvesFilter.setValue(payloadOf<payload::ResolveCurves>(s, Type::resolveCurves));
}

void bindLooks(PipelineFilters& f, const FilterSnapshot& s) {
    const auto grain = payloadOf<payload::Grain>(s, Type::grain);
    f.grainFilter.grain = fv(grain.grainIntensity);
    f.grainFilter.size = fv(grain.grainSize);
    f.grainFilter.roughness = fv(grain.grainRoughness);

    const auto aberration = payloadOf<payload::ChromaticAberration>(s, Type::chromaticAberration);
    auto& ca = f.chromaticAberrationFilter;
    ca.intensity = fv(aberration.intensity), ca.falloff = fv(aberration.falloff),
    ca.start = fv(aberration.start);
    ca.redShift = fv(aberration.redShift), ca.blueShift = fv(aberration.blueShift);

    const auto bloom = payloadOf<payload::BloomV2>(s, Type::bloom);
    auto& bp = f.bloomFilter;
    bp.intensity = fv(bloom.intensity);
    const float t = fv(bloom.threshold);
    bp.threshold = t <= 0.0031308f ? t / 12.92f : std::pow((t + 0.055f) / 1.055f, 2.4f);
    const float r = fv(bloom.radius);
    // One radius slider drives two parameters, each with an offset that keeps it above zero at
    // radius 0. Radius 0 gives a scale of 0.5 and a boost of 1.1; radius 1 gives 1.5 and 1.6.
    bp.sampleScale = r + 0.5f;
    bp.tentBoost = r * 0.5f + 1.1f;
    bp.softKnee = fv(bloom.softness);
    bp.warmth = fv(bloom.warmth);

    const auto diffusion = payloadOf<payload::Diffusion>(s, Type::diffusion);
    auto& dp = f.diffusionFilter;
    // Goes by case position, so DiffusionFilter::Family and the payload's family must keep the
    // same order; inserting a case in one of them shifts the ones after it.
    dp.family = static_cast<DiffusionFilter::Family>(caseIndex(diffusion.family));
    dp.strength = fv(diffusion.strength);
    dp.warmthOffset = fv(diffusion.warmth);

    const auto lens = payloadOf<payload::LensDistortion>(s, Type::lensDistortion);
    auto& ld = f.lensDistortionFilter;
    ld.k1 = fv(lens.k1), ld.k2 = fv(lens.k2), ld.caStrength = fv(lens.caStrength), ld.scale = fv(lens.scale);
    // The filter takes the switch as a float: 1 for on, 0 for off.
    ld.edgeTransparent = lens.edgeTransparent ? 1.0f : 0.0f;

    const auto crt = payloadOf<payload::CRTEmulation>(s, Type::crtEmulation);
    auto& c = f.crtEmulationFilter;
    c.distortion = fv(crt.distortion), c.chroma = fv(crt.chromatic);
    c.scanlineIntensity = fv(crt.scanlineIntensity), c.scanlineFrequency = fv(crt.scanlineFrequency);
    c.blend = fv(crt.blend), c.interlace = fv(crt.interlace), c.rollBar = fv(crt.rollBar);

    const auto blanking = payloadOf<payload::Blanking>(s, Type::blanking);
    // The ratio is worked out by the payload from its own settings, then narrowed here; scale and
    // pan are ordinary sliders.
    f.blankingFilter.targetAspectRatio = static_cast<float>(blanking.aspectRatio());
    f.blankingFilter.scale = fv(blanking.scale);
    f.blankingFilter.panOffset = {fv(blanking.panX), fv(blanking.panY)};

    const auto halation = payloadOf<payload::Halation>(s, Type::halation);
    auto& hp = f.halationFilter;
    hp.intensity = fv(halation.intensity), hp.radius = fv(halation.radius);
    hp.colorIntensity = fv(halation.colorIntensity), hp.colorTone = fv(halation.colorTone);

    const auto print = payloadOf<payload::PrintSimulation>(s, Type::printSimulation);
    auto& ps = f.printSimulationFilter;
    // Shifted down by one, so the payload's first paper type becomes -1, the second 0 and the
    // third 1. Reordering the paper types changes the number each one sends.
    ps.paperType = static_cast<int>(caseIndex(print.paperType)) - 1;
    ps.paperIntensity = fv(print.paperIntensity), ps.highlightRolloff = fv(print.highlightRolloff);
    ps.paperTone = fv(print.paperTone);
}

} // namespace

void bindFilters(PipelineFilters& f, const FilterSnapshot& snapshot) {
    // Everything below must read s, not the snapshot passed in, or the listed types would bind
    // their stored values while disabled. Other types are not in the list; isFilterActive() is
    // what tests whether they are enabled.
    const FilterSnapshot s = snapshot.withDefaultsForDisabled(kDefaultWhenDisabled);
    bindColorSpaceTransform(f, s);
    // The weights depend on whether the transform runs, not just on its settings, so they change
    // when it is switched off even if no slider has moved.
    bindLuma(f, isFilterActive(Type::colorSpaceTransform, std::nullopt, s));
    const auto grade = payloadOf<payload::ColorGrading>(s, Type::colorGrade);
    bindWheel(f.colorGradeShadowsMetalFilter, 1, grade.shadowColor);
    bindWheel(f.colorGradeMidtonesMetalFilter, 2, grade.midtoneColor);
    bindWheel(f.colorGradeHighlightsMetalFilter, 0, grade.highlightColor);
    bindWheel(f.colorGradeGlobalMetalFilter, 3, grade.globalColor);
    bindTones(f, s);
    bindSliders(f, s);
    bindColourFamilies(f, s);
    bindLooks(f, s);
    bindTableFamilies(f, s);
}

} // namespace velisto
