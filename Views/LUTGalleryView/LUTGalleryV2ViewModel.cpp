#include "Views/LUTGalleryView/LUTGalleryV2ViewModel.h"

#include "CoreFolder/LUTRender/LUTRender.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Photos/ItemProvider.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/UI/PhotoPickerController.h"
#include "Services/Media/PreviewImage.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/BackgroundJobs.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Views/InterfacePictures.h"
#include "Views/LUTGalleryView/LUTThumbnailRenderer.h"
#include "Views/LUTGalleryView/LinkedLutSyncReview.h"
#include "Views/LUTGalleryView/LinkedLutSyncReviewModel.h"

#include <QUrl>
#include <QVariantMap>

#include <algorithm>
#include <chrono>

namespace velisto {
namespace {

constexpr std::chrono::milliseconds kResultMessageDuration{3000};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Every field of two LUTs, not only the identity LUTValue compares.
bool sameLutFields(const LUTValue& a, const LUTValue& b) {
    return a.path == b.path && a.lutName == b.lutName && a.resourceType == b.resourceType &&
           a.isUserUpload == b.isUserUpload && a.createdAt == b.createdAt && a.intensity == b.intensity;
}

bool sameCategoryFields(const LUTGalleryV2ViewModel::Category& a, const LUTGalleryV2ViewModel::Category& b) {
    return a.id == b.id && a.name == b.name && a.sourceID == b.sourceID && a.isFavorites == b.isFavorites &&
           std::equal(a.luts.begin(), a.luts.end(), b.luts.begin(), b.luts.end(), sameLutFields);
}

std::string fileNameOf(const LUTValue& lut) {
    return lut.path.filename().string();
}

void finish(const std::function<void()>& done) {
    if (done)
        done();
}

std::shared_ptr<const PixelBuffer> demoThumbnail() {
    if (const auto demo = demoPreviewImageURL())
        if (auto source = ImageSource::open(*demo))
            if (auto picture = source->thumbnail(256))
                return std::make_shared<const PixelBuffer>(std::move(*picture));
    return nullptr;
}

// The pick decoded no larger than the stored preview needs.
Expected<PixelBuffer> boundedDecode(const ItemProvider& provider) {
    if (!provider.file().empty())
        if (auto source = ImageSource::open(provider.file()))
            if (auto picture = source->thumbnail(kUploadedPreviewBox))
                return picture;
    return provider.loadImage();
}

} // namespace

LUTGalleryV2ViewModel::LUTGalleryV2ViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies)),
      m_worker(std::make_unique<SerialExecutor>("lut-gallery")), m_inputImage(m_deps.inputImage),
      m_uploadedImage(readUploadedPreviewImage()), m_demoImage(demoThumbnail()),
      m_previewMode(storedDashboardImageMode()) {
    if (m_deps.lutRender)
        m_renderer = std::make_unique<LUTThumbnailRenderer>(*m_deps.lutRender, 3, 768);
    if (!m_deps.bundled)
        m_deps.bundled = [store = m_deps.store]() -> Expected<std::vector<VSModels::LUTFolder>> {
            return store->loadBundledLUTs();
        };
    m_syncReviewModel = new LinkedLutSyncReviewModel(
        LinkedLutSyncReviewModel::Binding{
            .preview = [this]() -> const std::optional<FolderSyncPreview>& { return m_syncReview; },
            .selectedAdded = [this]() -> const std::set<std::string>& { return m_syncSelectedAdded; },
            .selectedDeleted = [this]() -> const std::set<std::string>& { return m_syncSelectedDeleted; },
            .setSelectedAdded =
                [this](std::set<std::string> paths) { setSyncSelectedAdded(std::move(paths)); },
            .setSelectedDeleted =
                [this](std::set<std::string> paths) { setSyncSelectedDeleted(std::move(paths)); },
            .onCancel = [this] { setSyncReview(std::nullopt); },
            .onConfirm = [this] { confirmSync(); },
        },
        this);
    m_photoPicker =
        new PhotoPickerController(m_deps.library ? *m_deps.library : PhotoLibrary::shared(), this);
    m_subscriptions.add(m_deps.store->onDashboardImageChanged.connect([this] { refreshInputImage(); }));
    m_subscriptions.add(m_deps.store->onReload.connect([this, alive = m_alive] {
        mainDispatcher().post([this, alive] {
            if (*alive)
                load(std::function<void()>());
        });
    }));
    // Favourite marks show on the cells.
    m_subscriptions.add(m_deps.store->favLuts().subscribe(
        [this](const std::vector<std::string>&) { emit selectionChanged(); }));
}

