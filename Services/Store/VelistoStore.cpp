#include "Services/Store/VelistoStore.h"

#include "Services/Projects/ProjectStore.h"
#include "Services/Store/TemporaryCopies.h"

#include "CoreFolder/LUTRender/LUTRender.h"
#include "GradingTools/Values/ModuleResources.h"
#include "Presets/SavedEdit/SavedLutResolution.h"
#include "Services/Luts/CubeFile.h"
#include "Services/Luts/LutFileReader.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Presets/DefaultLooks.h"
#include "Services/Store/LutFolderMenus.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

namespace velisto {

struct VelistoStore::Worker {
    SerialExecutor executor{"store-io"};
};

// Everything one reload read, published in one main-thread step.
struct VelistoStore::ReloadResult {
    std::uint64_t generation = 0;
    Expected<void> status;
    std::vector<SavedPresetsValue> presets;
    std::vector<VSModels::LUTFolder> defaults;
    std::vector<std::string> favorites;
    VSModels::LUTFolder userLUTs;
    std::vector<VSModels::LUTFolder> linked;
    std::vector<LUTValue> luts;
    // What could not be read, said once in the app's alert.
    std::vector<Error> problems;
};

VelistoStore::VelistoStore(Dependencies dependencies)
    : m_deps(std::move(dependencies)),
      m_lutsStore(m_deps.lutsStore ? m_deps.lutsStore : std::make_shared<LoadedLutsStore>(lutFileReader())) {
    if (!m_deps.runInBackground)
        m_worker = std::make_unique<Worker>();

    // Only the grading pipeline's filter set is rendered now: any other
    // stored choice is rewritten.
    UserDefault<std::string> renderVersion(AppSettings::renderVersion().key(),
                                           AppSettings::renderVersion().defaultValue(), m_deps.defaults);
    if (renderVersion.value() != rawValue(RenderPipelineType::version2))
        renderVersion.setValue(std::string(rawValue(RenderPipelineType::version2)));

    UserDefault<bool> batchExport(AppSettings::batchExportSelected().key(),
                                  AppSettings::batchExportSelected().defaultValue(), m_deps.defaults);
    m_batchEditEnabled.send(batchExport.value());

    if (m_deps.projectStore) {
        m_projectStore = m_deps.projectStore;
    } else {
        m_ownProjectStore = std::make_unique<ProjectStore>();
        m_projectStore = m_ownProjectStore.get();
    }
    m_temporaryCopies = std::make_shared<TemporaryCopies>();
    reloadProjects = [this] { loadProjects(); };
}

VelistoStore::~VelistoStore() {
    *m_alive = false;
    // Work already queued finishes while the dependencies still live; its
    // answers are dropped.
    m_worker.reset();
}

namespace {

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<VelistoStore>& sharedSlot() {
    static std::unique_ptr<VelistoStore> store;
    return store;
}

// The process's default services, for a shared() asked before the service
// container installed its store.
struct DefaultStoreServices {
    std::unique_ptr<RemoteLutLoader> loader;
    std::shared_ptr<LoadedLutsStore> lutsStore;
    LutRenderCaches caches;
};

} // namespace

VelistoStore& VelistoStore::installShared(Dependencies dependencies) {
    std::lock_guard lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot) {
        slot = std::make_unique<VelistoStore>(std::move(dependencies));
        // At exit the store goes first: its queued work still runs against
        // its dependencies, the process-wide services made before it (and
        // so destroyed after this handler runs).
        std::atexit([] {
            std::unique_ptr<VelistoStore> store;
            {
                std::lock_guard lock(sharedMutex());
                store = std::move(sharedSlot());
            }
        });
    }
    return *slot;
}

