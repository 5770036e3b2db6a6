/*
 * Runs the slider walkthrough and the preset sequence from start to finish on a fake host. Each
 * test opens a medium, starts a run, lets finish() advance virtual time, and then compares the
 * host's log and the render controller with what the run should leave behind. The log holds both
 * values and times, so captions, seeks and recordings can be checked for order as well as spacing.
 * The sequence tests build on the walkthrough fixture, since a sequence can end in a walkthrough.
 */
#include "RunnerFixture.h"

#include "GradingTools/Store/FilterProperty.h"

namespace velisto::test {
namespace {

class WalkthroughTest : public RunnerFixture {
protected:
    void SetUp() override {
        // The base installs the virtual dispatcher as the main one, so it has to run before a test
        // starts anything.
        RunnerFixture::SetUp();
        host->bar = std::make_shared<RecordingBottomBar>(*host);
    }
};

TEST_F(WalkthroughTest, OnItsOwnItRecordsOneUndoStepAndEndsOnThePresetsGrade) {
    host->openPhoto();
    host->layout = EditorLayoutType::filters;
    // Taken before the run, because the run may add one undo step and no more, however many slider
    // writes it makes.
    const std::size_t history = host->renderController().filtersHistory().size();
    AutoEditConfiguration configuration;
    configuration.firstText = "Opening";
    runner->runAutoEdit({presetNamed("Warm", 0.6)}, configuration);
    finish();
    EXPECT_EQ(host->renderController().filtersHistory().size(), history + 1);
    EXPECT_DOUBLE_EQ(exposureOf(*host->renderController().filters()),
                     presetExposure(presetNamed("Warm", 0.6)));
    EXPECT_EQ(host->layout, EditorLayoutType::regular);
    EXPECT_FALSE(host->running);
    EXPECT_FALSE(host->renderController().inBeforeAfterVideoMode());
    EXPECT_EQ(captions(*host), (std::vector<std::string>{"Opening", "Final", "nil"}));
    EXPECT_EQ(host->count("closePanel"), 1u);
    EXPECT_EQ(host->count("startScreenRecording"), 1u);
    EXPECT_EQ(host->count("stopScreenRecording"), 1u);
    // The photo's closing wipe: 0.8 s with sliders hidden.
    const auto edits = host->writesOf("inputEdited");
    // One edit comes before the wipe and one after it. The 49 between them are the wipe's own, so
    // indexes 1 and 49 are its first and last writes, 48 gaps and 0.8 s apart.
    ASSERT_EQ(edits.size(), 1u + 49u + 1u);
    EXPECT_NEAR(edits[49].time - edits[1].time, 0.8, 0.002);

    // Without overlays the captions are only cleared.
    host->writes.clear();
    configuration.showTextOverlays = false;
    runner->runAutoEdit({presetNamed("Cool", -0.2)}, configuration);
    finish();
    // The caption writes still happen in the same three places, but each one carries no text.
    EXPECT_EQ(captions(*host), (std::vector<std::string>{"nil", "nil", "nil"}));
}

TEST_F(WalkthroughTest, AVideoStartsFromItsPlayheadAndPlaysThreeSeconds) {
    host->openVideo(10);
    host->time = 4;
    runner->runAutoEdit({presetNamed("Warm")}, {});
    finish();
    const auto seeks = host->writesOf("seek");
    // Both seeks go to second 4, where the playhead stood when the run began.
    ASSERT_EQ(seeks.size(), 2u);
    EXPECT_EQ(std::stod(seeks[0].value), 4.0);
    EXPECT_EQ(std::stod(seeks[1].value), 4.0);
    ASSERT_EQ(host->count("play"), 1u);
    EXPECT_NEAR(host->writesOf("pause").back().time - host->writesOf("play").front().time, 3.0, 0.001);

    // 2.5 s before the end it starts from 0.
    host->writes.clear();
    // With 2.5 s left of the 10, the 3 s of playback would run past the end, so the first seek
    // goes to 0.
    host->time = 7.5;
    runner->runAutoEdit({presetNamed("Warm")}, {});
    finish();
    EXPECT_EQ(std::stod(host->writesOf("seek").front().value), 0.0);
}

TEST_F(WalkthroughTest, ARecorderThatCannotStartLeavesTheRunUnrecorded) {
    host->openPhoto();
    host->recorderAvailable = false;
    runner->runAutoEdit({presetNamed("Warm", 0.3)}, {});
    finish();
    EXPECT_FALSE(host->recording);
    // The failed start must not be logged as a recording, while the grade still has to arrive in
    // full.
    EXPECT_EQ(host->count("screenRecording"), 0u);
    EXPECT_DOUBLE_EQ(exposureOf(*host->renderController().filters()),
                     presetExposure(presetNamed("Warm", 0.3)));
}

TEST_F(WalkthroughTest, AMediumGoneBeforeTheRevealEndsTheRunWithItsStatePutBack) {
    host->openPhoto();
    runner->runAutoEdit({presetNamed("Warm")}, {});
    dispatcher->advance(std::chrono::seconds(2));
    // Changes the current index two virtual seconds in, with the run already started, so the
    // runner has to notice the change partway and not just at the start.
    host->index = 5;
    finish();
    EXPECT_FALSE(runner->isRunning());
    EXPECT_FALSE(host->running);
    EXPECT_FALSE(host->recording);
    EXPECT_EQ(host->layout, EditorLayoutType::regular);
    EXPECT_FALSE(host->event);
}

class PresetSequenceTest : public WalkthroughTest {
protected:
    // The base settings for a sequence, without closing playback; tests switch on the extra stages
    // they need.
    AutoEditConfiguration sequence() {
        AutoEditConfiguration configuration;
        configuration.mode = AutoEditMode::presetSequence;
        configuration.firstText = "Opening";
        configuration.playVideoAtEnd = false;
        return configuration;
    }
};

TEST_F(PresetSequenceTest, CaptionsEachPresetForItsInterval) {
    host->openPhoto();
    AutoEditConfiguration configuration = sequence();
    // An interval of 0.2 s is asked for, yet the captions below stand 0.5 s apart, so a shorter
    // interval is stretched to 0.5 s.
    configuration.presetInterval = 0.2;
    runner->runAutoEdit({presetNamed("A", 0.1), presetNamed("B", 0.2), presetNamed("C", 0.3)}, configuration);
    finish();
    EXPECT_EQ(captions(*host), (std::vector<std::string>{"Opening", "A", "B", "C", "nil"}));
    // Entry 0 is the opening text and entries 1 to 3 are A, B and C, so the two differences are
    // the times A and B stay up.
    const auto writes = host->writesOf("currentEvent");
    EXPECT_NEAR(writes[2].time - writes[1].time, 0.5, 0.01);
    EXPECT_NEAR(writes[3].time - writes[2].time, 0.5, 0.01);
    EXPECT_EQ(host->count("startScreenRecording"), 1u);
    EXPECT_EQ(host->count("stopScreenRecording"), 1u);
}

TEST_F(PresetSequenceTest, TheEditAndTheFlagsComeBackWhole) {
    host->openPhoto();
    RenderController& controller = host->renderController();
    // A user grade with a switched-off filter and a mask layer of its own.
    auto store = std::make_shared<EditorFilters>();
    FilterSliderConfig exposure = store->config(EditorFilterTypes::exposure);
    exposure.value.get<SliderConfig>()->currentValue = -0.4;
    store->set(keyPathByFilterType(EditorFilterTypes::exposure), exposure);
    // Off but still holding -0.4: a restore that brought back values alone would switch this
    // filter on again.
    store->setEnabled(false, EditorFilterTypes::exposure);
    controller.setFilters(store);
    controller.maskLayersRender().addImageEditLayer();
    controller.recordHistory();
    // Taken after recordHistory(), so the user's grade and mask layer are part of both the entry
    // and the history size compared at the end.
    const FilterHistory before = controller.currentEntry();
    const std::size_t history = controller.filtersHistory().size();
    host->layout = EditorLayoutType::filters;
    host->showingControls = true;

    AutoEditConfiguration configuration = sequence();
    // Turns on the optional stages together, so the restore is tested after the longest run.
    configuration.showBeforeAfterAfterSequence = true;
    configuration.playVideoAtEnd = true;
    configuration.runSliderWalkthroughAfterSequence = true;
    runner->runAutoEdit({presetNamed("A", 0.1), presetNamed("B", 0.9)}, configuration);
    finish();

    EXPECT_TRUE(sameEdit(controller.currentEntry(), before));
    EXPECT_FALSE(controller.filters()->isEnabled(EditorFilterTypes::exposure));
    EXPECT_EQ(controller.filtersHistory().size(), history);
    EXPECT_EQ(host->layout, EditorLayoutType::filters);
    EXPECT_TRUE(host->showingControls);
    EXPECT_FALSE(host->hideUI);
    EXPECT_FALSE(host->running);
    // The walkthrough of the last preset runs inside the one recording.
    EXPECT_EQ(captions(*host), (std::vector<std::string>{"Opening", "A", "B", "B", "Final", "nil", "nil"}));
    EXPECT_EQ(host->count("startScreenRecording"), 1u);
    EXPECT_EQ(host->count("stopScreenRecording"), 1u);
    // Index 4 is the walkthrough's "Final" caption; it has to appear before the recording stops.
    EXPECT_LT(host->writesOf("currentEvent")[4].time, host->writesOf("stopScreenRecording").front().time);
}

TEST_F(PresetSequenceTest, AnEmptyListChangesNothing) {
    host->openPhoto();
    runner->runAutoEdit({}, sequence());
    finish();
    EXPECT_TRUE(host->writes.empty());
}

} // namespace
} // namespace velisto::test
