/*
 * Checks the identifiers of the editor filters and the default record that each one builds.
 * identifierRows() holds the expected raw value, payload case and slider list, and the first test
 * walks it side by side with allCases(), so the two have to keep the same order. Fields that are
 * not sliders are checked by hand in the second test. The remaining tests tell freshly built
 * defaults, which draw new ids, from the cached ones, which keep theirs, and pin the raw values
 * that differ from the enumerator names.
 */
#include "GradingTools/Values/EditorFilterTypes.h"

#include "ValueInspection.h"

#include <gtest/gtest.h>

#include <set>

namespace velisto {
namespace {

using A = AdjustmentType;
using Case = EditorFilterValue::Case;
using SliderList = std::vector<std::pair<std::string, AdjustmentType>>;

// One expected identifier. The slider list is compared by order as well as content, so swapping
// two sliders in a payload fails the test even when both are present. A plain slider is the whole
// payload and is listed with an empty path; an empty list means that the payload reports no
// sliders at all.
struct IdentifierRow {
    EditorFilterTypes type;
    const char* raw;
    Case valueCase;
    SliderList sliders; // key path and adjustment of every slider of the default, in field order
};

// Builds the 34 expected entries of the colour slice payload: 7 slices with 4 sliders each make
// 28, and 6 global ones follow. The slice part is generated because its entries differ between
// slices only in the index.
SliderList colorSliceSliders() {
    SliderList sliders;
    for (int slice = 0; slice < 7; ++slice) {
        // Has to match the path reported by test::slidersOf character for character: slice 2 gives
        // "slices[2].", and with the field name "slices[2].hue".
        const std::string prefix = "slices[" + std::to_string(slice) + "].";
        // The order inside a slice is part of the expectation, because the lists are compared as
        // vectors.
        sliders.insert(sliders.end(), {{prefix + "centre", A::colorSliceCentre},
                                       {prefix + "hue", A::colorSliceHue},
                                       {prefix + "density", A::colorSliceDensity},
                                       {prefix + "saturation", A::colorSliceSaturation}});
    }
    // The global sliders follow after the last slice and carry no prefix. Hue comes after density
    // and saturation here, whereas inside a slice it comes before them.
    sliders.insert(sliders.end(), {{"globalDensity", A::colorSliceGlobalDensity},
                                   {"globalSaturation", A::colorSliceGlobalSaturation},
                                   {"globalHue", A::colorSliceGlobalHue},
                                   {"denDepth", A::colorSliceDenDepth},
                                   {"satDepth", A::colorSliceSatDepth},
                                   {"satBalance", A::colorSliceSatBalance}});
    return sliders;
}

// The 53 identifiers in declaration order with their default records.
const std::vector<IdentifierRow>& identifierRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Position counts: row i is compared with the i-th enumerator, so a new identifier
    // needs its row at the same place. Several sliders may share an adjustment: liftR, liftG,
    // liftB and masterLift all use primariesLift, and only the path tells them apart. A raw value
    // need not equal the enumerator name, as desatch with "saturate" shows.
    static const std::vector<IdentifierRow> rows = {
        {EditorFilterTypes::exposure, "exposure", Case::slider, {{"", A::exposure}}},
        {EditorFilterTypes::contrast, "contrast", Case::slider, {{"", A::contrast}}},
        {EditorFilterTypes::brightness, "brightness", Case::slider, {{"", A::brightness}}},
        {EditorFilterTypes::highlights, "highlights", Case::slider, {{"", A::highlights}}},
        {EditorFilterTypes::shadows, "shadows", Case::slider, {{"", A::shadows}}},
        {EditorFilterTypes::whites, "whites", Case::slider, {{"", A::whites}}},
        {EditorFilterTypes::blacks, "blacks", Case::slider, {{"", A::blacks}}},
        {EditorFilterTypes::filmDensity,
         "filmDensity",
         Case::filmDensity,
         {{"p_Den", A::filmDensityDen},
          {"p_WR", A::filmDensityWR},
          {"p_WG", A::filmDensityWG},
          {"p_WB", A::filmDensityWB},
          {"p_LimitS", A::filmDensityLimitS},
          {"p_LimitL", A::filmDensityLimitL}}},
        {EditorFilterTypes::filmSaturation,
         "filmSaturation",
         Case::filmSaturation,
         {{"saturationAdjustment", A::filmSaturationAdjustment},
          {"logOffset", A::filmSaturationLogOffset},
          {"softness", A::filmSaturationSoftness},
          {"midpoint", A::filmSaturationMidpoint}}},
        {EditorFilterTypes::foliage,
         "foliage",
         Case::foliage,
         {{"foliageC", A::foliageSat}, {"foliageY", A::foliageTone}, {"foliageR", A::foliageRange}}},
        {EditorFilterTypes::hue, "hue", Case::slider, {{"", A::hue}}},
        {EditorFilterTypes::temperature, "temperature", Case::slider, {{"", A::temperature}}},
        {EditorFilterTypes::tint, "tint", Case::slider, {{"", A::tint}}},
        {EditorFilterTypes::saturation, "saturation", Case::slider, {{"", A::saturation}}},
        {EditorFilterTypes::vibrance, "vibrance", Case::slider, {{"", A::vibrance}}},
        {EditorFilterTypes::desatch,
         "saturate",
         Case::desatch,
         {{"global", A::desatchGlobal},
          {"red", A::desatchRed},
          {"green", A::desatchGreen},
          {"blue", A::desatchBlue},
          {"cyan", A::desatchCyan},
          {"magenta", A::desatchMagenta},
          {"yellow", A::desatchYellow}}},
        {EditorFilterTypes::sixColorValue,
         "sixColorValue",
         Case::sixColorValue,
         {{"red", A::sixColorValueRed},
          {"green", A::sixColorValueGreen},
          {"blue", A::sixColorValueBlue},
          {"cyan", A::sixColorValueCyan},
          {"magenta", A::sixColorValueMagenta},
          {"yellow", A::sixColorValueYellow},
          {"strength", A::sixColorValueStrength}}},
        {EditorFilterTypes::tetra,
         "tetra",
         Case::tetra,
         {{"rG", A::tetraRedGreen},
          {"rB", A::tetraRedBlue},
          {"gR", A::tetraGreenRed},
          {"gB", A::tetraGreenBlue},
          {"bR", A::tetraBlueRed},
          {"bG", A::tetraBlueGreen},
          {"cG", A::tetraCyanGreen},
          {"cB", A::tetraCyanBlue},
          {"mR", A::tetraMagentaRed},
          {"mB", A::tetraMagentaBlue},
          {"yR", A::tetraYellowRed},
          {"yG", A::tetraYellowGreen}}},
        {EditorFilterTypes::sharpness, "sharpness", Case::slider, {{"", A::sharpness}}},
        {EditorFilterTypes::clarity, "clarity", Case::slider, {{"", A::clarity}}},
        {EditorFilterTypes::noiseReducation, "noiseReducation", Case::slider, {{"", A::noiseReducation}}},
        {EditorFilterTypes::vignette, "vignette", Case::slider, {{"", A::vignette}}},
        {EditorFilterTypes::grain,
         "grain",
         Case::grain,
         {{"grainSize", A::grainSize}, {"grainRoughness", A::grainRoughness}, {"grainIntensity", A::grain}}},
        {EditorFilterTypes::chromaticAberration,
         "chromaticAberration",
         Case::chromaticAberration,
         {{"intensity", A::chromaticAberrationIntensity},
          {"falloff", A::chromaticAberrationFalloff},
          {"start", A::chromaticAberrationStart},
          {"redShift", A::chromaticAberrationRedShift},
          {"blueShift", A::chromaticAberrationBlueShift}}},
        {EditorFilterTypes::fade, "fade", Case::slider, {{"", A::fade}}},
        {EditorFilterTypes::dehaze, "dehaze", Case::slider, {{"", A::dehaze}}},
        {EditorFilterTypes::structure, "structure", Case::slider, {{"", A::structure}}},
        {EditorFilterTypes::centre, "centre", Case::slider, {{"", A::centre}}},
        {EditorFilterTypes::filmContrast, "filmContrast", Case::slider, {{"", A::filmContrast}}},
        {EditorFilterTypes::shadowToe, "shadowToe", Case::slider, {{"", A::shadowToe}}},
        {EditorFilterTypes::highlightShoulder,
         "highlightShoulder",
         Case::slider,
         {{"", A::highlightShoulder}}},
        {EditorFilterTypes::colorGrade,
         "splitToneShadowIntensity",
         Case::colorGrade,
         {{"shadowColor", A::colorGradeShadowColor},
          {"midtoneColor", A::colorGradeMidtoneColor},
          {"highlightColor", A::colorGradeHighlightsColor},
          {"globalColor", A::colorGradeGlobalColor}}},
        {EditorFilterTypes::bloom,
         "bloomIntensity",
         Case::bloom,
         {{"intensity", A::bloomV2Intensity},
          {"threshold", A::bloomV2Threshold},
          {"radius", A::bloomV2Radius},
          {"softness", A::bloomV2Softness},
          {"warmth", A::bloomV2Warmth}}},
        {EditorFilterTypes::luts, "luts", Case::luts, {}},
        {EditorFilterTypes::colorSpaceTransform, "colorSpaceTransform", Case::colorSpaceTransform, {}},
        {EditorFilterTypes::hsv, "hsv", Case::hsv, {}},
        {EditorFilterTypes::colorSeparation,
         "colorSeparation",
         Case::colorSeparation,
         {{"strength", A::colorSeparationStrength},
          {"targetHue", A::colorSeparationTargetHue},
          {"targetSaturation", A::colorSeparationTargetSaturation},
          {"complementaryHue", A::colorSeparationComplementaryHue},
          {"highSaturationMask", A::colorSeparationHighSaturationMask},
          {"luminanceMask", A::colorSeparationLuminanceMask},
          {"preserveNeutrals", A::colorSeparationPreserveNeutrals},
          {"separationMethod", A::colorSeparationMethod}}},
        {EditorFilterTypes::colorSlice, "colorSlice", Case::colorSlice, colorSliceSliders()},
        {EditorFilterTypes::primariesWheels,
         "primariesWheels",
         Case::primariesWheels,
         {{"liftR", A::primariesLift},
          {"liftG", A::primariesLift},
          {"liftB", A::primariesLift},
          {"gammaR", A::primariesGamma},
          {"gammaG", A::primariesGamma},
          {"gammaB", A::primariesGamma},
          {"gainR", A::primariesGain},
          {"gainG", A::primariesGain},
          {"gainB", A::primariesGain},
          {"offsetR", A::primariesOffset},
          {"offsetG", A::primariesOffset},
          {"offsetB", A::primariesOffset},
          {"masterLift", A::primariesLift},
          {"masterGamma", A::primariesGamma},
          {"masterGain", A::primariesGain},
          {"lumMix", A::primariesLumMix}}},
        {EditorFilterTypes::rgbMixer,
         "rgbMixer",
         Case::rgbMixer,
         {{"redFromRed", A::rgbMixerSelf},
          {"redFromGreen", A::rgbMixerCross},
          {"redFromBlue", A::rgbMixerCross},
          {"greenFromRed", A::rgbMixerCross},
          {"greenFromGreen", A::rgbMixerSelf},
          {"greenFromBlue", A::rgbMixerCross},
          {"blueFromRed", A::rgbMixerCross},
          {"blueFromGreen", A::rgbMixerCross},
          {"blueFromBlue", A::rgbMixerSelf},
          {"monoRed", A::rgbMixerMonoRed},
          {"monoGreen", A::rgbMixerMonoGreen},
          {"monoBlue", A::rgbMixerMonoBlue}}},
        {EditorFilterTypes::diffusion,
         "diffusion",
         Case::diffusion,
         {{"strength", A::diffusionStrength}, {"warmth", A::diffusionWarmth}}},
        {EditorFilterTypes::halation,
         "halation",
         Case::halation,
         {{"intensity", A::intensity0To1},
          {"radius", A::halationRadius},
          {"colorIntensity", A::halationColorIntensity},
          {"colorTone", A::halationColorTone}}},
        {EditorFilterTypes::printSimulation,
         "printSimulation",
         Case::printSimulation,
         {{"paperIntensity", A::printPaperIntensity},
          {"highlightRolloff", A::printHighlightRolloff},
          {"paperTone", A::printPaperTone}}},
        {EditorFilterTypes::textures, "textures", Case::textures, {{"intensity", A::blending}}},
        {EditorFilterTypes::toneCurves, "toneCurves", Case::toneCurves, {}},
        {EditorFilterTypes::resolveCurves, "resolveCurves", Case::resolveCurves, {}},
        {EditorFilterTypes::technicolor3Strip,
         "technicolor3Strip",
         Case::technicolor3Strip,
         {{"adjLevelR", A::technicolor3StripR},
          {"adjLevelG", A::technicolor3StripG},
          {"adjLevelB", A::technicolor3StripB}}},
        {EditorFilterTypes::splitTone2499Log,
         "splitTone2499Log",
         Case::splitTone2499Log,
         {{"filmSaturation", A::splitTone2499LogFilmSaturation},
          {"process", A::splitTone2499LogProcess},
          {"strength", A::splitTone2499LogStrength}}},
        {EditorFilterTypes::bleachBypass,
         "bleachBypass",
         Case::bleachBypass,
         {{"strength", A::bleachBypassStrength},
          {"desaturation", A::bleachBypassDesaturation},
          {"contrast", A::bleachBypassContrast},
          {"fill", A::bleachBypassFill},
          {"shadowProtection", A::bleachBypassShadowProtection},
          {"highlightRecovery", A::bleachBypassHighlightRecovery}}},
        {EditorFilterTypes::lensDistortion,
         "lensDistortion",
         Case::lensDistortion,
         {{"k1", A::lensDistortionK1},
          {"k2", A::lensDistortionK2},
          {"caStrength", A::lensDistortionCA},
          {"scale", A::lensDistortionScale}}},
        {EditorFilterTypes::crtEmulation,
         "crtEmulation",
         Case::crtEmulation,
         {{"distortion", A::crtDistortion},
          {"chromatic", A::crtChromatic},
          {"scanlineIntensity", A::crtScanlineIntensity},
          {"scanlineFrequency", A::crtScanlineFrequency},
          {"blend", A::crtBlend},
          {"interlace", A::crtInterlace},
          {"rollBar", A::crtRollBar}}},
        {EditorFilterTypes::blanking,
         "blanking",
         Case::blanking,
         {{"customRatio", A::blankingCustomRatio},
          {"scale", A::blankingScale},
          {"panX", A::blankingPanX},
          {"panY", A::blankingPanY}}},
        {EditorFilterTypes::crop, "crop", Case::crop, {}},
    };
    return rows;
}

// Takes each row through the whole chain: identifier to raw value and back, then identifier to
// default record, payload case and sliders.
TEST(EditorFilterTypes, EveryIdentifierBuildsItsNeutralDefault) {
    const auto cases = allCases<EditorFilterTypes>();
    const auto& rows = identifierRows();
    // This has to be an ASSERT: the loop indexes cases with the row number, and with fewer cases
    // than rows it would read past the end. It also catches an identifier that was added without a
    // row.
    ASSERT_EQ(cases.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const IdentifierRow& row = rows[i];
        // Puts the raw value into every failure message of this round, since all rows go through
        // the same expectations.
        SCOPED_TRACE(row.raw);
        // Ties the table to the declaration order. Without this check the rows could be permuted
        // and the others would still pass, as they compare a row only with itself.
        EXPECT_EQ(cases[i], row.type);
        EXPECT_EQ(rawValue(row.type), row.raw);
        // The way back has to end at the same identifier. That also rules out two identifiers with
        // one raw value, because the lookup could return only one of them.
        EXPECT_EQ(fromRawValue<EditorFilterTypes>(row.raw), row.type);

        // One record serves all the checks below. A second call would draw new ids, and the id
        // count would then mix two records.
        const FilterSliderConfig record = defaultValue(row.type);
        EXPECT_EQ(record.type, row.type);
        EXPECT_EQ(record.value.kind(), row.valueCase);
        // The case looked up from the type alone has to agree with the case of the record that was
        // really built.
        EXPECT_EQ(valueCase(row.type), row.valueCase);
        SliderList sliders;
        // Starts with the id of the record itself, so that a slider reusing it shows up as a
        // duplicate too.
        std::set<std::string> ids{record.id};
        for (const auto& [path, slider] : test::slidersOf(record.value)) {
            // Keeps the order in which slidersOf visits the payload, which the comparison after
            // the loop depends on.
            sliders.emplace_back(path, slider.type);
            // Both conditions have to hold for each slider; the path in the message tells which
            // slider failed.
            EXPECT_TRUE(slider.isDefault() && slider.isAtDefaultValue()) << path;
            // The set drops duplicates, and the count below relies on that. The colour slice has
            // 34 sliders, so 35 distinct ids are expected; one id used twice would leave 34.
            ids.insert(slider.id);
        }
        // Compares the whole list at once, so a missing, extra, reordered or wrongly typed slider
        // fails here. For luts, toneCurves or crop both sides are empty.
        EXPECT_EQ(sliders, row.sliders);
        // Every slider of a default has an id of its own (also across colour slices).
        EXPECT_EQ(ids.size(), sliders.size() + 1);
        // These two also cover payloads without sliders, for which the loop above has nothing to
        // inspect.
        EXPECT_FALSE(record.value.isModified());
        EXPECT_FALSE(record.value.needsRender());
    }
}

// Covers the enumerations, flags, lists and points of the payloads, which the slider table does
// not show.
TEST(EditorFilterTypes, DefaultsOfTheDiscreteFields) {
    EXPECT_EQ(defaultValue(EditorFilterTypes::diffusion).value.diffusionValue().family,
              DiffusionFamily::proMist);
    // This flag starts set, so plain zero initialisation of the payload would not be enough.
    EXPECT_TRUE(
        defaultValue(EditorFilterTypes::technicolor3Strip).value.technicolor3StripValue().preserveClipping);
    EXPECT_FALSE(defaultValue(EditorFilterTypes::lensDistortion).value.lensDistortionValue().edgeTransparent);
    // The preset starts at off although the payload already carries its three sliders at their
    // defaults.
    EXPECT_EQ(defaultValue(EditorFilterTypes::splitTone2499Log).value.splitTone2499LogValue().preset,
              SplitTonePreset::off);
    EXPECT_EQ(defaultValue(EditorFilterTypes::blanking).value.blankingValue().preset, AspectRatioPreset::off);
    EXPECT_EQ(defaultValue(EditorFilterTypes::printSimulation).value.printSimulationValue().paperType,
              PrintPaperType::none);
    // Nothing is selected in a new record, even though its intensity slider exists from the start.
    EXPECT_FALSE(defaultValue(EditorFilterTypes::textures).value.texturesValue().selected);
    // The list names the styles that are switched off, so empty means that none of them is.
    EXPECT_TRUE(defaultValue(EditorFilterTypes::colorGrade).value.colorGradeValue().disabledStyles.empty());
    // The hsv row of the table has no sliders, so its neutral state is pinned here through the
    // bands.
    EXPECT_EQ(defaultValue(EditorFilterTypes::hsv).value.hsvValue().inputShift, defaultHSLBands());
    // Pins the number of bands on its own, because the comparison above would still hold if both
    // sides grew or shrank together.
    EXPECT_EQ(defaultHSLBands().size(), 8u);

    // Held as an object of its own, so that the checks below do not depend on the lifetime of the
    // temporary record.
    const auto luts = defaultValue(EditorFilterTypes::luts).value.lutsValue();
    EXPECT_TRUE(luts.luts.empty());
    EXPECT_EQ(luts.sortOption, LUTSortOption::alphabeticalAsc);
    // Passes only if both flags are false; a failure does not tell which of them was set.
    EXPECT_FALSE(luts.currentFolderIsUserUploaded || luts.currentFolderHasDates);

    const auto transform =
        defaultValue(EditorFilterTypes::colorSpaceTransform).value.colorSpaceTransformValue();
    // Equality with a separately constructed payload works here because no ids take part in it,
    // unlike with the slider payloads.
    EXPECT_EQ(transform, EditorFilterValue::ColorSpaceTransform{});
    // Needed besides the comparison above, which compares two defaults and would not notice if the
    // initial colour space changed.
    EXPECT_EQ(transform.timelineColorSpace, EditorFilterValue::ColorSpaceTransform::ColorSpace::rec709);

    const auto curves = defaultValue(EditorFilterTypes::toneCurves).value.toneCurvesValue();
    // Goes over all channels, so a channel added to CurveType is checked without a change here.
    for (const auto channel : allCases<EditorFilterValue::ToneCurves::CurveType>()) {
        // Shows that the subscript leads to the curve of that very channel and not to a neighbour.
        EXPECT_EQ(curves[channel].type, channel);
        // Five evenly spaced values from 0 to 1: index 3 holds 3/4 = 0.75. Exact comparison is
        // fine because binary floating point represents all five without rounding.
        EXPECT_EQ(curves[channel].points, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
        // The stored reference points start equal to the current ones, so a new curve does not
        // differ from its own default.
        EXPECT_EQ(curves[channel].defaultPoints, curves[channel].points);
    }
    EXPECT_EQ(curves.selectedChannel, EditorFilterValue::ToneCurves::CurveType::rgb);

    const auto resolve = defaultValue(EditorFilterTypes::resolveCurves).value.resolveCurvesValue();
    EXPECT_EQ(resolve.activeCurve, EditorFilterValue::ResolveCurves::CurveKind::hueVsHue);
    EXPECT_FALSE(resolve.bezierEnabled);
    // All six curves are present from the start, even though nothing has been stored in them.
    EXPECT_EQ(resolve.curves.size(), 6u);
    EXPECT_EQ(defaultValue(EditorFilterTypes::crop).value.cropValue(), EditorFilterValue::Crop{});
}

// Separately built defaults are equal in value but never equal: every
// construction draws new ids, and the store relies on id-sensitive equality.
TEST(EditorFilterTypes, SeparateDefaultsDifferOnlyInTheirIds) {
    // Runs over every identifier, so payloads without sliders are included; for them the record id
    // alone makes the difference.
    for (const EditorFilterTypes type : allCases<EditorFilterTypes>()) {
        SCOPED_TRACE(rawValue(type));
        const FilterSliderConfig first = defaultValue(type);
        const FilterSliderConfig second = defaultValue(type);
        // Checked apart from the inequality below, which could also come from slider ids or from a
        // differing value.
        EXPECT_NE(first.id, second.id);
        EXPECT_NE(first, second);
        // With the ids taken out the payloads have to match, which proves that nothing else varies
        // from one build to the next.
        EXPECT_EQ(test::withoutIds(first.value), test::withoutIds(second.value));
        // Copying keeps the ids, so a copy equals its source. Only building a default draws new
        // ones.
        const FilterSliderConfig copy = first;
        EXPECT_EQ(copy, first);
    }
}

// The counterpart of the test above: reading a cached default twice gives equal records, ids
// included, so the cache is not rebuilt between reads.
TEST(EditorFilterTypes, CachedDefaultsKeepTheirIds) {
    // One entry per identifier; the number has to grow together with the enumeration and the table
    // above.
    EXPECT_EQ(defaultFilterSliderConfigs().size(), 53u);
    for (const EditorFilterTypes type : allCases<EditorFilterTypes>()) {
        // Taken by value, so that the checks below compare the cache with an earlier reading and
        // not with itself.
        const FilterSliderConfig first = cachedDefault(type);
        EXPECT_EQ(first, cachedDefault(type));
        // The other two ways to a cached default have to lead to the same record. A separate cache
        // behind either would show as different ids.
        EXPECT_EQ(first, defaultFilterSliderConfig(type));
        EXPECT_EQ(first, defaultFilterSliderConfigs().at(type));
    }
}

// Pairs the raw values that differ from their enumerator with the enumerator name, which must not
// be accepted in their place.
TEST(EditorFilterTypes, RawValuesAreExact) {
    // An empty optional stands for text that names no identifier. "HSV" fails because the lookup
    // respects case, and "noiseReduction" fails because the raw value is spelled
    // "noiseReducation".
    const std::pair<const char*, std::optional<EditorFilterTypes>> rows[] = {
        {"saturate", EditorFilterTypes::desatch},
        {"desatch", std::nullopt},
        {"bloomIntensity", EditorFilterTypes::bloom},
        {"bloom", std::nullopt},
        {"splitToneShadowIntensity", EditorFilterTypes::colorGrade},
        {"colorGrade", std::nullopt},
        {"HSV", std::nullopt},
        {"noiseReduction", std::nullopt},
    };
    for (const auto& [raw, expected] : rows) {
        EXPECT_EQ(fromRawValue<EditorFilterTypes>(raw), expected) << raw;
    }
    // A filter made of one plain slider has exactly one adjustment to report.
    EXPECT_EQ(sliderAdjustment(EditorFilterTypes::noiseReducation), AdjustmentType::noiseReducation);
    // Bloom has five sliders and so no single adjustment; callers have to handle the empty result.
    EXPECT_EQ(sliderAdjustment(EditorFilterTypes::bloom), std::nullopt);
}

} // namespace
} // namespace velisto