VelistoStore& VelistoStore::shared() {
    {
        std::lock_guard lock(sharedMutex());
        if (auto& slot = sharedSlot())
            return *slot;
    }
    static DefaultStoreServices services = [] {
        DefaultStoreServices made;
        RemoteLutLoaderOptions options;
        options.onReload = [] { mainDispatcher().post([] { VelistoStore::shared().onReload.send(); }); };
        // The store never changes its pipeline after creation, so reading
        // it from the library's worker is safe.
        options.builtInPresets = [] {
            return loadDefaultLooks(VelistoStore::shared().renderPipelineType(), std::nullopt);
        };
        made.loader = std::make_unique<RemoteLutLoader>(std::move(options));
        made.lutsStore = std::make_shared<LoadedLutsStore>(lutFileReader());
        made.caches = makeLutRenderCaches(made.lutsStore);
        return made;
    }();
    const auto candidates = moduleBundleCandidates();
    auto bundle = findBundle(kDefaultLutsBundleName, candidates);
    return installShared(Dependencies{
        .loader = *services.loader,
        .telemetry = TelemetryService::shared(),
        .defaults = DefaultsStore::standard(),
        .previews = services.caches.previews.get(),
        .defaultLutsBundle = bundle ? std::optional(bundle->root) : std::nullopt,
        .applicationDirectory =
            appDirectory(AppDirectory::ApplicationSupport).value_or(std::filesystem::path()),
        .lutsStore = services.lutsStore,
        .runInBackground = {},
    });
}

void VelistoStore::setBatchEditEnabled(bool enabled) {
    // The flag leads when turning on and follows when turning off, so a
    // screen never sees batch editing on without the setting behind it.
    UserDefault<bool> batchExport(AppSettings::batchExportSelected().key(),
                                  AppSettings::batchExportSelected().defaultValue(), m_deps.defaults);
    if (enabled) {
        m_batchEditEnabled.send(true);
        batchExport.setValue(true);
    } else {
        batchExport.setValue(false);
        m_batchEditEnabled.send(false);
    }
}

void VelistoStore::runInBackground(std::function<void()> work) {
    if (m_deps.runInBackground)
        m_deps.runInBackground(std::move(work));
    else
        m_worker->executor.submit(std::move(work));
}

void VelistoStore::postToMain(std::function<void()> task) const {
    mainDispatcher().post([alive = m_alive, task = std::move(task)] {
        if (*alive)
            task();
    });
}

// ---- Reload ---------------------------------------------------------------

VelistoStore::ReloadResult VelistoStore::loadLibrary() const {
    ReloadResult result;
    result.defaults = loadBundledLUTs();

    auto luts = m_deps.loader.loadLuts();
    if (!luts) {
        result.status = std::unexpected(luts.error());
        result.problems.push_back(luts.error());
        return result;
    }
    result.luts = std::move(*luts);
    result.problems = m_deps.loader.readProblems();

    auto records = m_deps.loader.readLuts();
    if (!records)
        result.problems.push_back(records.error());
    std::vector<LutInfo> sorted = records ? std::move(*records) : std::vector<LutInfo>{};
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const LutInfo& a, const LutInfo& b) { return a.createdAt > b.createdAt; });

    auto sources = m_deps.loader.loadLinkedSources();
    if (!sources)
        result.problems.push_back(sources.error());

    if (auto favorites = m_deps.loader.readFavorites())
        result.favorites.assign(favorites->paths.begin(), favorites->paths.end());
    else
        result.problems.push_back(favorites.error());

    result.presets = m_deps.loader.loadPresets().value_or(std::vector<SavedPresetsValue>{});

    // Walking newest first, a later (older) record replaces an earlier one:
    // among duplicates the oldest decides.
    std::map<std::string, const LutInfo*> byPath;
    for (const auto& record : sorted)
        byPath[record.path] = &record;

    std::map<std::string, std::vector<LinkedLutEntry>> linkedEntries;
    VSModels::LUTFolder user;
    for (const auto& lut : result.luts) {
        const auto found = byPath.find(lut.path.filename().string());
        if (found != byPath.end() && found->second->sourceID)
            linkedEntries[*found->second->sourceID].push_back({lut, found->second->sourceRelativePath});
        else
            user.luts.push_back(lut);
    }
    for (const auto& source : sources.value_or(std::vector<LinkedLutSource>{}))
        result.linked.push_back(buildLinkedFolderTree(source, linkedEntries[source.id]));

    user.id = kUserLutsFolderID;
    user.path = m_deps.applicationDirectory;
    user.name = localized("User LUTs");
    result.userLUTs = std::move(user);
    return result;
}

