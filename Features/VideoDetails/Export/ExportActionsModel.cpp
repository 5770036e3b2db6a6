#include "Features/VideoDetails/Export/ExportActionsModel.h"

#include "TuCommon/AppSettings.h"
#include "TuCommon/Logger.h"

namespace velisto {

ExportActionsModel::ExportActionsModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      m_photoAssets(dependencies.photoAssets ? *dependencies.photoAssets : PhotoAssetsService::shared()),
      m_dispatcher(dependencies.dispatcher ? *dependencies.dispatcher : mainDispatcher()) {
    connect(m_shareService.alert(), &ErrorAlertViewModel::errorChanged, this, [this] {
        if (const auto& error = m_shareService.alert()->error())
            showAlert(*error, "Couldn't Share");
    });
}

ExportActionsModel::~ExportActionsModel() {
    m_worker.reset();
}

void ExportActionsModel::setFiles(ExportedFiles files) {
    if (files == m_files)
        return;
    m_files = std::move(files);
    emit filesChanged();
}

QString ExportActionsModel::editOriginalTitle() const {
    const auto identifiers = editableAssetIdentifiers(m_files);
    return tr(editOriginalButtonTitle(identifiers ? identifiers->size() : 0).c_str());
}

QString ExportActionsModel::confirmationTitle() const {
    const auto identifiers = editableAssetIdentifiers(m_files);
    return tr(editOriginalConfirmation(identifiers ? identifiers->size() : 0).title.c_str());
}

QString ExportActionsModel::confirmationMessage() const {
    const auto identifiers = editableAssetIdentifiers(m_files);
    return tr(editOriginalConfirmation(identifiers ? identifiers->size() : 0).message.c_str());
}

// `files` in the order of the exports they were made from.
void ExportActionsModel::applyTimestamps(const std::vector<std::filesystem::path>& files) const {
    PhotoAssetsService::applyOriginalTimestampsIfNeeded(files, m_files.originalCreationDates,
                                                        AppSettings::preserveOriginalTimestamp().value());
}

void ExportActionsModel::runOnWorker(std::function<Expected<void>()> work, std::string fallbackTitle,
                                     std::string logPrefix, QString successNotice) {
    if (!m_worker)
        m_worker = std::make_unique<SerialExecutor>("ExportActions");
    ++m_running;
    emit busyChanged();
    std::weak_ptr<int> alive = m_lifetime;
    MainDispatcher* dispatcher = &m_dispatcher;
    m_worker->submit([this, alive, dispatcher, work = std::move(work),
                      fallbackTitle = std::move(fallbackTitle), logPrefix = std::move(logPrefix),
                      successNotice = std::move(successNotice)] {
        auto result = work();
        dispatcher->post([this, alive, result, fallbackTitle, logPrefix, successNotice] {
            if (!alive.lock())
                return;
            --m_running;
            emit busyChanged();
            if (!result) {
                VELISTO_LOG(LogLevel::Error, logPrefix, result.error().description);
                showAlert(result.error(), fallbackTitle);
                return;
            }
            if (!successNotice.isEmpty())
                emit announced(successNotice);
            if (onSavedToPhotos)
                onSavedToPhotos();
        });
    });
}

void ExportActionsModel::saveToPhotos() {
    if (m_files.urls.empty())
        return;
    const PhotoAssetsService* service = &m_photoAssets;
    runOnWorker(
        [service, files = m_files] {
            return service->saveExports(files.urls, files.mediaType == ExportMediaType::video,
                                        files.originalCreationDates, files.originalLocations);
        },
        "Couldn't Save to Photos", "Save to Photos failed: ", tr("Saved to Photo Library"));
}

void ExportActionsModel::requestEditOriginal() {
    if (!editableAssetIdentifiers(m_files) || m_confirmationPresented)
        return;
    m_confirmationPresented = true;
    emit confirmationChanged();
}

void ExportActionsModel::cancelEditOriginal() {
    if (!m_confirmationPresented)
        return;
    m_confirmationPresented = false;
    emit confirmationChanged();
}

void ExportActionsModel::confirmEditOriginal() {
    cancelEditOriginal();
    const auto identifiers = editableAssetIdentifiers(m_files);
    if (!identifiers)
        return;
    const PhotoAssetsService* service = &m_photoAssets;
    runOnWorker([service, identifiers = *identifiers,
                 urls = m_files.urls] { return service->editOriginals(identifiers, urls); },
                "Couldn't Edit Original", "Edit original failed: ");
}

bool ExportActionsModel::saveToFolder(const QUrl& folder) {
    if (m_files.urls.empty())
        return false;
    const std::filesystem::path target = folder.toLocalFile().toStdString();
    auto saved = ShareService::saveCopies(m_files.urls, target);
    if (!saved) {
        VELISTO_LOG(LogLevel::Error, "Saving to files failed: ", saved.error().detail);
        showAlert(saved.error(), "Couldn't Save to Files");
        return false;
    }
    // The copies are new files: they are what keeps the original dates.
    applyTimestamps(*saved);
    emit savedToFolder(static_cast<int>(saved->size()));
    emit announced(ShareService::savedToFolderText(target));
    return true;
}

void ExportActionsModel::share() {
    if (m_files.urls.empty())
        return;
    applyTimestamps(m_files.urls);
    if (m_files.urls.size() == 1 && onShareSingle) {
        onShareSingle(m_files.urls.front());
        return;
    }
    auto copies = makeShareCopies(m_files.urls);
    if (!copies || copies->empty()) {
        if (!copies)
            showAlert(copies.error(), "Couldn't Share");
        return;
    }
    applyTimestamps(*copies);
    m_shareService.setFileUrl(QUrl::fromLocalFile(QString::fromStdString(copies->front().string())));
    m_sharePresented = true;
    emit shareChanged();
}

void ExportActionsModel::dismissShare() {
    if (!m_sharePresented)
        return;
    m_sharePresented = false;
    emit shareChanged();
}

void ExportActionsModel::showAlert(const Error& error, const std::string& fallbackTitle) {
    m_alertTitle = tr(exportAlertTitle(error, fallbackTitle).c_str());
    m_alertMessage = QString::fromStdString(error.description);
    emit alertChanged();
}

void ExportActionsModel::dismissAlert() {
    if (m_alertTitle.isEmpty())
        return;
    m_alertTitle.clear();
    m_alertMessage.clear();
    emit alertChanged();
}

} // namespace velisto
