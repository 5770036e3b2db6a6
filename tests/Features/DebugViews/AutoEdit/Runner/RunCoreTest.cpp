/*
 * Checks the table of slider groups per phase, the writes that set up a split reveal, and that no
 * automatic edit runs on the classic pipeline. The tests drive the runner from RunnerFixture
 * against a fake host that logs what is done to it, then read the log back.
 */
#include "Features/DebugViews/AutoEdit/Runner/AutoEditPhase.h"

#include "RunnerFixture.h"

#include <algorithm>

namespace velisto::test {
namespace {

class RunCoreTest : public RunnerFixture {};

TEST_F(RunCoreTest, ThePhaseTableAndTheBadge) {
    using G = SliderGroup;
    EXPECT_EQ(sliderGroups(AutoEditPhase::basicAdjustments),
              (std::vector<G>{G::colorSpaceTransform, G::luts, G::balance, G::primaries, G::details}));
    const std::vector<G> film = sliderGroups(AutoEditPhase::filmAdjustments);
    ASSERT_EQ(film.size(), 32u);
    EXPECT_EQ(film[30], G::grain);
    EXPECT_EQ(film[31], G::textures);
    std::vector<G> reordered(defaultOrder().begin(), defaultOrder().end());
    // A reversed order shows that the final phase returns the order it is handed; without that
    // argument it falls back to the default one.
    std::reverse(reordered.begin(), reordered.end());
    EXPECT_EQ(sliderGroups(AutoEditPhase::final, reordered), reordered);
    EXPECT_EQ(sliderGroups(AutoEditPhase::final),
              std::vector<G>(defaultOrder().begin(), defaultOrder().end()));
    EXPECT_EQ(title(AutoEditPhase::cstAndLuts), "CST + LUTS");
    EXPECT_EQ(title(AutoEditPhase::final), "FINAL");
    EXPECT_EQ(editedOnIPhoneBadgeText.size(), 20u);
}

TEST_F(RunCoreTest, PrepareSplitRevealWritesSixTimesInOrder) {
    for (const bool photo : {true, false}) {
        if (photo)
            host->openPhoto();
        else
            host->openVideo();
        // Empties the log so that the count covers this call alone and not the pass before it.
        host->splitWrites.clear();
        runner->prepareSplitReveal(true);
        ASSERT_EQ(host->splitWrites.size(), 6u);
        const auto& w = host->splitWrites;
        // Each entry is checked for the one field it is there to change: the split goes off first,
        // is set up while off, and comes on before its divider shows.
        EXPECT_FALSE(w[0].second.enabled);
        EXPECT_EQ(w[1].second.position, 0);
        EXPECT_EQ(w[2].second.dividerWidth, 1.0f);
        EXPECT_EQ(w[3].second.ignored, photo);
        EXPECT_TRUE(w[4].second.enabled);
        EXPECT_TRUE(w[5].second.showDivider);
    }
}

TEST_F(RunCoreTest, TheClassicPipelineRunsNothing) {
    host->openPhoto();
    host->pipeline = RenderPipelineType::version1;
    for (const AutoEditMode mode : {AutoEditMode::sliderWalkthrough, AutoEditMode::presetSequence,
                                    AutoEditMode::phasedVideoSequence, AutoEditMode::staggeredExport}) {
        AutoEditConfiguration configuration;
        configuration.mode = mode;
        runner->runAutoEdit({presetNamed("A")}, configuration);
        finish();
    }
    // Checked once after four modes, so a single write from one of them fails the test.
    EXPECT_TRUE(host->writes.empty());
}

} // namespace
} // namespace velisto::test