void VelistoStore::publish(ReloadResult result) {
    m_loadedPresets.send(std::move(result.presets));
    m_defaultLUTs.send(std::move(result.defaults));
    m_favLuts.send(std::move(result.favorites));
    m_userLUTs.send(std::move(result.userLUTs));
    m_linkedSourceFolders.send(std::move(result.linked));
    m_loadedLUTs.send(std::move(result.luts));
}

void VelistoStore::reloadLUTs(Done done) {
    const std::uint64_t generation = ++m_reloadGeneration;
    runInBackground([this, alive = m_alive, generation, done = std::move(done)]() mutable {
        if (!*alive)
            return;
        auto result = std::make_shared<ReloadResult>(loadLibrary());
        result->generation = generation;
        postToMain([this, result, done = std::move(done)] {
            const auto status = result->status;
            // A newer reload started after this one: its lists are the ones to show.
            if (result->generation == m_reloadGeneration) {
                reportReadProblems("library", std::move(result->problems));
                if (status)
                    publish(std::move(*result));
            }
            if (done)
                done(status);
        });
    });
}

void VelistoStore::reload(Done done) {
    // A failure is a file that cannot be read, which reloadLUTs has said.
    reloadLUTs([this, done = std::move(done)](Expected<void> result) {
        if (result)
            onReload.send();
        if (done)
            done(result);
    });
}

void VelistoStore::reportReadProblems(const std::string& source, std::vector<Error> problems) {
    auto& reported = m_reportedReadProblems[source];
    if (problems == reported)
        return;
    reported = problems;
    if (problems.empty())
        return;
    for (const Error& problem : problems)
        VELISTO_LOG_ERROR(problem.description, " ", problem.detail);
    if (problems.size() == 1) {
        onError.send(problems.front());
        return;
    }
    // One alert for them all: each file's title and what it says.
    Error all = problems.front();
    all.description = localized("Files unreadable");
    all.recoverySuggestion.clear();
    for (const Error& problem : problems)
        all.recoverySuggestion += (all.recoverySuggestion.empty() ? "" : "\n\n") + problem.description +
                                  "\n" + problem.recoverySuggestion;
    onError.send(all);
}

std::vector<VSModels::LUTFolder> VelistoStore::loadBundledLUTs() const {
    return velisto::loadBundledLUTs(m_deps.defaultLutsBundle);
}

// ---- Favourites, deleting, adding -------------------------------------------

bool VelistoStore::isFavorite(const std::optional<std::filesystem::path>& url) const {
    if (!url)
        return false;
    const auto name = url->filename().string();
    const auto& favorites = m_favLuts.value();
    return std::find(favorites.begin(), favorites.end(), name) != favorites.end();
}

void VelistoStore::setFavorite(const std::optional<std::filesystem::path>& url, bool isFavorite) {
    if (!url)
        return;
    const auto name = url->filename().string();
    auto stored = m_deps.loader.readFavorites();
    if (!stored) {
        VELISTO_LOG_ERROR("Failed to write favorites.json: ", stored.error().description);
        onError.send(stored.error());
        return;
    }
    auto favorites = m_favLuts.value();
    if (isFavorite) {
        std::erase(favorites, name);
        stored->paths.erase(name);
    } else {
        favorites.push_back(name);
        stored->paths.insert(name);
    }
    if (auto written = m_deps.loader.writeFavorites(*stored); !written) {
        // Not shown as changed when the file kept the old state.
        VELISTO_LOG_ERROR("Failed to write favorites.json: ", written.error().description);
        onError.send(written.error());
        return;
    }
    m_favLuts.send(std::move(favorites));
    onReload.send();
}

