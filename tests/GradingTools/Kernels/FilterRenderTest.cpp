// The grading filters rendered through the image engine: a table per family
// (neutral gives the picture back, a positive and a negative setting move a
// chosen pixel the expected way, outputs stay finite over the slider
// bounds), the parameters dictionaries, the compositing filters and one
// contact sheet per kernel under outputDir("contact-sheet").
#include "GradingTools/Kernels/ColorGradeFilter.h"
#include "GradingTools/Kernels/CompositingFilters.h"
#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "GradingTools/Kernels/MaskRangeFilters.h"
#include "GradingTools/Kernels/MultiBandHSVMetalFilter.h"
#include "GradingTools/Kernels/ShaderFilters.h"
#include "GradingTools/Kernels/SplitScreenFilter.h"
#include "KernelTestSupport.h"
#include "support/CountedPixels.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

namespace velisto {
namespace {

using kernels::Rgb;
using test::Spot;

float lumaOf(Rgb c) {
    return kernels::luma(c);
}
// The spread between the largest and smallest channel: zero for a grey, and not divided by
// brightness. Scaling (0.4, 0.2, 0.2) by two doubles the result from 0.2 to 0.4, so a case
// measured this way also reacts to plain gain.
float saturationOf(Rgb c) {
    return kernels::maxOf(c) - kernels::minOf(c);
}
// Zero for a grey, positive when red leads blue. Green is ignored, so a warm shift has to show as
// a gap between the two outer channels.
float warmth(Rgb c) {
    return c.r - c.b;
}

// Turns a setter for one field into a factory from slider value to filter. The factory keeps its
// own copy of the setter and builds a new F on each call, so the other fields stay at their
// defaults and no setting leaks from one render into the next.
template <class F, class Set>
std::function<std::shared_ptr<GradingFilter>(float)> make(Set set) {
    return [set](float s) {
        auto f = std::make_shared<F>();
        set(*f, s);
        return std::shared_ptr<GradingFilter>(f);
    };
}

// One row of the table. Rows are filled by position, so the order of the fields matters, and a new
// field with a default belongs at the end or the existing rows shift.
struct FilterCase {
    // Labels failures and names the contact sheet. The movement test also skips the row called
    // "grain" by this string, so renaming that row would bring it back into a check it cannot meet
    // reliably.
    std::string name;
    // Selects the route in run(): true sends the filter through applyDisplayEncoded, false calls
    // its apply directly on the picture.
    bool displayEncoded = false;
    std::function<std::shared_ptr<GradingFilter>(float)> filter;
    // Arguments for the factory, not necessarily the field's own values: filmSaturation passes -1,
    // 0 and 4, and its setter adds 1, giving adjustments of 0, 1 and 5.
    float low = -1, neutral = 0, high = 1;
    Spot spot;
    // Has to rise as the setting rises, because the movement test expects more at high and less at
    // low. Settings that darken or desaturate, such as dehaze or bleachBypass, therefore negate
    // their measure.
    std::function<float(Rgb)> measure;
    // False for the rows whose low equals their neutral. Rendering those at low gives the
    // unchanged picture, which could never measure less than before.
    bool checkLow = true;
};

// Builds the whole table anew for each caller. A row added here is picked up by the neutral,
// movement and finite tests and gets its own contact sheet, so its neutral value must really leave
// the picture alone.
std::vector<FilterCase> filterCases() {
    const Spot bright{200, 10}, dark{12, 10}, skin = test::kSkinSpot;
    const Spot cyanEdge{92, 70}, yellow{45, 115}, foliage{75, 115}, red = test::kRedPatch;
    return {
        {"exposure", false, make<ExposureFilter>([](auto& f, float s) { f.exposure = s; }), -2, 0, 2,
         test::kMidGreySpot, lumaOf},
        {"contrast", true, make<ContrastFilter>([](auto& f, float s) { f.contrast = s; }), -3, 0, 3, bright,
         lumaOf},
        {"whites", false, make<WhitesAndBlacksFilter>([](auto& f, float s) { f.whites = s; }), -2, 0, 2,
         bright, lumaOf},
        {"blacks", false, make<WhitesAndBlacksFilter>([](auto& f, float s) { f.blacks = s; }), -2, 0, 2, dark,
         lumaOf},
        {"highlights",
         true,
         make<HighlightsShadowsCIFilter>([](auto& f, float s) { f.highlights = s; }),
         -1,
         0,
         1,
         {170, 10},
         lumaOf},
        {"shadows",
         true,
         make<HighlightsShadowsCIFilter>([](auto& f, float s) { f.shadows = s; }),
         -1,
         0,
         1,
         {40, 10},
         lumaOf},
        {"temperature", false, make<TempTintHueCIFilter>([](auto& f, float s) { f.temperature = s; }), -3000,
         0, 3000, test::kMidGreySpot, warmth},
        {"tint", false, make<TempTintHueCIFilter>([](auto& f, float s) { f.tint = s; }), -80, 0, 80,
         test::kMidGreySpot, [](Rgb c) { return 0.5f * (c.r + c.b) - c.g; }},
        {"dehaze", false, make<DehazeFilterMetal>([](auto& f, float s) { f.amount = s; }), -1, 0, 1, bright,
         [](Rgb c) { return -lumaOf(c); }},
        {"clarity", false, make<ClarityFilterMetal>([](auto& f, float s) { f.intensity = s; }), -1, 0, 1,
         cyanEdge, lumaOf},
        {"structure", false, make<StructureFilterMetal>([](auto& f, float s) { f.amount = s; }), -0.5f, 0,
         0.5f, cyanEdge, lumaOf},
        {"sharpness",
         false,
         make<ImageDetailsFilter>([](auto& f, float s) { f.sharpness = s; }),
         0,
         0,
         2,
         {90, 70},
         lumaOf,
         false},
        {"centre",
         false,
         make<CentreFilterMetal>([](auto& f, float s) { f.amount = s; }),
         -0.4f,
         0,
         0.4f,
         {120, 80},
         lumaOf},
        {"filmContrast", false, make<FilmContrastFilter>([](auto& f, float s) { f.amount = s; }), -1, 0, 1,
         bright, lumaOf},
        {"shadowToe", false, make<ShadowToeFilter>([](auto& f, float s) { f.amount = s; }), -1, 0, 1, dark,
         lumaOf},
        {"highlightShoulder",
         false,
         make<HighlightShoulderFilter>([](auto& f, float s) { f.amount = s; }),
         -1,
         0,
         1,
         {236, 10},
         [](Rgb c) { return -lumaOf(c); }},
        {"colorGrade.highlights", false, make<ColorGradeMetalFilter>([](auto& f, float s) {
             // The tint is a multiplier with white as neutral: s of -0.5 gives red 0.5 and s of
             // 0.5 gives red 1.5, while green and blue stay at 1. Red minus blue then follows s in
             // both directions.
             f.style = 0;
             f.tint = {1 + s, 1, 1};
         }),
         -0.5f, 0, 0.5f, bright, warmth},
        {"colorGradeWheel.global", true, make<ColorGradeFilter>([](auto& f, float s) {
             // Blue is lowered as s grows, so the measured warmth rises: s of 0.5 leaves a blue
             // multiplier of 0.5, and s of 0 leaves the neutral 1.
             f.inputStyle = "global";
             f.inputBlue = 1 - s;
         }),
         0, 0, 0.5f, skin, warmth, false},
        {"desatch", true, make<DesatchFilter>([](auto& f, float s) { f.globalSat = s; }), -1, 0, 1, skin,
         saturationOf},
        {"sixColorValue", true, make<SixColorValueFilter>([](auto& f, float s) { f.yellow = s; }), -1, 0, 1,
         yellow, lumaOf},
        {"tetra", false, make<TetraFilter>([](auto& f, float s) { f.rG = s; }), -1, 0, 1, red,
         [](Rgb c) { return c.g; }},
        {"foliage", true, make<FoliageAdjustFilter>([](auto& f, float s) { f.foliageC = s; }), -1, 0, 1,
         foliage, saturationOf},
        {"technicolor3Strip", false, make<Technicolor3StripFilter>([](auto& f, float s) { f.adjLevelR = s; }),
         0, 0, 1, skin, [](Rgb c) { return c.r - c.g; }, false},
        {"colorSeparation", true, make<ColorSeparationFilter>([](auto& f, float s) { f.strength = s; }), 0, 0,
         1, skin, saturationOf, false},
        {"multiBandHSV", true, make<MultiBandHSVMetalFilter>([](auto& f, float s) {
             // A neutral band is {0, 1, 1}, so only the third component moves, from 0.5 to 1.5
             // over the range. Band 0 is passed to the kernel as redShift, which is why the red
             // patch is measured.
             f.hsv.inputShift[0].vector = {0, 1, 1 + s};
         }),
         -0.5f, 0, 0.5f, red, lumaOf},
        {"filmDensity", true, make<FilmDensityFilter>([](auto& f, float s) { f.p_Den = s; }), 0, 0, 2, red,
         [](Rgb c) { return -lumaOf(c); }, false},
        {"filmSaturation", true,
         make<FilmSaturationFilter>([](auto& f, float s) { f.saturationAdjustment = 1 + s; }), -1, 0, 4, skin,
         saturationOf},
        {"bleachBypass", true, make<BleachBypassFilter>([](auto& f, float s) { f.strength = s; }), 0, 0, 1,
         skin, [](Rgb c) { return -saturationOf(c); }, false},
        {"printSimulation", true, make<PrintSimulationFilter>([](auto& f, float s) { f.paperTone = s; }), -1,
         0, 1, bright, warmth},
        {"splitTone2499Log",
         true,
         make<SplitTone2499LogFilter>([](auto& f, float s) {
             // Must be set along with process: -1 lies outside the presets 0 to 13 drawn on the
             // contact sheet, and the row varies process alone.
             f.preset = -1;
             f.process = s;
         }),
         -4,
         0,
         4,
         {150, 10},
         lumaOf},
        {"grain", false, make<GrainFilter>([](auto& f, float s) { f.grain = s; }), 0, 0, 0.5f, skin, lumaOf,
         false},
        {"fade", false, make<FadeFilter>([](auto& f, float s) { f.inputIntensity = s; }), 0, 0, 0.05f, dark,
         lumaOf, false},
    };
}

// Makes a new filter for the setting and applies it to the shared test picture. Tests should
// render rows through here, since calling apply directly would skip the encoding that the
// displayEncoded rows expect.
ImagePtr run(const FilterCase& c, float setting) {
    const auto filter = c.filter(setting);
    return c.displayEncoded ? test::applyDisplayEncoded(*filter, test::testPicture())
                            : filter->apply(test::testPicture());
}

// Compares whole pictures, not one spot. The tolerance of 1/4096, about 0.00024, leaves room for
// rounding, for example when a row goes to display encoding and back.
TEST(FilterRender, NeutralSettingsGiveThePictureBack) {
    const auto original = test::renderWorking(test::testPicture());
    for (const auto& c : filterCases()) {
        const ImagePtr out = run(c, c.neutral);
        EXPECT_LE(test::renderWorking(out).maxDifference(original), 1.0f / 4096.0f) << c.name;
    }
}

// Reads one pixel before and after, and asks for a change of more than 0.001 in the measure. That
// is about four times the tolerance of the neutral test, so rounding alone cannot pass for an
// effect.
TEST(FilterRender, SettingsMoveTheChosenPixelTheExpectedWay) {
    const auto original = test::renderWorking(test::testPicture());
    for (const auto& c : filterCases()) {
        if (c.name == "grain")
            continue; // grain moves pixels either way; see GrainAddsTexture
        const float before = c.measure(original.at(c.spot).rgb());
        const float up = c.measure(test::renderWorking(run(c, c.high)).at(c.spot).rgb());
        EXPECT_GT(up, before + 1e-3f) << c.name << " at its upper bound";
        // The upper bound is checked for every row that gets this far, the lower one just for
        // two-sided sliders.
        if (c.checkLow) {
            const float down = c.measure(test::renderWorking(run(c, c.low)).at(c.spot).rgb());
            EXPECT_LT(down, before - 1e-3f) << c.name << " at its lower bound";
        }
    }
}

// Tries both bounds and the midpoint. For a symmetric slider the midpoint is neutral, but for a
// one-sided one it is a real setting, such as 0.025 for fade.
TEST(FilterRender, OutputsStayFiniteOverTheSliderBounds) {
    for (const auto& c : filterCases())
        for (float s : {c.low, 0.5f * (c.low + c.high), c.high})
            EXPECT_TRUE(test::renderWorking(run(c, s)).allFinite()) << c.name << " at " << s;
}

// Grain may brighten or darken a given pixel, so this test looks at the largest difference over
// the picture. Two renders with equal settings must match exactly, a new time must change the
// pattern, and the grain must be visible against the plain picture.
TEST(FilterRender, GrainAddsTextureAndIsDeterministic) {
    GrainFilter grain;
    grain.grain = 0.3f;
    grain.time = 5;
    const auto a = test::renderWorking(grain.apply(test::testPicture()));
    const auto b = test::renderWorking(grain.apply(test::testPicture()));
    EXPECT_EQ(a.maxDifference(b), 0.0f);
    grain.time = 6;
    EXPECT_GT(test::renderWorking(grain.apply(test::testPicture())).maxDifference(a), 0.01f);
    EXPECT_GT(a.maxDifference(test::renderWorking(test::testPicture())), 0.01f);
}

TEST(FilterRender, GeometryFiltersAreIdentityWhenNeutralAndFiniteAtTheirBounds) {
    // Comes first because the loop below looks kernels up in the registry by function name.
    registerFilterShaderLibrary();
    const auto original = test::renderWorking(test::testPicture());
    LensDistortionFilter lens;
    ChromaticAberrationFilter ca;
    BlankingFilter blanking;
    // The picture is 240 by 160 pixels, and 240 / 160 = 1.5, so no bars are needed.
    blanking.targetAspectRatio = 1.5f; // the picture's own aspect
    CRTEmulationFilter crt;
    crt.chroma = crt.scanlineIntensity = crt.interlace = 0;
    // The element type is spelled out because the four addresses have different types, from which
    // no common list type can be deduced.
    for (const ShaderFilter* f : std::initializer_list<const ShaderFilter*>{&lens, &ca, &blanking, &crt}) {
        // Goes to the registry with the filter's own name and parameters instead of calling apply.
        // The kernel itself has to reproduce the picture at neutral settings, whatever shortcut
        // apply might take.
        auto out = KernelRegistry::shared().applyNamed(f->functionName(), {test::testPicture()},
                                                       f->parameters(test::testPicture().get()));
        // An assertion that ends the test, since the next line dereferences the result.
        ASSERT_TRUE(out.has_value()) << f->functionName();
        EXPECT_LE(test::renderWorking(*out).maxDifference(original), 1.0f / 4096.0f) << f->functionName();
    }
    // From here the same four objects are pushed to strong settings and rendered through apply.
    // The loop then asks for finite pixels and also for a difference above 0.05, so a filter that
    // ignored its settings would fail.
    lens.k1 = -0.5f, lens.k2 = 0.5f, lens.caStrength = 0.15f, lens.scale = 0.5f, lens.edgeTransparent = 1;
    ca.intensity = 1, ca.falloff = 0, ca.redShift = 2, ca.blueShift = -2;
    // At 2.66 a picture 240 wide keeps about 90 of its 160 rows, leaving bars of roughly 35 rows.
    // The black check at (120, 2) relies on these values and shows that zoom and pan do not move
    // picture content into the bars.
    blanking.targetAspectRatio = 2.66f, blanking.scale = 3, blanking.panOffset = {1, -1};
    crt.distortion = 0.5f, crt.chroma = 0.05f, crt.scanlineIntensity = 1, crt.blend = 1, crt.rollBar = 0.15f;
    for (const ShaderFilter* f : std::initializer_list<const ShaderFilter*>{&lens, &ca, &blanking, &crt}) {
        const auto out = test::renderWorking(f->apply(test::testPicture()));
        EXPECT_TRUE(out.allFinite()) << f->functionName();
        EXPECT_GT(out.maxDifference(original), 0.05f) << f->functionName();
    }
    // Letterbox bars are black.
    EXPECT_EQ(test::renderWorking(blanking.apply(test::testPicture())).at(120, 2).rgb(), (Rgb{0, 0, 0}));
}

// These filters add an entry worked out from the input's extent. Without an input it falls back to
// 1, or to (1, 1) for clarity.
TEST(FilterParameters, ComputedEntriesFollowTheInputSize) {
    CentreFilterMetal centre;
    ChromaticAberrationFilter ca;
    ClarityFilterMetal clarity;
    // Relies on the computed entry being the last in the list. It returns a copy, so reading from
    // a temporary parameter list is fine.
    auto last = [](const ShaderParameters& p) { return p.back().second; };
    EXPECT_EQ(std::get<float>(last(centre.parameters())), 1.0f);
    EXPECT_EQ(std::get<float>(last(ca.parameters())), 1.0f);
    EXPECT_EQ(std::get<Vec2>(last(clarity.parameters())), (Vec2{1, 1}));
    // A constant colour is cropped to get a known extent cheaply. For 4000 by 3000, centre gets
    // height over width, 0.75, while the aberration filter gets the inverse, 4/3; swapping the two
    // would still look plausible, hence both checks.
    const ImagePtr big = Image::constantWorkingColor({0.5f, 0.5f, 0.5f, 1})->cropped({0, 0, 4000, 3000});
    EXPECT_EQ(std::get<float>(last(centre.parameters(big.get()))), 0.75f);
    EXPECT_FLOAT_EQ(std::get<float>(last(ca.parameters(big.get()))), 1.3333334f);
    // An extreme shape: 37 / 1 = 37 has to come through without being clamped.
    const ImagePtr thin = Image::constantWorkingColor({0.5f, 0.5f, 0.5f, 1})->cropped({0, 0, 1, 37});
    EXPECT_EQ(std::get<float>(last(centre.parameters(thin.get()))), 37.0f);
}

// Pins the number, order and variant type of the entries as well as their values. std::get throws
// if an entry holds another type, so changing a float parameter to an int fails here too.
TEST(FilterParameters, DefaultsAndKeysAreThoseOfTheKernels) {
    registerFilterShaderLibrary();
    BleachBypassFilter bleach;
    const auto p = bleach.parameters();
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[1].first, "p_desaturation");
    EXPECT_EQ(std::get<float>(p[1].second), 0.5f);
    EXPECT_EQ(std::get<float>(p[2].second), 1.0f);
    LuminanceRangeMaskFilter mask;
    // Switching the hue test off must not drop its entries: the list still has all 15.
    mask.hueEnabled = 0;
    EXPECT_EQ(mask.parameters().size(), 15u);
    MatteOverlayFilter overlay;
    EXPECT_TRUE(overlay.parameters().empty());
    Technicolor3StripFilter strip;
    EXPECT_EQ(std::get<int>(strip.parameters().back().second), 1);
    // Every filter's dictionary fits its kernel's signature.
    const ImagePtr picture = test::testPicture();
    LuminanceRangeMaskFilter lrm;
    MatteRefineFilter refine;
    MultiBandHSVMetalFilter hsv;
    // Runs each kernel with its dictionary at default settings, so a missing, extra or mistyped
    // entry shows up as a failed call. The error text is read only when there is no result.
    for (const ShaderFilter* f :
         std::initializer_list<const ShaderFilter*>{&bleach, &lrm, &refine, &overlay, &strip, &hsv}) {
        auto out =
            KernelRegistry::shared().applyNamed(f->functionName(), {picture}, f->parameters(picture.get()));
        EXPECT_TRUE(out.has_value()) << f->functionName() << ": " << (out ? "" : out.error().detail);
    }
}

// The kernel takes exactly eight bands, so parameters() must give eight entries whatever the
// length of inputShift: short lists are padded, long ones cut.
TEST(MultiBandHSVFilter, BandsArePassedPaddedAndCut) {
    MultiBandHSVMetalFilter filter;
    auto p = filter.parameters();
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].first, "redShift");
    EXPECT_EQ(std::get<Vec3>(p[7].second), (Vec3{0, 1, 1}));
    // Band 3 must arrive as entry 3, with its components converted to the floats of a Vec3.
    filter.hsv.inputShift[3].vector = {0.1, 1.2, 0.9};
    EXPECT_EQ(std::get<Vec3>(filter.parameters()[3].second), (Vec3{0.1f, 1.2f, 0.9f}));
    // Short lists from saved data are padded with neutral bands instead of crashing.
    filter.hsv.inputShift.resize(2);
    // A band can be short as well: {0.2} becomes (0.2, 1, 1), the missing components taking their
    // neutral values. Band 5, absent after the resize to two, becomes (0, 1, 1).
    filter.hsv.inputShift[1].vector = {0.2};
    p = filter.parameters();
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(std::get<Vec3>(p[1].second), (Vec3{0.2f, 1, 1}));
    EXPECT_EQ(std::get<Vec3>(p[5].second), (Vec3{0, 1, 1}));
    // Nine bands are one too many; the ninth is dropped, and the render below confirms that the
    // kernel accepts the result.
    filter.hsv.inputShift.assign(9, CIVectorCodableWrapper{{0.3, 1, 1}});
    EXPECT_EQ(filter.parameters().size(), 8u);
    EXPECT_TRUE(test::renderWorking(test::applyDisplayEncoded(filter, test::testPicture())).allFinite());
}

