/*
 * Pins down the table of auto-edit slider keys: raw strings, panels, titles and the adjustment a
 * key drives. adjustmentType maps a key forward and autoEditKey maps an adjustment back, so both
 * directions are checked. A new key changes the counts here, and the lists too when its panel or
 * adjustment is listed.
 */
#include "GradingTools/Values/AutoEditSliderType.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace velisto {
namespace {

using K = AutoEditSliderType;
using A = AdjustmentType;

TEST(AutoEditSliderType, RawValuesAreUniqueAndRoundTrip) {
    std::set<std::string_view> raws;
    // Two keys sharing a raw string would leave the set smaller than the key count. The set holds
    // views, so rawValue must hand out text that outlives the loop.
    for (K key : allCases<K>()) {
        raws.insert(rawValue(key));
        EXPECT_EQ(fromRawValue<K>(rawValue(key)), key);
    }
    EXPECT_EQ(allCases<K>().size(), 146u);
    EXPECT_EQ(raws.size(), 146u);
    EXPECT_EQ(fromRawValue<K>("Exposure"), std::nullopt);
    EXPECT_EQ(fromRawValue<K>("exposure"), K::exposure);
}

TEST(AutoEditSliderType, CasesOfAPanelFollowTheCatalogue) {
    // begin and end come from two separate calls, which is valid only while cases returns a view
    // of the same storage both times.
    const std::vector<K> primaries(cases(SliderGroup::primaries).begin(),
                                   cases(SliderGroup::primaries).end());
    EXPECT_EQ(primaries, (std::vector<K>{K::exposure, K::contrast, K::highlights, K::shadows, K::brightness,
                                         K::blacks, K::whites, K::saturation, K::vibrance, K::filmContrast,
                                         K::shadowToe, K::highlightShoulder}));
    const std::vector<K> details(cases(SliderGroup::details).begin(), cases(SliderGroup::details).end());
    EXPECT_EQ(details,
              (std::vector<K>{K::clarity, K::structure, K::sharpness, K::dehaze, K::centre, K::fade}));
    EXPECT_EQ(cases(SliderGroup::colorSpaceTransform).size(), 6u);
    EXPECT_TRUE(cases(SliderGroup::rgbMixer).empty());
    for (SliderGroup group : allCases<SliderGroup>())
        if (group != SliderGroup::rgbMixer)
            EXPECT_FALSE(cases(group).empty()) << rawValue(group);
    EXPECT_EQ(group(K::exposure), SliderGroup::primaries);
    EXPECT_EQ(rawValue(group(K::exposure)), "Light");
    // Titles may repeat between keys, so a title cannot identify one.
    EXPECT_EQ(title(K::colorSliceGlobalDensity), "Density");
    EXPECT_EQ(title(K::colorSliceDensity), "Density");
}

TEST(AutoEditSliderType, AdjustmentsFollowTheRuleAndItsExceptions) {
    // The rule pairs a key with the adjustment of the same name, as the last two rows show; the
    // rows above them depart from it, with another adjustment or none.
    const std::map<K, std::optional<A>> exceptions{
        {K::colorSpaceTransformInputGamma, std::nullopt},
        {K::hsvColorShift, std::nullopt},
        {K::toneCurves, std::nullopt},
        {K::resolveCurves, std::nullopt},
        {K::blankingAspectRatio, std::nullopt},
        {K::filmDensity, A::filmDensityDen},
        {K::filmSaturation, A::filmSaturationAdjustment},
        {K::colorGradeHighlight, A::colorGradeHighlightsColor},
        {K::grainIntensity, A::grain},
        {K::halationIntensity, A::intensity0To1},
        {K::bloomIntensity, A::bloomV2Intensity},
        {K::bloomWarmth, A::bloomV2Warmth},
        {K::textureBlending, A::blending},
        {K::lutIntensity, A::intensity1To0},
        {K::exposure, A::exposure},
        {K::tetraYellowGreen, A::tetraYellowGreen},
    };
    for (const auto& [key, adjustment] : exceptions)
        EXPECT_EQ(adjustmentType(key), adjustment) << rawValue(key);

    int withoutAdjustment = 0;
    // An adjustment gets an entry once some key reaches it. A count of 1 rules out two keys
    // driving it, and a missing entry marks it as keyless below.
    std::map<A, int> keysPerAdjustment;
    for (K key : allCases<K>()) {
        if (auto adjustment = adjustmentType(key))
            ++keysPerAdjustment[*adjustment];
        else
            ++withoutAdjustment;
    }
    EXPECT_EQ(withoutAdjustment, 10);
    for (const auto& [adjustment, count] : keysPerAdjustment)
        EXPECT_EQ(count, 1) << rawValue(adjustment);

    std::set<A> keyless;
    for (A adjustment : allCases<A>())
        if (!keysPerAdjustment.contains(adjustment))
            keyless.insert(adjustment);
    EXPECT_EQ(keyless, (std::set<A>{A::hue, A::noiseReducation, A::vignette, A::bloomIntensity,
                                    A::bloomThreshold, A::bloomV2Softness, A::rgbMixerSelf, A::rgbMixerCross,
                                    A::rgbMixerMonoRed, A::rgbMixerMonoGreen, A::rgbMixerMonoBlue, A::hsv,
                                    A::hslHue, A::hslSaturation, A::hslLuminance, A::feathering}));
    // The reverse lookup follows the mapping, not the name: the key bloomIntensity drives
    // bloomV2Intensity, so the adjustment bloomIntensity has no key.
    EXPECT_EQ(autoEditKey(A::bloomIntensity), std::nullopt);
    EXPECT_EQ(autoEditKey(A::bloomV2Intensity), K::bloomIntensity);
    EXPECT_EQ(autoEditKeyOrExposure(A::hue), K::exposure);
    EXPECT_EQ(autoEditKeyOrExposure(A::contrast), K::contrast);
}

} // namespace
} // namespace velisto
