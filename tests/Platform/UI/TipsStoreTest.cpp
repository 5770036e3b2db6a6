#include "Platform/UI/TipsStore.h"

#include "TuCommon/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace velisto {
namespace {

namespace fs = std::filesystem;

class TipsStoreTest : public ::testing::Test {
protected:
    fs::path file = fs::path(std::getenv("VELISTO_HOME")) / "tips-test" / "tips.json";
    void SetUp() override { fs::remove_all(file.parent_path()); }
};

TEST_F(TipsStoreTest, EligibilityFollowsTheRules) {
    TipsStore tips(file);
    // An event tip appears only between the first and the second donation.
    EXPECT_FALSE(tips.isEligible(TipId::splitMaskOrientation));
    tips.donateTipEvent("splitMaskTapped");
    EXPECT_TRUE(tips.isEligible(TipId::splitMaskOrientation));
    tips.donateTipEvent("splitMaskTapped");
    EXPECT_FALSE(tips.isEligible(TipId::splitMaskOrientation));

    // Copied from a false "hlPortTipEligible": never shown.
    tips.setParameter(TipId::highlightsShadowsChange, tipkey::isEligible, false);
    EXPECT_FALSE(tips.isEligible(TipId::highlightsShadowsChange));
    tips.setParameter(TipId::highlightsShadowsChange, tipkey::isEligible, true);
    EXPECT_TRUE(tips.isEligible(TipId::highlightsShadowsChange));

    EXPECT_TRUE(tips.isEligible(TipId::colorGradeSlider));
    tips.setParameter(TipId::colorGradeSlider, tipkey::isShown, true);
    EXPECT_FALSE(tips.isEligible(TipId::colorGradeSlider));
    // The parameter is the tip's own: the other slider tip still shows.
    EXPECT_TRUE(tips.isEligible(TipId::slider));
    tips.invalidate(TipId::slider, TipsStore::InvalidationReason::actionPerformed);
    EXPECT_FALSE(tips.isEligible(TipId::slider));

    // Shown at most once.
    tips.donateTipEvent("ExportAsLUTTip");
    EXPECT_TRUE(tips.eligible("ExportAsLUTTip"));
    tips.tipShown("ExportAsLUTTip");
    EXPECT_FALSE(tips.eligible("ExportAsLUTTip"));
    EXPECT_EQ(tips.title("ExportAsLUTTip"), "Export as LUT");
    EXPECT_EQ(tips.message("SliderTip"), "Drag the circle to change adjustments. Double tap to reset");
}

TEST_F(TipsStoreTest, StateSurvivesARestart) {
    {
        TipsStore tips(file);
        tips.donateTipEvent("splitMaskTapped");
        tips.setParameter(TipId::lutSortStack, tipkey::hasMultipleLuts, true);
        tips.tipShown("LUTSortStackTip");
        tips.invalidate(TipId::slider, TipsStore::InvalidationReason::actionPerformed);
    }
    TipsStore again(file);
    EXPECT_FALSE(again.loadError());
    EXPECT_EQ(again.donationCount("splitMaskTapped"), 1);
    EXPECT_TRUE(again.parameter(TipId::lutSortStack, tipkey::hasMultipleLuts));
    EXPECT_EQ(again.displayCount(TipId::lutSortStack), 1);
    EXPECT_EQ(again.invalidation(TipId::slider), TipsStore::InvalidationReason::actionPerformed);
    EXPECT_TRUE(again.isEligible(TipId::splitMaskOrientation));
}

TEST_F(TipsStoreTest, AnUnreadableFileIsReportedAndKept) {
    fs::create_directories(file.parent_path());
    const std::string damaged = "{\"parameters\": {\"SliderTip\": {\"+isShown\": tr";
    ASSERT_TRUE(writeFileAtomically(file, damaged));
    TipsStore tips(file);
    EXPECT_TRUE(tips.loadError());
    tips.donateTipEvent("splitMaskTapped"); // works in memory
    EXPECT_EQ(tips.donationCount("splitMaskTapped"), 1);
    EXPECT_EQ(readWholeFile(file).value(), damaged);
}

} // namespace
} // namespace velisto
