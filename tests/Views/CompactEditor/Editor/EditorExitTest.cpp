#include "Views/CompactEditor/Editor/EditorExit.h"

#include "TuCommon/ErrorAlert.h"
#include "TuCommon/ManualDispatcher.h"
#include "TuCommon/SerialExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

namespace velisto {
namespace {

// A stand-in editor and app: every step is recorded in order.
class EditorExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dispatcher = std::make_shared<ManualDispatcher>();
        setMainDispatcher(dispatcher);
        worker = std::make_shared<SerialExecutor>("exit-test");

        target.currentSaveTask = [this] { return saveTask; };
        target.alert = alert;
        target.saveProject = [this](EditorExitTarget::Done done) {
            steps.push_back("saveProject");
            pendingSave = std::move(done);
        };
        target.savePreset = [this](EditorExitTarget::Done done) {
            steps.push_back("savePreset");
            pendingSave = std::move(done);
        };
        target.enqueueGradedPreviewRender = [this] {
            steps.push_back("gradedPreview");
            saveTask = TaskHandle::make();
        };

        services.navigateBack = [this] { steps.push_back("navigateBack"); };
        services.editorSessionCount = [this] { return session.load(); };
        services.isMediaImportRunning = [this] { return importRunning.load(); };
        services.clearSessionState = [this] { steps.push_back("clearSessionState"); };
        services.removeSessionFolders = [this] { ++foldersRemoved; };
        services.worker = worker;
        services.dispatcher = dispatcher.get();
        services.projectsEnabled = [this] { return projectsEnabled; };
    }
    void TearDown() override {
        worker.reset();
        setMainDispatcher(nullptr);
    }

    // Runs the main thread's posts, then lets the worker finish its queue.
    void settle() {
        dispatcher->runReady();
        worker->submit([] {}).wait();
    }
    void leaveWithSave() {
        saveAndExitEditor(
            target, [this] { steps.push_back("dismiss"); },
            [this](bool saving) { steps.push_back(saving ? "saving" : "notSaving"); }, services);
    }

    std::shared_ptr<ManualDispatcher> dispatcher;
    std::shared_ptr<SerialExecutor> worker;
    std::shared_ptr<ErrorAlertModel> alert = std::make_shared<ErrorAlertModel>();
    EditorExitTarget target;
    EditorExitServices services;
    std::shared_ptr<TaskHandle> saveTask;
    EditorExitTarget::Done pendingSave;
    std::vector<std::string> steps;
    std::atomic<std::uint64_t> session{1};
    std::atomic<bool> importRunning{false};
    std::atomic<int> foldersRemoved{0};
    bool projectsEnabled = true;
};

using Steps = std::vector<std::string>;

TEST_F(EditorExitTest, aSuccessfulSaveLeavesWithTheProjectSavedAndThePreviewQueued) {
    leaveWithSave();
    ASSERT_TRUE(pendingSave);
    pendingSave({});
    EXPECT_EQ(steps, (Steps{"saveProject", "notSaving", "gradedPreview", "navigateBack", "dismiss"}));

    // The clean-up waits for the queued preview.
    settle();
    EXPECT_EQ(steps.back(), "dismiss");
    EXPECT_EQ(foldersRemoved.load(), 0);
    saveTask->finish();
    settle();
    EXPECT_EQ(steps.back(), "clearSessionState");
    EXPECT_EQ(foldersRemoved.load(), 1);
}

TEST_F(EditorExitTest, theSaveKeepsAProjectOnlyForOneMediumWithProjectsOn) {
    struct Case {
        std::size_t media;
        bool projects;
        const char* save;
    };
    for (const Case& c : {Case{1, true, "saveProject"}, Case{2, true, "savePreset"},
                          Case{1, false, "savePreset"}, Case{3, false, "savePreset"}}) {
        SCOPED_TRACE(std::to_string(c.media) + (c.projects ? " projects" : " no projects"));
        steps.clear();
        saveTask.reset();
        target.mediaCount = c.media;
        projectsEnabled = c.projects;
        leaveWithSave();
        ASSERT_TRUE(pendingSave);
        std::exchange(pendingSave, {})({});
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), c.save);
        // Only a project save queues the graded preview.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "gradedPreview"),
                  c.save == std::string("saveProject"));
        EXPECT_NE(std::find(steps.begin(), steps.end(), "dismiss"), steps.end());
    }
}

