#include "Features/VideoDetails/CompactHost/AutoEditRunnerFactory.h"

#include "Features/DebugViews/AutoEdit/Runner/EditorAutoEditHost.h"
#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"
#include "Platform/UI/PresentationStack.h"
#include "Services/Projects/EditorHost.h"
#include "Services/Store/VelistoStore.h"

#include <QGuiApplication>
#include <QQuickWindow>

namespace velisto {

namespace {

// The app's shown window's presentation stack: the window a run records
// and shows its errors and share sheet over. Looked up when a run needs
// it, since the editor's page may not have a window when the runner is made.
PresentationStack* shownWindowStack() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (!quick || !quick->isVisible())
            continue;
        if (auto* stack = qvariant_cast<PresentationStack*>(quick->property("presentationStack")))
            return stack;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<AutoEditRunner> makeAutoEditRunner(EditorHost& host) {
    EditorAutoEditHost::Dependencies dependencies;
    dependencies.renderPipelineType = [] { return VelistoStore::shared().renderPipelineType(); };
    dependencies.findPresentationStack = shownWindowStack;
    return LiveAutoEditRunner::create(
        std::make_shared<EditorAutoEditHost>(host.videoPlayer(), std::move(dependencies)));
}

} // namespace velisto
