/*
 * Checks how the editor's view model reports field changes, how it leaves the qualifier editor,
 * and how a task handle treats its continuations. The first two tests build a view model over a
 * medium whose file does not exist and never select it, so they exercise state alone. The third
 * uses a task handle by itself. Everything runs through direct calls, with no pumping of the
 * dispatcher, so each effect has to be visible as soon as the call returns.
 */
#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace velisto {
namespace {

using Property = VideoControllerProperty;

TEST(VideoControllerFields, EachFieldNotifiesOncePerChange) {
    ManualDispatcher dispatcher;
    VideoControllerViewModel::Medium medium;
    medium.id = "m";
    medium.url = "/nonexistent/photo.jpg";
    VideoControllerViewModel::Dependencies dependencies;
    dependencies.dispatcher = &dispatcher;
    auto vm = VideoControllerViewModel::create({medium}, 0, dependencies);
    std::map<Property, int> notified;
    const Subscription subscription = vm->onChange([&](Property property) { ++notified[property]; });

    VSModels::LUTFolder folder;
    folder.id = "folder";
    // Setting an equal value must stay silent, so after both rounds each count is 1, not 2.
    for (int i = 0; i < 2; ++i) { // the second round changes nothing
        vm->setSelectedLUTFolder(folder);
        vm->setRunningBeforeAfterVideo(true);
        vm->setScreenRecording(true);
        vm->setCurrentEvent("Exposure");
        vm->setCurrentAutoEditBadge("Auto");
        vm->setHideUIForAutoRun(true);
    }
    // Indexing the map creates a zero for a property that sent no notice, so a missing notice
    // fails as 0.
    for (Property property :
         {Property::selectedLUTFolder, Property::runningBeforeAfterVideo, Property::screenRecording,
          Property::currentEvent, Property::currentAutoEditBadge, Property::hideUIForAutoRun})
        EXPECT_EQ(notified[property], 1) << static_cast<int>(property);
    EXPECT_EQ(vm->currentEvent(), "Exposure");
    // Stopping clears the event, which is a real change and brings its count to 2.
    vm->stopVideo();
    EXPECT_EQ(vm->currentEvent(), std::nullopt);
    EXPECT_EQ(notified[Property::currentEvent], 2);
    EXPECT_TRUE(vm->compactButtonsViewModel.expired());
    EXPECT_FALSE(vm->videoLoadTask());
}

// Closing the masks panel, or turning the before/after split on, leaves
// the qualifier editor open in it, and with it the matte.
TEST(VideoControllerFields, ClosingTheMasksOrSplittingLeavesTheQualifier) {
    const struct {
        const char* way;
        std::function<void(VideoControllerViewModel&)> leave;
    } ways[] = {
        {"masks closed", [](VideoControllerViewModel& vm) { vm.setLayoutState(EditorLayoutType::regular); }},
        {"split on",
         [](VideoControllerViewModel& vm) {
             SplitMaskConfiguration split = vm.renderController().splitMaskConfig();
             split.enabled = true;
             vm.renderController().setSplitMaskConfig(split);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        ManualDispatcher dispatcher;
        VideoControllerViewModel::Medium medium;
        medium.id = "m";
        medium.url = "/nonexistent/photo.jpg";
        VideoControllerViewModel::Dependencies dependencies;
        dependencies.dispatcher = &dispatcher;
        auto vm = VideoControllerViewModel::create({medium}, 0, dependencies);
        MaskLayersRender& masks = vm->renderController().maskLayersRender();
        vm->setLayoutState(EditorLayoutType::masks);
        // Adding the mask also opens its qualifier editor. The assertion below makes sure of that,
        // or the later check would pass without anything having been closed.
        masks.handleAction(MaskMenuActionType::make(MaskMenuActionType::Kind::addNewLuminanceRangeMask));
        ASSERT_TRUE(masks.presentedLuminanceRangeMaskID());

        way.leave(*vm);
        EXPECT_FALSE(masks.presentedLuminanceRangeMaskID());
        EXPECT_EQ(masks.maskLayers().at(0).masks.at(0).settings.visibility, MaskVisibility::linesOnly);
        vm->stopVideo();
    }
}

// Continuations run in the order they were added. A second finish repeats none of them, and one
// added after the finish runs immediately.
TEST(TaskHandle, FinishRunsContinuationsOnceAndCancelRunsNone) {
    std::vector<int> ran;
    auto task = TaskHandle::make();
    task->whenFinished([&] { ran.push_back(1); });
    task->whenFinished([&] { ran.push_back(2); });
    EXPECT_FALSE(task->isFinished());
    task->finish();
    task->finish();
    task->whenFinished([&] { ran.push_back(3); }); // at once
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    auto cancelled = TaskHandle::make();
    cancelled->whenFinished([&] { ran.push_back(4); });
    cancelled->cancel();
    // Finishing after a cancel must not revive the continuations: neither 4 nor 5 is added, so the
    // count stays at 3.
    cancelled->finish();
    cancelled->whenFinished([&] { ran.push_back(5); });
    EXPECT_TRUE(cancelled->isFinished());
    EXPECT_TRUE(cancelled->isCancelled());
    EXPECT_EQ(ran.size(), 3u);
}

} // namespace
} // namespace velisto
