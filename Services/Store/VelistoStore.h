#pragma once

// VelistoStore: the app-wide store of what the screens show of the LUT
// library (the user's LUTs, the linked folders, the built-in categories, the
// favourites), the presets, the render-pipeline choice, the batch-edit flag,
// and the event subjects through which screens tell each other about
// reloads, shares, errors and navigation.
//
// Threads: the store belongs to the main thread. Its state is read and
// published there; published lists are replaced whole, never edited in
// place. File work (the library service) runs on a worker (`runInBackground`)
// and comes back with one main-thread step (mainDispatcher().post). Every
// asynchronous operation answers its `done` once, on the main thread; an
// answer due after the store is gone is dropped.
//
// Files: the store writes no file of its own. Favourites and "luts.json" go
// through the library service (readFavorites/writeFavorites/readLuts).
//
// The project side (the project list, the media selection) is added by the
// projects code beside the LUT side: see the marked places below.

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "CoreFolder/RenderController/RenderPipelineType.h"
#include "Presets/SavedEdit/SharedValueRecords.h"
#include "Services/Luts/LutLoader.h"
#include "Services/Projects/ProjectRecords.h"
#include "Services/Store/LutFolderTree.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Error.h"
#include "TuCommon/MenuContent.h"
#include "TuCommon/Signal.h"
#include "TuCommon/Subject.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class LUTRender;
class ProjectStore;
class TelemetryService;

// The orders of the project list; the raw values are those of the
// "projectsSort" setting (an unknown value reads as editedNewest).
enum class ProjectSort { editedNewest, editedOldest, createdNewest, createdOldest };
std::string_view rawValue(ProjectSort sort);
ProjectSort projectSortFromRawValue(std::string_view raw);

// The built-in category folders inside the "DefaultLuts" bundle, in reading
// order; `isSub` categories hold subfolders (read to any depth) and no LUTs
// of their own.
struct BundledLut {
    bool isSub = false;
    std::string path;
};
const std::vector<BundledLut>& bundledLutCategories();
inline constexpr std::string_view kDefaultLutsBundleName = "DefaultLuts";

// The built-in folders of a "DefaultLuts" bundle folder: every category that
// exists, in order, each folder with a new random id. Never fails: a missing
// bundle or category is left out. Any thread.
std::vector<VSModels::LUTFolder> loadBundledLUTs(const std::optional<std::filesystem::path>& bundle);

class VelistoStore {
public:
    using Done = std::function<void(Expected<void>)>;
    template <class T>
    using DoneWith = std::function<void(Expected<T>)>;

    struct Dependencies {
        LutLoader& loader;
        TelemetryService& telemetry;
        DefaultsStore& defaults;
        // The app's preview renderer; a deleted LUT's cached preview is
        // evicted through it. May be null (nothing to evict).
        LUTRender* previews = nullptr;
        // The "DefaultLuts" bundle folder; none when it is not installed.
        std::optional<std::filesystem::path> defaultLutsBundle;
        // The `path` of the user and favourites folders.
        std::filesystem::path applicationDirectory;
        // The loaded-LUT table the editor's renders share; null makes a new
        // one over the LUT file reader.
        std::shared_ptr<LoadedLutsStore> lutsStore;
        // Runs file work off the main thread; empty uses the store's own
        // serial worker. Tests pass their own to order the work.
        std::function<void(std::function<void()>)> runInBackground;
        // The project folder store (the service container's); null makes
        // one over the shared photo library and bookmark store.
        ProjectStore* projectStore = nullptr;
    };

    // One listed project with whether its medium can still be reached.
    struct ProjectListEntry {
        ProjectIndexEntry project;
        MediaAvailability availability = MediaAvailability::available;
        bool operator==(const ProjectListEntry&) const = default;
    };

    // Media handed to the editor. `items` is never empty and `initialIndex`
    // lies inside it; an opened project has one item and its record.
    // Selections compare by their fresh `id` alone.
    struct MediaSelection {
        std::string id;
        std::vector<VSModels::PhotoPickerModel> items;
        std::int64_t initialIndex = 0;
        std::optional<SavedProjectValue> project;
        bool operator==(const MediaSelection& other) const { return id == other.id; }
    };

