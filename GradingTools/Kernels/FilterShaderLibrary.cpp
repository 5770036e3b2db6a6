// Registration of the per-pixel kernels of the filter shader library. The
// neighbourhood and geometry kernels are registered in
// FilterShaderLibrarySpatial.cpp.
#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "GradingTools/Kernels/PassShaderLibrary.h"

#include "GradingTools/Kernels/ColorGradeWheelKernel.h"
#include "GradingTools/Kernels/ColorKernels.h"
#include "GradingTools/Kernels/ColorSeparationKernel.h"
#include "GradingTools/Kernels/FilmLookKernels.h"
#include "GradingTools/Kernels/KernelAdapters.h"
#include "GradingTools/Kernels/MaskKernels.h"
#include "GradingTools/Kernels/MultiBandHsv.h"
#include "GradingTools/Kernels/ToneKernels.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "Platform/ImageCore/VectorClones.h"

#include <mutex>

namespace velisto {

namespace shaderlibrary {
// Both functions are called from registerFilterShaderLibrary and are declared here by hand, so
// their names, namespace and parameter must match the definitions exactly, or the program won't
// link.
void registerSpatialShaders(KernelRegistry& registry);
void registerGrainGradient(KernelRegistry& registry);
} // namespace shaderlibrary

namespace {

using namespace kernels;
using kernels::detail::colourRows;
using kernels::detail::toLuma;
using kernels::detail::toRgb;
using Type = KernelArgType;

// A signature: the input image, then named arguments.
KernelSignature imageAnd(std::initializer_list<std::pair<const char*, Type>> arguments,
                         std::initializer_list<const char*> images = {"image"}) {
    // The images are pushed before the named arguments, and the factories below rely on that order
    // when they read by index. With the default single image, the image is entry 0 and the first
    // named argument is entry 1.
    KernelSignature signature;
    for (const char* image : images)
        signature.push_back({image, Type::Image});
    for (const auto& [name, type] : arguments)
        signature.push_back({name, type});
    return signature;
}
// Shorthand for one image followed by float arguments only. A kernel that also takes an Int, Vec3
// or FloatArray needs imageAnd, so that the declared type agrees with the type its factory reads.
KernelSignature floats(std::initializer_list<const char*> names) {
    KernelSignature signature{{"image", Type::Image}};
    for (const char* name : names)
        signature.push_back({name, Type::Float});
    return signature;
}

// The make function turns the arguments into a kernel object, and colourRows wraps that object as
// a function over rows. Work done in a kernel's constructor, such as the paper black and white of
// PrintSimulationKernel, is therefore done when the arguments are bound and not for each pixel.
// The factory keeps its own copy of make, so a lambda passed here must not capture references to
// locals of the registering function.
template <class MakeKernel>
void addColour(KernelRegistry& registry, const char* name, KernelSignature signature, MakeKernel make) {
    // A second registration (the name is already taken) changes nothing.
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    registry.registerColorKernel(
        name, std::move(signature),
        [make](const KernelArgs& a) -> Expected<ColorRowFunction> { return colourRows(make(a)); });
}

// Runs the wheels over a row chunk by chunk. Each wheel works on the values the previous one left
// in the chunk, so the order of the list matters and nothing is written to the row between wheels.
VELISTO_VECTOR_CLONES void colorGradeWheelsRow(const std::vector<ColorGradeShaderKernel>& wheels,
                                               const ColorRow& row) {
    kernels::detail::PlanarChunk p;
    for (kernels::detail::ChunkCursor c(row); c.next(p);) {
        for (const ColorGradeShaderKernel& wheel : wheels) {
            // The style is a template parameter, so the pixel loop is built once per style with
            // the choice already made, instead of branching at each pixel. Forced inlining keeps
            // that loop inside this function's own body.
            auto each = [&]<int Style>() __attribute__((always_inline)) {
                for (int i = 0; i < c.n; ++i)
                    p.set(i, wheel.withStyle<Style>(p.at(i)));
            };
            // The style is looked up once per wheel and chunk. A value other than 0, 1 or 2,
            // negative ones included, takes the last case and runs as style 3.
            switch (wheel.style) {
            case 0:
                each.template operator()<0>();
                break;
            case 1:
                each.template operator()<1>();
                break;
            case 2:
                each.template operator()<2>();
                break;
            default:
                each.template operator()<3>();
                break;
            }
        }
        // The chunk is written back once, after the last wheel. With an empty wheel list the
        // pixels are still loaded and stored, so the output row is filled all the same.
        c.store(p);
    }
}

// These factories fetch their arguments by name. The string given to get has to be spelled as in
// the signature beside it, but the signature's order can change without touching the factory.
void registerToneShaders(KernelRegistry& r) {
    addColour(r, "exposureShader", floats({"exposure"}),
              [](const KernelArgs& a) { return ExposureKernel(a.get<float>("exposure")); });
    addColour(r, "contrastShader", floats({"contrast"}),
              [](const KernelArgs& a) { return ContrastKernel(a.get<float>("contrast")); });
    addColour(r, "whitesAndBlacksShader",
              imageAnd({{"whites", Type::Float}, {"blacks", Type::Float}, {"lumaCoeff", Type::Vec3}}),
              [](const KernelArgs& a) {
                  return WhitesAndBlacksKernel(a.get<float>("whites"), a.get<float>("blacks"),
                                               toLuma(a.get<Vec3>("lumaCoeff")));
              });
    addColour(r, "filmContrastFilter", floats({"amount"}),
              [](const KernelArgs& a) { return FilmContrastKernel(a.get<float>("amount")); });
    addColour(r, "shadowToeFilter", floats({"amount"}),
              [](const KernelArgs& a) { return ShadowToeKernel(a.get<float>("amount")); });
    addColour(r, "highlightShoulderFilter", floats({"amount"}),
              [](const KernelArgs& a) { return HighlightShoulderKernel(a.get<float>("amount")); });
    addColour(r, "dehazeFilter", floats({"amount"}),
              [](const KernelArgs& a) { return DehazeKernel(a.get<float>("amount")); });
    addColour(r, "highlightShadowKernel", floats({"highlights", "shadows"}), [](const KernelArgs& a) {
        return HighlightsShadowsKernel(a.get<float>("highlights"), a.get<float>("shadows"));
    });
    addColour(r, "temperatureTintKernel", floats({"temperature", "tint"}), [](const KernelArgs& a) {
        return TemperatureTintKernel(a.get<float>("temperature"), a.get<float>("tint"));
    });
}

void registerColourShaders(KernelRegistry& r) {
    // From here on most factories read by index. Index 1 is the global amount and 2 to 7 are the
    // six hues in signature order. They are all floats, so swapping two names would still compile
    // and would silently exchange their effects.
    addColour(r, "desatchShader",
              floats({"globalSat", "redSat", "greenSat", "blueSat", "cyanSat", "magentaSat", "yellowSat"}),
              [](const KernelArgs& a) {
                  return DesatchKernel(a.get<float>(1), {a.get<float>(2), a.get<float>(3), a.get<float>(4),
                                                         a.get<float>(5), a.get<float>(6), a.get<float>(7)});
              });
    // Here the overall amount comes last: indices 1 to 6 are the hues and 7 is the strength,
    // unlike desatchShader, where the global value is first.
    addColour(r, "sixColorValueShader",
              floats({"red", "green", "blue", "cyan", "magenta", "yellow", "strength"}),
              [](const KernelArgs& a) {
                  return SixColorValueKernel({a.get<float>(1), a.get<float>(2), a.get<float>(3),
                                              a.get<float>(4), a.get<float>(5), a.get<float>(6)},
                                             a.get<float>(7));
              });
    // TetraAmounts is filled by position from indices 1 to 12, so its field order and the order of
    // these names have to be changed together.
    addColour(r, "tetraShader",
              floats({"r_G", "r_B", "g_R", "g_B", "b_R", "b_G", "c_G", "c_B", "m_R", "m_B", "y_R", "y_G"}),
              [](const KernelArgs& a) {
                  auto f = [&](std::size_t i) { return a.get<float>(i); };
                  return TetraKernel(TetraAmounts{f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10),
                                                  f(11), f(12)});
              });
    addColour(
        r, "foliageAdjustShader", floats({"foliageC", "foliageY", "foliageR"}),
        [](const KernelArgs& a) { return FoliageKernel(a.get<float>(1), a.get<float>(2), a.get<float>(3)); });
    addColour(r, "technicolor3StripShader",
              imageAnd({{"p_adjLevelR", Type::Float},
                        {"p_adjLevelG", Type::Float},
                        {"p_adjLevelB", Type::Float},
                        {"p_noClip", Type::Int}}),
              [](const KernelArgs& a) {
                  return Technicolor3StripKernel(a.get<float>(1), a.get<float>(2), a.get<float>(3),
                                                 a.get<int>(4) != 0);
              });
    addColour(r, "colorGradeShader",
              imageAnd({{"style", Type::Int},
                        {"tint", Type::Vec3},
                        {"intensity", Type::Float},
                        {"lumaCoeff", Type::Vec3}}),
              [](const KernelArgs& a) {
                  return ColorGradeShaderKernel(a.get<int>(1), toRgb(a.get<Vec3>(2)), a.get<float>(3),
                                                toLuma(a.get<Vec3>(4)));
              });
    // The wheels of the chain's colour grade in order, in one pass:
    // (style, tint r, g, b, intensity, luma r, g, b) per wheel.
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    r.registerColorKernel("colorGradeWheelsShader", imageAnd({{"wheels", Type::FloatArray}}),
                          [](const KernelArgs& a) -> Expected<ColorRowFunction> {
                              // This reference is used only while the factory runs. The wheels are
                              // unpacked into a vector of their own, so the returned function does
                              // not read the packed array again.
                              const std::vector<float>& packed = *a.get<FloatArray>(1);
                              std::vector<ColorGradeShaderKernel> wheels;
                              // Only full groups of eight are read. With 20 floats the loop takes
                              // the groups at 0 and 8, then stops because 16 + 8 is more than 20,
                              // and the last four values are ignored. An empty array gives no
                              // wheels.
                              for (std::size_t i = 0; i + 8 <= packed.size(); i += 8) {
                                  const float* w = packed.data() + i;
                                  const ColorGradeShaderKernel wheel(
                                      static_cast<int>(w[0]), {w[1], w[2], w[3]}, w[4], {w[5], w[6], w[7]});
                                  // Neutral wheels are left out here, once, so the row loop spends
                                  // no time on them. The remaining wheels keep their order.
                                  if (!wheel.isIdentity())
                                      wheels.push_back(wheel);
                              }
                              // The list is captured by value, because the local vector is gone by
                              // the time rows are processed.
                              return [wheels](const ColorRow& row) { colorGradeWheelsRow(wheels, row); };
                          });
    addColour(r, "colorGradeWheelKernel",
              imageAnd({{"style", Type::Int}, {"colour", Type::Vec3}, {"intensity", Type::Float}}),
              [](const KernelArgs& a) {
                  // The integer is clamped before the cast, so a style outside the range becomes
                  // the nearest valid one: -1 gives 0 and 7 gives 3.
                  return ColorGradeWheelKernel(static_cast<ColorGradeWheel>(std::clamp(a.get<int>(1), 0, 3)),
                                               toRgb(a.get<Vec3>(2)), a.get<float>(3));
              });
    addColour(r, "colorSeparationShader",
              imageAnd({{"strength", Type::Float},
                        {"targetHue", Type::Float},
                        {"targetSaturation", Type::Float},
                        {"complementaryHue", Type::Float},
                        {"highSaturationMask", Type::Float},
                        {"luminanceMask", Type::Float},
                        {"preserveNeutrals", Type::Float},
                        {"separationMethod", Type::Float},
                        {"colorWash", Type::Int},
                        {"displayMode", Type::Int}}),
              [](const KernelArgs& a) {
                  auto f = [&](std::size_t i) { return a.get<float>(i); };
                  // The eight floats, the flag and the display mode fill the parameters by
                  // position. separationMethod is declared as a Float and so is read with f(8),
                  // while the two entries after it are Ints.
                  return ColorSeparationKernel(
                      {f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), a.get<int>(9) != 0, a.get<int>(10)});
              });
    addColour(r, "multiBandHSVShader",
              imageAnd({{"redShift", Type::Vec3},
                        {"orangeShift", Type::Vec3},
                        {"yellowShift", Type::Vec3},
                        {"greenShift", Type::Vec3},
                        {"aquaShift", Type::Vec3},
                        {"blueShift", Type::Vec3},
                        {"purpleShift", Type::Vec3},
                        {"magentaShift", Type::Vec3}}),
              [](const KernelArgs& a) {
                  BandShifts shifts{};
                  // Band i is argument i + 1, because the image holds index 0. The signature must
                  // list one Vec3 for each entry of BandShifts, in the same band order.
                  for (std::size_t i = 0; i < shifts.size(); ++i) {
                      const Vec3 v = a.get<Vec3>(i + 1);
                      shifts[i] = {v.x, v.y, v.z};
                  }
                  return MultiBandHsvKernel(shifts);
              });
}

