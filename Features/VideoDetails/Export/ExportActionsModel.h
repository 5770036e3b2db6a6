#pragma once

#include "Features/VideoDetails/Export/ExportActions.h"
#include "Platform/UI/ShareService.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velisto {

// The export actions footer of both export sheets: Photos (new assets),
// Edit Original (the exports written back into their source photos, after
// a confirmation), Files (copies into a chosen folder, taken names
// numbered) and Share (one file to `onShareSingle` when set, else copies of
// all files on the share stand-in). While "Keep Original Date" is on, the
// files Files and Share hand out carry their originals' capture dates as
// their modification times. A finished Photos or Files save is announced
// ("Saved to Photo Library", "Saved to <folder>") for the window's toast.
//
// Main thread. The Photos library work runs on the model's worker; its
// outcome comes back through the dispatcher. Failures show in one alert:
// "Photos Access Needed" for denied access, else the action's title.
class ExportActionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by an export sheet's model")
    Q_PROPERTY(int count READ count NOTIFY filesChanged)
    Q_PROPERTY(bool showsEditOriginal READ showsEditOriginal NOTIFY filesChanged)
    Q_PROPERTY(QString editOriginalTitle READ editOriginalTitle NOTIFY filesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool confirmationPresented READ confirmationPresented NOTIFY confirmationChanged)
    Q_PROPERTY(QString confirmationTitle READ confirmationTitle NOTIFY filesChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY filesChanged)
    Q_PROPERTY(bool alertPresented READ alertPresented NOTIFY alertChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY alertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged)
    Q_PROPERTY(bool sharePresented READ sharePresented NOTIFY shareChanged)
    Q_PROPERTY(velisto::ShareService* shareService READ shareService CONSTANT)

public:
    struct Dependencies {
        // Default: PhotoAssetsService::shared().
        const PhotoAssetsService* photoAssets = nullptr;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
    };

    explicit ExportActionsModel(Dependencies dependencies, QObject* parent = nullptr);
    ~ExportActionsModel() override;

    const ExportedFiles& files() const { return m_files; }
    void setFiles(ExportedFiles files);
    // Takes over Share when exactly one file was exported.
    std::function<void(const std::filesystem::path&)> onShareSingle;
    // Told after a successful save to Photos or edit of the originals.
    std::function<void()> onSavedToPhotos;

    int count() const { return static_cast<int>(m_files.urls.size()); }
    bool showsEditOriginal() const { return editableAssetIdentifiers(m_files).has_value(); }
    QString editOriginalTitle() const;
    bool busy() const { return m_running > 0; }
    bool confirmationPresented() const { return m_confirmationPresented; }
    QString confirmationTitle() const;
    QString confirmationMessage() const;
    bool alertPresented() const { return !m_alertTitle.isEmpty(); }
    QString alertTitle() const { return m_alertTitle; }
    QString alertMessage() const { return m_alertMessage; }
    bool sharePresented() const { return m_sharePresented; }
    ShareService* shareService() { return &m_shareService; }

    Q_INVOKABLE void saveToPhotos();
    Q_INVOKABLE void requestEditOriginal();
    Q_INVOKABLE void confirmEditOriginal();
    Q_INVOKABLE void cancelEditOriginal();
    // Files: copies of every export into `folder`.
    Q_INVOKABLE bool saveToFolder(const QUrl& folder);
    Q_INVOKABLE void share();
    Q_INVOKABLE void dismissShare();
    Q_INVOKABLE void dismissAlert();

signals:
    void filesChanged();
    void busyChanged();
    void confirmationChanged();
    void alertChanged();
    void shareChanged();
    void savedToFolder(int count);
    void announced(const QString& text);

private:
    void runOnWorker(std::function<Expected<void>()> work, std::string fallbackTitle, std::string logPrefix,
                     QString successNotice = {});
    void showAlert(const Error& error, const std::string& fallbackTitle);
    void applyTimestamps(const std::vector<std::filesystem::path>& files) const;

    const PhotoAssetsService& m_photoAssets;
    MainDispatcher& m_dispatcher;
    ExportedFiles m_files;
    int m_running = 0;
    bool m_confirmationPresented = false;
    QString m_alertTitle;
    QString m_alertMessage;
    bool m_sharePresented = false;
    ShareService m_shareService;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
