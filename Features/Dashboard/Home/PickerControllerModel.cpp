/*
 * Brings photos, videos and LUTs from the photo picker, file dialogs and drops into the store.
 * Media work runs on one serial worker, then returns to the main dispatcher, where the store
 * selects what was imported and refused items are reported. Cube files and LUT folders go straight
 * to the store, while an image LUT is first held until its layout is confirmed. Results coming
 * back from the worker or the store check a shared alive flag before they touch the model.
 * Failures meet in fail, which logs them, informs telemetry and queues one alert.
 */
#include "Features/Dashboard/Home/PickerControllerModel.h"

#include "Features/Dashboard/Home/DashboardTexts.h"
#include "Features/Dashboard/Home/ImportChecks.h"
#include "Features/Dashboard/Home/TempMediaCleanup.h"
#include "Platform/ImageIO/ImageFileType.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Photos/ItemProvider.h"
#include "Platform/UI/PhotoPickerController.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace velisto {

namespace {

// Counts one import in the store for as long as it lives, so neither the
// temporary-file sweep nor a closing editor's clean-up removes files an
// import is still writing or about to hand to the next editor.
class ImportCount {
public:
    // A null store is accepted and nothing is counted. The store must otherwise outlive this
    // object, because the destructor calls it again.
    explicit ImportCount(VelistoStore* store) : m_store(store) {
        if (m_store)
            m_store->mediaImportStarted();
    }
    ~ImportCount() {
        if (m_store)
            m_store->mediaImportFinished();
    }
    // A copy would report the import finished twice after a single start.
    ImportCount(const ImportCount&) = delete;
    ImportCount& operator=(const ImportCount&) = delete;

private:
    VelistoStore* m_store;
};

// Builds the general "cannot add file" error with a specific detail. The alert in fail is made
// from the description, so the detail does not appear there.
Error cannotAddFile(std::string detail) {
    Error error = VelistoError(VelistoError::Kind::CannotAddFile).toError();
    error.detail = std::move(detail);
    return error;
}

} // namespace

PickerControllerModel::PickerControllerModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies)),
      m_photoPicker(new PhotoPickerController(*m_deps.library, this)),
      m_worker(std::make_unique<SerialExecutor>("imports")) {
    if (m_deps.store)
        m_batchEditSubscription =
            m_deps.store->batchEditEnabled().subscribe([this, multiple = false](bool) mutable {
                if (std::exchange(multiple, fileSelectionIsMultiple()) != multiple)
                    emit fileSelectionIsMultipleChanged();
            });
}

PickerControllerModel::~PickerControllerModel() {
    *m_alive = false;
    // The flag is cleared before the worker goes, so a result that is posted or already queued at
    // this point finds it false and is dropped.
    m_worker.reset();
}