void VelistoStore::deleteLut(const std::optional<std::filesystem::path>& url) {
    if (!url)
        return;
    const auto deleted = m_deps.loader.deleteLut(*url);
    if (deleted && m_deps.previews)
        VELISTO_LOG_IF_FAILED(m_deps.previews->removeCachedRender(*url),
                              "The preview of a deleted LUT could not be removed");
    if (reloadProjects)
        reloadProjects();
    reload();
    if (!deleted)
        VELISTO_LOG_ERROR("Failed to delete LUT: \n ", deleted.error().description);
}

namespace {

// Why a request holds no LUT (none when it does), naming the file and, for a
// cube, what is wrong in it.
std::optional<Error> notALut(const VelistoStore::MultiLutRequest& request) {
    std::optional<std::string> why;
    if (!request.lut)
        why = "";
    else if (request.type == LUTType::cube)
        if (auto parsed = parseCubeFile(*request.lut); !parsed)
            why = parsed.error().description;
    if (!why)
        return std::nullopt;
    Error error = VelistoError(VelistoError::Kind::InvalidLUT).toError();
    error.description += " \"" + request.fileName + "\"";
    if (!why->empty())
        error.description += ": " + *why;
    return error;
}

} // namespace

void VelistoStore::addluts(std::vector<MultiLutRequest> requests, Done done) {
    runInBackground(
        [this, alive = m_alive, requests = std::move(requests), done = std::move(done)]() mutable {
            if (!*alive)
                return;
            auto errors = std::make_shared<std::vector<Error>>();
            for (const auto& request : requests) {
                // A file that is no cube (a photo chosen by mistake) is the
                // user's choice failing, not the app: it is never stored.
                if (auto refused = notALut(request)) {
                    VELISTO_LOG_WARNING("Not a LUT, not added: ", request.fileName);
                    errors->push_back(VelistoError::custom(std::move(*refused)).toError());
                    continue;
                }
                auto stored = m_deps.loader.store(*request.lut, request.fileName, request.type);
                if (!stored) {
                    VELISTO_LOG_ERROR("Error adding LUT: \n ", stored.error().description);
                    errors->push_back(VelistoError::custom(stored.error()).toError());
                }
            }
            postToMain([this, errors, done = std::move(done)]() mutable {
                reloadLUTs([this, errors, done = std::move(done)](Expected<void> reloaded) {
                    Expected<void> result;
                    if (!reloaded) {
                        result = reloaded;
                    } else {
                        onReload.send();
                        if (errors->size() == 1)
                            result = VelistoError::custom(errors->front()).unexpected();
                        else if (errors->size() > 1)
                            result = VelistoError::multiError(*errors).unexpected();
                    }
                    if (done)
                        done(result);
                });
            });
        });
}

// ---- Linked folders and presets --------------------------------------------

void VelistoStore::afterLinkedOperation(Expected<FolderSyncResult> result, DoneWith<FolderSyncResult> done) {
    if (!result) {
        if (done)
            done(result);
        return;
    }
    reloadLUTs([this, result, done = std::move(done)](Expected<void> reloaded) {
        if (reloaded)
            onReload.send();
        if (done)
            done(reloaded ? result : Expected<FolderSyncResult>(std::unexpected(reloaded.error())));
    });
}

void VelistoStore::addLinkedLutFolder(const std::filesystem::path& url, DoneWith<FolderSyncResult> done) {
    runInBackground([this, alive = m_alive, url, done = std::move(done)]() mutable {
        if (!*alive)
            return;
        auto result = m_deps.loader.linkLutFolder(url);
        postToMain([this, result = std::move(result), done = std::move(done)]() mutable {
            afterLinkedOperation(std::move(result), std::move(done));
        });
    });
}

void VelistoStore::syncLinkedLutFolder(const std::string& sourceID,
                                       const std::optional<FolderSyncSelection>& selection,
                                       DoneWith<FolderSyncResult> done) {
    runInBackground([this, alive = m_alive, sourceID, selection, done = std::move(done)]() mutable {
        if (!*alive)
            return;
        auto result = m_deps.loader.syncLinkedLutFolder(sourceID, selection);
        postToMain([this, result = std::move(result), done = std::move(done)]() mutable {
            afterLinkedOperation(std::move(result), std::move(done));
        });
    });
}