LUTGalleryV2ViewModel::~LUTGalleryV2ViewModel() {
    *m_alive = false;
    m_subscriptions.clear();
    m_worker.reset(); // waits for a library read under way; its answer is dropped
    m_renderer.reset();
    dismissExport();
}

template <class Work, class Answer>
void LUTGalleryV2ViewModel::runOnWorker(Work work, Answer answer) {
    m_worker->submit([work = std::move(work), answer = std::move(answer), alive = m_alive]() mutable {
        auto result = work();
        mainDispatcher().post([answer = std::move(answer), result = std::move(result), alive]() mutable {
            if (*alive)
                answer(std::move(result));
        });
    });
}

// ---- Field writes ------------------------------------------------------------------

void LUTGalleryV2ViewModel::setSelectedCategoryID(std::optional<std::string> id) {
    if (id == m_selectedCategoryID)
        return;
    m_selectedCategoryID = std::move(id);
    emit selectionChanged();
}

const LUTGalleryV2ViewModel::Category* LUTGalleryV2ViewModel::selectedCategory() const {
    if (m_categories.empty())
        return nullptr;
    if (m_selectedCategoryID)
        for (const auto& category : m_categories)
            if (category.id == *m_selectedCategoryID)
                return &category;
    return &m_categories.front();
}

void LUTGalleryV2ViewModel::setCategories(std::vector<Category> categories) {
    // Every field decides whether anything changed: the screen's identity of a
    // category would miss a rename or a file swapped for another.
    if (std::equal(categories.begin(), categories.end(), m_categories.begin(), m_categories.end(),
                   sameCategoryFields))
        return;
    m_categories = std::move(categories);
    emit categoriesChanged();
    emit selectionChanged();
}

void LUTGalleryV2ViewModel::setRenameTarget(std::optional<LUTValue> target) {
    if (target.has_value() == m_renameTarget.has_value() &&
        (!target || fileNameOf(*target) == fileNameOf(*m_renameTarget)))
        return;
    m_renameTarget = std::move(target);
    emit renameChanged();
}

void LUTGalleryV2ViewModel::setRenameText(const QString& text) {
    if (text == m_renameText)
        return;
    m_renameText = text;
    emit renameChanged();
}

void LUTGalleryV2ViewModel::replaceDialog(ConfirmationDialogModel*& dialog, bool present, QString title,
                                          QString message,
                                          std::vector<ConfirmationDialogModel::Action> actions) {
    if (dialog)
        dialog->deleteLater();
    dialog = nullptr;
    if (!present)
        return;
    dialog =
        new ConfirmationDialogModel(std::move(title), true, std::move(message), std::move(actions), this);
    dialog->present();
}

void LUTGalleryV2ViewModel::setDeleteTarget(std::optional<LUTValue> target) {
    if (target.has_value() == m_deleteTarget.has_value() &&
        (!target || fileNameOf(*target) == fileNameOf(*m_deleteTarget)))
        return;
    m_deleteTarget = std::move(target);
    replaceDialog(
        m_deleteDialog, m_deleteTarget.has_value(), qs(localized("Delete")), deleteMessage(),
        {{qs(localized("Cancel")), ConfirmationDialogModel::Role::Cancel, [this] { cancelDelete(); }},
         {qs(localized("Delete")), ConfirmationDialogModel::Role::Destructive, [this] { confirmDelete(); }}});
    emit deleteChanged();
}

