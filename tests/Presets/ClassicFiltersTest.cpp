/*
 * Takes one edited filter set through savableModel() and back through writeSavedEditClassic(),
 * comparing both sides field by field. The base model supplies what the filters do not carry, such
 * as the crop. On the way back absent records are not all treated alike: missing bloom resets to
 * 0, while missing halation leaves the target as it was.
 */
#include "Presets/SavedEdit/ClassicFilters.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

Filters editedClassic() {
    Filters filters;
    filters.exposure.value = 0.7;
    filters.temp.value = 300;
    filters.blackPoint.value = 0.05;
    filters.bloomIntensity.value = 0.4;
    filters.bloomRadius.value = 12;
    // Halation is off with its mask on, which shows that the settings of a disabled filter are
    // still saved and restored.
    filters.halation.isEnabled = false;
    filters.halation.maskEnabled = true;
    filters.colorGrade.global.opacity = 0.9;
    filters.luts = {LUTValue{"/lib/Teal.cube", std::nullopt, LUTType::cube, false, std::nullopt, 0.6}};
    return filters;
}

TEST(ClassicFilters, SavesClassicFieldsAndPassesNewerOnes) {
    const Filters filters = editedClassic();
    SavableFiltersModel base;
    base.crop = FilterValues::Crop{0, 0, 1, 1, std::nullopt, std::nullopt};
    const SavableFiltersModel saved = savableModel(filters, base);
    EXPECT_EQ(saved.exposure.value, 0.7);
    EXPECT_EQ(saved.temp.type, VSFilterType::temperature);
    EXPECT_EQ(saved.temp.value, 300);
    EXPECT_EQ(saved.blackPoint.value, 0.05);
    EXPECT_EQ(saved.colorGrade.global.opacity, 0.9);
    EXPECT_EQ(saved.luts.size(), 1u);
    // Saving copies the grain id of the filters; reopening does not, as the next round trip
    // checks.
    EXPECT_EQ(saved.filmGrainFilter.id, filters.filmGrainFilter.id);
    ASSERT_TRUE(saved.halationSaved);
    EXPECT_TRUE(saved.halationSaved->maskEnabled);
    EXPECT_TRUE(saved.crop);
    // The base holds none of these three records, and saving does not invent them.
    EXPECT_FALSE(saved.halationV2 || saved.bloomV2 || saved.whites);
}

// With the neutral base the bloom numbers used to be dropped.
TEST(ClassicFilters, BloomNumbersSurviveANeutralBase) {
    const SavableFiltersModel saved = savableModel(editedClassic(), SavableFiltersModel{});
    ASSERT_TRUE(saved.bloomIntensity && saved.bloomRadius);
    EXPECT_EQ(saved.bloomIntensity->type, VSFilterType::bloomIntensity);
    EXPECT_EQ(saved.bloomIntensity->value, 0.4);
    EXPECT_EQ(saved.bloomRadius->value, 12);
    SavableFiltersModel base;
    // A type that does not belong to bloom makes it visible that an existing base record keeps its
    // own type.
    base.bloomRadius = FilterValues{VSFilterType::exposure, 1};
    EXPECT_EQ(savableModel(editedClassic(), base).bloomRadius->type, VSFilterType::exposure);
}

TEST(ClassicFilters, ApplyingRestoresTheClassicSet) {
    const Filters original = editedClassic();
    const SavableFiltersModel saved = savableModel(original, SavableFiltersModel{});
    Filters reopened;
    // Read before the write, because the reopened set must keep this id and not take the saved
    // one.
    const std::string ownId = reopened.filmGrainFilter.id;
    writeSavedEditClassic(saved, reopened, saved.luts);
    EXPECT_EQ(reopened.exposure.value, 0.7);
    EXPECT_EQ(reopened.bloomIntensity.value, 0.4);
    EXPECT_EQ(reopened.bloomRadius.value, 12);
    EXPECT_TRUE(reopened.halation.maskEnabled);
    EXPECT_EQ(reopened.colorGrade.global.opacity, 0.9);
    EXPECT_EQ(reopened.luts.size(), 1u);
    EXPECT_EQ(reopened.filmGrainFilter.id, ownId);

    SavableFiltersModel without;
    Filters inUse = editedClassic();
    writeSavedEditClassic(without, inUse, {});
    EXPECT_EQ(inUse.bloomIntensity.value, 0);
    EXPECT_TRUE(inUse.halation.maskEnabled) << "no saved halation leaves it as it was";
    EXPECT_EQ(inUse.temp.type, VSFilterType::temperature);
}

} // namespace
} // namespace velisto