void VelistoStore::removeLinkedLutFolder(const std::string& sourceID, Done done) {
    runInBackground([this, alive = m_alive, sourceID, done = std::move(done)]() mutable {
        if (!*alive)
            return;
        auto removed = m_deps.loader.removeLinkedLutFolder(sourceID);
        postToMain([this, removed = std::move(removed), done = std::move(done)]() mutable {
            Expected<FolderSyncResult> asResult =
                removed ? Expected<FolderSyncResult>(FolderSyncResult{})
                        : Expected<FolderSyncResult>(std::unexpected(removed.error()));
            afterLinkedOperation(
                std::move(asResult), [done = std::move(done)](Expected<FolderSyncResult> result) {
                    if (done)
                        done(result ? Expected<void>() : Expected<void>(std::unexpected(result.error())));
                });
        });
    });
}

void VelistoStore::reloadPresets(Done done) {
    runInBackground([this, alive = m_alive, done = std::move(done)]() mutable {
        if (!*alive)
            return;
        auto presets = m_deps.loader.loadPresets();
        postToMain([this, presets = std::move(presets), done = std::move(done)]() mutable {
            m_loadedPresets.send(presets ? std::move(*presets) : std::vector<SavedPresetsValue>{});
            if (done)
                done({});
        });
    });
}

void VelistoStore::performPresetOperation(std::function<Expected<void>(LutLoader&)> operation, Done done) {
    runInBackground(
        [this, alive = m_alive, operation = std::move(operation), done = std::move(done)]() mutable {
            if (!*alive)
                return;
            auto result = operation(m_deps.loader);
            postToMain([result = std::move(result), done = std::move(done)] {
                if (done)
                    done(result);
            });
        });
}

std::string VelistoStore::syncSummary(const FolderSyncResult& result) {
    std::string summary = "Added " + std::to_string(result.added) + ", Updated " +
                          std::to_string(result.updated) + ", Unchanged " + std::to_string(result.unchanged);
    if (result.removed > 0)
        summary += ", Removed " + std::to_string(result.removed);
    // Failures are shown too, though the summary once left them out: it is the
    // sync's only report to the user, and a sync whose files failed must not
    // read as clean.
    if (result.failed > 0)
        summary += ", Failed " + std::to_string(result.failed);
    return summary;
}

// ---- Folder trees and menus -------------------------------------------------

LutLibraryView VelistoStore::libraryView() const {
    return LutLibraryView{m_loadedLUTs.value(), m_userLUTs.value(),    m_linkedSourceFolders.value(),
                          m_favLuts.value(),    m_defaultLUTs.value(), m_deps.applicationDirectory};
}

VSModels::LUTFolder VelistoStore::favoritesFolder() const {
    return velisto::favoritesFolder(libraryView());
}

std::vector<LUTValue> VelistoStore::allDefaultLUTs() const {
    return velisto::allDefaultLUTs(m_defaultLUTs.value());
}

std::optional<VSModels::LUTFolder> VelistoStore::folder(const std::string& withID) const {
    return folderWithID(libraryView(), withID);
}

std::optional<std::string> VelistoStore::folderPath(const std::string& forID,
                                                    const std::string& separator) const {
    return velisto::folderPath(libraryView(), forID, separator);
}

std::vector<LUTValue> VelistoStore::luts(const std::optional<VSModels::LUTFolder>& in) const {
    return lutsInFolder(in);
}

std::vector<MenuContent> VelistoStore::lutFolderMenu() const {
    return velisto::lutFolderMenu(m_defaultLUTs.value(), favoritesFolder(), m_userLUTs.value(),
                                  m_linkedSourceFolders.value());
}

std::vector<MenuContent> VelistoStore::lutFolderMenuContents() const {
    return velisto::lutFolderMenuContents(m_defaultLUTs.value());
}

std::vector<LUTValue> VelistoStore::lutCandidates() const {
    return velisto::lutCandidates(m_loadedLUTs.value(), m_defaultLUTs.value());
}

} // namespace velisto