void registerFilmShaders(KernelRegistry& r) {
    // The values fill FilmDensityParams in field order. For example, with p_Den 1, weights 1,
    // limits 0 and display 0, pure red (1, 0, 0) has chroma 1 and density 1, so it is multiplied
    // by 2^-1.5, about 0.354.
    addColour(r, "filmDensityShader",
              imageAnd({{"p_Den", Type::Float},
                        {"p_WR", Type::Float},
                        {"p_WG", Type::Float},
                        {"p_WB", Type::Float},
                        {"p_LimitS", Type::Float},
                        {"p_LimitL", Type::Float},
                        {"p_Display", Type::Int}}),
              [](const KernelArgs& a) {
                  auto f = [&](std::size_t i) { return a.get<float>(i); };
                  return FilmDensityKernel({f(1), f(2), f(3), f(4), f(5), f(6), a.get<int>(7)});
              });
    // With softness 0.5 the constructor sets sigma to 0.37. At midpoint 0.5 an adjustment of 2
    // then gives a chroma factor of 2 for a luma of 0.5, but about 1.61 for 0.87, one sigma away.
    addColour(r, "filmSaturationShader",
              imageAnd({{"saturationAdjustment", Type::Float},
                        {"logOffset", Type::Float},
                        {"opt", Type::Int},
                        {"softness", Type::Float},
                        {"midpoint", Type::Float}}),
              [](const KernelArgs& a) {
                  return FilmSaturationKernel(
                      {a.get<float>(1), a.get<float>(2), a.get<int>(3), a.get<float>(4), a.get<float>(5)});
              });
    addColour(r, "bleachBypassShader",
              floats({"p_strength", "p_desaturation", "p_contrast", "p_fill", "p_shadow_protection",
                      "p_highlight_recovery"}),
              [](const KernelArgs& a) {
                  auto f = [&](std::size_t i) { return a.get<float>(i); };
                  return BleachBypassKernel({f(1), f(2), f(3), f(4), f(5), f(6)});
              });
    // For paper type 0 at intensity 0.5, without roll-off or tone, 0 becomes 0.07 and 1 becomes
    // 0.94. Intensity 1 doubles the shift to 0.14 and 0.88. A type outside 0..2 leaves black and
    // white alone, though roll-off and tone still apply.
    addColour(
        r, "printSimulationShader",
        imageAnd({{"paperType", Type::Int},
                  {"paperIntensity", Type::Float},
                  {"highlightRolloff", Type::Float},
                  {"paperTone", Type::Float}}),
        [](const KernelArgs& a) {
            return PrintSimulationKernel({a.get<int>(1), a.get<float>(2), a.get<float>(3), a.get<float>(4)});
        });
    addColour(r, "splitTone2499LogShader",
              imageAnd({{"p_sat", Type::Float},
                        {"p_process", Type::Float},
                        {"p_split_tone", Type::Int},
                        {"p_strength", Type::Float}}),
              [](const KernelArgs& a) {
                  // Saturation comes first and the preset third, matching SplitToneParams. A
                  // process of 2 multiplies the contrast by 1.14 and adds 0.024 to the log values;
                  // values beyond -4..4 act as the nearest end.
                  return SplitToneKernel({a.get<float>(1), a.get<float>(2), a.get<int>(3), a.get<float>(4)});
              });
}

