/*
 * Tabulates, for changes to many kinds of filter value, whether the value counts as modified and
 * whether it needs rendering. Each row builds a default payload, applies its change and states
 * both answers; one loop then asks the EditorFilterValue and, where the payload has its own
 * isModified(), the payload too. The two answers are independent, so all four combinations occur
 * in the table. Separate tests check that the default of every case is neutral and how blanking
 * picks its aspect ratio.
 */
#include "GradingTools/Values/EditorFilterTypes.h"

#include <gtest/gtest.h>

#include <functional>

namespace velisto {
namespace {

using V = EditorFilterValue;

struct TestRow {
    const char* name;
    // Called inside the loop rather than while the table is built, so a failure during
    // construction is reported under the row's name.
    std::function<EditorFilterValue()> make;
    // Can be true without any visible effect: grain size 2 at the default intensity is an edit,
    // yet there is no grain to draw.
    bool isModified;
    // Can be true for an unmodified value: previewing a colour slice changes the picture but not
    // the grade.
    bool needsRender;
};

// Builds a payload's default and changes it once.
template <class T>
std::function<EditorFilterValue()> changed(std::function<void(T&)> change) {
    // Captures the change by value because the returned function runs after changed() has
    // returned. T has to be named at the call, since it cannot be deduced from a lambda.
    return [change] {
        // A fresh payload on every call, so running a row again starts from the default.
        T value{};
        change(value);
        return EditorFilterValue(value);
    };
}

// The fade row uses this to place a slider at -0.5 and expects an unmodified value: that side of
// the slider spans no filter range, so the filter value stays neutral. What counts is therefore
// the filter value, not the slider position.
SliderConfig at(AdjustmentType type, double value) {
    SliderConfig slider(type);
    slider.currentValue = value;
    return slider;
}

LUTValue lut(const char* path) {
    return LUTValue{path};
}

TEST(FilterValueTests, ModifiedAndNeedsRenderPerCase) {
    // Neighbouring rows pin the render thresholds from both sides. Separation strength 0.001 does
    // not render, so its limit is exclusive. Print tone 0.005 does not render but -0.01 does, so
    // sign is ignored and 0.01 itself counts. Print roll-off 0.001 does not render and 0.002 does.
    // In all of these rows the value is already modified below the limit.
    const TestRow rows[] = {
        {"slider moved", [] { return V(at(AdjustmentType::contrast, 0.2)); }, true, true},
        {"slider on a zero-width filter side", [] { return V(at(AdjustmentType::fade, -0.5)); }, false,
         false},
        {"transform input acesAP1", changed<V::ColorSpaceTransform>([](auto& v) {
             v.inputColorSpace = V::ColorSpaceTransform::ColorSpace::acesAP1;
         }),
         true, true},
        {"transform input equal to timeline", changed<V::ColorSpaceTransform>([](auto& v) {
             // Input and timeline agree, so there is nothing to convert and the transform stays
             // neutral.
             v.inputColorSpace = V::ColorSpaceTransform::ColorSpace::rec709;
         }),
         false, false},
        {"transform timeline sRGB", changed<V::ColorSpaceTransform>([](auto& v) {
             // Changing the timeline gamma alone is enough; neither colour space has to move.
             v.timelineGamma = V::ColorSpaceTransform::Gamma::sRGB;
         }),
         true, true},
        {"transform tone mapping only",
         changed<V::ColorSpaceTransform>([](auto& v) { v.toneMapping = true; }), false, false},
        {"colour grade near white", changed<V::ColorGrading>([](auto& v) {
             // Within the tolerance around white: red is off by 0.005 and is ignored. The next row
             // is off by 0.02 and counts, so the limit lies between the two.
             v.globalColor.colorValue = RGB{0.995, 1, 1};
         }),
         false, false},
        {"colour grade tinted", changed<V::ColorGrading>([](auto& v) {
             // A wheel with no colour at all, as in the row after this one, counts as a change as
             // well; it is not read as white.
             v.shadowColor.colorValue = RGB{0.98, 1, 1};
         }),
         true, true},
        {"colour grade without colour",
         changed<V::ColorGrading>([](auto& v) { v.midtoneColor.colorValue.reset(); }), true, true},
        {"colour grade disabled styles only", changed<V::ColorGrading>([](auto& v) {
             // Disabling a style breaks equality between two grades but leaves this one
             // unmodified, because no colour has changed.
             v.disabledStyles.insert(AdjustmentType::colorGradeGlobalColor);
         }),
         false, false},
        {"grain size only", changed<V::Grain>([](auto& v) { v.grainSize.currentValue = 2; }), true, false},
        {"grain intensity", changed<V::Grain>([](auto& v) { v.grainIntensity.currentValue = 0.3; }), true,
         true},
        {"chromatic falloff only",
         changed<V::ChromaticAberration>([](auto& v) { v.falloff.currentValue = 3; }), true, false},
        {"bloom radius only", changed<V::BloomV2>([](auto& v) { v.radius.currentValue = 0.7; }), true, false},
        {"bloom intensity", changed<V::BloomV2>([](auto& v) { v.intensity.currentValue = 0.7; }), true, true},
        {"diffusion family only",
         changed<V::Diffusion>([](auto& v) { v.family = DiffusionFamily::cineBloom; }), false, false},
        {"diffusion warmth only", changed<V::Diffusion>([](auto& v) { v.warmth.currentValue = 0.5; }), true,
         false},
        {"hsl band moved", changed<HSLFilterCore>([](auto& v) { v.inputShift[3].vector[2] = 1.2; }), true,
         true},
        {"hsl seven bands", changed<HSLFilterCore>([](auto& v) { v.inputShift.pop_back(); }), true, true},
        {"separation target hue only",
         changed<V::ColorSeparation>([](auto& v) { v.targetHue.currentValue = 200; }), false, false},
        {"separation mask on display", changed<V::ColorSeparation>([](auto& v) {
             // Showing the mask replaces the picture, so a render is needed although the
             // separation settings are still at their defaults. The slice preview row further down
             // follows the same rule.
             v.displayMode = ColorSeparationDisplayMode::saturationMask;
         }),
         false, true},
        {"separation strength at the threshold",
         changed<V::ColorSeparation>([](auto& v) { v.strength.currentValue = 0.001; }), true, false},
        {"separation colour shift",
         changed<V::ColorSeparation>([](auto& v) { v.complementaryHue.currentValue = -0.5; }), true, true},
        {"slice preview only",
         changed<V::ColorSlice>([](auto& v) { v.previewedSlice = ColorSliceSlice::cyan; }), false, true},
        {"slice skin centre only",
         changed<V::ColorSlice>([](auto& v) { v[ColorSliceSlice::skin].centre.currentValue = 0.3; }), true,
         false},
        {"slice sat balance only", changed<V::ColorSlice>([](auto& v) { v.satBalance.currentValue = 0.3; }),
         true, false},
        {"slice magenta density",
         changed<V::ColorSlice>([](auto& v) { v[ColorSliceSlice::magenta].density.currentValue = 0.3; }),
         true, true},
        {"primaries lum mix only", changed<V::PrimariesWheels>([](auto& v) { v.lumMix.currentValue = 50; }),
         true, false},
        {"primaries offset 26", changed<V::PrimariesWheels>([](auto& v) { v.offsetG.currentValue = 26; }),
         true, true},
        {"mixer luminance off", changed<V::RGBMixer>([](auto& v) { v.preservesLuminance = false; }), true,
         false},
        {"mixer auto-normalise", changed<V::RGBMixer>([](auto& v) { v.autoNormalizeGreen = true; }), true,
         false},
        {"mixer mono weight only", changed<V::RGBMixer>([](auto& v) { v.monoGreen.currentValue = 0.5; }),
         true, false},
        {"mixer monochrome", changed<V::RGBMixer>([](auto& v) { v.isMonochrome = true; }), true, true},
        {"mixer cross weight", changed<V::RGBMixer>([](auto& v) { v.blueFromRed.currentValue = 0.1; }), true,
         true},
        {"film density weight", changed<V::FilmDensity>([](auto& v) { v.p_WG.currentValue = 1.2; }), true,
         true},
        {"film saturation midpoint",
         changed<V::FilmSaturation>([](auto& v) { v.midpoint.currentValue = 0.4; }), true, true},
        {"foliage tone", changed<V::Foliage>([](auto& v) { v.foliageY.currentValue = 0.1; }), true, true},
        {"desatch cyan", changed<V::Desatch>([](auto& v) { v.cyan.currentValue = -0.1; }), true, true},
        {"six colour strength only",
         changed<V::SixColorValue>([](auto& v) { v.strength.currentValue = 0.9; }), false, false},
        {"six colour yellow", changed<V::SixColorValue>([](auto& v) { v.yellow.currentValue = 0.2; }), true,
         true},
        {"tetra yG", changed<V::Tetra>([](auto& v) { v.yG.currentValue = 0.2; }), true, true},
        {"halation radius only", changed<V::Halation>([](auto& v) { v.radius.currentValue = 0.8; }), true,
         false},
        {"print paper at zero intensity", changed<V::PrintSimulation>([](auto& v) {
             // Choosing a paper is an edit in its own right, whatever its intensity.
             v.paperType = PrintPaperType::matte;
             // Zero intensity is what removes the need to render: the next row keeps the default
             // intensity with the same paper and renders. Intensity without a paper, two rows on,
             // is not even an edit.
             v.paperIntensity.currentValue = 0;
         }),
         true, false},
        {"print paper at default intensity",
         changed<V::PrintSimulation>([](auto& v) { v.paperType = PrintPaperType::matte; }), true, true},
        {"print intensity without paper",
         changed<V::PrintSimulation>([](auto& v) { v.paperIntensity.currentValue = 0.8; }), false, false},
        {"print tone below 0.01",
         changed<V::PrintSimulation>([](auto& v) { v.paperTone.currentValue = 0.005; }), true, false},
        {"print tone -0.01", changed<V::PrintSimulation>([](auto& v) { v.paperTone.currentValue = -0.01; }),
         true, true},
        {"print roll-off 0.001",
         changed<V::PrintSimulation>([](auto& v) { v.highlightRolloff.currentValue = 0.001; }), true, false},
        {"print roll-off 0.002",
         changed<V::PrintSimulation>([](auto& v) { v.highlightRolloff.currentValue = 0.002; }), true, true},
        {"one LUT at intensity 0", changed<V::Luts>([](auto& v) {
             V::Luts::Data entry{V::Luts::Data::newId(), lut("/luts/Film.cube")};
             // A LUT in the stack counts even at intensity 0: both answers depend on the stack
             // holding an entry, not on its strength.
             entry.intensity.currentValue = 0;
             v.luts.push_back(entry);
         }),
         true, true},
        {"texture chosen",
         changed<V::Textures>([](auto& v) { v.selected = GrainOverlayFiltersOptions::mm16; }), true, true},
        {"texture chosen at zero", changed<V::Textures>([](auto& v) {
             v.selected = GrainOverlayFiltersOptions::mm16;
             // Unlike a LUT, a texture at zero intensity is neither modified nor rendered. It
             // takes both a chosen texture and some intensity, as the rows on either side show.
             v.intensity.currentValue = 0;
         }),
         false, false},
        {"texture intensity without texture",
         changed<V::Textures>([](auto& v) { v.intensity.currentValue = 0.9; }), false, false},
        {"tone curve selected channel only",
         changed<V::ToneCurves>([](auto& v) { v.selectedChannel = V::ToneCurves::CurveType::blue; }), false,
         false},
        {"tone curve moved and moved back", changed<V::ToneCurves>([](auto& v) {
             // The middle point starts at 0.5. Moving it to 0.7 and back leaves the curve
             // unmodified, because levels are compared with the default and no edit flag is kept.
             // The comparison is exact, so 0.5000000001 in the following row does count.
             v.red.points[2] = 0.7;
             v.red.points[2] = 0.5;
         }),
         false, false},
        {"tone curve level 0.5000000001",
         changed<V::ToneCurves>([](auto& v) { v.green.points[2] = 0.5000000001; }), true, true},
        {"resolve curves bezier only", changed<V::ResolveCurves>([](auto& v) { v.bezierEnabled = true; }),
         false, false},
        {"resolve hue curve with a point", changed<V::ResolveCurves>([](auto& v) {
             // Giving the hue curve a single point is enough to make it modified and to require a
             // render.
             v.setPoints({{"A", 0.3, 0.5}}, V::ResolveCurves::CurveKind::hueVsHue);
         }),
         true, true},
        {"resolve end point unlocked", changed<V::ResolveCurves>([](auto& v) {
             // No point moves here. Unlocking the end point's horizontal position is by itself a
             // difference from the default curve, and the curves are rendered for it.
             v.curves[V::ResolveCurves::CurveKind::saturationVsLuminance].points[0].locksHorizontalPosition =
                 false;
         }),
         true, true},
        {"technicolor clipping off",
         changed<V::Technicolor3Strip>([](auto& v) { v.preserveClipping = false; }), false, false},
        {"split tone preset",
         changed<V::SplitTone2499Log>([](auto& v) { v.preset = SplitTonePreset::nippon; }), true, true},
        {"bleach fill only", changed<V::BleachBypass>([](auto& v) { v.fill.currentValue = 0.4; }), false,
         false},
        {"bleach strength", changed<V::BleachBypass>([](auto& v) { v.strength.currentValue = 0.4; }), true,
         true},
        {"lens edge transparent only", changed<V::LensDistortion>([](auto& v) { v.edgeTransparent = true; }),
         false, false},
        {"lens scale", changed<V::LensDistortion>([](auto& v) { v.scale.currentValue = 1.2; }), true, true},
        {"crt scanline intensity only",
         changed<V::CRTEmulation>([](auto& v) { v.scanlineIntensity.currentValue = 0.9; }), false, false},
        {"crt blend", changed<V::CRTEmulation>([](auto& v) { v.blend.currentValue = 0.5; }), true, true},
        {"blanking pan only", changed<V::Blanking>([](auto& v) { v.panX.currentValue = 0.3; }), false, false},
        {"blanking preset", changed<V::Blanking>([](auto& v) { v.preset = AspectRatioPreset::ratio2_39x1; }),
         true, true},
        {"crop full-frame rectangle", changed<V::Crop>([](auto& v) {
             // Covers the whole frame and so cuts nothing away, but the presence of a rectangle is
             // what counts, not its size.
             v.normalizedRect = RectF{{0, 0}, {1, 1}};
         }),
         true, true},
        {"crop unflipped transformation", changed<V::Crop>([](auto& v) {
             // Having a transformation makes the crop modified. Offset, angle and scale do not
             // call for a render here; a flip, as in the next row, does.
             v.transformation = V::Crop::TransformPayload{{3, 4}, 0.1, 1.2};
         }),
         true, false},
        {"crop flipped transformation", changed<V::Crop>([](auto& v) {
             // The transformation is empty by default, so it has to be created before its flip
             // flag can be set.
             v.transformation = V::Crop::TransformPayload{};
             v.transformation->horizontallyFlipped = true;
         }),
         true, true},
        {"crop info only", changed<V::Crop>([](auto& v) { v.cropInfo = V::Crop::InfoPayload{}; }), true,
         true},
    };
    for (const TestRow& row : rows) {
        // Adds the row's name to any failure below; otherwise all rows would fail at the same
        // source position.
        SCOPED_TRACE(row.name);
        const EditorFilterValue value = row.make();
        EXPECT_EQ(value.isModified(), row.isModified);
        EXPECT_EQ(value.needsRender(), row.needsRender);
        // A record answers for itself exactly as the value that carries it.
        std::visit(
            [&](const auto& record) {
                // Payload types without an isModified() of their own are skipped at compile time.
                // The check works because record has a deduced type, which turns a missing member
                // into false instead of an error. A type that offers isModified() must offer
                // needsRender() too, or this block does not compile.
                if constexpr (requires { record.isModified(); }) {
                    EXPECT_EQ(record.isModified(), row.isModified);
                    EXPECT_EQ(record.needsRender(), row.needsRender);
                }
            },
            value.payload());
    }
}

TEST(FilterValueTests, EveryCaseDefaultIsNeutral) {
    for (std::size_t i = 0; i < EditorFilterValue::caseCount; ++i) {
        // The cast relies on the cases being numbered from 0 without gaps. A new case is then
        // covered as soon as caseCount includes it.
        const auto value = EditorFilterValue::defaultOf(static_cast<EditorFilterValue::Case>(i));
        // Confirms that defaultOf() built the case that was asked for, so the two checks below
        // speak about the right payload.
        EXPECT_EQ(caseIndex(value.kind()), i);
        EXPECT_FALSE(value.isModified()) << i;
        EXPECT_FALSE(value.needsRender()) << i;
    }
}

TEST(FilterValueTests, BlankingAspectRatio) {
    V::Blanking blanking;
    // With no preset chosen, aspectRatio() falls back to the custom slider, and the custom preset
    // reads the same slider. A fixed preset such as dci ignores it: the slider still holds 2.2
    // while the result is 256 / 135, about 1.896.
    blanking.customRatio.currentValue = 2.2;
    EXPECT_EQ(blanking.aspectRatio(), 2.2);
    blanking.preset = AspectRatioPreset::custom;
    EXPECT_EQ(blanking.aspectRatio(), 2.2);
    blanking.preset = AspectRatioPreset::dci;
    EXPECT_EQ(blanking.aspectRatio(), 256.0 / 135.0);
}

} // namespace
} // namespace velisto
