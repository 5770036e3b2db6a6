#include "Views/CompactEditor/Editor/EditorExit.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/LUTRender/LUTRender.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Services/Presets/PresetActions.h"
#include "Services/Projects/ProjectEditing.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/ErrorAlert.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"

#include <utility>

namespace velisto {
namespace {

MainDispatcher& dispatcherOf(const EditorExitServices& services) {
    return services.dispatcher ? *services.dispatcher : mainDispatcher();
}

bool sessionStillOurs(const EditorExitServices& services, std::uint64_t session) {
    if (services.editorSessionCount && services.editorSessionCount() != session) {
        VELISTO_LOG_INFO("Editor clean-up skipped: another editor has opened since");
        return false;
    }
    if (services.isMediaImportRunning && services.isMediaImportRunning()) {
        VELISTO_LOG_INFO("Editor clean-up skipped: an import is running");
        return false;
    }
    return true;
}

void cleanUp(const EditorExitServices& services, std::uint64_t session) {
    if (!sessionStillOurs(services, session))
        return;
    if (services.clearSessionState)
        services.clearSessionState();
    if (!services.removeSessionFolders || !services.worker)
        return;
    // The task captures the checks and the deletion only, never the worker:
    // a task that held the last owner would destroy its executor on the
    // executor's own thread.
    EditorExitServices check = services;
    check.worker.reset();
    services.worker->submit([check = std::move(check), session] {
        if (sessionStillOurs(check, session))
            check.removeSessionFolders();
    });
}

// Waits for `task`, then for the chain's newest handle again: a handle
// queued while waiting is waited for too. A cancelled handle does not block.
void afterSaveChain(std::shared_ptr<TaskHandle> task, std::function<std::shared_ptr<TaskHandle>()> current,
                    MainDispatcher& dispatcher, std::function<void()> then) {
    if (!task || task->isFinished() || task->isCancelled()) {
        std::shared_ptr<TaskHandle> newest = current ? current() : nullptr;
        if (newest && newest != task && !newest->isFinished() && !newest->isCancelled()) {
            afterSaveChain(std::move(newest), std::move(current), dispatcher, std::move(then));
            return;
        }
        then();
        return;
    }
    task->whenFinished([task, current = std::move(current), &dispatcher, then = std::move(then)]() mutable {
        dispatcher.post([task, current = std::move(current), &dispatcher, then = std::move(then)]() mutable {
            afterSaveChain(std::move(task), std::move(current), dispatcher, std::move(then));
        });
    });
}

} // namespace

EditorExitTarget editorExitTarget(const std::shared_ptr<VideoControllerViewModel>& vm,
                                  ProjectEditing& projects, VelistoStore& store) {
    std::weak_ptr<VideoControllerViewModel> weak = vm;
    EditorExitTarget target;
    target.currentSaveTask = [weak]() -> std::shared_ptr<TaskHandle> {
        auto strong = weak.lock();
        return strong ? strong->currentSaveTask : nullptr;
    };
    target.mediaCount = vm->inputs().size();
    target.alert = vm->alert();
    target.saveProject = [weak, &projects](EditorExitTarget::Done done) {
        if (auto strong = weak.lock())
            projects.saveProject(*strong, std::move(done));
    };
    target.savePreset = [weak, &store](EditorExitTarget::Done done) {
        if (auto strong = weak.lock())
            saveAsNewPreset(*strong, store, std::move(done));
    };
    target.enqueueGradedPreviewRender = [weak, &projects] {
        if (auto strong = weak.lock())
            projects.enqueueGradedPreviewRender(*strong);
    };
    return target;
}

EditorExitServices editorExitServices(VelistoStore& store, LUTRender& lutRender,
                                      MaskRendererRegistry& drawings,
                                      std::shared_ptr<SerialExecutor> worker) {
    EditorExitServices services;
    services.navigateBack = [&store] { store.onNavigateBack.send(); };
    services.editorSessionCount = [&store] { return store.editorSessionCount(); };
    services.isMediaImportRunning = [&store] { return store.isMediaImportRunning(); };
    services.clearSessionState = [&lutRender, &drawings] {
        if (lutRender.lutsStore())
            lutRender.lutsStore()->removeAll();
        drawings.removeAll();
        RenderContextManager::shared().releaseContext();
    };
    services.removeSessionFolders = [&lutRender] { lutRender.removeSessionFolders(); };
    services.worker = std::move(worker);
    services.projectsEnabled = [] { return AppSettings::useNewDashboard().value(); };
    return services;
}

void exitEditor(const EditorExitTarget& target, std::function<void()> dismiss,
                const EditorExitServices& services) {
    const std::uint64_t session = services.editorSessionCount ? services.editorSessionCount() : 0;
    // Taken before the screen goes, which may release the editor.
    std::shared_ptr<TaskHandle> saveTask = target.currentSaveTask ? target.currentSaveTask() : nullptr;
    if (services.navigateBack)
        services.navigateBack();
    if (dismiss)
        dismiss();
    MainDispatcher& dispatcher = dispatcherOf(services);
    // The clean-up always runs after the screen is gone, never inside this call.
    dispatcher.post([saveTask = std::move(saveTask), current = target.currentSaveTask, &dispatcher, services,
                     session]() mutable {
        afterSaveChain(std::move(saveTask), std::move(current), dispatcher,
                       [services, session] { cleanUp(services, session); });
    });
}

void saveAndExitEditor(const EditorExitTarget& target, std::function<void()> dismiss,
                       std::function<void(bool)> isSaving, const EditorExitServices& services) {
    const bool keepsProject =
        target.mediaCount < 2 && (services.projectsEnabled ? services.projectsEnabled() : true);
    auto finished = [target, dismiss = std::move(dismiss), isSaving = std::move(isSaving), services,
                     keepsProject](Expected<void> result) {
        if (isSaving)
            isSaving(false);
        if (!result) {
            VELISTO_LOG_ERROR("Failed to save on exit: ", result.error().description);
            if (target.alert)
                target.alert->error.send(result.error());
            return;
        }
        if (keepsProject && target.enqueueGradedPreviewRender)
            target.enqueueGradedPreviewRender();
        exitEditor(target, dismiss, services);
    };
    const auto& save = keepsProject ? target.saveProject : target.savePreset;
    if (save)
        save(std::move(finished));
    else
        finished({});
}

} // namespace velisto