void LUTGalleryV2ViewModel::setRemovalTarget(std::optional<LinkedFolderRemoval> target) {
    if (target == m_removalTarget)
        return;
    m_removalTarget = std::move(target);
    replaceDialog(
        m_removalDialog, m_removalTarget.has_value(), qs(localized("Remove Linked Folder")), removalMessage(),
        {{qs(localized("Remove")), ConfirmationDialogModel::Role::Destructive, [this] { confirmRemoval(); }},
         {qs(localized("Cancel")), ConfirmationDialogModel::Role::Cancel, [this] { cancelRemoval(); }}});
    emit removalChanged();
}

void LUTGalleryV2ViewModel::setSyncingSourceID(std::optional<std::string> id) {
    if (id == m_syncingSourceID)
        return;
    m_syncingSourceID = std::move(id);
    emit syncChanged();
}

void LUTGalleryV2ViewModel::setSyncReview(std::optional<FolderSyncPreview> review) {
    if (review == m_syncReview)
        return;
    m_syncReview = std::move(review);
    emit syncChanged();
    m_syncReviewModel->refresh();
}

void LUTGalleryV2ViewModel::setSyncSelectedAdded(std::set<std::string> paths) {
    if (paths == m_syncSelectedAdded)
        return;
    m_syncSelectedAdded = std::move(paths);
    m_syncReviewModel->refresh();
}

void LUTGalleryV2ViewModel::setSyncSelectedDeleted(std::set<std::string> paths) {
    if (paths == m_syncSelectedDeleted)
        return;
    m_syncSelectedDeleted = std::move(paths);
    m_syncReviewModel->refresh();
}

LUTGalleryLayout LUTGalleryV2ViewModel::layout() const {
    return lutGalleryLayoutFromRaw(AppSettings::lutGalleryV2Layout().value());
}

// ---- Load ----------------------------------------------------------------------------

std::vector<LUTGalleryV2ViewModel::Category>
LUTGalleryV2ViewModel::buildCategories(const std::vector<VSModels::LUTFolder>& folders) {
    std::vector<Category> categories;
    std::set<std::string> usedIDs;
    for (const auto& folder : folders) {
        auto luts = folder.allLuts();
        if (luts.empty())
            continue;
        std::string id = folder.name;
        for (int n = 2; usedIDs.contains(id); ++n)
            id = folder.name + " (" + std::to_string(n) + ")";
        usedIDs.insert(id);
        Category category;
        category.id = id;
        category.name = folder.name;
        category.luts = std::move(luts);
        if (folder.isLinkedSource && folder.sourceID == folder.id)
            category.sourceID = folder.sourceID;
        categories.push_back(std::move(category));
    }
    return categories;
}

std::optional<LUTGalleryV2ViewModel::Category>
LUTGalleryV2ViewModel::favoritesCategory(const std::vector<Category>& built) const {
    const auto& names = m_deps.store->favLuts().value();
    Category favorites;
    std::set<std::string> taken;
    for (const auto& category : built)
        for (const auto& lut : category.luts) {
            const auto name = fileNameOf(lut);
            if (std::find(names.begin(), names.end(), name) != names.end() && taken.insert(name).second)
                favorites.luts.push_back(lut);
        }
    if (favorites.luts.empty())
        return std::nullopt;
    favorites.id = kFavoritesID;
    favorites.name = localized("Favorites");
    favorites.isFavorites = true;
    return favorites;
}

void LUTGalleryV2ViewModel::load(std::function<void()> done) {
    const auto generation = ++m_loadGeneration;
    runOnWorker(
        [bundled = m_deps.bundled] { return bundled(); },
        [this, generation, done = std::move(done)](Expected<std::vector<VSModels::LUTFolder>> shipped) {
            // A newer load is under way: it publishes, this one changes nothing.
            if (generation == m_loadGeneration)
                publishLoad(std::move(shipped));
            finish(done);
        });
}

