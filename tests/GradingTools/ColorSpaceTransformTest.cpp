/*
 * Checks the colour space conversion settings: the codes for the shader, whether a conversion has
 * any effect, the choice of tone mapping and the JSON form. The timeline fields take part in these
 * answers, so some checks change a timeline field and leave input and output alone.
 */
#include "GradingTools/Values/ColorSpaceTransform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velisto {
namespace {

using payload::ColorSpaceTransform;
using Space = ColorSpaceTransform::ColorSpace;
using Gamma = ColorSpaceTransform::Gamma;

TEST(ColorSpaceTransform, ShaderCodesTitlesAndLogFlags) {
    EXPECT_EQ(allCases<Space>().size(), 18u);
    EXPECT_EQ(allCases<Gamma>().size(), 19u);
    // timeline is a separate case but shares code 13 with rec709, so a code cannot be turned back
    // into one case.
    EXPECT_EQ(shaderIndex(Space::timeline), shaderIndex(Space::rec709));
    EXPECT_EQ(shaderIndex(Space::rec709), 13);
    EXPECT_EQ(shaderIndex(Space::appleWideGamut2), 15);
    EXPECT_EQ(shaderIndex(Space::djiDGamut), 16);
    EXPECT_EQ(shaderIndex(Gamma::timeline), 12);
    EXPECT_EQ(shaderIndex(Gamma::djiDLog), 16);
    EXPECT_EQ(shaderIndex(Gamma::insta360ILog), 17);
    EXPECT_EQ(shaderIndex(Gamma::sRGB), 15);
    EXPECT_EQ(title(Space::redWideGamutRGB), "REDWideGamutRGB");
    EXPECT_FALSE(isLog(Gamma::sRGB));
    EXPECT_TRUE(isLog(Gamma::insta360ILog));
    EXPECT_TRUE(isLog(Gamma::sonySLog3));
    int logCount = 0;
    for (const Gamma gamma : allCases<Gamma>()) {
        logCount += isLog(gamma) ? 1 : 0;
    }
    EXPECT_EQ(logCount, 12);
}

TEST(ColorSpaceTransform, ActivityAndToneMapping) {
    ColorSpaceTransform value;
    EXPECT_FALSE(value.isActive());
    // Spelling out rec709 still leaves the conversion without effect, so isActive does not merely
    // report that a field was edited.
    value.inputColorSpace = Space::rec709;
    EXPECT_FALSE(value.isActive());
    value.inputColorSpace = Space::acesAP1;
    EXPECT_TRUE(value.isActive());

    ColorSpaceTransform timeline;
    timeline.timelineGamma = Gamma::sRGB;
    EXPECT_TRUE(timeline.isActive());

    ColorSpaceTransform log;
    log.timelineGamma = Gamma::appleLog;
    // toneMapping is optional. Unset, it follows the gammas: on with the log timeline gamma, off
    // once the input is sRGB, although the timeline is still appleLog. A stored false overrides
    // the derived answer, and reset brings that answer back.
    EXPECT_TRUE(log.isToneMappingEnabled());
    log.toneMapping = false;
    EXPECT_FALSE(log.isToneMappingEnabled());
    log.toneMapping.reset();
    log.inputGamma = Gamma::sRGB;
    EXPECT_FALSE(log.isToneMappingEnabled());
    EXPECT_EQ(ColorSpaceTransform::resolved(Space::timeline, Space::timeline), Space::timeline);
}

TEST(ColorSpaceTransform, Json) {
    const nlohmann::json required = {{"inputColorSpace", "acesAP1"},
                                     {"inputGamma", "timeline"},
                                     {"outputColorSpace", "timeline"},
                                     {"outputGamma", "rec709"},
                                     {"unknownKey", 3}};
    const auto decoded = fromJson<ColorSpaceTransform>(required);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->timelineColorSpace, Space::rec709);
    EXPECT_EQ(decoded->timelineGamma, Gamma::rec709);
    EXPECT_FALSE(decoded->toneMapping);
    const auto encoded = toJson(*decoded);
    // Four required keys plus the two timeline fields, filled in with rec709, make six; unknownKey
    // is dropped and the unset toneMapping is not written.
    EXPECT_EQ(encoded.size(), 6u);
    EXPECT_FALSE(encoded.contains("toneMapping"));
    EXPECT_EQ(fromJson<ColorSpaceTransform>(encoded), decoded);

    for (const char* key : {"inputColorSpace", "inputGamma", "outputColorSpace", "outputGamma"}) {
        nlohmann::json broken = required;
        broken.erase(key);
        EXPECT_FALSE(fromJson<ColorSpaceTransform>(broken)) << key;
    }
    nlohmann::json wrongGamma = required;
    // An unknown case name fails the whole decode instead of falling back to a default.
    wrongGamma["inputGamma"] = "rec2020";
    EXPECT_FALSE(fromJson<ColorSpaceTransform>(wrongGamma));
    nlohmann::json toneMapped = required;
    toneMapped["toneMapping"] = true;
    EXPECT_EQ(fromJson<ColorSpaceTransform>(toneMapped)->toneMapping, true);
    toneMapped["toneMapping"] = "yes";
    EXPECT_FALSE(fromJson<ColorSpaceTransform>(toneMapped));
}

} // namespace
} // namespace velisto