// Takes the blend from nothing to full: at 0 the input pointer itself comes back, at 1 the result
// matches the inner filter, and at 0.5 it lies halfway between the two.
TEST(MaskingAlpha, BlendsTheInnerFilterWithoutWritingIntoIt) {
    auto inner = std::make_shared<ExposureFilter>();
    inner->exposure = 1;
    const ImagePtr picture = test::testPicture();
    const auto original = test::renderWorking(picture);
    const auto full = test::renderWorking(inner->apply(picture));
    MaskingAlphaFilter masking(nullptr, inner, 0);
    EXPECT_EQ(masking.apply(picture), picture);
    masking.inputAttribute = 1;
    EXPECT_LE(test::renderWorking(masking.apply(picture)).maxDifference(full), 1e-5f);
    masking.inputAttribute = 0.5f;
    const auto half = test::renderWorking(masking.apply(picture));
    const auto p = half.at(test::kSkinSpot), a = original.at(test::kSkinSpot), b = full.at(test::kSkinSpot);
    // The average holds for working-space values, which is where the blend has to happen; mixing
    // encoded values would miss this tolerance.
    EXPECT_NEAR(p.g, 0.5f * (a.g + b.g), 1e-5f);
    // Without an inner filter the output is an empty image, not a null pointer, so callers can ask
    // for its extent.
    EXPECT_TRUE(MaskingAlphaFilter(picture, nullptr, 1).outputImage()->isEmpty());
    // Two masking filters sharing one inner filter render at once: the inner
    // filter is only read.
    MaskingAlphaFilter other(nullptr, inner, 1);
    // The two threads use different masking filters, at 0.5 and 1, that share one inner filter.
    // Both are joined before the locals they capture by reference go away.
    std::thread t1([&] { EXPECT_TRUE(test::renderWorking(masking.apply(picture)).allFinite()); });
    std::thread t2([&] { EXPECT_TRUE(test::renderWorking(other.apply(picture)).allFinite()); });
    t1.join();
    t2.join();
    // Still null after every render above: the masking filter must pass the picture as an
    // argument, not store it in the shared inner filter.
    EXPECT_EQ(inner->inputImage, nullptr);
}