TEST_F(EditorExitTest, aFailedSaveShowsTheAlertAndStays) {
    leaveWithSave();
    ASSERT_TRUE(pendingSave);
    pendingSave(std::unexpected(Error{"test", 1, "The disk is full."}));
    settle();
    EXPECT_EQ(steps, (Steps{"saveProject", "notSaving"}));
    ASSERT_TRUE(alert->error.value().has_value());
    EXPECT_EQ(alert->error.value()->description, "The disk is full.");
    EXPECT_EQ(foldersRemoved.load(), 0);
}

TEST_F(EditorExitTest, exitWaitsForTheWholeSaveChain) {
    saveTask = TaskHandle::make();
    auto first = saveTask;
    exitEditor(
        target, [this] { steps.push_back("dismiss"); }, services);
    EXPECT_EQ(steps, (Steps{"navigateBack", "dismiss"}));

    // A preview queued behind the slow save is waited for too.
    saveTask = TaskHandle::make();
    first->finish();
    settle();
    EXPECT_EQ(steps.back(), "dismiss");
    EXPECT_EQ(foldersRemoved.load(), 0);

    saveTask->finish();
    settle();
    EXPECT_EQ(steps.back(), "clearSessionState");
    EXPECT_EQ(foldersRemoved.load(), 1);
}

TEST_F(EditorExitTest, aCancelledSaveDoesNotBlockTheCleanUp) {
    saveTask = TaskHandle::make();
    saveTask->cancel();
    exitEditor(target, {}, services);
    settle();
    EXPECT_EQ(foldersRemoved.load(), 1);
}

TEST_F(EditorExitTest, aCleanUpThatFindsANewerEditorOrARunningImportDeletesNothing) {
    struct Case {
        const char* name;
        bool newerEditor;
        bool import;
    };
    for (const Case& c :
         {Case{"newer editor", true, false}, Case{"import", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        steps.clear();
        importRunning = false;
        saveTask = TaskHandle::make();
        exitEditor(target, {}, services);
        if (c.newerEditor)
            ++session;
        importRunning = c.import;
        saveTask->finish();
        settle();
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "clearSessionState"), 0);
        EXPECT_EQ(foldersRemoved.load(), 0);
    }
}

TEST_F(EditorExitTest, theWorkerChecksAgainBeforeItDeletes) {
    // The main thread's check passes; an import starts before the worker runs.
    std::promise<void> release;
    auto gate = release.get_future().share();
    worker->submit([gate] { gate.wait(); });
    exitEditor(target, {}, services);
    dispatcher->runReady();
    EXPECT_EQ(steps.back(), "clearSessionState");
    importRunning = true;
    release.set_value();
    worker->submit([] {}).wait();
    EXPECT_EQ(foldersRemoved.load(), 0);
}

// The queued deletion holds no owner of its worker: were it the last one,
// the executor would be destroyed on its own thread.
TEST_F(EditorExitTest, theQueuedDeletionHoldsNoOwnerOfItsWorker) {
    std::promise<void> release;
    auto gate = release.get_future().share();
    worker->submit([gate] { gate.wait(); });
    const long before = worker.use_count();
    exitEditor(target, {}, services);
    dispatcher->runReady();
    ASSERT_EQ(steps.back(), "clearSessionState") << "the deletion is queued behind the gate";
    EXPECT_EQ(worker.use_count(), before);
    release.set_value();
    worker->submit([] {}).wait();
    EXPECT_EQ(foldersRemoved.load(), 1);
}

} // namespace
} // namespace velisto
