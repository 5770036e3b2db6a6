/*
 * Sends slider and mask reports through the handler and counts the history steps and preview
 * renders that follow. The fixture opens one photo in a view model on a manual dispatcher, waits
 * for its opening previews, then zeroes the counter and notes the history length, so the tests
 * compare with that baseline. Tests change a filter first and report it afterwards, because a
 * report is recorded by what changed since the last step.
 */
#include "CoreFolder/Editor/EditReportHandler.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "EditorTestSupport.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Medium = VideoControllerViewModel::Medium;
using test::pumpUntil;

// A view model with a loaded photo, counting its rendered previews.
class EditReportHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Medium medium;
        medium.id = "photo";
        medium.url = test::writePhoto(test::makeTempDir("handler") / "grey.png", test::rampBuffer(48, 32));
        medium.mediaType = Medium::MediaType::photo;
        medium.ext = "png";
        VideoControllerViewModel::Dependencies dependencies;
        dependencies.dispatcher = &dispatcher;
        vm = VideoControllerViewModel::create({medium}, 0, dependencies);
        subscriptions.add(vm->onInputEdited([this](const ImagePtr&) { ++previews; }));
        vm->selectInput(0, true);
        // Both opening previews must be in before the counter is zeroed below, or a late one would
        // count as the test's own.
        ASSERT_TRUE(pumpUntil(dispatcher, [&] { return previews == 2; }));
        dispatcher.advance(std::chrono::milliseconds(100));
        steps = history().size();
        previews = 0;
    }

    const std::vector<FilterHistory>& history() { return vm->renderController().filtersHistory(); }

    void setExposure(double value) {
        // Writes the value without reporting it; the tests send the matching report themselves.
        vm->renderController().filters()->modify(
            FilterProperty::exposure,
            [value](FilterSliderConfig& record) { record.value.get<SliderConfig>()->currentValue = value; });
    }
    SliderConfigUpdate update(bool isEditing) {
        return {vm->renderController().filters()->config(EditorFilterTypes::exposure), isEditing};
    }
    // Lets the debounced render of a still run.
    void settle() { dispatcher.advance(std::chrono::milliseconds(50)); }

    ManualDispatcher dispatcher;
    std::shared_ptr<VideoControllerViewModel> vm;
    SubscriptionBag subscriptions;
    int previews = 0;
    std::size_t steps = 0;
};

TEST_F(EditReportHandlerTest, ADragGivesOneStepAndARefreshPerReport) {
    EditReportHandler handler(vm);
    for (int i = 1; i <= 3; ++i) {
        setExposure(0.1 * i);
        // While isEditing is true a report refreshes the preview but leaves the history at its
        // baseline.
        handler.handleSliderUpdate(update(true));
        settle();
        EXPECT_EQ(previews, i);
    }
    EXPECT_EQ(history().size(), steps);
    // Exposure still stands at 0.3 from the last pass, so the closing report finds a change and
    // records the whole drag as one step.
    handler.handleSliderUpdate(update(false));
    settle();
    EXPECT_EQ(previews, 4);
    EXPECT_EQ(history().size(), steps + 1);
    // A finished report that changed nothing (a reset at the default) adds no step.
    handler.handleSliderUpdate(update(false));
    EXPECT_EQ(history().size(), steps + 1);
}

TEST_F(EditReportHandlerTest, MaskEventsRecordOncePerIdAndMovementsAtTheirEnd) {
    EditReportHandler handler(vm);
    const Subscription changes = handler.subscribeToMaskChanges();
    const Subscription movements = handler.subscribeToMaskMovements();

    setExposure(0.4);
    MaskLayersRender::maskChangedSubject().send("event-1");
    // The repeated id adds no second step but still renders: one step, two previews.
    MaskLayersRender::maskChangedSubject().send("event-1");
    EXPECT_EQ(history().size(), steps + 1);
    EXPECT_EQ(previews, 2); // forced renders at once

    // One id serves the whole movement. Exposure goes 0.5, 0.6, 0.7 meanwhile, and only the send
    // with isMoving false records it.
    MaskMovingInfo moving{"layer", "mask", true, "drag-1"};
    for (int i = 0; i < 3; ++i) {
        setExposure(0.5 + 0.1 * i);
        MaskLayersRender::layerMovingSubject().send(moving);
    }
    EXPECT_EQ(history().size(), steps + 1);
    moving.isMoving = false;
    MaskLayersRender::layerMovingSubject().send(moving);
    EXPECT_EQ(history().size(), steps + 2);
    EXPECT_EQ(vm->renderController().lastStoredMaskEventID(), "drag-1");
}

TEST_F(EditReportHandlerTest, ReportsAfterTheEditorClosedDoNothing) {
    EditReportHandler handler(vm);
    // Tells whether the handler owns the view model: if it did, resetting the fixture's pointer
    // would not let this expire.
    std::weak_ptr<VideoControllerViewModel> weak = vm;
    subscriptions.clear();
    vm.reset();
    dispatcher.advance(std::chrono::milliseconds(10));
    EXPECT_TRUE(weak.expired());
    // No check follows these calls; the test passes when they return with the view model gone.
    handler.handleEditing(false);
    handler.handleMaskChange("late");
}

} // namespace
} // namespace velisto
