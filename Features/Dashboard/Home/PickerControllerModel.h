#pragma once

#include "Platform/UI/PhotoPickerController.h"
#include "Platform/UI/PixelBufferHandle.h"
#include "Presets/SavedEdit/SharedValueRecords.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/Error.h"
#include "TuCommon/Signal.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class PhotoLibrary;
class PhotoPickerDownloader;
class SerialExecutor;
class VelistoStore;

// Every import of the dashboard starts here: media from the photo picker or
// from files (one item, or up to ten with batch edit) and cube LUTs from
// files. Imports run on a worker; the imported media, in selection order,
// become the store's selection (selectMedia, from which the editor opens).
// Of several files, one that does not import is refused alone: the others
// open and the alert names it. A failure reaches `errorMessage` 0.3 s
// later (after the picker has closed), under `errorTitle`, which says
// whether a LUT or media failed.
// Main thread.
class PickerControllerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY errorChanged)
    Q_PROPERTY(velisto::PhotoPickerController* photoPicker READ photoPicker CONSTANT)
    Q_PROPERTY(QStringList mediaNameFilters READ mediaNameFilters CONSTANT)
    Q_PROPERTY(QStringList cubeNameFilters READ cubeNameFilters CONSTANT)
    // Follows the Batch Edit switch at once.
    Q_PROPERTY(
        bool fileSelectionIsMultiple READ fileSelectionIsMultiple NOTIFY fileSelectionIsMultipleChanged)
    Q_PROPERTY(QStringList imageLutNameFilters READ imageLutNameFilters CONSTANT)
    // The image LUT waiting for the user's layout choice: a file, or a
    // photo from the library (with its bytes kept until Save).
    Q_PROPERTY(bool confirmationPresented READ confirmationPresented NOTIFY confirmationChanged)
    Q_PROPERTY(QUrl confirmationLutUrl READ confirmationLutUrl NOTIFY confirmationChanged)
    Q_PROPERTY(velisto::PixelBufferHandle confirmationPhoto READ confirmationPhoto NOTIFY confirmationChanged)

public:
    using Media = std::vector<VSModels::PhotoPickerModel>;
    struct Dependencies {
        VelistoStore* store = nullptr;
        PhotoLibrary* library = nullptr;
        PhotoPickerDownloader* downloader = nullptr;
    };
    explicit PickerControllerModel(Dependencies dependencies, QObject* parent = nullptr);
    ~PickerControllerModel() override;

    bool loading() const { return m_loading; }
    QString errorMessage() const { return m_errorMessage; }
    QString errorTitle() const { return m_errorTitle; }
    PhotoPickerController* photoPicker() const { return m_photoPicker; }
    // The extensions the media dialogs offer: every image and movie type of
    // the app's type table, lower case.
    static std::vector<std::string> mediaExtensions();
    // All media, then photos, then videos.
    QStringList mediaNameFilters() const;
    QStringList cubeNameFilters() const;
    QStringList imageLutNameFilters() const;
    QUrl confirmationLutUrl() const { return m_confirmationLutUrl; }
    PixelBufferHandle confirmationPhoto() const { return m_confirmationPhoto; }
    bool confirmationPresented() const {
        return !m_confirmationLutUrl.isEmpty() || !m_confirmationPhoto.isNull();
    }
    bool fileSelectionIsMultiple() const;

    // Presents the photo picker for photos or videos.
    Q_INVOKABLE void pickFromLibrary(bool videos);
    Q_INVOKABLE void importMediaFiles(const QList<QUrl>& urls);
    // Files dropped on the window: the photos and videos among them are
    // imported as importMediaFiles does (the same limit and names); a drop
    // with none reports it, and so does one with more than the limit (how
    // many were left out).
    Q_INVOKABLE void importDroppedFiles(const QList<QUrl>& urls);
    Q_INVOKABLE void importCubeFiles(const QList<QUrl>& urls);
    Q_INVOKABLE void addLutFolder(const QUrl& folder);
    // An image LUT from files: checked, then held for the confirmation sheet.
    Q_INVOKABLE void importImageLutFile(const QUrl& url);
    // An image LUT from the library: one photo, checked, then held.
    Q_INVOKABLE void pickImageLutFromLibrary();
    // The sheet's Save: "haldclut" or "horizontalStrip" for the held file
    // (its own name) or the held photo (the typed name).
    Q_INVOKABLE void confirmImageLut(const QString& lutType, const QString& name, const QUrl& fileUrl);
    // The photo's bytes as kept for Save; for tests.
    void holdPhotoLut(std::optional<std::string> bytes, std::shared_ptr<const PixelBuffer> picture);
    Q_INVOKABLE void cancelImageLut();
    // A row whose picker this build does not offer: says so instead of
    // doing nothing.
    Q_INVOKABLE void reportUnavailable(const QString& action);
    Q_INVOKABLE void clearError();
    // Empties the app's temporary folder on the import worker, unless an
    // import is in flight (imports and the clean-up never overlap);
    // `temporaryFilesCleaned` follows on the main thread.
    void cleanTemporaryFiles();

signals:
    void loadingChanged();
    void confirmationChanged();
    void errorChanged();
    void fileSelectionIsMultipleChanged();
    // A LUT import finished and the sheet may close.
    void lutImportCompleted();
    void temporaryFilesCleaned();

private:
    // What an import brings: the media that open, in selection order, and
    // the errors of the files it refused.
    struct Imported {
        Media media;
        std::vector<Error> refused;
    };
    void runImport(std::function<Imported()> work);
    void setLoading(bool loading);
    enum class Failed { lut, media };
    // The one failure path: log, crash report and "media_import_failed"
    // (both without the description), close the confirmation, and 0.3 s
    // later show the error under the title of what failed.
    void fail(const Error& error, Failed what = Failed::lut);
    // Several at once (the refused files of one import): each is logged and
    // counted, and one alert shows their descriptions a line each.
    void fail(const std::vector<Error>& errors, Failed what);
    // The alert, 0.3 s from now (after the picker has gone, so it is not
    // stacked under it).
    void showAlert(QString title, QString message);
    void addImageLut(VelistoStore::MultiLutRequest request);

    Dependencies m_deps;
    PhotoPickerController* m_photoPicker;
    std::unique_ptr<SerialExecutor> m_worker;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_loading = false;
    QString m_errorMessage;
    QString m_errorTitle;
    Subscription m_batchEditSubscription;
    QUrl m_confirmationLutUrl;
    PixelBufferHandle m_confirmationPhoto;
    std::optional<std::string> m_photoLutData;
};

} // namespace velisto
