// An auto edit run on the real compact editor: the runner the host's
// factory makes, driving the open editor while its screen shows the run.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"
#include "Features/VideoDetails/CompactHost/CompactHostFixture.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Medium = VSModels::PhotoPickerModel;

// Supplies a photo, a one-filter preset and a reader for the on-screen caption. The tests wait for
// captions to learn how far a run has come, since it goes on while they wait.
class AutoEditRunUi : public CompactHostFixture {
protected:
    static Medium photo() {
        Medium m;
        m.id = "coffee";
        m.url = test::fixture("photos/coffee.jpg");
        m.mediaType = Medium::MediaType::photo;
        m.ext = "jpg";
        return m;
    }
    // The filters are stored twice, in the preset and in its saved form, so the copy comes after
    // the exposure is set; otherwise the saved form would miss the 0.6.
    static AutoEditPreset warm() {
        AutoEditPreset preset;
        preset.id = "warm";
        preset.name = "Warm";
        preset.filters.exposure.value = 0.6;
        preset.saved.id = preset.id;
        preset.saved.name = preset.name;
        preset.saved.filters = preset.filters;
        return preset;
    }
    // Gives an empty string both when the item is missing and when it is hidden, because the item
    // may keep its old text while not shown.
    QString caption() {
        QQuickItem* item = findItem("autoEditCaption", false);
        return item && item->property("shown").toBool() ? item->property("text").toString() : QString();
    }
};

TEST_F(AutoEditRunUi, AWalkthroughCaptionsTheEditorAndEndsOnThePresetWithOneUndoStep) {
    CompactEditorHost* session = openCompact({.id = "selection", .items = {photo()}});
    ASSERT_TRUE(session);
    // The cast also proves that the host's factory made a live runner; it gives null for any other
    // kind.
    auto runner = std::dynamic_pointer_cast<LiveAutoEditRunner>(session->autoEditRunner());
    ASSERT_TRUE(runner);
    VideoControllerViewModel& editor = *host().videoPlayer();
    // Read before the run starts, as the end is checked against this count.
    const std::size_t history = editor.renderController().filtersHistory().size();

    AutoEditConfiguration configuration;
    configuration.firstText = "Colour grading on Linux";
    runner->runAutoEdit({warm()}, configuration);
    ASSERT_TRUE(runner->isRunning());
    // The configured opening text is the first sign that the run has reached the screen, so the
    // flags are read only after it.
    ASSERT_TRUE(waitFor([&] { return caption() == "Colour grading on Linux"; }, kWait));
    EXPECT_TRUE(editor.runningBeforeAfterVideo());
    screenshot("walkthrough-opening");
    ASSERT_TRUE(waitFor([&] { return caption() == "Final"; }, kWait));
    EXPECT_EQ(editor.layoutState(), EditorLayoutType::fullscreen);
    waitForFrame(); // the run goes on under the shot
    screenshot("walkthrough-final");
    ASSERT_TRUE(waitFor([&] { return !runner->isRunning(); }, kWait));

    EXPECT_TRUE(caption().isEmpty());
    EXPECT_FALSE(editor.runningBeforeAfterVideo());
    EXPECT_EQ(editor.layoutState(), EditorLayoutType::regular);
    // The run passes through several looks, but undo must return to the state before it in a
    // single step.
    EXPECT_EQ(editor.renderController().filtersHistory().size(), history + 1);
    EXPECT_GT(editor.renderController()
                  .filters()
                  ->config(EditorFilterTypes::exposure)
                  .value.get<SliderConfig>()
                  ->currentValue,
              0.0);
    waitForStill();
    screenshot("walkthrough-done");
}

// Unlike the walkthrough, which leaves the preset applied, this mode only shows it and must end on
// the edit it started from.
TEST_F(AutoEditRunUi, APresetSequenceHidesTheControlsAndPutsTheEditBack) {
    CompactEditorHost* session = openCompact({.id = "selection", .items = {photo()}});
    ASSERT_TRUE(session);
    auto runner = std::dynamic_pointer_cast<LiveAutoEditRunner>(session->autoEditRunner());
    ASSERT_TRUE(runner);
    VideoControllerViewModel& editor = *host().videoPlayer();
    // Held by value, so the run's changes to the current entry cannot alter what the end is
    // compared with.
    const FilterHistory before = editor.renderController().currentEntry();

    AutoEditConfiguration configuration;
    configuration.mode = AutoEditMode::presetSequence;
    configuration.playVideoAtEnd = false;
    runner->runAutoEdit({warm()}, configuration);
    // The caption is the preset's name, so once it appears the run is in the middle of the
    // sequence and the controls must be hidden.
    ASSERT_TRUE(waitFor([&] { return caption() == "Warm"; }, kWait));
    EXPECT_TRUE(editor.hideUIForAutoRun());
    waitForFrame(); // the run goes on under the shot
    screenshot("sequence-hidden-controls");
    ASSERT_TRUE(waitFor([&] { return !runner->isRunning(); }, kWait));
    EXPECT_FALSE(editor.hideUIForAutoRun());
    EXPECT_TRUE(sameEdit(editor.renderController().currentEntry(), before));
}

} // namespace
} // namespace velisto
