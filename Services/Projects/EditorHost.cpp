/*
 * Opens an editor over a media selection and ties its view models, project handling, share sheet
 * and app-wide signals together. create() checks the required stores and makes the gallery view
 * model; the constructor then makes the project editing, the media view model that restores
 * through it, and the bindings, and selects the opening item last. From then on, index changes
 * flow from the gallery to the media view model, and share requests flow from the app store to the
 * sheet. close() cuts these links before it tells the presenter, and a posted share answer checks
 * a life flag before it touches the host.
 */
#include "Services/Projects/EditorHost.h"

#include "CoreFolder/RenderController/PipelineRenderEngine.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/UI/ErrorAlertViewModel.h"
#include "Platform/UI/ShareService.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/ExternalMediaAccessFactory.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"

namespace velisto {

Expected<std::unique_ptr<EditorHost>> EditorHost::create(const VelistoStore::MediaSelection& selection,
                                                         Dependencies dependencies) {
    // Checked here because the constructor dereferences both stores and has no way to return an
    // error.
    if (!dependencies.store || !dependencies.projectStore)
        return makeError("Velisto.EditorHost", 1, "The editor could not be opened.", "missing store");
    if (!dependencies.defaults)
        dependencies.defaults = &DefaultsStore::standard();
    auto viewModel = ViewDetailsViewModel::create(*dependencies.store, selection.items,
                                                  selection.initialIndex, *dependencies.defaults);
    if (!viewModel)
        return std::unexpected(viewModel.error());
    // A plain new, since std::make_unique cannot reach the private constructor.
    return std::unique_ptr<EditorHost>(
        new EditorHost(selection, std::move(dependencies), std::move(*viewModel)));
}

EditorHost::EditorHost(const VelistoStore::MediaSelection& selection, Dependencies dependencies,
                       std::unique_ptr<ViewDetailsViewModel> viewModel)
    : m_deps(std::move(dependencies)), m_openedProject(selection.project),
      m_shareService(std::make_unique<ShareService>()), m_alert(std::make_shared<ErrorAlertModel>()),
      m_alertViewModel(std::make_unique<ErrorAlertViewModel>(*m_alert)), m_viewModel(std::move(viewModel)) {
    if (!m_deps.notifications)
        m_deps.notifications = &NotificationCenter::defaultCenter();
    // Read once: the property is CONSTANT, so a setting changed later applies to the next editor.
    m_useCompactUI = m_deps.useCompactUI ? m_deps.useCompactUI() : AppSettings::useCompactUI().value();
    VelistoStore& store = *m_deps.store;

    // The callbacks below hold the app store by reference, so it must outlive this host.
    m_projects = std::make_unique<ProjectEditing>(ProjectEditing::Dependencies{
        .store = m_deps.projectStore,
        .bookmarks = &BookmarkStore::shared(),
        // The app's list reload (the dashboard's, where the shell set it).
        .reloadProjects = [&store](std::function<void()> done) { store.loadProjects(std::move(done)); },
        .projectsEnabled = m_deps.projectsEnabled,
        .renderPipelineType = [&store] { return store.renderPipelineType(); },
        .engineFactory = makePipelineEngineFactory(store.lutsStore()),
        .dispatcher = m_deps.dispatcher,
    });

    // The media view model exists only after its dependencies are made, so
    // the restore finds it through this slot.
    auto slot = std::make_shared<std::weak_ptr<VideoControllerViewModel>>();
    VideoControllerDependencies deps;
    deps.dispatcher = m_deps.dispatcher;
    deps.renderContext = m_deps.renderContext;
    deps.lutsStore = store.lutsStore();
    deps.savedLutCandidates = [&store] { return store.lutCandidates(); };
    deps.renderPipelineType = [&store] { return store.renderPipelineType(); };
    deps.alert = m_alert;
    deps.externalMedia = makeExternalMediaAccess(m_photoAssets, BookmarkStore::shared());
    deps.playerOptions = m_deps.playerOptions;
    // Copied before restoreProject is set; a later copy would carry this project's restore into a
    // second editor.
    m_editorDependencies = deps;
    if (m_openedProject)
        deps.restoreProject = m_projects->restoreDependency(slot, *m_openedProject);
    m_videoPlayer = VideoControllerViewModel::create(
        m_viewModel->inputs(), static_cast<int>(m_viewModel->currentIndex()), std::move(deps));
    *slot = m_videoPlayer;
    // Set before selectInput() below, so restorePending() already holds when the first player
    // arrives and that player is not rewound.
    if (m_openedProject)
        m_videoPlayer->setPendingProject(m_openedProject->id);

    setupBindings();
    // Comes after setupBindings(), so the handlers are in place for whatever this selection
    // changes.
    m_videoPlayer->selectInput(static_cast<int>(m_viewModel->currentIndex()), true);
}

EditorHost::~EditorHost() {
    *m_alive = false;
    // Needed here too, since a host can be released without close().
    m_subscriptions.clear();
    if (m_deps.store)
        m_deps.store->setMediaEditorActive(false);
    VELISTO_LOG_DEBUG("EditorHost deinit");
}

QString EditorHost::screenName() const {
    return QString::fromUtf8(m_useCompactUI ? kCompactScreenName : kClassicScreenName);
}

QStringList EditorHost::mediaNames() const {
    QStringList names;
    for (const auto& medium : m_viewModel->inputs())
        names << QString::fromStdString(medium.url.filename().string());
    return names;
}

bool EditorHost::hasUnsavedEdits() const {
    // Compares depths, not contents: with a baseline of 3, a history of 4 or of 2 counts as
    // edited, and one of 3 does not.
    return m_videoPlayer && m_videoPlayer->renderController().filtersHistory().size() !=
                                static_cast<std::size_t>(m_videoPlayer->baselineHistoryDepth);
}

bool EditorHost::restorePending() const {
    // A restore has two stretches: the project waits in the media view model first, then
    // ProjectEditing counts it as running.
    return m_videoPlayer->pendingProject().has_value() || m_projects->isRestoring();
}

void EditorHost::setupBindings() {
    m_lastIndex = static_cast<int>(m_viewModel->currentIndex());
    // A failed save on exit is shown in the alert and keeps the editor.
    m_subscriptions.add(m_alert->error.subscribe([this](const std::optional<Error>& error) {
        // A cleared alert arrives as an empty value and declines nothing.
        if (error)
            declineExit();
    }));
    connect(m_viewModel.get(), &ViewDetailsViewModel::currentIndexWritten, this, &EditorHost::indexChanged);

    m_subscriptions.add(m_videoPlayer->onChange([this](VideoControllerProperty property) {
        if (property != VideoControllerProperty::videoPlayer || !m_videoPlayer->videoPlayer())
            return;
        if (m_videoPlayer->videoPlayer().get() == m_rewoundPlayer)
            return;
        // Noted even while a restore is pending. Otherwise a later notice about the same player
        // would rewind it and lose the restored playhead.
        m_rewoundPlayer = m_videoPlayer->videoPlayer().get();
        if (!restorePending())
            rewindPlayer();
    }));

    VelistoStore& store = *m_deps.store;
    m_subscriptions.add(store.onShareVideo.subscribe([this](const std::filesystem::path& file) {
        // The answer may come on any thread, so the life flag is read and share() is called only
        // in the posted step on the main thread.
        auto answered = [alive = std::weak_ptr<bool>(m_alive), dispatcher = m_deps.dispatcher, this, file] {
            MainDispatcher& main = dispatcher ? *dispatcher : mainDispatcher();
            main.post([alive, this, file] {
                if (auto living = alive.lock(); living && *living)
                    share(file);
            });
        };
        // The answer's content is not looked at: the file is shared whether or not access was
        // granted.
        if (m_deps.requestAddOnlyAuthorization)
            m_deps.requestAddOnlyAuthorization(std::move(answered));
        else
            PhotoAuthorization::request(
                PhotoAccessLevel::addOnly,
                [answered = std::move(answered)](PhotoAuthorizationStatus) { answered(); });
    }));
    m_subscriptions.add(store.shareURL.subscribe([this](const std::filesystem::path& file) { share(file); }));

    NotificationCenter& notifications = *m_deps.notifications;
    // The settings post inside their assignment; the re-render runs after it
    // returns, and not at all once the editor is gone.
    std::weak_ptr<VideoControllerViewModel> player = m_videoPlayer;
    m_subscriptions.add(notifications.observe(NotificationName::previewQualityChanged, [player] {
        mainDispatcher().post([player] {
            if (auto strong = player.lock())
                strong->previewQualityChanged();
        });
    }));
    m_subscriptions.add(notifications.observe(NotificationName::highlightsShadowsPathChanged, [player] {
        mainDispatcher().post([player] {
            if (auto strong = player.lock())
                strong->highlightsShadowsPathChanged();
        });
    }));
}

void EditorHost::indexChanged(int index) {
    if (m_lastIndex == index)
        return;
    m_lastIndex = index;
    m_videoPlayer->selectInput(index, false);
    // A player that is already there is rewound now; one that appears later is handled by the
    // onChange handler.
    if (m_videoPlayer->videoPlayer())
        rewindPlayer();
    // The LUT thumbnails follow the new medium.
    m_deps.store->onMediaChanged.send();
}

LutRenderConfig EditorHost::lutRenderConfig() const {
    return {m_viewModel->renderer(), m_viewModel->inputImage(), m_videoPlayer->colorSpace()};
}

void EditorHost::rewindPlayer() {
    const auto& player = m_videoPlayer->videoPlayer();
    if (!player)
        return;
    player->pause();
    // Exact, so the video stands at its very start and not at a nearby key frame.
    player->seek(0, SeekTolerance::exact());
}

void EditorHost::share(const std::filesystem::path& file) {
    if (!m_presented)
        return;
    m_shareService->setFileUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    // A file that comes while the sheet is open replaces the URL without a second signal.
    if (!m_sharePresented) {
        m_sharePresented = true;
        emit shareChanged();
    }
}

void EditorHost::dismissShare() {
    if (!m_sharePresented)
        return;
    m_sharePresented = false;
    emit shareChanged();
}

void EditorHost::close() {
    // Makes a second call harmless, so closed() is emitted once.
    if (!m_presented)
        return;
    m_subscriptions.clear();
    // This link is a Qt connection and not in the subscription bag, so it is cut separately.
    disconnect(m_viewModel.get(), nullptr, this, nullptr);
    dismissShare();
    m_presented = false;
    emit presentedChanged();
    // Emitted last, because the presenter releases the host in answer to it.
    emit closed();
}

} // namespace velisto