// A null picture gives null, and the default intensity gives back the very same image object, so
// no render is spent on an unused fade.
TEST(Fade, WashesTowardsWhiteWithinTheExtent) {
    FadeFilter fade;
    EXPECT_EQ(fade.fadeImage(nullptr), nullptr);
    EXPECT_EQ(fade.fadeImage(test::testPicture()), test::testPicture());
    fade.inputIntensity = 1;
    const ImagePtr white = fade.fadeImage(test::testPicture());
    // White has to stay cut to the picture's bounds, since a constant colour has none until it is
    // cropped.
    EXPECT_EQ(white->extent(), test::testPicture()->extent());
    EXPECT_NEAR(test::renderWorking(white).at(test::kRedPatch).g, 1.0f, 1e-5f);
}

// Watches a picture through a weak pointer while three filters that outlive it render it. Any
// reference kept by a filter or by the rendering would stop it from expiring.
TEST(BridgeFilters, KeepNoPictureAliveAfterARender) {
    std::weak_ptr<const Image> watched;
    TempTintHueCIFilter tempTint;
    HighlightsShadowsCIFilter highlights;
    SplitScreenFilter split;
    {
        // Made here because testPicture() returns the same object each time, so something else
        // holds it and it would not expire.
        const ImagePtr picture = Image::constantWorkingColor({0.2f, 0.3f, 0.4f, 1})->cropped({0, 0, 8, 8});
        watched = picture;
        tempTint.temperature = 500;
        highlights.shadows = 0.5f;
        tempTint.inputImage = picture;
        highlights.inputImage = picture;
        split.inputImage = picture;
        split.processedImage = picture;
        EXPECT_TRUE(test::renderWorking(tempTint.outputImage()).allFinite());
        EXPECT_TRUE(test::renderWorking(highlights.outputImage()).allFinite());
        EXPECT_TRUE(test::renderWorking(split.outputImage()).allFinite());
        // Needed before the block ends: the filters are declared outside it, and their stored
        // inputs would otherwise keep the picture alive.
        tempTint.releaseImages();
        highlights.releaseImages();
        split.releaseImages();
        // The const forms never stored it at all.
        EXPECT_TRUE(test::renderWorking(tempTint.apply(picture)).allFinite());
    }
    EXPECT_TRUE(watched.expired());
}