void LUTGalleryV2ViewModel::publishLoad(Expected<std::vector<VSModels::LUTFolder>> shipped) {
    if (!shipped) {
        VELISTO_LOG_ERROR("LUTGalleryV2 failed to load LUTs: ", shipped.error().description);
    } else {
        std::vector<VSModels::LUTFolder> folders;
        if (const auto& user = m_deps.store->userLUTs().value())
            folders.push_back(*user);
        const auto& linked = m_deps.store->linkedSourceFolders().value();
        folders.insert(folders.end(), linked.begin(), linked.end());
        folders.insert(folders.end(), shipped->begin(), shipped->end());

        auto built = buildCategories(folders);
        auto categories = built;
        if (auto favorites = favoritesCategory(built))
            categories.insert(categories.begin(), std::move(*favorites));
        setCategories(std::move(categories));
        ++m_reloadTick;
        emit reloadTickChanged();

        const bool kept = m_selectedCategoryID &&
                          std::any_of(m_categories.begin(), m_categories.end(),
                                      [&](const Category& c) { return c.id == *m_selectedCategoryID; });
        if (!kept) {
            if (!built.empty())
                setSelectedCategoryID(built.front().id);
            else if (!m_categories.empty())
                setSelectedCategoryID(m_categories.front().id);
            else
                setSelectedCategoryID(std::nullopt);
        }
    }
    if (m_isLoading) {
        m_isLoading = false;
        emit loadingChanged();
    }
}

// ---- Preview photo ---------------------------------------------------------------------

void LUTGalleryV2ViewModel::refreshInputImage() {
    m_inputImage = currentPreviewImage();
    m_uploadedImage = readUploadedPreviewImage();
    m_previewMode = storedDashboardImageMode();
    m_inputKey = std::to_string(++m_inputToken);
    emit inputChanged();
}

void LUTGalleryV2ViewModel::clearCachesAndAnnounce() {
    mainDispatcher().post([this, alive = m_alive] {
        if (!*alive)
            return;
        if (m_deps.lutRender)
            if (auto cleared = m_deps.lutRender->clearCache(); !cleared)
                VELISTO_LOG_INFO("LUTGalleryV2 could not clear the preview cache: ",
                                 cleared.error().description);
        m_deps.store->onDashboardImageChanged.send();
    });
}

bool LUTGalleryV2ViewModel::saveUploaded(std::shared_ptr<const PixelBuffer> picture) {
    if (!picture || picture->empty())
        return false;
    if (auto saved = saveUploadedPreviewImage(*picture); !saved) {
        // The earlier photo and mode stay: thumbnails must not switch to a
        // file that was never written.
        VELISTO_LOG_ERROR("LUTGalleryV2 failed to save uploaded image: ", saved.error().description);
        showResultMessage(saved.error().description);
        return false;
    }
    m_uploadedImage = std::move(picture);
    storeDashboardImageMode(DashboardImageMode::UserUploaded);
    m_previewMode = DashboardImageMode::UserUploaded;
    emit inputChanged();
    clearCachesAndAnnounce();
    return true;
}

void LUTGalleryV2ViewModel::choosePreviewMode(DashboardImageMode mode) {
    if (storedDashboardImageMode() == mode)
        return;
    if (mode == DashboardImageMode::UserUploaded && !m_uploadedImage)
        return;
    storeDashboardImageMode(mode);
    if (m_previewMode != mode) {
        m_previewMode = mode;
        emit inputChanged();
    }
    clearCachesAndAnnounce();
}

void LUTGalleryV2ViewModel::addPhoto() {
    PhotoPickerConfiguration configuration;
    configuration.filters = {PhotoPickerFilter::images};
    configuration.selectionLimit = 1;
    m_photoPicker->present(configuration, [this](std::vector<PhotoPickerSelection> selections) {
        if (selections.empty() || !selections.front().itemProvider)
            return;
        const std::uint64_t pick = ++m_pickGeneration;
        runInBackground([alive = m_alive, this, pick, provider = selections.front().itemProvider] {
            auto picture = boundedDecode(*provider);
            if (!picture)
                return; // not an image: dropped without a message
            auto shared = std::make_shared<const PixelBuffer>(std::move(*picture));
            mainDispatcher().post([alive, this, pick, shared] {
                // Only the newest pick is saved; the view model may be gone.
                if (*alive && pick == m_pickGeneration)
                    saveUploaded(shared);
            });
        });
    });
}

