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
        host->splitWrites.clear();
        runner->prepareSplitReveal(true);
        ASSERT_EQ(host->splitWrites.size(), 6u);
        const auto& w = host->splitWrites;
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
    EXPECT_TRUE(host->writes.empty());
}

} // namespace
} // namespace velisto::test

namespace velisto::test {
namespace {

class RunDispatchTest : public RunnerFixture {};

TEST_F(RunDispatchTest, OnlyTheModesWithARunDoAnything) {
    const AutoEditMode silent[] = {AutoEditMode::carouselTutorial, AutoEditMode::cinematicReveal,
                                   AutoEditMode::gradeBuildRender, AutoEditMode::lookReelRender,
                                   AutoEditMode::wipeProgression,  AutoEditMode::lookGridRender,
                                   AutoEditMode::phaseGridRender};
    host->openPhoto();
    for (const AutoEditMode mode : silent) {
        AutoEditConfiguration configuration;
        configuration.mode = mode;
        runner->runAutoEdit({presetNamed("A")}, configuration);
        EXPECT_FALSE(runner->isRunning());
    }
    EXPECT_TRUE(host->writes.empty());
    for (const AutoEditMode mode : {AutoEditMode::sliderWalkthrough, AutoEditMode::presetSequence}) {
        host->writes.clear();
        AutoEditConfiguration configuration;
        configuration.mode = mode;
        runner->runAutoEdit({presetNamed("A")}, configuration);
        finish();
        EXPECT_EQ(host->writesOf("runningBeforeAfterVideo").front().value, "true");
        EXPECT_EQ(host->writesOf("runningBeforeAfterVideo").back().value, "false");
    }
}

TEST_F(RunDispatchTest, AWalkthroughWalksTheFirstPresetOnly) {
    host->openPhoto();
    AutoEditConfiguration configuration;
    runner->runAutoEdit({}, configuration);
    EXPECT_FALSE(runner->isRunning());
    EXPECT_TRUE(host->writes.empty());

    runner->runAutoEdit({presetNamed("A", 0.25)}, configuration);
    finish();
    EXPECT_DOUBLE_EQ(exposureOf(*host->renderController().filters()), presetExposure(presetNamed("A", 0.25)));

    runner->runAutoEdit({presetNamed("B", 0.75), presetNamed("C", -0.5), presetNamed("D", 0.1)},
                        configuration);
    finish();
    EXPECT_DOUBLE_EQ(exposureOf(*host->renderController().filters()), presetExposure(presetNamed("B", 0.75)));
}

TEST_F(RunDispatchTest, WithoutAStillSlidersAreForcedOn) {
    struct Case {
        bool photo;
        bool showSliders;
        std::string beforeAfterMode;
    };
    for (const Case c : {Case{true, false, "true"}, Case{true, true, "false"}, Case{false, false, "false"}}) {
        host->writes.clear();
        if (c.photo)
            host->openPhoto();
        else
            host->openVideo();
        AutoEditConfiguration configuration;
        configuration.showSliders = c.showSliders;
        runner->runAutoEdit({presetNamed("A")}, configuration);
        finish();
        // The walkthrough sets the mode to "not showSliders", then clears it.
        const auto writes = host->writesOf("inBeforeAfterVideoMode");
        ASSERT_EQ(writes.size(), 2u);
        EXPECT_EQ(writes.front().value, c.beforeAfterMode) << c.photo << c.showSliders;
    }
}

TEST_F(RunDispatchTest, ARunStartedWhileOneRunsDoesNotStart) {
    host->openPhoto();
    AutoEditConfiguration configuration;
    runner->runAutoEdit({presetNamed("A", 0.25)}, configuration);
    dispatcher->advance(std::chrono::seconds(1));
    ASSERT_TRUE(runner->isRunning());
    configuration.mode = AutoEditMode::presetSequence;
    runner->runAutoEdit({presetNamed("B", 0.75)}, configuration);
    finish();
    EXPECT_EQ(host->count("startScreenRecording"), 1u);
    EXPECT_EQ(host->count("hideUIForAutoRun"), 0u);
    EXPECT_DOUBLE_EQ(exposureOf(*host->renderController().filters()), presetExposure(presetNamed("A", 0.25)));
    // Once it has ended, the next one starts.
    runner->runAutoEdit({presetNamed("B", 0.75)}, configuration);
    EXPECT_TRUE(runner->isRunning());
    finish();
}

TEST_F(RunDispatchTest, NothingStartsWithoutAMediumAndARunEndsOnceItsEditorIsGone) {
    host->openPhoto();
    host->index = 3;
    runner->runAutoEdit({presetNamed("A")}, {});
    EXPECT_FALSE(runner->isRunning());
    EXPECT_TRUE(host->writes.empty());

    host->index = 0;
    runner->runAutoEdit({presetNamed("A")}, {});
    dispatcher->advance(std::chrono::seconds(1));
    host->alive = false;
    const std::size_t written = host->writes.size();
    dispatcher->advance(std::chrono::seconds(30));
    EXPECT_FALSE(runner->isRunning());
    EXPECT_EQ(host->writes.size(), written);
}

TEST_F(RunDispatchTest, TheToolWalkVisitsThirteenPanelsInDisplayOrder) {
    using G = SliderGroup;
    EXPECT_EQ(LiveAutoEditRunner::autoEditToolGroups(),
              (std::vector<G>{G::rgbMixer, G::splitTone2499Log, G::filmSaturation, G::desatch, G::tetra,
                              G::lensDistortion, G::crtEmulation, G::blanking, G::colorSeparation,
                              G::colorSlice, G::diffusion, G::bloom, G::printSimulation}));
    std::vector<G> reordered(defaultOrder().begin(), defaultOrder().end());
    std::reverse(reordered.begin(), reordered.end());
    std::vector<G> walked = LiveAutoEditRunner::autoEditToolGroups(reordered);
    ASSERT_EQ(walked.size(), 13u);
    std::vector<G> forward = LiveAutoEditRunner::autoEditToolGroups();
    std::reverse(forward.begin(), forward.end());
    EXPECT_EQ(walked, forward);
    EXPECT_EQ(std::count(walked.begin(), walked.end(), G::colorGrade), 0);
    EXPECT_EQ(std::count(walked.begin(), walked.end(), G::primariesWheels), 0);
}

TEST_F(RunDispatchTest, RefreshAndRevealPerMedium) {
    host->openPhoto();
    host->renderController().setInBeforeAfterVideoMode(true);
    runner->refreshAutoEditPreview();
    EXPECT_EQ(host->count("render"), 1u);
    EXPECT_EQ(host->count("inputEdited"), 1u);
    EXPECT_EQ(host->count("refreshPreview"), 0u);

    // A photo reveals by wiping stills; the split stays as it was.
    host->writes.clear();
    host->splitWrites.clear();
    const ImagePtr look = FakeAutoEditHost::still();
    runTask(runner->revealRenderedImage(look));
    EXPECT_TRUE(host->splitWrites.empty());
    EXPECT_EQ(host->editedImage, look);
    // 1 s wipe: the first frame, 61 steps, the image itself.
    EXPECT_EQ(host->count("inputEdited"), 63u);

    host->openVideo();
    runner->refreshAutoEditPreview();
    EXPECT_EQ(host->writesOf("refreshPreview").back().value, "force");
    host->splitWrites.clear();
    runTask(runner->revealRenderedImage(look));
    EXPECT_EQ(host->futureImage, look);
    EXPECT_FALSE(host->renderController().splitMaskConfig().enabled);
    EXPECT_GT(host->splitWrites.size(), 60u);

    host->writes.clear();
    runTask(runner->revealRenderedImage(nullptr));
    EXPECT_TRUE(host->writes.empty());
}

} // namespace
} // namespace velisto::test