    // One LUT to add: its file's contents (none when it could not be read),
    // the base name it is stored under and its kind.
    struct MultiLutRequest {
        std::optional<std::string> lut;
        std::string fileName;
        LUTType type = LUTType::cube;
    };

    // Creation: "renderVersion" is rewritten to "version2" unless it holds
    // it; batchEditEnabled takes "batch_exportSelected". Loads nothing.
    explicit VelistoStore(Dependencies dependencies);
    ~VelistoStore();
    VelistoStore(const VelistoStore&) = delete;
    VelistoStore& operator=(const VelistoStore&) = delete;

    // The app's store. The service container installs it once at launch
    // with the app's services; a call before that makes one over the
    // process's default services. Main thread.
    static VelistoStore& shared();
    static VelistoStore& installShared(Dependencies dependencies);

    // ---- Published state (main thread) -------------------------------------
    const CurrentValueSubject<std::vector<LUTValue>>& loadedLUTs() const { return m_loadedLUTs; }
    const CurrentValueSubject<std::optional<VSModels::LUTFolder>>& userLUTs() const { return m_userLUTs; }
    const CurrentValueSubject<std::vector<VSModels::LUTFolder>>& linkedSourceFolders() const {
        return m_linkedSourceFolders;
    }
    const CurrentValueSubject<std::vector<std::string>>& favLuts() const { return m_favLuts; }
    const CurrentValueSubject<std::vector<VSModels::LUTFolder>>& defaultLUTs() const { return m_defaultLUTs; }
    const CurrentValueSubject<std::vector<SavedPresetsValue>>& loadedPresets() const {
        return m_loadedPresets;
    }
    const CurrentValueSubject<std::vector<ProjectListEntry>>& loadedProjects() const {
        return m_loadedProjects;
    }
    const std::shared_ptr<LoadedLutsStore>& lutsStore() const { return m_lutsStore; }
    // The LUT folder an editor last chose, which a new editor's LUT list
    // starts from when it has none; none until a screen sets it.
    const CurrentValueSubject<std::optional<VSModels::LUTFolder>>& selectedLutFolderDuringEditing() const {
        return m_selectedLutFolderDuringEditing;
    }
    void setSelectedLutFolderDuringEditing(std::optional<VSModels::LUTFolder> folder) {
        m_selectedLutFolderDuringEditing.send(std::move(folder));
    }
    const CurrentValueSubject<RenderPipelineType>& renderPipelineContext() const {
        return m_renderPipelineContext;
    }
    const CurrentValueSubject<bool>& batchEditEnabled() const { return m_batchEditEnabled; }
    void setBatchEditEnabled(bool enabled);
    bool isMediaEditorActive() const { return m_isMediaEditorActive; }
    // Clearing it (the editor closed) also removes the temporary copies of
    // library photos that opened projects made.
    void setMediaEditorActive(bool active);
    // How many editors have opened in this process: bumped each time the
    // editor becomes active. An editor's exit clean-up compares it with the
    // count it saw, so it never clears the session of a newer editor. Any
    // thread may read it.
    std::uint64_t editorSessionCount() const { return m_editorSessionCount.load(); }
    // Imports into the editing folder under way; the exit clean-up leaves
    // the folder alone while one runs. Any thread.
    void mediaImportStarted() { ++m_runningMediaImports; }
    void mediaImportFinished() { --m_runningMediaImports; }
    bool isMediaImportRunning() const { return m_runningMediaImports.load() > 0; }

    // ---- Events (main thread; screens send and receive) --------------------
    PassthroughSubject<Error> onError;
    Signal<> onReload;
    Signal<> onMediaChanged;
    PassthroughSubject<MediaSelection> onSelected;
    PassthroughSubject<std::filesystem::path> onShareVideo;
    PassthroughSubject<std::filesystem::path> shareURL;
    Signal<> onDashboardImageChanged;
    Signal<> onNavigateBack;