namespace {

// A dialog's name filter: "Label (*.a *.A *.b *.B)". The dialogs match names
// case by case, so each extension is offered in both cases.
QString nameFilter(const QString& label, const std::vector<std::string>& extensions) {
    // For the label "Cube LUTs" and the extension "cube" the result is "Cube LUTs (*.cube
    // *.CUBE)". A mixed-case name such as "look.Cube" is not covered by the two patterns.
    QStringList patterns;
    for (const std::string& extension : extensions) {
        const QString lower = QString::fromStdString(extension).toLower();
        patterns << QStringLiteral("*.") + lower << QStringLiteral("*.") + lower.toUpper();
    }
    return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

std::vector<std::string> PickerControllerModel::mediaExtensions() {
    // The dialog's combined filter and the check on dropped files both use this list, so the two
    // ways in accept the same kinds of file.
    std::vector<std::string> extensions = extensionsConformingTo(UTType::image);
    std::ranges::move(extensionsConformingTo(UTType::movie), std::back_inserter(extensions));
    return extensions;
}

QStringList PickerControllerModel::mediaNameFilters() const {
    return {nameFilter(QStringLiteral("Photos and videos"), mediaExtensions()),
            nameFilter(QStringLiteral("Photos"), extensionsConformingTo(UTType::image)),
            nameFilter(QStringLiteral("Videos"), extensionsConformingTo(UTType::movie))};
}

QStringList PickerControllerModel::cubeNameFilters() const {
    return {nameFilter(QStringLiteral("Cube LUTs"), {"cube"})};
}

QStringList PickerControllerModel::imageLutNameFilters() const {
    return {nameFilter(QStringLiteral("Image LUTs"), {"png", "jpg", "jpeg", "tif", "tiff"})};
}

bool PickerControllerModel::fileSelectionIsMultiple() const {
    // Without a store, batch editing counts as off.
    return mediaSelectionLimit(m_deps.store && m_deps.store->batchEditEnabled().value()) > 1;
}

void PickerControllerModel::setLoading(bool loading) {
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void PickerControllerModel::fail(const Error& error, Failed what) {
    fail(std::vector<Error>{error}, what);
}

// Reports a group of failures as one alert with a line for each error, while telemetry gets a
// record and an event for each. The store must be set, since its telemetry is used
// unconditionally. An empty list would still bring up an alert, so runImport checks for one first.
void PickerControllerModel::fail(const std::vector<Error>& errors, Failed what) {
    TelemetryService& telemetry = m_deps.store->telemetry();
    QStringList descriptions;
    for (const Error& error : errors) {
        // A file the user chose that does not fit is answered by the alert;
        // only a failure of the app or the machine is an error.
        if (importFailedOnTheChoice(error))
            VELISTO_LOG_WARNING("Media import refused: ", error.description);
        else
            VELISTO_LOG_ERROR("Media import failed: ", error.description);
        // Telemetry gets the redacted error, a reason and a fixed description. The full
        // description goes to the log and the alert, as it may hold details of the user's files.
        telemetry.recordError(redactedImportError(error));
        telemetry.logEvent("media_import_failed",
                           TelemetryParameters{{"reason", std::string(importFailureReason(error))},
                                               {"error", std::string(kRedactedDescription)}});
        descriptions << QString::fromStdString(error.description);
    }
    // Closes a waiting image LUT confirmation, whichever import failed, before the alert is
    // queued.
    cancelImageLut();
    showAlert(what == Failed::media ? QStringLiteral("Failed to Import Media")
                                    : QStringLiteral("Failed to Import LUT"),
              descriptions.join(QLatin1Char('\n')));
}

void PickerControllerModel::showAlert(QString title, QString message) {
    // The text is set only when the 300 ms have passed, so changes signalled just before, such as
    // a confirmation closing, reach the view first. One title and one message are kept: when two
    // alerts are queued, the later one replaces the earlier.
    mainDispatcher().postAfter(
        std::chrono::milliseconds(300),
        [this, alive = m_alive, title = std::move(title), message = std::move(message)] {
            if (!*alive)
                return;
            m_errorTitle = title;
            m_errorMessage = message;
            emit errorChanged();
        });
}

void PickerControllerModel::clearError() {
    // The message alone decides whether there is an error to clear; the title keeps its last
    // value.
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    emit errorChanged();
}

// Runs `work` on the worker and handles its result on the main dispatcher. `work` must not touch
// the model, which belongs to the main thread and may be gone by then, so callers capture copies
// of what they need.
void PickerControllerModel::runImport(std::function<Imported()> work) {
    setLoading(true);
    // Both closures share the count, so the import still counts as running between the end of the
    // work and the store's selectMedia call. Held by the worker's closure alone, it could end in
    // that gap and leave the new files open to a clean-up.
    auto count = std::make_shared<ImportCount>(m_deps.store);
    m_worker->submit([this, alive = m_alive, count, work = std::move(work)] {
        Imported imported = work();
        mainDispatcher().post([this, alive, count, imported = std::move(imported)]() mutable {
            if (!*alive)
                return;
            setLoading(false);
            // A result can hold both media and refusals. With three files of which one is refused,
            // two open and the alert then names the third.
            if (!imported.media.empty())
                m_deps.store->selectMedia(std::move(imported.media), 0);
            if (!imported.refused.empty())
                fail(imported.refused, Failed::media);
        });
    });
}

void PickerControllerModel::pickFromLibrary(bool videos) {
    // Read once and captured, so switching batch editing while the picker is open does not change
    // how this selection is handled.
    const bool batch = m_deps.store && m_deps.store->batchEditEnabled().value();
    PhotoPickerConfiguration configuration;
    configuration.filters = {videos ? PhotoPickerFilter::videos : PhotoPickerFilter::images};
    configuration.selectionLimit = static_cast<int>(mediaSelectionLimit(batch));
    m_photoPicker->present(configuration, [this, batch](std::vector<PhotoPickerSelection> selections) {
        // An empty selection leaves everything as it was, with no alert.
        if (selections.empty())
            return;
        // The picker was given the same limit; cutting the list here keeps the rule even if it
        // returns more.
        if (selections.size() > mediaSelectionLimit(batch))
            selections.resize(mediaSelectionLimit(batch));
        PhotoPickerDownloader* downloader = m_deps.downloader;
        runImport([downloader, batch, selections]() -> Imported {
            // The engine names batch items "<outPath>_<i>".
            auto media = batch ? downloader->download(selections, std::string("edit_media"))
                               : downloader->download({selections.front()}, importedMediaName(false, 0));
            // The download succeeds or fails as a whole: one error refuses the entire selection,
            // unlike importMediaFiles, where each file stands alone.
            if (!media)
                return {{}, {media.error()}};
            return {std::move(*media), {}};
        });
    });
}

// Imports local files up to the current limit, in the order given. URLs that are not local are
// skipped and do not count as left out.
void PickerControllerModel::importMediaFiles(const QList<QUrl>& urls) {
    const bool batch = m_deps.store && m_deps.store->batchEditEnabled().value();
    const std::size_t limit = mediaSelectionLimit(batch);
    std::vector<std::filesystem::path> files;
    std::size_t leftOut = 0;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        // With a limit of 3 and five local files, the first three are kept and leftOut ends at 2.
        if (files.size() == limit)
            ++leftOut;
        else
            files.emplace_back(url.toLocalFile().toStdString());
    }
    if (files.empty())
        return;
    if (leftOut > 0) {
        // The first ones open; the user hears how many did not, and why.
        VELISTO_LOG_INFO("Media import keeps ", files.size(), " files, leaves out ", leftOut);
        // Completes the sentence in the alert, as in "2 files were left out" or "1 file was left
        // out".
        const QString count =
            leftOut == 1 ? QStringLiteral("1 file was") : QStringLiteral("%1 files were").arg(leftOut);
        showAlert(QStringLiteral("Some Files Left Out"),
                  batch ? QStringLiteral("At most %1 files open together: %2 left out.").arg(limit).arg(count)
                        : QStringLiteral("One file opens at a time: %1 left out. Turn on Batch Edit to "
                                         "edit up to %2 files together.")
                              .arg(count)
                              .arg(mediaSelectionLimit(true)));
    }
    // Copied to a local so that the work on the worker does not reach through the model.
    PhotoPickerDownloader* downloader = m_deps.downloader;
    // A file that does not import is refused alone: the others still open.
    runImport([downloader, batch, files] {
        Imported imported;
        for (std::size_t i = 0; i < files.size(); ++i) {
            // The index is the file's place among the kept files, counting refused ones, so a
            // refusal does not shift the names of those after it.
            auto medium = downloader->importFile(files[i], importedMediaName(batch, i));
            if (medium)
                imported.media.push_back(std::move(*medium));
            else
                imported.refused.push_back(medium.error());
        }
        return imported;
    });
}

// Narrows a drop to photos and videos, then follows the same path as the file dialog. In a mixed
// drop the other files are passed over without an alert; one appears only when nothing usable is
// left.
void PickerControllerModel::importDroppedFiles(const QList<QUrl>& urls) {
    const std::vector<std::string> extensions = mediaExtensions();
    QList<QUrl> media;
    for (const QUrl& url : urls) {
        // Only the part after the last dot counts, in lower case: "IMG.01.JPG" is looked up as
        // "jpg".
        const std::string extension = QFileInfo(url.toLocalFile()).suffix().toLower().toStdString();
        if (url.isLocalFile() && std::ranges::find(extensions, extension) != extensions.end())
            media.push_back(url);
    }
    if (media.isEmpty()) {
        if (!urls.isEmpty())
            fail(cannotAddFile("none of the dropped files is a photo or a video"), Failed::media);
        return;
    }
    importMediaFiles(media);
}

// Reads each cube file whole, on the calling thread, and hands the raw text to the store; the
// content is not examined here.
void PickerControllerModel::importCubeFiles(const QList<QUrl>& urls) {
    std::vector<VelistoStore::MultiLutRequest> requests;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const std::filesystem::path path(url.toLocalFile().toStdString());
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue; // unreadable files are skipped while another one was read
        std::ostringstream text;
        text << in.rdbuf();
        // The LUT is named after the file without its last extension: "warm.v2.cube" becomes
        // "warm.v2".
        requests.push_back({text.str(), path.stem().string(), LUTType::cube});
    }
    if (requests.empty()) {
        // Nothing could be read: report it instead of closing as if added.
        if (!urls.isEmpty())
            fail(cannotAddFile("no picked cube file could be read"));
        return;
    }
    // Taken before the requests are moved into the store, after which their size can no longer be
    // relied on.
    const auto itemCount = static_cast<std::int64_t>(requests.size());
    setLoading(true);
    m_deps.store->addluts(std::move(requests), [this, alive = m_alive, itemCount](auto result) {
        if (!*alive)
            return;
        setLoading(false);
        // Logged before the result is checked, so the event also covers additions that fail, and
        // itemCount is the number requested.
        m_deps.store->telemetry().logEvent(
            "lut_add", TelemetryParameters{{"lutType", std::string("cube")}, {"itemCount", itemCount}});
        if (!result) {
            fail(result.error());
            return;
        }
        emit lutImportCompleted();
    });
}

// Hands a local folder to the store as a linked folder. Its event comes after the result check, so
// a folder that could not be added is not logged as added.
void PickerControllerModel::addLutFolder(const QUrl& folder) {
    if (!folder.isLocalFile())
        return;
    setLoading(true);
    m_deps.store->addLinkedLutFolder(
        std::filesystem::path(folder.toLocalFile().toStdString()), [this, alive = m_alive](auto result) {
            if (!*alive)
                return;
            setLoading(false);
            if (!result) {
                fail(result.error());
                return;
            }
            m_deps.store->telemetry().logEvent("lut_add",
                                               TelemetryParameters{{"lutType", std::string("folder")}});
            emit lutImportCompleted();
        });
}

// Queued on the imports' own worker, so it starts after the file work submitted before it. Such an
// import may still be waiting for its hand-over on the main dispatcher; its count is then still
// held, and the sweep is told so through the second argument. The signal follows even when the
// temporary folder cannot be found.
void PickerControllerModel::cleanTemporaryFiles() {
    m_worker->submit([this, alive = m_alive, store = m_deps.store] {
        if (auto folder = appDirectory(AppDirectory::Temporary))
            clearTempMedia(*folder, store && store->isMediaImportRunning() ? 1 : 0);
        mainDispatcher().post([this, alive] {
            if (*alive)
                emit temporaryFilesCleaned();
        });
    });
}

void PickerControllerModel::reportUnavailable(const QString& action) {
    fail(cannotAddFile("not offered here: " + action.toStdString()));
}

// Adds nothing yet: a file that passes the check is held by its URL, and its bytes are read in
// confirmImageLut once the user has chosen the layout.
void PickerControllerModel::importImageLutFile(const QUrl& url) {
    if (!url.isLocalFile())
        return;
    if (auto checked = checkImageLutFile(url.toLocalFile().toStdString()); !checked) {
        fail(checked.error());
        return;
    }
    m_confirmationLutUrl = url;
    emit confirmationChanged();
}

void PickerControllerModel::cancelImageLut() {
    // Both fail and a successful addition call this, often with no confirmation open; returning
    // early spares the view an empty change signal.
    if (!confirmationPresented())
        return;
    m_confirmationLutUrl.clear();
    m_confirmationPhoto = {};
    emit confirmationChanged();
}

// Keeps two forms of the same photo: the bytes that go to the store and the decoded picture that
// gives the dimensions. The file URL is cleared because confirmImageLut takes an empty URL to mean
// a photo.
void PickerControllerModel::holdPhotoLut(std::optional<std::string> bytes,
                                         std::shared_ptr<const PixelBuffer> picture) {
    m_photoLutData = std::move(bytes);
    m_confirmationLutUrl.clear();
    m_confirmationPhoto = PixelBufferHandle(std::move(picture));
    emit confirmationChanged();
}

void PickerControllerModel::pickImageLutFromLibrary() {
    PhotoPickerConfiguration configuration;
    configuration.filters = {PhotoPickerFilter::images};
    configuration.selectionLimit = 1;
    m_photoPicker->present(configuration, [this](std::vector<PhotoPickerSelection> selections) {
        if (selections.empty() || !selections.front().itemProvider)
            return;
        auto provider = selections.front().itemProvider;
        // Loading and decoding happen on the worker, so a large photo does not hold up the main
        // thread.
        m_worker->submit([this, alive = m_alive, provider] {
            struct Loaded {
                std::string bytes;
                std::shared_ptr<const PixelBuffer> picture;
            };
            // Starts as a failure and is replaced only when everything has loaded. No registered
            // type, unreadable or empty data and an undecodable picture therefore all end in the
            // same invalid LUT error.
            Expected<Loaded> loaded = std::unexpected(VelistoError(VelistoError::Kind::InvalidLUT).toError());
            const auto& types = provider->registeredTypeIdentifiers();
            // front() on an empty list is undefined, so a provider without types yields an error
            // instead.
            auto bytes = types.empty() ? Expected<std::string>(std::unexpected(Error{}))
                                       : provider->loadData(types.front());
            auto picture = provider->loadImage();
            if (bytes && !bytes->empty() && picture)
                loaded = Loaded{std::move(*bytes), std::make_shared<const PixelBuffer>(std::move(*picture))};
            mainDispatcher().post([this, alive, loaded = std::move(loaded)]() mutable {
                if (!*alive)
                    return;
                if (!loaded) {
                    fail(loaded.error());
                    return;
                }
                // The shape is tested before the photo is held, so a picture that cannot be a LUT
                // never opens the confirmation.
                if (auto checked = checkImageLutShape(loaded->picture->width(), loaded->picture->height());
                    !checked) {
                    fail(checked.error());
                    return;
                }
                holdPhotoLut(std::move(loaded->bytes), std::move(loaded->picture));
            });
        });
    });
}

// Adds the held image LUT in the chosen layout. `name` is used for a photo; a LUT from a file is
// named after the file.
void PickerControllerModel::confirmImageLut(const QString& lutType, const QString& name,
                                            const QUrl& fileUrl) {
    // Any text other than "haldclut" means a horizontal strip.
    const LUTType type = lutType == "haldclut" ? LUTType::haldclut : LUTType::horizontalStrip;
    const bool fromPhoto = fileUrl.isEmpty();
    // Logged ahead of the checks, so it records a confirmed choice and not a finished addition.
    m_deps.store->telemetry().logEvent(
        "lut_add", TelemetryParameters{
                       {"lutType", std::string(type == LUTType::haldclut ? "hald_clut" : "horizontal_strip")},
                       {"source", std::string(fromPhoto ? "photos" : "files")}});
    if (fromPhoto) {
        // The bytes are taken once: with none kept the sheet closes quietly.
        std::optional<std::string> bytes = std::exchange(m_photoLutData, std::nullopt);
        const std::shared_ptr<const PixelBuffer> picture = m_confirmationPhoto.buffer();
        if (!bytes || !picture) {
            cancelImageLut();
            emit lutImportCompleted();
            return;
        }
        if (auto checked = checkImageLutChoice(type, picture->width(), picture->height(), name.toStdString());
            !checked) {
            // The bytes are already taken and fail closes the confirmation, so after a refused
            // choice the photo has to be picked again.
            fail(checked.error());
            return;
        }
        addImageLut({std::move(*bytes), name.toStdString(), type});
        return;
    }
    const std::filesystem::path file(fileUrl.toLocalFile().toStdString());
    auto source = ImageSource::open(file);
    if (!source) {
        fail(VelistoError(VelistoError::Kind::InvalidLUT).toError());
        return;
    }
    // The dimensions are tested against the chosen layout before the whole file is read into
    // memory. The check gets the full file name, while the store gets the stem: "warm.png" is
    // added as "warm".
    if (auto checked =
            checkImageLutChoice(type, source->info().width, source->info().height, file.filename().string());
        !checked) {
        fail(checked.error());
        return;
    }
    auto bytes = readWholeFile(file);
    if (!bytes) {
        fail(bytes.error());
        return;
    }
    addImageLut({std::move(*bytes), file.stem().string(), type});
}

// Last step for photos and files alike. The confirmation stays open while the store works: success
// closes it here, and a failure closes it through fail, without lutImportCompleted.
void PickerControllerModel::addImageLut(VelistoStore::MultiLutRequest request) {
    setLoading(true);
    m_deps.store->addluts({std::move(request)}, [this, alive = m_alive](Expected<void> result) {
        if (!*alive)
            return;
        setLoading(false);
        if (!result) {
            fail(result.error());
            return;
        }
        cancelImageLut();
        emit lutImportCompleted();
    });
}

} // namespace velisto