// ---- Export ---------------------------------------------------------------------------------

std::string LUTGalleryV2ViewModel::lutDisplayName(const LUTValue& lut) {
    return lut.lutName ? *lut.lutName : lut.path.stem().string();
}

void LUTGalleryV2ViewModel::exportLut(const LUTValue& lut) {
    dismissExport();
    NamedShareFile file(lut.path, lutDisplayName(lut));
    file.makeTransfer();
    if (!file.exportedURL()) {
        // No copy, nothing to share: say so instead of opening an empty sheet.
        showResultMessage(localized("Failed to create temporary file for sharing"));
        return;
    }
    const QUrl icon = interfacePictureUrl("share_lut_icon", "png");
    const auto metadata = file.linkMetadata(
        icon.isEmpty() ? std::nullopt
                       : std::optional(std::filesystem::path(icon.toLocalFile().toStdString())));
    m_shareService.share(QUrl::fromLocalFile(qs(file.exportedURL()->string())), qs(metadata.title), icon);
    m_exportFile = std::move(file);
    emit exportChanged();
}

void LUTGalleryV2ViewModel::dismissExport() {
    if (!m_exportFile)
        return;
    if (const auto& copy = m_exportFile->exportedURL()) {
        std::error_code ignored;
        std::filesystem::remove(*copy, ignored);
        std::filesystem::remove(copy->parent_path(), ignored); // its own share folder, once empty
    }
    m_exportFile.reset();
    emit exportChanged();
}

// ---- Rename and delete ------------------------------------------------------------------------

void LUTGalleryV2ViewModel::commitRename(std::function<void()> done) {
    if (!m_renameTarget) {
        finish(done);
        return;
    }
    const LUTValue target = *m_renameTarget;
    setRenameTarget(std::nullopt);
    const std::string trimmed = m_renameText.trimmed().toStdString();
    const auto name = trimmed.empty() ? std::nullopt : std::optional(trimmed);
    LutLoader* loader = &m_deps.store->loader();
    runOnWorker([loader, fileName = fileNameOf(target), name] { return loader->renameLut(fileName, name); },
                [this, done = std::move(done)](Expected<void> renamed) {
                    if (!renamed) {
                        VELISTO_LOG_ERROR("LUTGalleryV2 rename failed: ", renamed.error().description);
                        showResultMessage(renamed.error().description);
                    } else {
                        m_deps.store->loadProjects();
                        m_deps.store->reload();
                    }
                    finish(done);
                });
}

void LUTGalleryV2ViewModel::cancelRename() {
    setRenameTarget(std::nullopt);
    setRenameText({});
}

const LUTValue* LUTGalleryV2ViewModel::findLut(const QString& path) const {
    const std::filesystem::path wanted = path.toStdString();
    for (const auto& category : m_categories)
        for (const auto& lut : category.luts)
            if (lut.path == wanted)
                return &lut;
    return nullptr;
}

std::optional<LUTValue> LUTGalleryV2ViewModel::lut(const QString& path) const {
    const auto* found = findLut(path);
    return found ? std::optional(*found) : std::nullopt;
}

void LUTGalleryV2ViewModel::beginRename(const QString& path) {
    if (const auto* lut = findLut(path)) {
        setRenameText(qs(lutDisplayName(*lut)));
        setRenameTarget(*lut);
    }
}

void LUTGalleryV2ViewModel::beginDelete(const QString& path) {
    if (const auto* lut = findLut(path))
        setDeleteTarget(*lut);
}

void LUTGalleryV2ViewModel::confirmDelete() {
    if (!m_deleteTarget)
        return;
    const auto path = m_deleteTarget->path;
    setDeleteTarget(std::nullopt); // before the store works, so the alert cannot come back for it
    m_deps.store->deleteLut(path);
}

void LUTGalleryV2ViewModel::exportLut(const QString& path) {
    if (const auto* lut = findLut(path))
        exportLut(LUTValue(*lut));
}

void LUTGalleryV2ViewModel::toggleFavorite(const QString& path) {
    const std::optional<std::filesystem::path> url = std::filesystem::path(path.toStdString());
    m_deps.store->setFavorite(url, m_deps.store->isFavorite(url));
}

