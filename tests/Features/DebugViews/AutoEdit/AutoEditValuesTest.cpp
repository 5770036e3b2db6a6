/*
 * Pins the plain values behind auto edit: the defaults of a fresh configuration, the text form of
 * its enums, the independence of a copied preset, and the conversion between hex text and colours.
 * The tests share no state and need no window or dispatcher. The hex tests cover both directions,
 * and their fallback colour is the same text as the configuration's default carousel background.
 */
#include "Features/DebugViews/AutoEdit/AutoEditConfiguration.h"
#include "Features/DebugViews/AutoEdit/AutoEditPreset.h"

#include <gtest/gtest.h>

#include <cctype>

namespace velisto {
namespace {

// The doubles are compared exactly. That holds for values stored as written, such as 0.35, but
// would break for a default that is computed or passes through a float.
TEST(AutoEditValues, TheDefaultConfigurationHoldsEveryDefault) {
    const AutoEditConfiguration c;
    using G = SliderGroup;
    EXPECT_EQ(c.mode, AutoEditMode::sliderWalkthrough);
    EXPECT_FALSE(c.showSliders);
    EXPECT_TRUE(c.showColorGradeSliders);
    EXPECT_TRUE(c.walkthroughMasks);
    EXPECT_EQ(c.firstText, "Color grading on iOS");
    EXPECT_EQ(c.presetInterval, 1.0);
    EXPECT_TRUE(c.showTextOverlays);
    EXPECT_FALSE(c.showBeforeAfterAfterSequence);
    EXPECT_TRUE(c.playVideoAtEnd);
    EXPECT_FALSE(c.runSliderWalkthroughAfterSequence);
    EXPECT_EQ(c.phasedVideoInitialDelay, 1.0);
    EXPECT_EQ(c.phasedVideoPhaseDelay, 1.0);
    EXPECT_TRUE(c.showEditedOnIPhoneBadge);
    EXPECT_TRUE(c.fakeLogStart);
    // A hex escape takes in all hex digits that follow it, so the space also ends the last one.
    // Without it, the E and d of the next word would be read as part of the escape.
    EXPECT_EQ(c.promoBadgeText, "\xEF\xA3\xBF Edited on iPhone");
    EXPECT_EQ(c.promoFontStyle, CarouselFontStyle::standard);
    EXPECT_EQ(c.staggeredExportSelectionMode, StaggeredExportSelectionMode::excludeSelected);
    // Compares the whole set, so an extra group fails as surely as a missing one.
    EXPECT_EQ(c.staggeredExportSelections, std::set<G>{G::colorGrade});
    EXPECT_EQ(c.promoRevealHold, 0.8);
    EXPECT_EQ(c.promoSweepDuration, 0.7);
    EXPECT_EQ(c.promoGradedHold, 2.5);
    EXPECT_EQ(c.promoPhaseRamp, 0.5);
    EXPECT_EQ(c.promoLookInterval, 1.6);
    EXPECT_EQ(c.promoLookTransition, 0.35);
    EXPECT_TRUE(c.promoEndBeforeAfter);
    EXPECT_FALSE(c.promoWipeUsesPhases);
    EXPECT_EQ(c.promoWipeHold, 0.6);
    EXPECT_EQ(c.promoWipeStepHold, 0.3);
    EXPECT_EQ(c.promoGridHold, 2.0);
    EXPECT_EQ(c.promoGridStagger, 0.2);
    EXPECT_EQ(c.carouselOutput, CarouselOutputMode::photo);
    EXPECT_EQ(c.carouselAspect, CarouselAspect::fourFive);
    EXPECT_EQ(c.carouselLayout, CarouselLayoutStyle::overlay);
    EXPECT_EQ(c.carouselFontStyle, CarouselFontStyle::standard);
    EXPECT_EQ(c.carouselBadge, CarouselBadge::editedOnIPhone);
    EXPECT_EQ(c.carouselDetail, CarouselSlideDetail::tools);
    EXPECT_EQ(c.carouselReadout, CarouselReadoutStyle::drawn);
    EXPECT_EQ(c.carouselMediaFraction, 0.65);
    EXPECT_TRUE(c.carouselCentersText);
    EXPECT_TRUE(c.carouselShowsIndex);
    EXPECT_EQ(c.carouselBackgroundHex, "#F5F3EF");
    EXPECT_EQ(c.carouselMaxSlides, 10);
    EXPECT_EQ(c.carouselSlideDuration, 4.0);
    EXPECT_EQ(c.carouselRampDuration, 1.2);
    EXPECT_TRUE(c.carouselLoopBack);
    EXPECT_EQ(c.carouselSubtitle, "Every setting, step by step.");
    EXPECT_EQ(c.carouselOutroText, "Save this for your next edit.");
    EXPECT_EQ(c.carouselHandle, "");
}

// Checks that each case survives the trip to text and back, and that reading is case-sensitive.
// Raw values must be non-empty and start with a lower-case letter: otherwise raising the first
// letter changes nothing and the nullopt check fails.
template <class E>
void expectRoundTrips(std::size_t count) {
    // The count is written out by the caller, so a case added to or dropped from the list is
    // noticed here, which the loop alone would miss.
    EXPECT_EQ(allCases<E>().size(), count);
    for (const E value : allCases<E>()) {
        const std::string raw(rawValue(value));
        EXPECT_EQ(fromRawValue<E>(raw), value) << raw;
        std::string upper = raw;
        // For example, \"phasedVideoSequence\" becomes \"PhasedVideoSequence\", which must not be
        // read as the same mode.
        upper[0] = static_cast<char>(std::toupper(upper[0]));
        EXPECT_EQ(fromRawValue<E>(upper), std::nullopt) << upper;
        EXPECT_FALSE(displayTitle(value).empty());
    }
}

TEST(AutoEditValues, RawValuesRoundTripExactly) {
    expectRoundTrips<AutoEditMode>(12);
    expectRoundTrips<StaggeredExportSelectionMode>(2);
    expectRoundTrips<CarouselOutputMode>(2);
    expectRoundTrips<CarouselAspect>(3);
    expectRoundTrips<CarouselLayoutStyle>(3);
    expectRoundTrips<CarouselReadoutStyle>(2);
    expectRoundTrips<CarouselSlideDetail>(2);
    expectRoundTrips<CarouselBadge>(2);
    expectRoundTrips<CarouselFontStyle>(3);
    // A round trip would still pass if a raw value were renamed, so a few texts are also pinned
    // literally.
    EXPECT_EQ(rawValue(AutoEditMode::phasedVideoSequence), "phasedVideoSequence");
    EXPECT_EQ(displayTitle(AutoEditMode::phasedVideoSequence), "Phased recording");
    EXPECT_EQ(modeDescription(AutoEditMode::lookGridRender),
              "Render presets side by side in an animated grid, winner takes the frame");
    EXPECT_EQ(displayTitle(CarouselFontStyle::standard), "SF");
    EXPECT_EQ(displayTitle(CarouselReadoutStyle::capturedUI), "App UI");
    EXPECT_EQ(fromRawValue<CarouselBadge>("editedOnIPhone"), CarouselBadge::editedOnIPhone);
}

TEST(AutoEditValues, AnAutoEditPresetIsACopy) {
    SavedPresetsValue saved;
    saved.id = "p1";
    saved.name = "Warm";
    saved.filters.exposure.value = 0.7;
    // The source is changed after this call. Had the preset kept a reference to it, the name would
    // read \"Renamed\" and the exposure would no longer be 0.7, both in filters and in the nested
    // saved value.
    const auto preset = AutoEditPreset::from(saved);
    saved.name = "Renamed";
    saved.filters = SavableFiltersModel{};
    EXPECT_EQ(preset.id, "p1");
    EXPECT_EQ(preset.name, "Warm");
    EXPECT_EQ(preset.filters.exposure.value, 0.7);
    EXPECT_EQ(preset.saved.filters.exposure.value, 0.7);
}

TEST(CarouselHex, ParsesOnlySixHexDigits) {
    struct Case {
        const char* text;
        std::optional<std::array<int, 3>> rgb;
    };
    const std::array<int, 3> f5{0xF5, 0xF3, 0xEF};
    // Surrounding white space, letter case and up to two leading # signs make no difference, while
    // three or eight digits give no colour. \"+0ABCD\" also has six characters: its pairs \"+0\",
    // \"AB\" and \"CD\" read as 0, 171 and 205.
    for (const Case& c : {Case{"#F5F3EF", f5}, Case{"F5F3EF", f5}, Case{" f5f3ef\n", f5},
                          Case{"##F5F3EF", f5}, Case{"+0ABCD", std::array<int, 3>{0x00, 0xAB, 0xCD}},
                          Case{"abc", std::nullopt}, Case{"12345678", std::nullopt}, Case{"", std::nullopt},
                          Case{"GGGGGG", std::nullopt}, Case{"#ff0000", std::array<int, 3>{0xFF, 0, 0}}}) {
        const auto color = colorFromHex(c.text);
        // Compares presence before any value is read, so the expected channels below are
        // dereferenced just when they exist.
        ASSERT_EQ(color.has_value(), c.rgb.has_value()) << c.text;
        if (color) {
            // Channels are fractions of 1: 0xF5 is stored as 245 / 255, and multiplying by 255
            // gives 245 again, apart from rounding error.
            EXPECT_NEAR(color->red * 255, (*c.rgb)[0], 1e-9) << c.text;
            EXPECT_NEAR(color->green * 255, (*c.rgb)[1], 1e-9) << c.text;
            EXPECT_NEAR(color->blue * 255, (*c.rgb)[2], 1e-9) << c.text;
        }
    }
}

TEST(CarouselHex, FormatsUpperCaseClampedDigits) {
    EXPECT_EQ(hexString(HexColor{1, 1, 1}), "#FFFFFF");
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex. Cutting off the fraction would
    // give 7F.
    EXPECT_EQ(hexString(HexColor{0.5, 0, 0}), "#800000");
    // Extended range: clamped, so the text reads back as a colour.
    const auto extended = hexString(HexColor{1.2, -0.1, 0.5});
    // 1.2 is clamped to 1 and gives FF, -0.1 is clamped to 0 and gives 00, and 0.5 gives 80.
    EXPECT_EQ(extended, "#FF0080");
    EXPECT_TRUE(colorFromHex(extended).has_value());
    // With no colour at all, the text is the default background.
    EXPECT_EQ(hexString(std::nullopt), "#F5F3EF");
}

} // namespace
} // namespace velisto
