#pragma once

// Leaving the editor: the one way out of both editor screens, with or
// without a save first.
//
// exitEditor() sends the app store's back event and dismisses the screen at
// once; the session clean-up (loaded LUTs, brush drawings, the shared render
// context, then the editing folders) waits for the editor's whole save chain
// (`currentSaveTask`: the save, then the graded preview queued behind it)
// and is skipped entirely when another editor has opened since or an import
// into the editing folder is running, so it never clears a newer editor's
// media. The registry, the loaded LUTs and the render context are cleared on
// the main thread; only the folder deletion runs on the worker, which checks
// the same two conditions again just before it deletes.
//
// Threads: main thread. Callbacks run on the main thread.

#include "TuCommon/Error.h"
#include "TuCommon/TaskHandle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace velisto {

class ErrorAlertModel;
class LUTRender;
class MainDispatcher;
class MaskRendererRegistry;
class ProjectEditing;
class SerialExecutor;
class VelistoStore;
class VideoControllerViewModel;

// What leaving needs of the open editor. editorExitTarget() makes it for a
// media view model; tests give their own.
struct EditorExitTarget {
    using Done = std::function<void(Expected<void>)>;

    // The newest handle of the editor's save chain, or none.
    std::function<std::shared_ptr<TaskHandle>()> currentSaveTask;
    std::size_t mediaCount = 1;
    // Where a failed save is shown; may be null.
    std::shared_ptr<ErrorAlertModel> alert;
    std::function<void(Done)> saveProject;
    std::function<void(Done)> savePreset;
    std::function<void()> enqueueGradedPreviewRender;
};

// What leaving needs of the app. editorExitServices() makes it for the app
// store and the LUT render session.
struct EditorExitServices {
    // The app store's `onNavigateBack` event.
    std::function<void()> navigateBack;
    // The store's editor session count and its running imports; any thread.
    std::function<std::uint64_t()> editorSessionCount;
    std::function<bool()> isMediaImportRunning;
    // Main thread: empties the loaded LUTs and the brush drawings and
    // releases the shared render context.
    std::function<void()> clearSessionState;
    // On the worker: deletes the editing folders and the render cache.
    std::function<void()> removeSessionFolders;
    // Runs the folder deletion. Shared so the task never holds its own owner.
    std::shared_ptr<SerialExecutor> worker;
    // Null: the process-wide main dispatcher.
    MainDispatcher* dispatcher = nullptr;
    // Whether "useNewDashboard" is on; read at each save.
    std::function<bool()> projectsEnabled;
};

// `vm` is held weakly; `projects` must outlive the exit (the host owns it).
EditorExitTarget editorExitTarget(const std::shared_ptr<VideoControllerViewModel>& vm,
                                  ProjectEditing& projects, VelistoStore& store);
// The clean-up of `lutRender` (the LUT-only render session) and `drawings`.
EditorExitServices editorExitServices(VelistoStore& store, LUTRender& lutRender,
                                      MaskRendererRegistry& drawings, std::shared_ptr<SerialExecutor> worker);

// Leaves the editor: back event, dismiss, then the guarded clean-up.
void exitEditor(const EditorExitTarget& target, std::function<void()> dismiss,
                const EditorExitServices& services);

// Saves, then leaves. A project is kept only for a single medium with
// projects on ("useNewDashboard"); otherwise the grade is saved as a new
// "Filter" preset and the batch edit itself is not kept. After a project
// save the graded preview is queued before leaving. A failed save is logged
// ("Failed to save on exit: ..."), shown in the editor's alert, and the
// editor stays. `isSaving` (may be empty) is told false when the save ends.
void saveAndExitEditor(const EditorExitTarget& target, std::function<void()> dismiss,
                       std::function<void(bool)> isSaving, const EditorExitServices& services);

} // namespace velisto