TEST(SplitScreen, ShowsBeforeAndAfterOnEitherSide) {
    const ImagePtr before = test::testPicture();
    ExposureFilter brighter;
    brighter.exposure = 1;
    const ImagePtr after = brighter.apply(before);
    SplitScreenFilter split;
    // A missing graded picture falls back to the plain one, but a missing plain picture gives null
    // even when a graded one is there.
    EXPECT_EQ(split.compose(before, nullptr), before);
    EXPECT_EQ(split.compose(nullptr, after), nullptr);
    // The size goes into the parameters as given. Entries are read by position: 0 is the split
    // position, 1 the orientation, 5 the size.
    const auto p = split.parameters({4000, 3000});
    EXPECT_EQ(std::get<float>(p[0].second), 0.5f);
    EXPECT_EQ(std::get<int>(p[1].second), 0);
    EXPECT_EQ(std::get<Vec2>(p[5].second), (Vec2{4000, 3000}));
    const auto out = test::renderWorking(split.compose(before, after));
    const auto original = test::renderWorking(before), graded = test::renderWorking(after);
    // At the default 0.5 the split falls at x = 120 of 240, so x = 20 shows the plain picture and
    // x = 220 the graded one. Both must match exactly, alpha included.
    EXPECT_EQ(out.at(20, 10), original.at(20, 10));
    EXPECT_EQ(out.at(220, 10), graded.at(220, 10));
    EXPECT_EQ(out.at(120, 150).rgb(), (Rgb{1, 1, 1})); // the divider
    split.orientation = SplitScreenFilter::Orientation::horizontal;
    EXPECT_EQ(std::get<int>(split.parameters({1, 1})[1].second), 1);
    const auto horizontal = test::renderWorking(split.compose(before, after));
    // The same spot that was graded under the vertical split is now plain: the horizontal split
    // lies at y = 80, and y = 10 is on its before side.
    EXPECT_EQ(horizontal.at(220, 10), original.at(220, 10));
}

