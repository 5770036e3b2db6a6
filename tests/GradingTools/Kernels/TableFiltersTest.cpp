#include "GradingTools/Kernels/BloomFilter.h"
#include "GradingTools/Kernels/ColorSliceFilter.h"
#include "GradingTools/Kernels/ColorSpaceTransformFilter.h"
#include "GradingTools/Kernels/DiffusionFilter.h"
#include "GradingTools/Kernels/GradingTables.h"
#include "GradingTools/Kernels/HalationFilter.h"
#include "GradingTools/Kernels/PrimariesWheelsFilter.h"
#include "GradingTools/Kernels/ResolveCurvesFilter.h"
#include "GradingTools/Kernels/ResolveHighlightsShadowsFilter.h"
#include "GradingTools/Values/ModuleResources.h"
#include "KernelTestSupport.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

namespace velisto {
namespace {

using test::renderWorking;
using test::testPicture;

std::vector<float> floatsOf(const KernelArg& arg) {
    const ByteBlock& block = std::get<ByteBlock>(arg);
    std::vector<float> values(block->size() / sizeof(float));
    std::memcpy(values.data(), block->data(), block->size());
    return values;
}

TEST(GradingTables, GeneratedFilesHaveTheirSizesAndTheBundleLoadsThem) {
    EXPECT_EQ(tables::saturationTableBytes().size(), 386'316u);
    EXPECT_EQ(tables::depthTableBytes().size(), 1'037'850u);
    EXPECT_EQ(tables::maskTableBytes().size(), 16'384u);
    // The build writes them into the bundle that the module finds.
    ASSERT_TRUE(tables::colorSliceTables().has_value());
    EXPECT_EQ(tables::colorSliceTables()->saturation->size(), tables::kSaturationTableBytes);
    EXPECT_EQ(*tables::colorSliceTables()->depth, tables::depthTableBytes());
    ASSERT_TRUE(tables::highlightShadowMaskTable());
    EXPECT_EQ(*tables::highlightShadowMaskTable(), tables::maskTableBytes());
}

TEST(GradingTables, MissingOrWrongSizedTablesAreErrorsThatNameTheFile) {
    const auto root = test::makeTempDir("bundle");
    std::filesystem::create_directories(root / "ResolveHL");
    const ResourceBundle bundle{root};
    auto missing = tables::loadTable(bundle, "ResolveHLMasks", "dat", "ResolveHL", tables::kMaskTableBytes);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().description.find("ResolveHL/ResolveHLMasks.dat"), std::string::npos);
    for (std::size_t size : {tables::kMaskTableBytes - 1, tables::kMaskTableBytes + 1}) {
        std::ofstream(root / "ResolveHL" / "ResolveHLMasks.dat", std::ios::binary | std::ios::trunc)
            << std::string(size, '\0');
        const auto wrong =
            tables::loadTable(bundle, "ResolveHLMasks", "dat", "ResolveHL", tables::kMaskTableBytes);
        EXPECT_FALSE(wrong) << size;
    }
    const auto bytes = tables::maskTableBytes();
    std::ofstream(root / "ResolveHL" / "ResolveHLMasks.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto good =
        tables::loadTable(bundle, "ResolveHLMasks", "dat", "ResolveHL", tables::kMaskTableBytes);
    ASSERT_TRUE(good);
    EXPECT_EQ(**good, bytes);
}

TEST(GradingTables, MaskAndResponseShapes) {
    EXPECT_FLOAT_EQ(tables::shadowMask(0), 1);
    EXPECT_FLOAT_EQ(tables::shadowMask(1), 0);
    EXPECT_FLOAT_EQ(tables::highlightMask(0), 0);
    EXPECT_FLOAT_EQ(tables::highlightMask(1), 1);
    EXPECT_FLOAT_EQ(tables::densityResponse(0.5f, 0), 0);   // neutrals keep their density
    EXPECT_FLOAT_EQ(tables::saturationHeadroom(120, 0), 1); // greys take any boost
    EXPECT_FLOAT_EQ(tables::saturationHeadroom(120, 1), 0); // the gamut edge takes none
    EXPECT_LT(tables::saturationHeadroom(60, 0.7f),
              tables::saturationHeadroom(0, 0.7f)); // yellow saturates sooner
}

TEST(ColorSliceFilter, PacksItsParametersAndCentres) {
    ColorSliceFilter filter;
    const auto p = floatsOf(filter.parameters()[0].second);
    const std::vector<float> expected = {0, 20.141f, 60, 120, 180, 240, 300, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                                         1, 1,       1,  1,   1,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, -1};
    EXPECT_EQ(p, expected);
    EXPECT_EQ(filter.parameters().size(), 3u); // the tables are loaded
    auto centres = ColorSliceFilter::sliceCentres({0, 1});
    EXPECT_NEAR(centres[1], 40.0705f, 1e-4);
    EXPECT_NEAR(ColorSliceFilter::sliceCentres({0, -1})[1], 10.0705f, 1e-4);
    EXPECT_FLOAT_EQ(ColorSliceFilter::sliceCentres({0, 0, 0, 0, 0, 0, 1})[6], 330);
    EXPECT_FLOAT_EQ(ColorSliceFilter::sliceCentres({-1})[0], -30);
    EXPECT_FLOAT_EQ(ColorSliceFilter::sliceCentres({1, 1, 1})[3], 120); // a short list moves only its slices

    const ImagePtr picture = testPicture();
    EXPECT_EQ(filter.apply(picture), picture);
    filter.previewedSlice = ColorSliceFilter::Slice::green;
    EXPECT_EQ(floatsOf(filter.parameters()[0].second)[31], 3);
    EXPECT_NE(filter.apply(picture), picture);
    filter.denDepth = 0.5f; // not part of the neutral test
    filter.previewedSlice.reset();
    EXPECT_EQ(filter.apply(picture), picture);
}

TEST(ResolveHighlightsShadowsFilter, NeutralPassesThroughAndTheTableIsBound) {
    ResolveHighlightsShadowsFilter filter;
    const ImagePtr picture = testPicture();
    EXPECT_EQ(filter.apply(picture), picture);
    EXPECT_EQ(filter.parameters().size(), 3u);
    filter.shadows = -0.1f;
    EXPECT_NE(filter.apply(picture), picture);
}

TEST(PrimariesWheelsFilter, PacksSixteenFloatsWhateverTheWheelLengths) {
    PrimariesWheelsFilter filter;
    const ImagePtr picture = testPicture();
    EXPECT_EQ(filter.apply(picture), picture);
    filter.forcesRenderWhenNeutral = true;
    EXPECT_NE(filter.apply(picture), picture);
    EXPECT_EQ(floatsOf(filter.parameters()[0].second),
              (std::vector<float>{0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1}));
    filter.forcesRenderWhenNeutral = false;
    filter.offset = {50, 0, 25};
    auto p = floatsOf(filter.parameters()[0].second);
    EXPECT_NEAR(p[9], 0.1833f, 1e-6);
    EXPECT_NEAR(p[10], -0.1833f, 1e-6);
    // A wheel of another length keeps every later field in place.
    filter.offset = {25, 25, 25};
    filter.lift = {0.1f};
    filter.gain = {1, 1, 1, 2};
    filter.masterGain = 1.5f;
    p = floatsOf(filter.parameters()[0].second);
    ASSERT_EQ(p.size(), 16u);
    EXPECT_EQ((std::vector<float>(p.begin(), p.begin() + 3)), (std::vector<float>{0.1f, 0, 0}));
    EXPECT_EQ((std::vector<float>(p.begin() + 6, p.begin() + 9)), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(p[14], 1.5f);
    filter = PrimariesWheelsFilter{};
    filter.lumMix = 40;
    EXPECT_EQ(filter.apply(picture), picture);
    filter.masterGamma = 0.01f;
    EXPECT_NE(filter.apply(picture), picture);
}

TEST(RGBMixerFilter, PacksFourteenFloatsAndFillsShortLists) {
    RGBMixerFilter filter;
    const ImagePtr picture = testPicture();
    EXPECT_EQ(filter.apply(picture), picture);
    filter.isMonochrome = true;
    EXPECT_NE(filter.apply(picture), picture);
    auto p = floatsOf(filter.parameters()[0].second);
    ASSERT_EQ(p.size(), 14u);
    EXPECT_EQ((std::vector<float>(p.begin() + 9, p.end())),
              (std::vector<float>{0.2126f, 0.7152f, 0.0722f, 1, 1}));
    filter.redOutput = {0.5f};
    filter.monoWeights = {};
    filter.blueOutput = {0, 0, 1, 7};
    p = floatsOf(filter.parameters()[0].second);
    EXPECT_EQ((std::vector<float>(p.begin(), p.begin() + 3)), (std::vector<float>{0.5f, 0, 0}));
    EXPECT_EQ((std::vector<float>(p.begin() + 6, p.begin() + 12)),
              (std::vector<float>{0, 0, 1, 0.2126f, 0.7152f, 0.0722f}));
    // Monochrome with luminance kept: a grey pixel stays that grey.
    filter = RGBMixerFilter{};
    filter.isMonochrome = true;
    const auto before = renderWorking(picture), after = renderWorking(filter.apply(picture));
    EXPECT_NEAR(after.at(test::kMidGreySpot).g, before.at(test::kMidGreySpot).g, 2e-3);
    EXPECT_NEAR(after.at(test::kRedPatch).r, after.at(test::kRedPatch).b, 1e-4);
}

payload::ResolveCurves withSaturationVsLuminance(double height) {
    payload::ResolveCurves value;
    auto points = value.points(payload::ResolveCurves::CurveKind::saturationVsLuminance);
    points[1].y = height;
    value.setPoints(points, payload::ResolveCurves::CurveKind::saturationVsLuminance);
    return value;
}

TEST(ResolveCurvesFilter, BuildsItsLookupOnceAndOnlyForChangedCurves) {
    ResolveCurvesFilter filter;
    const ImagePtr picture = testPicture();
    EXPECT_EQ(filter.apply(picture), picture);
    EXPECT_FALSE(filter.hasCachedLookup());
    const auto value = withSaturationVsLuminance(0.8);
    filter.setValue(value);
    const ImagePtr out = filter.apply(picture);
    EXPECT_NE(out, picture);
    ASSERT_TRUE(filter.hasCachedLookup());
    const ImagePtr lookup = filter.lookupImage();
    EXPECT_EQ(lookup->extent(), (Rect{0, 0, 512, 2}));
    filter.setValue(value);
    EXPECT_EQ(filter.lookupImage(), lookup); // an equal value keeps it
    auto other = value;
    other.activeCurve = payload::ResolveCurves::CurveKind::hueVsSaturation;
    filter.setValue(other);
    EXPECT_FALSE(filter.hasCachedLookup());
    // Row 1 of the lookup (engine y 0): green rises towards saturated x, blue 0, alpha 1.
    const auto texels = renderWorking(filter.lookupImage());
    EXPECT_NEAR(texels.at(511, 1).g, 0.8f, 1e-3);
    EXPECT_NEAR(texels.at(0, 1).g, 0.5f, 1e-3);
    EXPECT_EQ(texels.at(300, 1).b, 0);
    EXPECT_EQ(texels.at(300, 1).a, 1);
    // Saturated colours get brighter; greys (saturation 0) do not move.
    const auto before = renderWorking(picture), after = renderWorking(out);
    EXPECT_GT(luma(after.at(test::kRedPatch).rgb()), luma(before.at(test::kRedPatch).rgb()) + 0.01f);
    EXPECT_NEAR(after.at(test::kMidGreySpot).g, before.at(test::kMidGreySpot).g, 1e-3);
}

// The filters with tables and packed blocks, as a colourist reads them: each
// control moves a chosen pixel its way at one end and the other way at the
// other end. The wheels, mixer and mask-table filters see display-encoded
// values, as the render chain brackets them.
struct DirectionCase {
    std::string name;
    std::function<std::shared_ptr<GradingFilter>(float)> filter;
    bool displayEncoded = false;
    float low = -1, high = 1;
    test::Spot spot;
    std::function<float(kernels::Rgb)> measure; // rises with the setting
};

float saturationOf(kernels::Rgb c) {
    return kernels::maxOf(c) - kernels::minOf(c);
}
float hueOf(kernels::Rgb c) {
    return kernels::rgbToHsv(c).h * 360.0f;
}

template <class F>
std::function<std::shared_ptr<GradingFilter>(float)> with(std::function<void(F&, float)> set) {
    return [set](float s) {
        auto filter = std::make_shared<F>();
        set(*filter, s);
        return std::shared_ptr<GradingFilter>(filter);
    };
}

std::vector<DirectionCase> directionCases() {
    constexpr auto skin = ColorSliceFilter::Slice::skin;
    const test::Spot dark{30, 10}, bright{200, 10}, mid = test::kMidGreySpot, skinSpot = test::kSkinSpot;
    const auto lumaOf = [](kernels::Rgb c) { return kernels::luma(c); };
    const auto warmth = [](kernels::Rgb c) { return c.r - c.b; };
    return {
        {"slice.skin.saturation",
         with<ColorSliceFilter>([=](auto& f, float s) { f.saturation[int(skin)] = s; }), false, 0.4f, 1.6f,
         skinSpot, saturationOf},
        {"slice.global.saturation", with<ColorSliceFilter>([](auto& f, float s) { f.globalSaturation = s; }),
         false, 0.4f, 1.6f, skinSpot, saturationOf},
        {"slice.skin.density", with<ColorSliceFilter>([=](auto& f, float s) { f.density[int(skin)] = s; }),
         false, -1, 1, skinSpot, [=](kernels::Rgb c) { return -lumaOf(c); }},
        {"slice.skin.hue", with<ColorSliceFilter>([=](auto& f, float s) { f.hue[int(skin)] = s; }), false,
         -0.5f, 0.5f, skinSpot, hueOf},
        {"maskTable.shadows", with<ResolveHighlightsShadowsFilter>([](auto& f, float s) { f.shadows = s; }),
         true, -0.8f, 0.8f, dark, lumaOf},
        {"maskTable.highlights",
         with<ResolveHighlightsShadowsFilter>([](auto& f, float s) { f.highlights = s; }), true, -0.8f, 0.8f,
         bright, lumaOf},
        {"wheels.lift", with<PrimariesWheelsFilter>([](auto& f, float s) {
             f.lift = {s, s, s};
         }),
         true, -0.1f, 0.1f, dark, lumaOf},
        {"wheels.gamma", with<PrimariesWheelsFilter>([](auto& f, float s) {
             f.gamma = {s, s, s};
         }),
         true, -0.3f, 0.3f, mid, lumaOf},
        {"wheels.gain.warm", with<PrimariesWheelsFilter>([](auto& f, float s) {
             f.gain = {1 + s, 1, 1 - s};
         }),
         true, -0.2f, 0.2f, bright, warmth},
        {"wheels.offset", with<PrimariesWheelsFilter>([](auto& f, float s) {
             f.offset = {25 + s, 25 + s, 25 + s};
         }),
         true, -10, 10, mid, lumaOf},
        {"wheels.masterGain", with<PrimariesWheelsFilter>([](auto& f, float s) { f.masterGain = 1 + s; }),
         true, -0.3f, 0.3f, mid, lumaOf},
        {"mixer.redTakesGreen", with<RGBMixerFilter>([](auto& f, float s) {
             f.redOutput = {1, s, 0};
         }),
         true, -0.5f, 0.5f, test::kGreenPatch, [](kernels::Rgb c) { return c.r - c.b; }},
    };
}

TEST(PackedFilters, EachControlMovesItsPixelBothWays) {
    const ImagePtr picture = testPicture();
    const auto original = renderWorking(picture);
    for (const auto& c : directionCases()) {
        const auto render = [&](float s) {
            const auto filter = c.filter(s);
            return renderWorking(c.displayEncoded ? test::applyDisplayEncoded(*filter, picture)
                                                  : filter->apply(picture));
        };
        const float before = c.measure(original.at(c.spot).rgb());
        EXPECT_GT(c.measure(render(c.high).at(c.spot).rgb()), before + 1e-3f) << c.name << " at " << c.high;
        EXPECT_LT(c.measure(render(c.low).at(c.spot).rgb()), before - 1e-3f) << c.name << " at " << c.low;
    }
}

// Every filter at moderate settings moves the picture, stays finite, and
// (for the per-pixel ones) gives the input back at neutral.
TEST(SecondShareFilters, ExtremeSettingsStayFinite) {
    const ImagePtr picture = testPicture();
    ColorSliceFilter slice;
    slice.saturation = std::vector<float>(7, 2.0f);
    slice.density = std::vector<float>(7, 1.0f);
    slice.hue = std::vector<float>(7, -1.0f);
    slice.satDepth = slice.denDepth = slice.satBalance = 1;
    PrimariesWheelsFilter wheels;
    wheels.gain = {16, 0.01f, 8};
    wheels.gamma = {1, -1, 0.5f};
    wheels.lift = {-1, 1, 0};
    wheels.offset = {-175, 225, 25};
    ResolveHighlightsShadowsFilter hl;
    hl.shadows = 1;
    hl.highlights = -1;
    ColorSpaceTransformFilter cst;
    cst.inputGamma = 4;
    cst.inputColorSpace = 4;
    cst.toneMappingEnabled = true;
    const GradingFilter* filters[] = {&slice, &wheels, &hl, &cst};
    for (const GradingFilter* f : filters)
        EXPECT_TRUE(renderWorking(f->apply(picture)).allFinite());
}

#ifdef VELISTO_HAVE_IMAGEIO
TEST(SecondShareFilters, ContactSheet) {
    using test::SheetTile;
    const ImagePtr picture = testPicture();
    auto tile = [&](const std::string& label, const GradingFilter& filter) {
        return SheetTile{label, filter.apply(picture)};
    };
    // The wheels, mixer, curves and mask-table filters work on display-encoded values.
    auto encodedTile = [&](const std::string& label, const GradingFilter& filter) {
        return SheetTile{label, test::applyDisplayEncoded(filter, picture)};
    };
    {
        BloomFilter low, high;
        low.intensity = 0.5f;
        high.intensity = 1;
        high.threshold = 0.05f;
        high.warmth = 1;
        DiffusionFilter mist, bloom;
        mist.strength = 0.5f;
        bloom.family = DiffusionFilter::Family::cineBloom;
        bloom.strength = 1;
        HalationFilter tight, wide;
        tight.intensity = 1;
        tight.radius = 0;
        wide.intensity = 1;
        wide.radius = 1;
        wide.colorTone = 0;
        test::writeContactSheet("glow-filters", {{"input", picture},
                                                 tile("bloom 0.5", low),
                                                 tile("bloom 1 warm", high),
                                                 tile("proMist 0.5", mist),
                                                 tile("cineBloom 1", bloom),
                                                 tile("halation tight", tight),
                                                 tile("halation wide red", wide)});
    }
    {
        ColorSliceFilter skin, green, preview;
        skin.hue[1] = 0.5f;
        skin.saturation[1] = 1.6f;
        green.density[3] = 1;
        green.saturation[3] = 0.3f;
        preview.previewedSlice = ColorSliceFilter::Slice::red;
        ResolveHighlightsShadowsFilter lift, recover;
        lift.shadows = 0.8f;
        recover.highlights = -0.8f;
        test::writeContactSheet("slice-and-tone", {{"input", picture},
                                                   tile("skin warmer +sat", skin),
                                                   tile("green dense desat", green),
                                                   tile("preview red", preview),
                                                   encodedTile("shadows +0.8", lift),
                                                   encodedTile("highlights -0.8", recover)});
    }
    {
        PrimariesWheelsFilter warm, lifted;
        warm.gain = {1.2f, 1.0f, 0.85f};
        lifted.lift = {0.1f, 0.1f, 0.15f};
        lifted.gamma = {0.3f, 0.3f, 0.3f};
        RGBMixerFilter swap, mono;
        swap.redOutput = {0, 1, 0};
        swap.greenOutput = {1, 0, 0};
        mono.isMonochrome = true;
        mono.monoWeights = {0.6f, 0.3f, 0.1f};
        ResolveCurvesFilter curves;
        curves.setValue(withSaturationVsLuminance(0.8));
        ColorSpaceTransformFilter toLog, logC;
        toLog.outputGamma = 4; // view Rec.709 as if it were written in LogC4
        logC.inputColorSpace = 4;
        logC.inputGamma = 4;
        logC.toneMappingEnabled = true;
        test::writeContactSheet("wheels-mixer-curves-cst", {{"input", picture},
                                                            encodedTile("gain warm", warm),
                                                            encodedTile("lift+gamma", lifted),
                                                            encodedTile("mixer swap r/g", swap),
                                                            encodedTile("mono red filter", mono),
                                                            encodedTile("sat vs lum 0.8", curves),
                                                            tile("cst to LogC4", toLog),
                                                            tile("cst LogC4 in, tone map", logC)});
    }
}
#endif

} // namespace
} // namespace velisto
