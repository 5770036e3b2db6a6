/*
 * Runs the phased video sequence and the phased render against the fake host, checking what the
 * editor shows along the way and what is left at the end. SetUp puts a grade, a switched-off
 * filter and one mask layer into the host's RenderController and snapshots the filters. The tests
 * then open a medium, start a run on the virtual clock and read the host's fields and write log.
 * The sequence tests end in expectEditorAsBefore(), which relies on that snapshot and on literals
 * from SetUp, so the two have to change together.
 */
#include "../Runner/RunnerFixture.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "GradingTools/Store/FilterProperty.h"
#include "Platform/Media/AssetProbe.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using test::FakeAutoEditHost;
using Types = EditorFilterTypes;

// The property must hold a SliderConfig, since the result of get() is dereferenced directly; grain
// has a payload of its own and is edited separately in SetUp.
void setSlider(EditorFilters& store, FilterProperty property, double value) {
    store.modify(property,
                 [&](FilterSliderConfig& record) { record.value.get<SliderConfig>()->currentValue = value; });
}

std::vector<std::string> values(const std::vector<FakeAutoEditHost::Write>& writes) {
    std::vector<std::string> found;
    for (const auto& write : writes)
        found.push_back(write.value);
    return found;
}

class PhasedRunsTest : public test::RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        RenderController& controller = host->renderController();
        // A grade with a LUT-free basic and film part, one switched off, and a
        // layer whose mask is selected.
        setSlider(*controller.filters(), FilterProperty::exposure, 1.0);
        setSlider(*controller.filters(), FilterProperty::contrast, 0.3);
        controller.filters()->modify(FilterProperty::grain, [](FilterSliderConfig& record) {
            record.value.get<payload::Grain>()->grainIntensity.currentValue = 0.5;
        });
        // Contrast keeps its value of 0.3 while switched off, so a restore has to bring back both
        // the record and the disabled set.
        controller.filters()->setDisabled({Types::contrast});
        ImageLayers::Container layer;
        layer.id = "layer";
        layer.masks.push_back({.id = "mask", .value = MaskType(NormalizedRadialGradientData{})});
        setSlider(*layer.filter, FilterProperty::exposure, -0.5);
        controller.maskLayersRender().setMaskLayers({layer});
        controller.maskLayersRender().setSelectedMaskID("mask");
        // Taken after the last edit to the global filters, because every record is later compared
        // with it. The layer has its own store outside this snapshot, which is why its -0.5 is
        // checked as a literal.
        before = controller.filters()->snapshot();
        host->layout = EditorLayoutType::masks;
        // With these delays the captions change at 1.5, 2.0, 2.5, 3.0 and 3.5 s: 0.5 s of lead-in,
        // 1 s of raw video, then 0.5 s for each phase.
        configuration.phasedVideoInitialDelay = 1.0;
        configuration.phasedVideoPhaseDelay = 0.5;
    }

    void expectEditorAsBefore() {
        RenderController& controller = host->renderController();
        for (FilterProperty property : allFilterProperties())
            EXPECT_EQ(controller.filters()->get(property), before->record(property))
                << propertyName(property);
        EXPECT_EQ(controller.filters()->disabled(), DisabledFilters{Types::contrast});
        const auto& layers = controller.maskLayersRender().maskLayers();
        // Leaves this helper before layers[0] is read from an empty list; the calling test itself
        // goes on.
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_DOUBLE_EQ(layers[0].filter->config(Types::exposure).value.sliderValue().currentValue, -0.5);
        EXPECT_EQ(controller.maskLayersRender().selectedMaskID(), "mask");
        EXPECT_EQ(host->layout, EditorLayoutType::masks);
        EXPECT_FALSE(host->hideUI);
        EXPECT_TRUE(host->showingControls);
        EXPECT_FALSE(host->running);
        EXPECT_FALSE(host->recording);
        EXPECT_EQ(host->event, std::nullopt);
        EXPECT_EQ(host->badge, std::nullopt);
    }

    std::shared_ptr<const FilterSnapshot> before;
    AutoEditConfiguration configuration;
};

