/*
 * Connects the home screen to the store: it owns the models of the grid, banner and galleries,
 * tracks the selected tab and the add menu, and holds the editor's host. A media selection from
 * the store builds a host; going back closes it, cleans up the session's files and caches, and may
 * ask for a review. Add menu rows leave here as action names, returned or sent with
 * importRequested. The host is given up in two ways, at once or after the current event, depending
 * on who may still be using it.
 */
#include "Features/Dashboard/Home/MainDashboardModel.h"

#include "CoreFolder/LUTRender/LUTRender.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Platform/ImageIO/ImageCache.h"
#include "Platform/UI/DeviceTraits.h"
#include "Services/Media/PreviewImage.h"

#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "Services/Telemetry/ReviewManager.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppVersion.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/FreedMemory.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Views/InterfacePictures.h"

#include <QLocale>

#include <QTimer>
#include <QVariantMap>

namespace velisto {

namespace {

constexpr int kReturnMemoryDelayMs = 1000;

// The size is passed along because a string_view need not end in a null character.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// These names are what the interface receives as a row's "action", so renaming one has to be
// matched there. With no default case, compilers that check enum switches can point out an action
// without a name.
QString actionName(AddMenuAction action) {
    switch (action) {
    case AddMenuAction::editVideo:
        return "editVideo";
    case AddMenuAction::editPhoto:
        return "editPhoto";
    case AddMenuAction::addMediaFromFiles:
        return "addMediaFromFiles";
    case AddMenuAction::addLutFolderFromFiles:
        return "addLutFolderFromFiles";
    case AddMenuAction::addCubeFromFiles:
        return "addCubeFromFiles";
    case AddMenuAction::addLutImageFromFiles:
        return "addLutImageFromFiles";
    case AddMenuAction::addLutImageFromPhotos:
        return "addLutImageFromPhotos";
    }
    return {};
}

} // namespace

MainDashboardModel::MainDashboardModel(VelistoStore& store, ProjectsViewModel& projects,
                                       PickerControllerModel& picker, std::shared_ptr<ImageCache> imageCache,
                                       QObject* parent)
    : QObject(parent), m_store(store), m_picker(picker), m_imageCache(std::move(imageCache)),
      m_projects(new ProjectsGridModel(projects, this)),
      m_photoBanner(new PhotoPermissionBannerModel(NotificationCenter::defaultCenter(), this)),
      m_lutGallery(new DashboardGalleryModel(store, this)),
      m_lutGalleryV2(new LUTGalleryV2ViewModel(
          LUTGalleryV2ViewModel::Dependencies{
              .store = &store,
              .lutRender = store.previews(),
              .inputImage = currentPreviewImage(),
              .isPad = std::unique_ptr<DeviceTraits>(
                           DeviceTraits::fromEnvironment(DeviceTraits::processEnvironment()))
                           ->isPad(),
          },
          this)) {
    m_subscriptions.add(m_store.batchEditEnabled().subscribe([this](bool) { emit batchEditChanged(); }));
    // Only the names of the user's own LUTs matter here, in the store's order. A reload that
    // leaves that list as it was emits nothing.
    m_subscriptions.add(m_store.loadedLUTs().subscribe([this](const std::vector<LUTValue>& luts) {
        QStringList names;
        for (const LUTValue& lut : luts)
            if (lut.isUserUpload)
                names << QString::fromStdString(lut.displayName());
        if (names == m_shelfLuts)
            return;
        m_shelfLuts = names;
        emit shelfChanged();
    }));
    m_subscriptions.add(m_store.onNavigateBack.connect([this] { navigatedBack(); }));
    m_subscriptions.add(m_store.onSelected.subscribe(
        [this](const VelistoStore::MediaSelection& selection) { presentEditor(selection); }));
    connect(&m_picker, &PickerControllerModel::lutImportCompleted, this, &MainDashboardModel::dismissAddMenu);
    // Runs last, since the clean-up reads the store, gallery, picker and image cache set up above.
    appeared();
}

// The clean-up of the home screen. The tab-bar home screen runs it too,
// though it is not its own: nothing else removes the temporary export copies
// and picked media, which would otherwise pile up in that mode for ever.
void MainDashboardModel::appeared() {
    // The full-screen gallery over the home screen still shows its renders.
    if (m_store.isMediaEditorActive() || m_lutGallery->galleryFullPresented())
        return;
    // A detail renderer of its own, made for this clean-up: the edit's
    // loaded LUTs, brush drawings and working folders go with the session.
    LUTRender(LUTRender::detailPreviews(), nullptr, m_store.lutsStore())
        .clearEditingSession(&MaskRendererRegistry::shared());
    // The model can be built without an image cache; the picker's files are cleaned either way.
    if (m_imageCache) {
        m_imageCache->clearMemory();
        m_imageCache->clearDisk({});
    }
    m_picker.cleanTemporaryFiles();
}

QString MainDashboardModel::actionTabTitle() const {
    return qs(velisto::actionTabTitle(m_lastSelectedTabID.toStdString()));
}

QUrl MainDashboardModel::lutsTabPicture() const {
    return interfacePictureUrl("tab_luts", "png");
}

QUrl MainDashboardModel::lutsTabSelectedPicture() const {
    return interfacePictureUrl("tab_luts_selected", "png");
}

QUrl MainDashboardModel::actionTabPicture() const {
    return interfacePictureUrl(m_lastSelectedTabID == kLutsTab ? "tab_add_lut" : "tab_new_edit", "png");
}

QString MainDashboardModel::addMenuTitle() const {
    return qs(velisto::addMenuTitle(m_addMenuContext));
}

QVariantList MainDashboardModel::addMenuRowList() const {
    QVariantList rows;
    for (const AddMenuRow& row : addMenuRows(m_addMenuContext))
        rows << QVariantMap{{"title", qs(row.title)},
                            {"subtitle", qs(row.subtitle)},
                            {"symbol", qs(row.symbol)},
                            {"action", actionName(row.action)}};
    return rows;
}

bool MainDashboardModel::batchEditEnabled() const {
    return m_store.batchEditEnabled().value();
}

// An unchanged value is not written, so a control that answers batchEditChanged by setting the
// same value again stops here.
void MainDashboardModel::setBatchEditEnabled(bool enabled) {
    if (enabled != batchEditEnabled())
        m_store.setBatchEditEnabled(enabled);
}

// Any id other than the two real tabs acts as a button: it opens the add menu and returns false,
// and the last real tab stays selected. That tab also picks the menu: from the LUTs tab it offers
// LUT imports, otherwise media.
bool MainDashboardModel::selectTab(const QString& tabID) {
    if (tabID != kProjectsTab && tabID != kLutsTab) {
        presentAddMenu(m_lastSelectedTabID == kLutsTab);
        return false;
    }
    if (tabID != m_lastSelectedTabID) {
        m_lastSelectedTabID = tabID;
        emit tabChanged();
    }
    return true;
}

void MainDashboardModel::presentAddMenu(bool forLuts) {
    m_addMenuContext = forLuts ? AddMenuContext::luts : AddMenuContext::media;
    m_addMenuPresented = true;
    emit addMenuChanged();
}

void MainDashboardModel::dismissAddMenu() {
    if (!m_addMenuPresented)
        return;
    m_addMenuPresented = false;
    emit addMenuChanged();
}

// The index refers to the rows of the current context. An index out of range returns an empty name
// and logs nothing; LUT rows have no media type, so they return their action without an event.
QString MainDashboardModel::chooseAddMenuRow(int index) {
    const auto rows = addMenuRows(m_addMenuContext);
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return {};
    const AddMenuRow& row = rows[static_cast<std::size_t>(index)];
    if (!row.editStartMediaType.empty())
        m_store.telemetry().logEvent("dashboard_edit_start",
                                     TelemetryParameters{{"mediaType", std::string(row.editStartMediaType)}});
    return actionName(row.action);
}

// Always uses the media rows, whatever context the add menu was last opened in, and emits the
// action instead of returning it. Index 1 logs "image" and requests "editPhoto".
void MainDashboardModel::startEdit(int index) {
    const auto rows = addMenuRows(AddMenuContext::media);
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return;
    const AddMenuRow& row = rows[static_cast<std::size_t>(index)];
    m_store.telemetry().logEvent("dashboard_edit_start",
                                 TelemetryParameters{{"mediaType", std::string(row.editStartMediaType)}});
    emit importRequested(actionName(row.action));
}

QStringList MainDashboardModel::editStartTitles() const {
    QStringList titles;
    // Translation comes first because the English title is the lookup key; the upper case then
    // follows the rules of the user's locale.
    for (const AddMenuRow& row : addMenuRows(AddMenuContext::media))
        titles << QLocale().toUpper(qs(localized(row.title)));
    return titles;
}

void MainDashboardModel::setEditorHostDependencies(EditorHost::Dependencies dependencies) {
    m_editorHostDependencies = std::move(dependencies);
}

void MainDashboardModel::presentEditor(const VelistoStore::MediaSelection& selection) {
    // The previous editor goes before the new one is created, so two hosts are never held here,
    // and a failed creation leaves none.
    releaseEditor();
    // Works on a copy, because create() takes the dependencies over and the stored set has to
    // serve the next selection. The store is always this model's own; a project store set from
    // outside is kept.
    EditorHost::Dependencies dependencies = m_editorHostDependencies;
    dependencies.store = &m_store;
    if (!dependencies.projectStore)
        dependencies.projectStore = &m_store.projectStore();
    auto host = EditorHost::create(selection, std::move(dependencies));
    if (!host) {
        m_store.onError.send(host.error());
        return;
    }
    m_editorHost = std::move(*host);
    connect(m_editorHost.get(), &EditorHost::closed, this, &MainDashboardModel::releaseEditor);
    // Set only once a host exists, so a failed start neither counts as an edit for the review
    // request nor closes the add menu.
    m_cameFromEdit = true;
    dismissAddMenu();
    emit editorChanged();
}

void MainDashboardModel::navigatedBack() {
    closeEditor();
    // Has to come before appeared(), which skips the clean-up while the editor counts as active.
    m_store.setMediaEditorActive(false);
    appeared();
    // The review manager is asked only when an editor was opened since the last return. The
    // version is stored before the request goes out.
    if (m_cameFromEdit && ReviewManager::shared().shouldRequestReview()) {
        DefaultsStore::standard().set(ReviewManager::lastVersionKey, std::string(bundleVersion()));
        if (m_requestReview)
            m_requestReview();
    }
    m_cameFromEdit = false;
}

void MainDashboardModel::closeEditor() {
    if (m_editorHost)
        m_editorHost->close();
}

// Deletes the host at once, so it must not be called from one of the host's own signals;
// releaseEditor() handles that case.
void MainDashboardModel::endEditorSession() {
    if (!m_editorHost)
        return;
    m_editorHost.reset();
    emit editorChanged();
    returnFreedMemory();
}

void MainDashboardModel::releaseEditor() {
    if (!m_editorHost)
        return;
    // The page goes with the notification; the host (which may be the
    // sender of the closing signal) after the current event.
    EditorHost* host = m_editorHost.release();
    // After release() the member is null, so a repeated call returns early and listeners of
    // editorChanged find no editor. The disconnect has to precede the connection to destroyed
    // below, which it would otherwise cut as well.
    disconnect(host, nullptr, this, nullptr);
    emit editorChanged();
    // The session's pictures, players and export buffers go with the host
    // (their worker threads let go of the last frames a moment later): what
    // they held goes back to the system rather than staying in the allocator.
    connect(host, &QObject::destroyed, this,
            [this] { QTimer::singleShot(kReturnMemoryDelayMs, this, [] { returnFreedMemory(); }); });
    // Deletion waits for the event loop, so a host that is still emitting closed can finish. Its
    // destroyed signal then starts the one-second timer, and with this model as context nothing
    // runs if the model goes first.
    host->deleteLater();
}

} // namespace velisto