    // ---- Library operations -------------------------------------------------
    // Rebuilds every LUT list on the worker and publishes them in one step,
    // in this order: loadedPresets, defaultLUTs, favLuts, userLUTs,
    // linkedSourceFolders, loadedLUTs. A failed load of the stored LUTs
    // publishes nothing. Files that cannot be read (and skipped records)
    // are reported through reportReadProblems(). Of overlapping reloads only the newest publishes;
    // an older one answers with the result it had, publishing nothing.
    void reloadLUTs(Done done = {});
    // reloadLUTs(), then onReload when it succeeded.
    void reload(Done done = {});
    std::vector<VSModels::LUTFolder> loadBundledLUTs() const;

    bool isFavorite(const std::optional<std::filesystem::path>& url) const;
    // Toggles from `isFavorite` (the state isFavorite() reported). Refused,
    // with favLuts unchanged and the error on onError, when "favorites.json"
    // cannot be read: rewriting it from nothing would lose every favourite.
    void setFavorite(const std::optional<std::filesystem::path>& url, bool isFavorite);
    // Deletes the LUT (file, record, favourite mark), evicts its cached
    // preview, then reloads the projects and the library. Never fails; a
    // failed deletion is logged.
    void deleteLut(const std::optional<std::filesystem::path>& url);
    // Stores every request (a failure does not stop the others), reloads
    // once, sends onReload, then answers with the collected errors.
    void addluts(std::vector<MultiLutRequest> requests, Done done = {});

    void addLinkedLutFolder(const std::filesystem::path& url, DoneWith<FolderSyncResult> done = {});
    void syncLinkedLutFolder(const std::string& sourceID, const std::optional<FolderSyncSelection>& selection,
                             DoneWith<FolderSyncResult> done = {});
    void removeLinkedLutFolder(const std::string& sourceID, Done done = {});
    // A failed load gives an empty list. Sends no onReload.
    void reloadPresets(Done done = {});
    // Runs one preset operation of the library service (save, duplicate,
    // delete) on the worker and answers with its result on the main thread.
    void performPresetOperation(std::function<Expected<void>(LutLoader&)> operation, Done done = {});

    // "Added a, Updated u, Unchanged c" then ", Removed r" when r > 0 and
    // ", Failed f" when f > 0.
    static std::string syncSummary(const FolderSyncResult& result);

    // Says what the store's files hold that could not be read, for one
    // source of them ("library", "projects"): logged as errors and shown in
    // the app's alert (onError, one alert for all), once. The same problems
    // again say nothing; none clears them, so a later one is said anew.
    // reloadLUTs() and loadProjects() report theirs. Main thread.
    void reportReadProblems(const std::string& source, std::vector<Error> problems);

    // Called after a LUT deletion to reload the project list; the store
    // sets it to loadProjects() when it is made.
    std::function<void()> reloadProjects;

    // ---- Projects and media selection (main thread) ------------------------
    ProjectStore& projectStore() const { return *m_projectStore; }
    // Sends a selection of fresh media (nothing for no items), marks the
    // editor active and logs "editor_session_started".
    void selectMedia(std::vector<VSModels::PhotoPickerModel> items, std::int64_t initialIndex);
    void logEditorSessionStarted(const std::vector<VSModels::PhotoPickerModel>& items) const;
    // Rebuilds loadedProjects from the index with every entry's availability
    // (checked in parallel), sorted by the "projectsSort" setting. Of
    // overlapping loads only the newest publishes.
    void loadProjects(std::function<void()> done = {});
    void setProjectSortMode(ProjectSort sort);
    // Reads the project without creating anything, resolves its medium and
    // sends a selection; on failure sends "Source media unavailable" on
    // onError and reloads the list.
    void openProject(const ProjectIndexEntry& entry, std::function<void()> done = {});
    void duplicateProject(const ProjectIndexEntry& entry, std::function<void()> done = {});

