#pragma once

#include "GradingTools/Values/LUTValue.h"
#include "Platform/UI/ConfirmationDialogModel.h"
#include "Platform/UI/NamedShareFile.h"
#include "Platform/UI/PhotoPickerController.h"
#include "Platform/UI/PixelBufferHandle.h"
#include "Platform/UI/ShareService.h"
#include "Presets/SavedEdit/SharedValueRecords.h"
#include "Services/Luts/LinkedLutRecords.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Error.h"
#include "TuCommon/Signal.h"
#include "Views/LUTGalleryView/LUTGalleryLayout.h"
#include "Views/LUTGalleryView/LinkedLutSyncReviewModel.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velisto {

class LUTRender;
class LUTThumbnailRenderer;
class PhotoLibrary;
class SerialExecutor;
class VelistoStore;

// The gallery tab's model: the store's LUT folders as one row of categories
// (the favourites first, then the user's LUTs, the linked folders and the
// shipped categories), the chosen category, the preview photo thumbnails
// are graded on with the key that names it, and the gallery's actions:
// uploading the preview photo, exporting, renaming and deleting a LUT,
// favourites, and the sync and removal of a linked folder, whose outcome
// shows for three seconds as the result message.
//
// Main thread. Library reads (the shipped folders, a rename, a sync
// preview) run on the model's own worker and come back through the main
// dispatcher; an answer due after the model is gone is dropped. Every
// asynchronous operation calls its `done` once, when it has ended.
class LUTGalleryV2ViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the LUTs tab")
    // [{id, name, count, isFavorites}]
    Q_PROPERTY(QVariantList categories READ categoryRows NOTIFY categoriesChanged)
    Q_PROPERTY(
        QString selectedCategoryID READ selectedCategoryIDText WRITE selectCategory NOTIFY selectionChanged)
    // The selected category's LUTs: [{path, name, key, isFavorited, canModify}]
    Q_PROPERTY(QVariantList selectedLuts READ selectedLutRows NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedCategoryName READ selectedCategoryName NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedSourceID READ selectedSourceID NOTIFY selectionChanged)
    Q_PROPERTY(int reloadTick READ reloadTick NOTIFY reloadTickChanged)
    Q_PROPERTY(QString inputKey READ inputKeyText NOTIFY inputChanged)
    Q_PROPERTY(velisto::PixelBufferHandle inputImage READ inputImageHandle NOTIFY inputChanged)
    Q_PROPERTY(velisto::PixelBufferHandle uploadedImage READ uploadedImageHandle NOTIFY inputChanged)
    Q_PROPERTY(bool hasUploadedImage READ hasUploadedImage NOTIFY inputChanged)
    Q_PROPERTY(velisto::PixelBufferHandle demoImage READ demoImage CONSTANT)
    Q_PROPERTY(bool userUploadedSelected READ userUploadedSelected NOTIFY inputChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool exportPresented READ exportPresented NOTIFY exportChanged)
    Q_PROPERTY(velisto::ShareService* shareService READ shareService CONSTANT)
    Q_PROPERTY(bool renamePresented READ renamePresented NOTIFY renameChanged)
    Q_PROPERTY(QString renameText READ renameTextValue WRITE setRenameText NOTIFY renameChanged)
    Q_PROPERTY(bool deletePresented READ deletePresented NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteChanged)
    // The confirmations, made for each target: Cancel, Delete; Remove, Cancel.
    Q_PROPERTY(velisto::ConfirmationDialogModel* deleteDialog READ deleteDialog NOTIFY deleteChanged)
    Q_PROPERTY(velisto::ConfirmationDialogModel* removalDialog READ removalDialog NOTIFY removalChanged)
    Q_PROPERTY(bool removalPresented READ removalPresented NOTIFY removalChanged)
    Q_PROPERTY(QString removalMessage READ removalMessage NOTIFY removalChanged)
    Q_PROPERTY(QString syncingSourceID READ syncingSourceIDText NOTIFY syncChanged)
    Q_PROPERTY(QString syncResultMessage READ syncResultMessageText NOTIFY syncChanged)
    Q_PROPERTY(velisto::LinkedLutSyncReviewModel* syncReview READ syncReviewModel CONSTANT)
    Q_PROPERTY(velisto::PhotoPickerController* photoPicker READ photoPicker CONSTANT)
    Q_PROPERTY(QString layoutRaw READ layoutRaw WRITE setLayoutRaw NOTIFY layoutChanged)
    Q_PROPERTY(int columnCount READ columnCount NOTIFY layoutChanged)
    Q_PROPERTY(double aspect READ aspect NOTIFY layoutChanged)