void registerMaskShaders(KernelRegistry& r) {
    addColour(
        r, "luminanceRangeMaskShader",
        floats({"low", "high", "feather", "featherHigh", "invert", "lumEnabled", "hueEnabled", "hueCenter",
                "hueWidth", "hueSoft", "satEnabled", "satLow", "satHigh", "satSoftLow", "satSoftHigh"}),
        [](const KernelArgs& a) {
            LuminanceRangeMaskParams p;
            auto f = [&](const char* name) { return a.get<float>(name); };
            // The struct's order differs from the signature's: lumEnabled moves to the front and
            // invert to the end. Reading by name keeps the two apart, but this list must still
            // follow the struct field by field.
            p = {f("lumEnabled"), f("low"),       f("high"),       f("feather"),     f("featherHigh"),
                 f("hueEnabled"), f("hueCenter"), f("hueWidth"),   f("hueSoft"),     f("satEnabled"),
                 f("satLow"),     f("satHigh"),   f("satSoftLow"), f("satSoftHigh"), f("invert")};
            // The parameters are captured by value since the function outlives this factory call.
            // The mask goes into all three channels as grey.
            return [p](Rgb c) { return splat(luminanceRangeMask(c, p)); };
        });
    addColour(
        r, "matteRefineShader", floats({"cleanBlack", "cleanWhite", "blackPoint", "whitePoint"}),
        [](const KernelArgs& a) {
            const MatteRefineParams p{a.get<float>(1), a.get<float>(2), a.get<float>(3), a.get<float>(4)};
            // Only the red channel is read, so the input is expected to carry the matte there; the
            // refined value is spread over all three channels.
            return [p](Rgb c) { return splat(matteRefine(c.r, p)); };
        });
    // The empty list leaves a signature with the image alone. The matte is again taken from red.
    addColour(r, "matteOverlayShader", floats({}),
              [](const KernelArgs&) { return [](Rgb c) { return matteOverlay(c.r); }; });
    // Fade lays white over the picture, so it changes alpha too.
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    r.registerColorKernel(
        "fadeKernel", floats({"intensity"}), [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            const FadeKernel fade(a.get<float>(1));
            return [fade](const ColorRow& row) {
                for (int i = 0; i < row.count; ++i) {
                    float alpha;
                    // Pixels are four floats each, hence the step of 4 * i. loadStraight also
                    // fills alpha, which has no value before this call, and the fade then works on
                    // straight colour.
                    const Rgb c = kernels::detail::loadStraight(row.inputs[0] + 4 * i, alpha);
                    const Rgba out = fade(Rgba{c.r, c.g, c.b, alpha});
                    // The colour is multiplied by the new alpha from the fade, not by the one that
                    // was loaded, so colour and alpha stay consistent in the output.
                    kernels::detail::storePremultiplied(row.out + 4 * i, out.rgb(), out.a);
                }
            };
        });
}

} // namespace

void registerFilterShaderLibrary() {
    static std::once_flag once;
    // The first caller registers while concurrent callers wait for it to finish; later calls skip
    // this block. The pass library's registration stands outside the guard and is reached on every
    // call.
    std::call_once(once, [] {
        KernelRegistry& registry = KernelRegistry::shared();
        registerToneShaders(registry);
        registerColourShaders(registry);
        registerFilmShaders(registry);
        registerMaskShaders(registry);
        shaderlibrary::registerSpatialShaders(registry);
        shaderlibrary::registerGrainGradient(registry);
    });
    // The multi-pass and table-driven filters' kernels live in the same library.
    registerPassShaderLibrary();
}

} // namespace velisto