    // Worker side: the editor item of a saved project's medium, none when it
    // cannot be reached. Library photos are copied to "project-<id>.<type>"
    // in the app's temporary folder (named by the detected type).
    std::optional<VSModels::PhotoPickerModel> photoPickerModel(const SavedProjectValue& project);
    std::optional<VSModels::PhotoPickerModel>
    photoPickerModelForLibraryPhoto(const std::string& localIdentifier);

    // ---- Folder trees and menus (main thread, computed on each call) -------
    LutLibraryView libraryView() const;
    VSModels::LUTFolder favoritesFolder() const;
    // Nothing in the app calls it yet (the menus walk libraryView()): kept as
    // the documented flat list of the built-in LUTs.
    std::vector<LUTValue> allDefaultLUTs() const;
    std::optional<VSModels::LUTFolder> folder(const std::string& withID) const;
    std::optional<std::string> folderPath(const std::string& forID, const std::string& separator) const;
    std::vector<LUTValue> luts(const std::optional<VSModels::LUTFolder>& in) const;
    std::vector<MenuContent> lutFolderMenu() const;
    std::vector<MenuContent> lutFolderMenuContents() const;

    // For the editor: the library's lookup order of saved LUTs and the
    // render pipeline choice.
    std::vector<LUTValue> lutCandidates() const;
    RenderPipelineType renderPipelineType() const { return m_renderPipelineContext.value(); }

    LutLoader& loader() const { return m_deps.loader; }
    TelemetryService& telemetry() const { return m_deps.telemetry; }
    LUTRender* previews() const { return m_deps.previews; }

private:
    struct Worker;
    struct ReloadResult;

    void runInBackground(std::function<void()> work);
    // Runs `task` on the main thread while the store lives.
    void postToMain(std::function<void()> task) const;
    ReloadResult loadLibrary() const;
    void publish(ReloadResult result);
    void afterLinkedOperation(Expected<FolderSyncResult> result, DoneWith<FolderSyncResult> done);

    Dependencies m_deps;
    std::shared_ptr<LoadedLutsStore> m_lutsStore;
    std::unique_ptr<Worker> m_worker;
    // Shared with posted tasks, which run only while it is true.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::uint64_t m_reloadGeneration = 0;

    CurrentValueSubject<std::vector<LUTValue>> m_loadedLUTs;
    CurrentValueSubject<std::optional<VSModels::LUTFolder>> m_userLUTs;
    CurrentValueSubject<std::vector<VSModels::LUTFolder>> m_linkedSourceFolders;
    CurrentValueSubject<std::vector<std::string>> m_favLuts;
    CurrentValueSubject<std::vector<VSModels::LUTFolder>> m_defaultLUTs;
    CurrentValueSubject<std::vector<SavedPresetsValue>> m_loadedPresets;
    CurrentValueSubject<std::optional<VSModels::LUTFolder>> m_selectedLutFolderDuringEditing;
    CurrentValueSubject<RenderPipelineType> m_renderPipelineContext{RenderPipelineType::version2};
    CurrentValueSubject<bool> m_batchEditEnabled{false};
    bool m_isMediaEditorActive = false;
    std::atomic<std::uint64_t> m_editorSessionCount{0};
    std::atomic<int> m_runningMediaImports{0};
    CurrentValueSubject<std::vector<ProjectListEntry>> m_loadedProjects;
    std::uint64_t m_projectsGeneration = 0;
    std::map<std::string, std::vector<Error>> m_reportedReadProblems;
    std::unique_ptr<ProjectStore> m_ownProjectStore;
    ProjectStore* m_projectStore = nullptr;
    // Temporary copies of library photos, removed when the editor closes.
    // Written on workers, hence the lock.
    std::shared_ptr<struct TemporaryCopies> m_temporaryCopies;
};

// Orders the list in place by the sort's one date field; stable, so equal
// dates keep their relative order.
void sortProjects(std::vector<VelistoStore::ProjectListEntry>& entries, ProjectSort sort);

} // namespace velisto