// The graded picture is read only on its side of the split (and a pixel
// beyond), so a split preview grades about its share of the picture; the
// pixels are those of the kernel given both pictures whole.
TEST(SplitScreen, GradesOnlyTheAfterSide) {
    using Orientation = SplitScreenFilter::Orientation;
    // The expected counts come from the share beyond the split. Vertical at 0.25 splits at x = 60
    // and leaves 180 columns; horizontal at 0.3 splits at y = 48 and leaves 112 rows. The
    // positions 0 and 1 cover a fully graded and a fully plain preview.
    const struct {
        Orientation orientation;
        float position;
        int afterPixels; // pixels whose centre lies on the after side
    } cases[] = {
        {Orientation::vertical, 0.5f, 120 * test::kPictureHeight},
        {Orientation::vertical, 0.25f, 180 * test::kPictureHeight},
        {Orientation::vertical, 1.0f, 0},
        {Orientation::horizontal, 0.5f, 80 * test::kPictureWidth},
        {Orientation::horizontal, 0.3f, 112 * test::kPictureWidth},
        {Orientation::horizontal, 0.0f, test::kPictureHeight * test::kPictureWidth},
    };
    const ImagePtr before = test::testPicture();
    ExposureFilter brighter;
    brighter.exposure = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << int(c.orientation) << " at " << c.position);
        SplitScreenFilter split;
        split.orientation = c.orientation;
        split.position = c.position;
        // Wraps the graded picture so that the pixels read from it are counted.
        const ImagePtr after = test::countedCopy(brighter.apply(before));
        // The counter is shared by all cases, so it is cleared right before the render being
        // measured.
        test::countedPixels = 0;
        const auto out = test::renderWorking(split.compose(before, after));
        // The length of a line parallel to the split. The upper limit below allows two such lines,
        // 320 pixels for a vertical split, beyond the after side.
        const int line = c.orientation == Orientation::vertical ? test::kPictureHeight : test::kPictureWidth;
        EXPECT_GE(test::countedPixels.load(), c.afterPixels);
        EXPECT_LE(test::countedPixels.load(), c.afterPixels + 2 * line);
        // The reference render must come after the count is checked, because it draws on the same
        // counted picture and would raise the number.
        auto whole = KernelRegistry::shared().applyNamed(
            "splitScreenFragment", {before, after},
            split.parameters({float(test::kPictureWidth), float(test::kPictureHeight)}));
        ASSERT_TRUE(whole);
        EXPECT_EQ(out.maxDifference(test::renderWorking(*whole)), 0.0f);
    }
}

