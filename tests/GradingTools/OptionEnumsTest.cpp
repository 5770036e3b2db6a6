#include "GradingTools/Values/OptionEnums.h"

#include <gtest/gtest.h>

#include <vector>

namespace velisto {
namespace {

TEST(OptionEnums, SplitTonePresetsKeepTheirCodes) {
    std::vector<int> codes;
    for (const SplitTonePreset preset : allCases<SplitTonePreset>()) {
        codes.push_back(rawValue(preset));
    }
    EXPECT_EQ(codes, (std::vector<int>{-1, 0, 2, 4, 7, 9, 13, 1, 3, 5, 6, 8, 10, 11, 12}));
    EXPECT_EQ(rawValue(SplitTonePreset::crazyNegative), 1);
    EXPECT_EQ(fromRawValue<SplitTonePreset>(13), SplitTonePreset::nippon);
    EXPECT_EQ(fromRawValue<SplitTonePreset>(14), std::nullopt);
    EXPECT_EQ(fromRawValue<SplitTonePreset>(-2), std::nullopt);
    EXPECT_EQ(title(SplitTonePreset::classicNegative), "Velvet Negative");
}

TEST(OptionEnums, FamiliesRatiosPapersAndTextures) {
    EXPECT_EQ(fromRawValue<DiffusionFamily>("GlimmerGlass"), std::nullopt);
    EXPECT_EQ(fromRawValue<DiffusionFamily>("glimmerGlass"), DiffusionFamily::glimmerGlass);
    EXPECT_EQ(title(DiffusionFamily::blackProMist), "Black Pro-Mist");

    EXPECT_EQ(allCases<AspectRatioPreset>().size(), 19u);
    EXPECT_EQ(ratio(AspectRatioPreset::off), std::nullopt);
    EXPECT_EQ(ratio(AspectRatioPreset::dci), 256.0 / 135.0);
    EXPECT_EQ(ratio(AspectRatioPreset::ratio2_37x1), 64.0 / 27.0);
    EXPECT_EQ(ratio(AspectRatioPreset::ratio2_66x1), 2.66);
    EXPECT_EQ(title(AspectRatioPreset::ratio1_85x1), "1.85:1");
    EXPECT_EQ(rawValue(AspectRatioPreset::ratio2_4x1), "ratio2_4x1");

    EXPECT_EQ(rawValue(PrintPaperType::none), -1);
    EXPECT_EQ(fromRawValue<PrintPaperType>(1), PrintPaperType::neutral);
    EXPECT_EQ(fromRawValue<PrintPaperType>(3), std::nullopt);
    EXPECT_EQ(printPaperPickerOrder()[1], PrintPaperType::neutral);

    EXPECT_EQ(allCases<GrainOverlayFiltersOptions>().size(), 14u);
    EXPECT_EQ(fromRawValue<GrainOverlayFiltersOptions>("mm35"), std::nullopt);
    EXPECT_EQ(fromRawValue<GrainOverlayFiltersOptions>("scractedL"), GrainOverlayFiltersOptions::scractedL);
    EXPECT_EQ(rawValue(LUTSortOption::dateNewest), "Newest First");
    EXPECT_EQ(fromRawValue<LUTSortOption>("a-z"), std::nullopt);
    EXPECT_EQ(fileExtension(LUTType::horizontalStrip), "png");
    EXPECT_EQ(shortLabel(ColorGradeStyle::shadow), "S");
    EXPECT_EQ(title(ColorGradeStyle::shadow), "Shadows");
}

} // namespace
} // namespace velisto