public:
    static constexpr const char* kFavoritesID = "__velisto_favorites__";

    struct Category {
        std::string id;
        std::string name;
        std::vector<LUTValue> luts;
        std::optional<std::string> sourceID;
        bool isFavorites = false;
        // The screen's identity of a category: the same id, as many LUTs and
        // the same source. Names and the LUTs themselves take no part.
        bool operator==(const Category& other) const {
            return id == other.id && luts.size() == other.luts.size() && sourceID == other.sourceID;
        }
    };
    struct LinkedFolderRemoval {
        std::string sourceID;
        std::string name;
        bool operator==(const LinkedFolderRemoval&) const = default;
    };

    using BundledLoader = std::function<Expected<std::vector<VSModels::LUTFolder>>()>;
    struct Dependencies {
        VelistoStore* store = nullptr;
        // The app's preview renderer (the store's); its disk cache is cleared
        // when the preview photo changes.
        LUTRender* lutRender = nullptr;
        std::shared_ptr<const PixelBuffer> inputImage;
        bool isPad = false;
        // The shipped folders; the store's when empty.
        BundledLoader bundled;
        // The photo picker's library; the shared one when null.
        PhotoLibrary* library = nullptr;
    };

    explicit LUTGalleryV2ViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~LUTGalleryV2ViewModel() override;

    // ---- State ----------------------------------------------------------------
    const std::vector<Category>& categories() const { return m_categories; }
    const std::optional<std::string>& selectedCategoryID() const { return m_selectedCategoryID; }
    void setSelectedCategoryID(std::optional<std::string> id);
    // The category of selectedCategoryID, else the first; none without categories.
    const Category* selectedCategory() const;
    int reloadTick() const { return m_reloadTick; }
    const std::shared_ptr<const PixelBuffer>& inputImage() const { return m_inputImage; }
    const std::string& inputKey() const { return m_inputKey; }
    const std::shared_ptr<const PixelBuffer>& uploadedImage() const { return m_uploadedImage; }
    DashboardImageMode previewMode() const { return m_previewMode; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<NamedShareFile>& exportFile() const { return m_exportFile; }
    const std::optional<LUTValue>& renameTarget() const { return m_renameTarget; }
    void setRenameTarget(std::optional<LUTValue> target);
    const QString& renameText() const { return m_renameText; }
    void setRenameText(const QString& text);
    const std::optional<LUTValue>& deleteTarget() const { return m_deleteTarget; }
    void setDeleteTarget(std::optional<LUTValue> target);
    const std::optional<LinkedFolderRemoval>& removalTarget() const { return m_removalTarget; }
    void setRemovalTarget(std::optional<LinkedFolderRemoval> target);
    const std::optional<std::string>& syncingSourceID() const { return m_syncingSourceID; }
    const std::optional<FolderSyncPreview>& syncReview() const { return m_syncReview; }
    void setSyncReview(std::optional<FolderSyncPreview> review);
    const std::set<std::string>& syncSelectedAdded() const { return m_syncSelectedAdded; }
    void setSyncSelectedAdded(std::set<std::string> paths);
    const std::set<std::string>& syncSelectedDeleted() const { return m_syncSelectedDeleted; }
    void setSyncSelectedDeleted(std::set<std::string> paths);
    const std::optional<std::string>& syncResultMessage() const { return m_syncResultMessage; }
    int syncResultToken() const { return m_syncResultToken; }
    LUTRender* lutRender() const { return m_deps.lutRender; }
    // The gallery's thumbnails (three renders at once, 768 pixels); none
    // without a LUT render.
    LUTThumbnailRenderer* renderer() const { return m_renderer.get(); }
    // The LUT of a listed path.
    std::optional<LUTValue> lut(const QString& path) const;
    VelistoStore& store() const { return *m_deps.store; }
    LUTGalleryLayout layout() const;

    // ---- Operations -------------------------------------------------------------
    // Rebuilds the categories from the store and the shipped folders. Of
    // overlapping loads the newest publishes; older ones end without a change.
    void load(std::function<void()> done);
    // Stores the picked photo as the preview photo ("uploaded.jpg") and
    // renders every thumbnail again over it. A photo that cannot be written
    // keeps the previous mode and file and shows the failure.
    bool saveUploaded(std::shared_ptr<const PixelBuffer> picture);
    // Offers a named temporary copy of the LUT to the share sheet; a copy
    // that cannot be made shows the failure instead.
    void exportLut(const LUTValue& lut);
    Q_INVOKABLE void dismissExport();
    void commitRename(std::function<void()> done);
    void beginSync(const std::string& sourceID, std::function<void()> done = {});
    void applySync(const std::string& sourceID, std::optional<FolderSyncSelection> selection,
                   std::function<void()> done = {});
    void confirmSync(std::function<void()> done = {});
    void confirmRemoval(LinkedFolderRemoval removal, std::function<void()> done = {});
    std::optional<Category> favoritesCategory(const std::vector<Category>& built) const;
    void refreshInputImage();
    // The demo or uploaded tile: switches the setting and renders again,
    // only when the stored mode differs.
    void choosePreviewMode(DashboardImageMode mode);

    // ---- The screen's intents -------------------------------------------------------
    Q_INVOKABLE void load() { load(std::function<void()>()); }
    Q_INVOKABLE void selectCategory(const QString& id);
    Q_INVOKABLE void chooseDemo() { choosePreviewMode(DashboardImageMode::DefaultDemo); }
    Q_INVOKABLE void chooseUploaded() { choosePreviewMode(DashboardImageMode::UserUploaded); }
    // Opens the photo picker (one image); the pick is decoded bounded to the
    // preview size off the main thread and saved.
    Q_INVOKABLE void addPhoto();
    Q_INVOKABLE void exportLut(const QString& path);
    Q_INVOKABLE void toggleFavorite(const QString& path);
    Q_INVOKABLE void beginRename(const QString& path);
    Q_INVOKABLE void commitRename() { commitRename(std::function<void()>()); }
    // The dialog closed without a button: no rename, the field cleared.
    Q_INVOKABLE void cancelRename();
    Q_INVOKABLE void beginDelete(const QString& path);
    // Clears the target first, then asks the store to delete.
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete() { setDeleteTarget(std::nullopt); }
    Q_INVOKABLE void syncSelectedFolder();
    Q_INVOKABLE void askToRemoveSelectedFolder();
    Q_INVOKABLE void confirmRemoval();
    Q_INVOKABLE void cancelRemoval() { setRemovalTarget(std::nullopt); }
    Q_INVOKABLE QString thumbnailKey(const QString& path) const;
    Q_INVOKABLE QString displayName(const QString& path) const;
    Q_INVOKABLE bool fullScreenReleaseDismisses(double verticalTranslation) const {
        return lutGalleryV2ReleaseDismisses(verticalTranslation);
    }

    // ---- QML reads --------------------------------------------------------------------
    QVariantList categoryRows() const;
    QString selectedCategoryIDText() const;
    QVariantList selectedLutRows() const;
    QString selectedCategoryName() const;
    QString selectedSourceID() const;
    QString inputKeyText() const { return QString::fromStdString(m_inputKey); }
    PixelBufferHandle inputImageHandle() const { return m_inputImage; }
    PixelBufferHandle uploadedImageHandle() const { return m_uploadedImage; }
    bool hasUploadedImage() const { return m_uploadedImage != nullptr; }
    PixelBufferHandle demoImage() const { return m_demoImage; }
    bool userUploadedSelected() const { return m_previewMode == DashboardImageMode::UserUploaded; }
    bool exportPresented() const { return m_exportFile.has_value(); }
    ShareService* shareService() { return &m_shareService; }
    bool renamePresented() const { return m_renameTarget.has_value(); }
    QString renameTextValue() const { return m_renameText; }
    bool deletePresented() const { return m_deleteTarget.has_value(); }
    QString deleteMessage() const;
    bool removalPresented() const { return m_removalTarget.has_value(); }
    ConfirmationDialogModel* deleteDialog() const { return m_deleteDialog; }
    ConfirmationDialogModel* removalDialog() const { return m_removalDialog; }
    QString removalMessage() const;
    QString syncingSourceIDText() const;
    QString syncResultMessageText() const;
    LinkedLutSyncReviewModel* syncReviewModel() const { return m_syncReviewModel; }
    PhotoPickerController* photoPicker() const { return m_photoPicker; }
    QString layoutRaw() const;
    void setLayoutRaw(const QString& raw);
    int columnCount() const;
    double aspect() const;

    // A LUT's name on screen: its title, else its file name without extension.
    static std::string lutDisplayName(const LUTValue& lut);
    // The categories of one load, before the favourites (steps 2 to 5 of the load).
    static std::vector<Category> buildCategories(const std::vector<VSModels::LUTFolder>& folders);

signals:
    void categoriesChanged();
    void selectionChanged();
    void reloadTickChanged();
    void inputChanged();
    void loadingChanged();
    void exportChanged();
    void renameChanged();
    void deleteChanged();
    void removalChanged();
    void syncChanged();
    void layoutChanged();

private:
    void publishLoad(Expected<std::vector<VSModels::LUTFolder>> shipped);
    void setCategories(std::vector<Category> categories);
    void setSyncingSourceID(std::optional<std::string> id);
    void showResultMessage(std::string message);
    void clearCachesAndAnnounce();
    const LUTValue* findLut(const QString& path) const;
    // A new confirmation for a newly set target (presented), or none.
    void replaceDialog(ConfirmationDialogModel*& dialog, bool present, QString title, QString message,
                       std::vector<ConfirmationDialogModel::Action> actions);
    template <class Work, class Answer>
    void runOnWorker(Work work, Answer answer);

    Dependencies m_deps;
    std::unique_ptr<SerialExecutor> m_worker;
    std::unique_ptr<LUTThumbnailRenderer> m_renderer;
    std::vector<Category> m_categories;
    std::optional<std::string> m_selectedCategoryID;
    int m_reloadTick = 0;
    std::shared_ptr<const PixelBuffer> m_inputImage;
    std::string m_inputKey = "0";
    std::shared_ptr<const PixelBuffer> m_uploadedImage;
    std::shared_ptr<const PixelBuffer> m_demoImage;
    DashboardImageMode m_previewMode = DashboardImageMode::DefaultDemo;
    bool m_isLoading = true;
    std::optional<NamedShareFile> m_exportFile;
    ShareService m_shareService;
    std::optional<LUTValue> m_renameTarget;
    QString m_renameText;
    std::optional<LUTValue> m_deleteTarget;
    std::optional<LinkedFolderRemoval> m_removalTarget;
    std::optional<std::string> m_syncingSourceID;
    std::optional<FolderSyncPreview> m_syncReview;
    std::set<std::string> m_syncSelectedAdded;
    std::set<std::string> m_syncSelectedDeleted;
    std::optional<std::string> m_syncResultMessage;
    int m_syncResultToken = 0;
    int m_inputToken = 0;
    std::uint64_t m_loadGeneration = 0;
    LinkedLutSyncReviewModel* m_syncReviewModel = nullptr;
    ConfirmationDialogModel* m_deleteDialog = nullptr;
    ConfirmationDialogModel* m_removalDialog = nullptr;
    PhotoPickerController* m_photoPicker = nullptr;
    SubscriptionBag m_subscriptions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The newest pick: its bounded decode runs in the background, and only
    // its picture is saved.
    std::uint64_t m_pickGeneration = 0;
};

} // namespace velisto