// Raw values are matched with their case: "midtones" is known, "Highlights" is not, although
// title() returns a capitalised name.
TEST(ColorGradeFilterStyles, RawValuesLettersAndNeutrality) {
    EXPECT_EQ(ColorGradeFilter::letter(ColorGradeFilter::Style::shadow), "S");
    EXPECT_EQ(ColorGradeFilterCore::fromRawValue("midtones"), ColorGradeFilterCore::Style::midtones);
    EXPECT_FALSE(ColorGradeFilterCore::fromRawValue("Highlights").has_value());
    EXPECT_EQ(ColorGradeFilterCore::title(ColorGradeFilterCore::Style::shadow), "Shadows");
    ColorGradeFilter filter;
    // An unknown style makes apply return its input object, even though green at 0.5 is not
    // neutral. A null input gives an empty image instead.
    filter.inputStyle = "Highlights";
    filter.inputGreen = 0.5;
    EXPECT_EQ(filter.apply(test::testPicture()), test::testPicture());
    EXPECT_TRUE(filter.apply(nullptr)->isEmpty());
    filter.inputStyle = "shadow";
    // Now the style is valid and green is still 0.5, so it is the zero intensity that makes apply
    // hand back the input.
    filter.inputIntensity = 0;
    EXPECT_EQ(filter.apply(test::testPicture()), test::testPicture());
    filter.setDefaults();
    EXPECT_EQ(filter.inputStyle, "shadow");
    // The green of 0.5 set earlier must be gone after setDefaults, or the colour would not count
    // as neutral.
    EXPECT_TRUE(filter.isNeutralColor());
}

