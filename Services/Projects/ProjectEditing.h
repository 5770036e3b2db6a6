#pragma once

// Saving the open edit of one editor as a project, restoring a project into
// it, and the graded preview of the saved project. One ProjectEditing serves
// one editor's VideoControllerViewModel; it keeps the record of the
// project the edit belongs to (the view model keeps only its id in
// `currentProject`).
//
// Threads: every member is called on the main thread, where all editor
// state is read and written. Folder creation, image encoding, the medium
// copy, the mask PNGs, the project file and index, and the preview render run
// on this object's worker; their results come back through the main
// dispatcher. Worker tasks hold neither this object nor the view model, so
// both are always destroyed on the main thread; the destructor lets the
// worker finish what it was given (a started preview is written) and joins.
//
// Graded previews are chained through the view model's `currentSaveTask`:
// each request starts when the one before has finished, and the handle of
// the newest one lets the editor's exit path run after it. Nothing on the
// main thread ever waits for the worker.

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Services/Projects/ProjectRecords.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace velisto {

class BookmarkStore;
class ProjectStore;
class SerialExecutor;

// The project images are at most this many pixels on the longer side.
inline constexpr int kProjectImageMaxSide = 512;
inline constexpr double kProjectImageQuality = 0.85;

// A new project's name: the file name without extension, trimmed, or the
// localised "Project" when nothing is left.
std::string projectName(const std::filesystem::path& mediumURL);
// A picture of `width` x `height` bounded to kProjectImageMaxSide: both
// sides scaled by the same factor, each at least 1; smaller ones unchanged.
PixelSize boundedProjectImageSize(int width, int height);

// The reference a new project keeps to its medium, copying the file into
// the project folder where the medium is not used where it lies:
// - a Photos photo, or a Photos video used in place: the asset;
// - a file used where it lies (no asset identifier): its bookmark, written to "source.bookmark";
//   a medium without stored bookmark data gets one made from its file (and
//   stored under its id); when neither works, or "source.bookmark" cannot be
//   written, the save fails: a reference without its bookmark file could not
//   reopen after the next launch;
// - everything else: a copy in the project folder.
// Blocking: call it on a worker.
Expected<MediaRef> makeMediaRef(const VSModels::PhotoPickerModel& medium, const std::string& projectID,
                                ProjectStore& store, BookmarkStore& bookmarks);

class ProjectEditing {
public:
    struct Dependencies {
        // Required; must outlive this object.
        ProjectStore* store = nullptr;
        // Default: the shared bookmark store.
        BookmarkStore* bookmarks = nullptr;
        // Reloads the app's project list (main thread) and calls `done` when
        // the new list is out. May be empty.
        std::function<void(std::function<void()> done)> reloadProjects;
        // Whether projects are kept at all (the new dashboard is in use).
        // Default: the "useNewDashboard" setting.
        std::function<bool()> projectsEnabled;
        // The app store's live form; default: always version2.
        std::function<RenderPipelineType()> renderPipelineType;
        // Makes the engine of the preview renderer. Default: the view
        // model's render controller's factory.
        EditRenderEngineFactory engineFactory;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
    };
    using Done = std::function<void(Expected<void>)>;

    explicit ProjectEditing(Dependencies dependencies);
    ~ProjectEditing();
    ProjectEditing(const ProjectEditing&) = delete;
    ProjectEditing& operator=(const ProjectEditing&) = delete;

    // The project the open edit belongs to; none for an edit never saved.
    const std::optional<SavedProjectValue>& currentProject() const { return m_currentProject; }
    // A restore has started and not yet finished.
    bool isRestoring() const { return m_restoring > 0; }

    // Saves the edit of `vm` as its current project (a new one when there is
    // none): thumbnail, medium reference, drawn-mask PNGs, then "project.json"
    // and the index. `done` runs on the main thread; on success the view
    // model's and this object's current project are the saved one and the
    // project list reloads. Nothing is saved (and `done` gets success) when
    // projects are off or several media are open. A failed first save
    // leaves no project folder behind. `done` is dropped when this object
    // is gone by then.
    void saveProject(VideoControllerViewModel& vm, Done done = {});

    // Makes `project` the current one and restores its edit into `vm` (mask
    // layers with their painted images, filters as one history entry, the
    // switched-off filters, then the playhead of a video or a fresh preview
    // of a photo). Returns at once; `done` runs on the main thread when the
    // restore is complete. Missing mask images are skipped.
    void restoreProject(VideoControllerViewModel& vm, const SavedProjectValue& project,
                        std::function<void()> done = {});
    // The view model's `restoreProject` dependency: restores `project` when
    // the view model asks for its id. Holds this object and the view model
    // weakly (`vm` is set later, once the view model exists).
    std::function<void(const std::string&)>
    restoreDependency(std::shared_ptr<std::weak_ptr<VideoControllerViewModel>> vm, SavedProjectValue project);

    // Writes the painted images of the layers' drawn masks as
    // "masks/<id>.png" and removes the PNGs of drawn masks that no longer
    // exist. Never fails: problems are logged. `done` runs on the main thread.
    void persistDrawMaskImages(VideoControllerViewModel& vm,
                               const std::vector<ImageLayers::Container>& layers,
                               const std::string& projectID, std::function<void()> done);

    // Queues one graded preview of the current project on `vm`'s
    // `currentSaveTask` chain (nothing when projects are off or several
    // media are open). The preview is the current photo, or the video frame
    // at the playhead, graded with every filter and mask and without the
    // before/after split, at most kProjectImageMaxSide pixels, written as
    // "preview.jpg"; then the project list reloads. A failure is logged
    // ("Graded preview render failed: ...") and leaves no preview.
    void enqueueGradedPreviewRender(VideoControllerViewModel& vm);

private:
    struct SaveState;
    struct PreviewRequest;
    void continueSave(std::weak_ptr<VideoControllerViewModel> vm, std::shared_ptr<SaveState> state);
    void finishSave(std::shared_ptr<SaveState> state, Expected<void> result);
    void renderGradedPreview(VideoControllerViewModel& vm, std::function<void()> finished);
    void restoreMaskLayers(VideoControllerViewModel& vm, const SavedProjectValue& project,
                           std::function<void()> done);
    // Runs `work` on the worker, then `then` with its result on the main
    // thread while this object lives.
    template <class T>
    void onWorker(std::function<T()> work, std::function<void(T)> then);
    bool projectsEnabled() const;

    Dependencies m_deps;
    // Null: the process-wide dispatcher, looked up at each post.
    MainDispatcher* m_dispatcher;
    std::optional<SavedProjectValue> m_currentProject;
    int m_restoring = 0;
    // Read by posted main-thread steps, which run only while it is true.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Used on the worker only (one renderer per thread).
    std::unique_ptr<EditRenderer> m_previewRenderer;
    // Declared last: joined first, while everything its tasks use exists.
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