// ---- Sync and removal -----------------------------------------------------------------------------

void LUTGalleryV2ViewModel::showResultMessage(std::string message) {
    m_syncResultMessage = std::move(message);
    const int token = ++m_syncResultToken;
    emit syncChanged();
    mainDispatcher().postAfter(kResultMessageDuration, [this, alive = m_alive, token] {
        if (!*alive || token != m_syncResultToken)
            return; // a newer message keeps its own three seconds
        m_syncResultMessage.reset();
        emit syncChanged();
    });
}

void LUTGalleryV2ViewModel::beginSync(const std::string& sourceID, std::function<void()> done) {
    setSyncingSourceID(sourceID);
    LutLoader* loader = &m_deps.store->loader();
    runOnWorker([loader, sourceID] { return loader->previewLinkedLutFolderSync(sourceID); },
                [this, sourceID, done = std::move(done)](Expected<FolderSyncPreview> preview) mutable {
                    if (!preview) {
                        showResultMessage(preview.error().description);
                        VELISTO_LOG_ERROR("LUTGalleryV2 sync preview failed (", sourceID,
                                          "): ", preview.error().description);
                    } else if (preview->added.empty() && preview->deleted.empty()) {
                        applySync(sourceID, std::nullopt, std::move(done));
                        return; // applySync ends the sync
                    } else {
                        std::set<std::string> added;
                        for (const auto& candidate : preview->added)
                            added.insert(candidate.relativePath);
                        setSyncSelectedAdded(std::move(added));
                        setSyncSelectedDeleted({});
                        setSyncReview(std::move(*preview));
                    }
                    setSyncingSourceID(std::nullopt);
                    finish(done);
                });
}

void LUTGalleryV2ViewModel::applySync(const std::string& sourceID,
                                      std::optional<FolderSyncSelection> selection,
                                      std::function<void()> done) {
    setSyncingSourceID(sourceID);
    m_deps.store->syncLinkedLutFolder(
        sourceID, selection,
        [this, alive = m_alive, sourceID, done = std::move(done)](Expected<FolderSyncResult> result) {
            if (!*alive)
                return;
            if (result) {
                showResultMessage(VelistoStore::syncSummary(*result));
            } else {
                showResultMessage(result.error().description);
                VELISTO_LOG_ERROR("LUTGalleryV2 sync failed (", sourceID, "): ", result.error().description);
            }
            setSyncingSourceID(std::nullopt);
            finish(done);
        });
}

void LUTGalleryV2ViewModel::confirmSync(std::function<void()> done) {
    if (!m_syncReview) {
        finish(done);
        return;
    }
    const FolderSyncPreview review = *m_syncReview;
    setSyncReview(std::nullopt);
    // Only the review's own candidates go on: a stray selected path never
    // reaches an import or a delete.
    applySync(review.sourceID, reviewedSyncSelection(review, m_syncSelectedAdded, m_syncSelectedDeleted),
              std::move(done));
}

void LUTGalleryV2ViewModel::confirmRemoval(LinkedFolderRemoval removal, std::function<void()> done) {
    setRemovalTarget(std::nullopt);
    setSyncingSourceID(removal.sourceID);
    m_deps.store->removeLinkedLutFolder(removal.sourceID, [this, alive = m_alive, removal,
                                                           done = std::move(done)](Expected<void> removed) {
        if (!*alive)
            return;
        if (removed) {
            if (const auto* selected = selectedCategory(); selected && selected->sourceID == removal.sourceID)
                setSelectedCategoryID(std::nullopt);
            showResultMessage(fillPlaceholders(localized("Removed linked folder: %@"), {removal.name}));
        } else {
            showResultMessage(removed.error().description);
            VELISTO_LOG_ERROR("LUTGalleryV2 remove linked failed (", removal.sourceID,
                              "): ", removed.error().description);
        }
        setSyncingSourceID(std::nullopt);
        finish(done);
    });
}

