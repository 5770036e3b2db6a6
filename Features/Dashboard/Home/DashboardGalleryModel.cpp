#include "Features/Dashboard/Home/DashboardGalleryModel.h"

#include "Services/Media/PreviewImage.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Localization.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Views/MenuContentList.h"

#include <QVariantMap>

namespace velisto {

namespace {

// The photo the strip renders over; an empty picture (no demo installed)
// renders nothing.
std::shared_ptr<const PixelBuffer> previewPhoto() {
    auto photo = currentPreviewImage();
    return photo && !photo->empty() ? photo : nullptr;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString localizedText(std::string_view key) {
    return QString::fromStdString(localized(key));
}

QVariantList reviewRows(const std::vector<FolderSyncCandidate>& candidates,
                        const std::set<std::string>& chosen) {
    QVariantList rows;
    for (const auto& candidate : candidates)
        rows << QVariantMap{{"path", qs(candidate.relativePath)},
                            {"name", qs(candidate.displayName)},
                            {"selected", chosen.contains(candidate.relativePath)}};
    return rows;
}

} // namespace

DashboardGalleryModel::DashboardGalleryModel(VelistoStore& store, QObject* parent)
    : QObject(parent), m_store(store),
      m_gallery(
          new LutGalleryViewModel(store, store.previews(), previewPhoto(), DefaultsStore::standard(), this)),
      m_worker(std::make_unique<SerialExecutor>("lut-sync")),
      m_flow(LinkedFolderSyncFlow::Operations{
          .preview =
              [this](const std::string& sourceID, LinkedFolderSyncFlow::Answer<FolderSyncPreview> answer) {
                  LutLoader* loader = &m_store.loader();
                  m_worker->submit([loader, sourceID, alive = m_alive, answer = std::move(answer)] {
                      auto preview = loader->previewLinkedLutFolderSync(sourceID);
                      mainDispatcher().post([alive, preview = std::move(preview), answer] {
                          if (*alive)
                              answer(preview);
                      });
                  });
              },
          .sync =
              [this](const std::string& sourceID, const std::optional<FolderSyncSelection>& selection,
                     LinkedFolderSyncFlow::Answer<FolderSyncResult> answer) {
                  m_store.syncLinkedLutFolder(sourceID, selection, std::move(answer));
              },
          .remove =
              [this](const std::string& sourceID, LinkedFolderSyncFlow::Answer<void> answer) {
                  m_store.removeLinkedLutFolder(sourceID, std::move(answer));
              },
          .folder = [this](const std::string& id) { return m_store.folder(id); },
          .shownLinkedFolderID = [this]() -> std::optional<std::string> {
              const auto& display = m_gallery->display();
              if (display.kind != LutGalleryViewModel::DisplayKind::linkedSource)
                  return std::nullopt;
              return display.sourceID;
          },
          .show =
              [this](const std::optional<std::string>& folderID) {
                  if (folderID)
                      show({LutGalleryViewModel::DisplayKind::linkedSource, *folderID});
                  else
                      show({LutGalleryViewModel::DisplayKind::userLuts, {}});
              },
      }) {
    m_review = new LinkedLutSyncReviewModel(
        LinkedLutSyncReviewModel::Binding{
            .preview = [this]() -> const std::optional<FolderSyncPreview>& { return m_flow.state().preview; },
            .selectedAdded = [this]() -> const std::set<std::string>& {
                return m_flow.state().selectedAddedPaths;
            },
            .selectedDeleted = [this]() -> const std::set<std::string>& {
                return m_flow.state().selectedDeletedPaths;
            },
            .setSelectedAdded =
                [this](std::set<std::string> paths) { m_flow.setSelectedAdded(std::move(paths)); },
            .setSelectedDeleted =
                [this](std::set<std::string> paths) { m_flow.setSelectedDeleted(std::move(paths)); },
            .onCancel = [this] { m_flow.cancelReview(); },
            .onConfirm = [this] { m_flow.confirmReview(); },
        },
        this);
    m_flow.onChange = [this] {
        emit syncChanged();
        m_review->refresh();
    };
    m_subscriptions.add(m_store.onDashboardImageChanged.connect([this] {
        m_gallery->setInputImage(previewPhoto());
        m_gallery->reload();
    }));
    m_subscriptions.add(m_store.linkedSourceFolders().subscribe(
        [this](const std::vector<VSModels::LUTFolder>&) { emit shelfChanged(); }));
    connect(m_gallery, &LutGalleryViewModel::itemsChanged, this, &DashboardGalleryModel::shelfChanged);
    connect(m_gallery, &LutGalleryViewModel::displayChanged, this, &DashboardGalleryModel::shelfChanged);
}

DashboardGalleryModel::~DashboardGalleryModel() {
    *m_alive = false;
    m_worker.reset();
}

std::optional<VSModels::LUTFolder> DashboardGalleryModel::shownFolder() const {
    const auto& display = m_gallery->display();
    if (display.kind != LutGalleryViewModel::DisplayKind::linkedSource)
        return std::nullopt;
    return m_store.folder(display.sourceID);
}

std::optional<std::string> DashboardGalleryModel::linkedRootSourceID() const {
    const auto folder = shownFolder();
    if (folder && folder->isLinkedSource && folder->sourceID == folder->id)
        return folder->id;
    return std::nullopt;
}

QString DashboardGalleryModel::title() const {
    const auto& display = m_gallery->display();
    switch (display.kind) {
    case LutGalleryViewModel::DisplayKind::favorites:
        return localizedText("Favorites");
    case LutGalleryViewModel::DisplayKind::userLuts:
        return localizedText("LUTS");
    case LutGalleryViewModel::DisplayKind::linkedSource:
        break;
    }
    if (auto path = m_store.folderPath(display.sourceID, "/"))
        return qs(*path);
    if (auto folder = shownFolder())
        return qs(folder->name);
    return localizedText("LUTS");
}

QString DashboardGalleryModel::emptyStateText() const {
    const auto& display = m_gallery->display();
    switch (display.kind) {
    case LutGalleryViewModel::DisplayKind::favorites:
        return localizedText("Favorite LUTs will appear");
    case LutGalleryViewModel::DisplayKind::userLuts:
        return localizedText("Imported LUTs will appear here");
    case LutGalleryViewModel::DisplayKind::linkedSource:
        break;
    }
    std::string where;
    if (auto path = m_store.folderPath(display.sourceID, "/"))
        where = *path;
    else if (auto folder = shownFolder())
        where = folder->name;
    else
        where = localized("Folder");
    return localizedText("No LUTs in " + where);
}

bool DashboardGalleryModel::showsFavorites() const {
    return m_gallery->display().kind == LutGalleryViewModel::DisplayKind::favorites;
}

QVariantList DashboardGalleryModel::titleMenu() const {
    std::vector<MenuContent> menu{
        MenuContent::divider("dashboard.divider.top"),
        MenuContent::item({kFavoritesID, localized("Favorites"), showsFavorites() ? "star.fill" : "star"}),
        MenuContent::item({kUserLutsID, localized("Luts"), "cube"}),
    };
    const auto& linked = m_store.linkedSourceFolders().value();
    if (!linked.empty()) {
        menu.push_back(MenuContent::divider("dashboard.divider.linked"));
        for (const auto& folder : linked)
            menu.push_back(linkedMenuEntry(folder));
    }
    return menuContentList(menu);
}

QString DashboardGalleryModel::selectedMenuID() const {
    const auto& display = m_gallery->display();
    return display.kind == LutGalleryViewModel::DisplayKind::linkedSource ? qs(display.sourceID) : QString();
}

bool DashboardGalleryModel::hasLinkedFolderMenu() const {
    const auto folder = shownFolder();
    return folder && folder->sourceID.has_value();
}

QString DashboardGalleryModel::resultMessage() const {
    const auto& message = m_flow.state().resultMessage;
    return message ? qs(*message) : QString();
}

QVariantList DashboardGalleryModel::reviewAdded() const {
    const auto& state = m_flow.state();
    return state.preview ? reviewRows(state.preview->added, state.selectedAddedPaths) : QVariantList();
}

QVariantList DashboardGalleryModel::reviewDeleted() const {
    const auto& state = m_flow.state();
    return state.preview ? reviewRows(state.preview->deleted, state.selectedDeletedPaths) : QVariantList();
}

QString DashboardGalleryModel::removalMessage() const {
    std::string text = localized("Remove \"%@\" and all LUTs imported from it?");
    if (const auto at = text.find("%@"); at != std::string::npos)
        text.replace(at, 2, m_flow.state().pendingRemoveLinkedSourceName);
    return qs(text);
}

void DashboardGalleryModel::show(LutGalleryViewModel::Display display) {
    m_gallery->setDisplay(std::move(display));
    m_gallery->reload();
    emit shelfChanged();
}

void DashboardGalleryModel::chooseMenuItem(const QString& id) {
    m_flow.clearMessage();
    if (id == kFavoritesID)
        show({LutGalleryViewModel::DisplayKind::favorites, {}});
    else if (id == kUserLutsID)
        show({LutGalleryViewModel::DisplayKind::userLuts, {}});
    else if (!id.isEmpty())
        show({LutGalleryViewModel::DisplayKind::linkedSource, id.toStdString()});
}

void DashboardGalleryModel::requestSync() {
    if (auto folder = shownFolder(); folder && folder->sourceID)
        m_flow.requestSync(*folder->sourceID);
}

void DashboardGalleryModel::toggleReviewAdded(const QString& path) {
    m_flow.toggleAdded(path.toStdString());
}

void DashboardGalleryModel::toggleReviewDeleted(const QString& path) {
    m_flow.toggleDeleted(path.toStdString());
}

void DashboardGalleryModel::askToRemoveLinkedFolder() {
    const auto root = linkedRootSourceID();
    if (!root)
        return;
    std::string name;
    for (const auto& folder : m_store.linkedSourceFolders().value())
        if (folder.id == *root)
            name = folder.name;
    if (name.empty()) {
        const auto shown = shownFolder();
        name = shown ? shown->name : localized("Folder");
    }
    m_flow.askToRemove(*root, name);
}

void DashboardGalleryModel::openGalleryFull() {
    if (!m_galleryFull) {
        m_galleryFullViewModel = new LutGalleryFullViewModel(
            m_store, m_store.previews(), m_gallery->inputImage(), DefaultsStore::standard(), {}, this);
        m_galleryFull = new LUTGalleryFullModel(*m_galleryFullViewModel, m_store, this);
    }
    m_galleryFullPresented = true;
    emit galleryFullChanged();
}

void DashboardGalleryModel::closeGalleryFull() {
    if (!m_galleryFullPresented)
        return;
    m_galleryFullPresented = false;
    emit galleryFullChanged();
}

double DashboardGalleryModel::galleryHeight(double measuredWidth) const {
    const QSizeF photo = m_gallery->inputImageSize();
    return velisto::galleryHeight(measuredWidth, m_gallery->storedLuts().size(), photo.width(),
                                  photo.height());
}

} // namespace velisto