TEST_F(PhasedRunsTest, RecordingRebuildsTheGradeStageByStageAndPutsEverythingBack) {
    host->openVideo();
    RenderController& controller = host->renderController();
    bool ended = false;
    auto run = MainTaskRun::start(runner->runPhasedVideoSequence(configuration),
                                  {.onEnd = [&] { ended = true; }, .dispatcher = dispatcher.get()});
    const auto at = [&](double seconds) {
        // The clock moves in 10 ms steps and is read as a double, so the small tolerance keeps
        // rounding from adding one more step. A time already passed returns at once, so the calls
        // must go forward in time.
        while (host->now() < seconds - 1e-9)
            dispatcher->advance(std::chrono::milliseconds(10));
    };
    const auto exposure = [&] {
        return controller.filters()->config(Types::exposure).value.sliderValue().currentValue;
    };
    const auto layerExposure = [&] {
        return controller.maskLayersRender()
            .maskLayers()
            .at(0)
            .filter->config(Types::exposure)
            .value.sliderValue()
            .currentValue;
    };
    // Raw from the start: the fake log transform, no exposure, the layer's tools gone.
    at(0.2);
    EXPECT_TRUE(host->running);
    EXPECT_TRUE(host->hideUI);
    EXPECT_EQ(host->layout, EditorLayoutType::fullscreen);
    EXPECT_EQ(host->badge, std::string(editedOnIPhoneBadgeText));
    EXPECT_DOUBLE_EQ(exposure(), 0);
    EXPECT_DOUBLE_EQ(layerExposure(), 0);
    // SetUp leaves this filter alone, so a modified value can only come from the run.
    EXPECT_TRUE(controller.filters()->config(Types::colorSpaceTransform).value.isModified());
    EXPECT_EQ(controller.maskLayersRender().selectedMaskID(), std::nullopt);
    // "BASIC ADJUSTMENTS" from 0.5 + 1 + 0.5 s: exposure, contrast still off.
    at(2.05);
    EXPECT_DOUBLE_EQ(exposure(), 1.0);
    EXPECT_DOUBLE_EQ(layerExposure(), -0.5);
    EXPECT_EQ(controller.filters()->disabled(), DisabledFilters{Types::contrast});
    EXPECT_FALSE(controller.filters()->config(Types::grain).value.isModified());
    // "FINAL" from 3.5 s, grain with it.
    at(3.55);
    EXPECT_TRUE(controller.filters()->config(Types::grain).value.isModified());
    EXPECT_EQ(host->event, std::string("FINAL"));
    // At most 1000 steps of 10 ms, or 10 virtual seconds, so a run that never ends fails the
    // assertion below instead of hanging the test.
    for (int i = 0; !ended && i < 1000; ++i)
        dispatcher->advance(std::chrono::milliseconds(10));
    ASSERT_TRUE(ended);

    EXPECT_EQ(values(host->writesOf("currentEvent")),
              (std::vector<std::string>{"nil", "CST + LUTS", "BASIC ADJUSTMENTS", "COLOR TONE",
                                        "FILM ADJUSTMENTS", "FINAL", "nil"}));
    const auto events = host->writesOf("currentEvent");
    // Index 0 is the opening nil, so index 1 is the first phase at 0.5 + 1 = 1.5 s, and index 5
    // comes four phase delays later at 1.5 + 4 * 0.5 = 3.5 s.
    EXPECT_NEAR(events[1].time, 1.5, 0.05);
    EXPECT_NEAR(events[5].time, 3.5, 0.05);
    const auto stop = host->writesOf("stopScreenRecording");
    ASSERT_EQ(stop.size(), 1u);
    // The last stage is held for one more phase delay: 3.5 + 0.5 = 4.0 s.
    EXPECT_NEAR(stop[0].time, 4.0, 0.05);
    // The phases change over one continuous playback; a seek or play for each phase would raise
    // these counts.
    EXPECT_EQ(host->count("seek"), 1u);
    EXPECT_EQ(host->count("play"), 1u);
    expectEditorAsBefore();
}