// An opaque picture of one sRGB-encoded grey.
ImagePtr greyPicture(float encoded) {
    // The buffer is tagged as sRGB, so the engine converts the value to working space; the numbers
    // read back in the tests are therefore not the encoded ones.
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, 8, 8, ColorSpaceId::SRGB);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Each pixel takes four floats, so x is scaled by 4 within the row.
            float* p = buffer->row<float>(y) + 4 * x;
            p[0] = p[1] = p[2] = encoded;
            p[3] = 1;
        }
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
}

// The wheel's colour is (inputOpacity, inputGreen, inputBlue): inputOpacity
// is the red multiplier, not an opacity. On a grey each wheel moves red and
// blue towards its colour, a colour that only lowers inputOpacity lowers red
// alone, and white leaves the picture as it is.
TEST(ColorGradeFilterStyles, InputOpacityIsTheRedOfTheColour) {
    struct Wheel {
        const char* style;
        float grey; // where the wheel's mask is well open
    } wheels[] = {{"global", 0.5f}, {"midtones", 0.5f}, {"highlights", 0.7f}, {"shadow", 0.2f}};
    struct Colour {
        double r, g, b;
    };
    // The two limits are a factor of 20 apart. A channel that should move must pass 0.002, one
    // that should stay must keep within 0.0001, so a weak leak into another channel fails.
    constexpr float kMoved = 2e-3f, kKept = 1e-4f;
    for (const Wheel& wheel : wheels) {
        const ImagePtr grey = greyPicture(wheel.grey);
        const Rgb before = test::renderWorking(grey).at(4, 4).rgb();
        // Builds a new filter for each colour, so only the three multipliers and the style differ
        // between results. Returns the centre pixel in working space.
        const auto graded = [&](Colour colour) {
            ColorGradeFilter filter;
            filter.inputStyle = wheel.style;
            filter.inputOpacity = colour.r;
            filter.inputGreen = colour.g;
            filter.inputBlue = colour.b;
            return test::renderWorking(test::applyDisplayEncoded(filter, grey)).at(4, 4).rgb();
        };
        // Red is at its neutral 1, so it must hold still while blue drops; the warmth comes from
        // lowering the others, not from raising red.
        const Rgb warm = graded({1, 0.5, 0.5});
        EXPECT_GT(warm.r - warm.b, kMoved) << wheel.style << ": a warm colour, red over blue";
        EXPECT_NEAR(warm.r, before.r, kKept) << wheel.style << ": red kept at 1";
        const Rgb cool = graded({0.5, 0.5, 1});
        EXPECT_GT(cool.b - cool.r, kMoved) << wheel.style << ": a cool colour, blue over red";
        EXPECT_LT(cool.r, before.r - kMoved) << wheel.style << ": red lowered by inputOpacity";
        const Rgb lessRed = graded({0.5, 1, 1});
        EXPECT_LT(lessRed.r, before.r - kMoved) << wheel.style;
        EXPECT_NEAR(lessRed.g, before.g, kKept) << wheel.style << ": green untouched";
        EXPECT_NEAR(lessRed.b, before.b, kKept) << wheel.style << ": blue untouched";
        // The multiplier is not capped at 1: 1.5 has to add red without touching blue.
        const Rgb moreRed = graded({1.5, 1, 1});
        EXPECT_GT(moreRed.r, before.r + kMoved) << wheel.style << ": above 1 adds red";
        EXPECT_NEAR(moreRed.b, before.b, kKept) << wheel.style;
        const Rgb white = graded({1, 1, 1});
        EXPECT_NEAR(white.r, before.r, kKept) << wheel.style << ": white is neutral";
        EXPECT_NEAR(white.g, before.g, kKept) << wheel.style;
        EXPECT_NEAR(white.b, before.b, kKept) << wheel.style;
    }
}