void LUTGalleryV2ViewModel::syncSelectedFolder() {
    if (m_syncingSourceID)
        return;
    if (const auto* selected = selectedCategory(); selected && selected->sourceID)
        beginSync(*selected->sourceID);
}

void LUTGalleryV2ViewModel::askToRemoveSelectedFolder() {
    const auto* selected = selectedCategory();
    if (!selected || !selected->sourceID)
        return;
    setRemovalTarget(LinkedFolderRemoval{*selected->sourceID, selected->name});
}

void LUTGalleryV2ViewModel::confirmRemoval() {
    if (m_removalTarget)
        confirmRemoval(*m_removalTarget);
}

// ---- QML reads ----------------------------------------------------------------------------------------

void LUTGalleryV2ViewModel::selectCategory(const QString& id) {
    setSelectedCategoryID(id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
}

QVariantList LUTGalleryV2ViewModel::categoryRows() const {
    QVariantList rows;
    for (const auto& category : m_categories)
        rows << QVariantMap{{"id", qs(category.id)},
                            {"name", qs(category.name)},
                            {"count", static_cast<int>(category.luts.size())},
                            {"isFavorites", category.isFavorites}};
    return rows;
}

QString LUTGalleryV2ViewModel::selectedCategoryIDText() const {
    const auto* selected = selectedCategory();
    return selected ? qs(selected->id) : QString();
}

QString LUTGalleryV2ViewModel::thumbnailKey(const QString& path) const {
    return qs(m_inputKey) + "#" + path;
}

QString LUTGalleryV2ViewModel::displayName(const QString& path) const {
    const auto* lut = findLut(path);
    return lut ? qs(lutDisplayName(*lut)) : QString();
}

QVariantList LUTGalleryV2ViewModel::selectedLutRows() const {
    QVariantList rows;
    const auto* selected = selectedCategory();
    if (!selected)
        return rows;
    const auto& favorites = m_deps.store->favLuts().value();
    for (const auto& lut : selected->luts) {
        const QString path = qs(lut.path.string());
        rows << QVariantMap{{"path", path},
                            {"name", qs(lutDisplayName(lut))},
                            {"isFavorited", std::find(favorites.begin(), favorites.end(), fileNameOf(lut)) !=
                                                favorites.end()},
                            {"canModify", lut.isUserUpload}};
    }
    return rows;
}

QString LUTGalleryV2ViewModel::selectedCategoryName() const {
    const auto* selected = selectedCategory();
    return selected ? qs(selected->name) : QString();
}

QString LUTGalleryV2ViewModel::selectedSourceID() const {
    const auto* selected = selectedCategory();
    return selected && selected->sourceID ? qs(*selected->sourceID) : QString();
}

QString LUTGalleryV2ViewModel::deleteMessage() const {
    if (!m_deleteTarget)
        return {};
    return qs(fillPlaceholders(localized("Delete \"%@\"? This cannot be undone."),
                               {lutDisplayName(*m_deleteTarget)}));
}

QString LUTGalleryV2ViewModel::removalMessage() const {
    if (!m_removalTarget)
        return {};
    return qs(
        fillPlaceholders(localized("Remove \"%@\" and all LUTs imported from it?"), {m_removalTarget->name}));
}

QString LUTGalleryV2ViewModel::syncingSourceIDText() const {
    return m_syncingSourceID ? qs(*m_syncingSourceID) : QString();
}

QString LUTGalleryV2ViewModel::syncResultMessageText() const {
    return m_syncResultMessage ? qs(*m_syncResultMessage) : QString();
}

QString LUTGalleryV2ViewModel::layoutRaw() const {
    return qs(AppSettings::lutGalleryV2Layout().value());
}

void LUTGalleryV2ViewModel::setLayoutRaw(const QString& raw) {
    if (raw == layoutRaw())
        return;
    AppSettings::lutGalleryV2Layout().setValue(raw.toStdString());
    emit layoutChanged();
}

int LUTGalleryV2ViewModel::columnCount() const {
    return lutGalleryColumnCount(layout(), m_deps.isPad);
}

double LUTGalleryV2ViewModel::aspect() const {
    return lutGalleryAspect(layout());
}

} // namespace velisto