TEST_F(PhasedRunsTest, AFailedRecordingStartStillPlaysThePhasesAndRestores) {
    host->openVideo();
    host->recorderAvailable = false;
    configuration.showTextOverlays = false;
    configuration.showEditedOnIPhoneBadge = false;
    configuration.phasedVideoPhaseDelay = 0;
    runTask(runner->runPhasedVideoSequence(configuration));
    EXPECT_EQ(host->count("startScreenRecording"), 1u);
    // The fake logs the request but sets the flag only when the recorder is available, and its
    // stop clears the flag only if it was set, so no write of the flag appears at all.
    EXPECT_EQ(host->count("screenRecording"), 0u);
    // Captions off: the caption stays empty; the phases follow at once.
    for (const auto& write : host->writesOf("currentEvent"))
        EXPECT_EQ(write.value, "nil");
    EXPECT_EQ(values(host->writesOf("currentAutoEditBadge")), (std::vector<std::string>{"nil", "nil"}));
    expectEditorAsBefore();
}

TEST_F(PhasedRunsTest, PhotosAreRefusedByBothPhasedRuns) {
    host->openPhoto();
    runTask(runner->runPhasedVideoSequence(configuration));
    runTask(runner->runPhasedVideoRender(configuration));
    EXPECT_EQ(values(host->writesOf("runError")),
              (std::vector<std::string>{"Video Required: Phased video currently supports videos only.",
                                        "Video Required: Phased render currently supports videos only."}));
    // No write at all, rather than a flag that ends up false, shows that both runs were refused
    // before they changed the editor.
    EXPECT_EQ(host->count("runningBeforeAfterVideo"), 0u);
    // Nothing open: nothing starts.
    host->media.clear();
    runTask(runner->runPhasedVideoRender(configuration));
    // Still the two alerts from the photo: with no medium the run returns without a message.
    EXPECT_EQ(host->count("runError"), 2u);
}

TEST_F(PhasedRunsTest, RenderSharesOneFileAndShowsItsProgress) {
    host->openVideo(2);
    const auto clip = test::writeClip(test::makeTempDir() / "clip.mp4", 64, 36, 30);
    host->url = clip;
    // By the lengths in PhasedTimingTest this timeline is 0.2 + 4 * 0.1 + 3 = 3.6 s, longer than
    // the clip, so the clip's own length of about 1 s decides the duration checked below.
    configuration.phasedVideoInitialDelay = 0.2;
    configuration.phasedVideoPhaseDelay = 0.1;
    bool ended = false;
    auto run = MainTaskRun::start(runner->runPhasedVideoRender(configuration),
                                  {.onEnd = [&] { ended = true; }, .dispatcher = dispatcher.get()});
    // The render writes a real file, so the test waits for its end, for up to 60 seconds, instead
    // of stepping to known virtual times.
    EXPECT_TRUE(test::pumpUntil(
        *dispatcher, [&] { return ended; }, std::chrono::seconds(60)));
    const auto shared = host->writesOf("share");
    ASSERT_EQ(shared.size(), 1u) << (host->count("runError") ? host->writesOf("runError")[0].value : "");
    const std::filesystem::path file = shared[0].value;
    auto probed = probeAsset(file);
    ASSERT_TRUE(probed);
    EXPECT_EQ(probed->videoTracks.at(0).codecName, "hevc");
    EXPECT_NEAR(probed->duration, 1.0, 0.1);
    // Progress in the caption, then the caption as it was.
    const auto events = values(host->writesOf("currentEvent"));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), "Phased render 0%");
    EXPECT_EQ(events.back(), "nil");
    // The live editor is untouched.
    EXPECT_DOUBLE_EQ(
        host->renderController().filters()->config(Types::exposure).value.sliderValue().currentValue, 1.0);
    std::filesystem::remove(file);
}

TEST_F(PhasedRunsTest, RenderWithoutAComposableClipAlerts) {
    host->openVideo();
    host->url = test::makeTempDir() / "missing.mp4";
    runTask(runner->runPhasedVideoRender(configuration));
    EXPECT_EQ(
        values(host->writesOf("runError")),
        (std::vector<std::string>{"Phased Render Failed: Could not create a phased video composition."}));
    EXPECT_EQ(host->count("share"), 0u);
}

} // namespace
} // namespace velisto