// One contact sheet per kernel: the picture at a few settings, neutral first.
TEST(ContactSheet, OnePicturePerKernelAndSetting) {
    for (const auto& c : filterCases()) {
        std::vector<test::SheetTile> tiles;
        // Fractions of the slider, with neutral first. Positive ones head for high, negative ones
        // for low, each scaled by its own side of the range.
        for (float t : {0.0f, 0.5f, 1.0f, -0.5f, -1.0f}) {
            // For exposure, with bounds -2, 0 and 2, t of -0.5 gives 0 - (-0.5) * (-2 - 0) = -1,
            // and t of 0.5 gives 1.
            const float s =
                t >= 0 ? c.neutral + t * (c.high - c.neutral) : c.neutral - t * (c.low - c.neutral);
            // A one-sided slider has nothing below neutral, so these tiles would just repeat the
            // first one.
            if (t < 0 && c.low == c.neutral)
                continue;
            tiles.push_back({c.name + " " + std::to_string(s), run(c, s)});
        }
        EXPECT_TRUE(std::filesystem::exists(test::writeContactSheet(c.name, tiles))) << c.name;
    }
    // The sheets from here on are for looking at; nothing is asserted about their pixels or files.
    LensDistortionFilter barrel, pincushion;
    barrel.k1 = -0.4f;
    pincushion.k1 = 0.4f;
    pincushion.caStrength = 0.15f;
    ChromaticAberrationFilter ca;
    ca.intensity = 1;
    BlankingFilter blanking;
    blanking.targetAspectRatio = 2.35f;
    BlankingFilter zoomed = BlankingFilter();
    zoomed.targetAspectRatio = 1;
    zoomed.scale = 2;
    zoomed.panOffset = {1, 0};
    CRTEmulationFilter crt;
    crt.distortion = 0.3f;
    crt.scanlineFrequency = 60;
    crt.blend = 0.5f;
    crt.rollBar = 0.1f;
    crt.time = 1;
    const ImagePtr picture = test::testPicture();
    test::writeContactSheet("geometry", {{"barrel", barrel.apply(picture)},
                                         {"pincushion", pincushion.apply(picture)},
                                         {"aberration", ca.apply(picture)},
                                         {"blanking", blanking.apply(picture)},
                                         {"zoomed", zoomed.apply(picture)},
                                         {"crt", crt.apply(picture)}});
    LuminanceRangeMaskFilter range;
    range.low = 0.3f;
    range.high = 0.6f;
    range.feather = range.featherHigh = 0.1f;
    LuminanceRangeMaskFilter hue;
    // Luminance is switched off so that the tile shows the hue selection alone.
    hue.lumEnabled = 0;
    hue.hueEnabled = 1;
    hue.hueCenter = 0.05f;
    MatteOverlayFilter overlay;
    // Kept in a variable because the overlay takes the mask as its input, not the picture.
    const ImagePtr mask = test::applyDisplayEncoded(range, picture);
    test::writeContactSheet("masks", {{"range", mask},
                                      {"hue", test::applyDisplayEncoded(hue, picture)},
                                      {"overlay", overlay.apply(mask)}});
    std::vector<test::SheetTile> presets;
    // Draws presets 0 to 13 with all other settings at their defaults. A preset added to the
    // filter needs this limit raised to appear on the sheet.
    for (int preset = 0; preset < 14; ++preset) {
        SplitTone2499LogFilter filter;
        filter.preset = preset;
        presets.push_back({std::to_string(preset), test::applyDisplayEncoded(filter, picture)});
    }
    test::writeContactSheet("splitTonePresets", presets);
}

} // namespace
} // namespace velisto
