#pragma once

#include "Platform/UI/ConfirmationDialogModel.h"
#include "Platform/UI/ErrorAlertViewModel.h"
#include "Services/Support/EmailHelper.h"
#include "Shell/ChangeLogModel.h"
#include "TuCommon/Error.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <string_view>

namespace velisto {

class SerialExecutor;

class ServiceContainer;

// The settings sheet (SettingsView.qml). Each choice is stored the moment it
// changes; there is no Save step, and a choice that cannot be saved goes to
// `onError` (the file and the reason) while its row goes back to the kept
// value. "New Dashboard" logs
// "new_dashboard_toggled_on" when switched on and posts the route change
// either way. "Delete All Projects" asks first (a confirmation dialog) and
// then removes every project through the project store, off the main thread;
// a failure goes to `onError`. The mail rows only send a kind on the
// EmailHelper's `onSend`. Main thread only.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Shell")
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)
    Q_PROPERTY(bool useCompactUI READ useCompactUI WRITE setUseCompactUI NOTIFY settingsChanged)
    Q_PROPERTY(bool useNewDashboard READ useNewDashboard WRITE setUseNewDashboard NOTIFY settingsChanged)
    Q_PROPERTY(ConfirmationDialogModel* deleteAllConfirmation READ deleteAllConfirmation CONSTANT)
    Q_PROPERTY(ErrorAlertViewModel* errorAlert READ errorAlert CONSTANT)
    Q_PROPERTY(ChangeLogModel* changeLog READ changeLog CONSTANT)
    Q_PROPERTY(bool changeLogPresented READ changeLogPresented NOTIFY changeLogPresentedChanged)

public:
    struct Dependencies {
        ServiceContainer* services = nullptr;
        EmailHelper* emailHelper = nullptr;
        // TelemetryService::logEvent.
        std::function<void(std::string_view)> logEvent;
        // Posts "Velisto.dashboardRouteChanged".
        std::function<void()> postRouteChanged;
        // After a successful deletion: the project thumbnails and the app
        // store's project list (the projects' own part).
        std::function<void()> projectsDeleted;
        // The app store's `onError`; by default the screen's own alert.
        std::function<void(const Error&)> onError;
        // Runs work off the main thread; by default the screen's own worker.
        std::function<void(std::function<void()>)> runInBackground;
        // By default QDesktopServices::openUrl.
        std::function<bool(const QUrl&)> openUrl;
    };

    explicit SettingsViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~SettingsViewModel() override;

    // The sheet itself, opened by the dashboards.
    bool presented() const { return m_presented; }
    Q_INVOKABLE void present() { setPresented(true); }
    Q_INVOKABLE void dismiss() { setPresented(false); }

    bool useCompactUI() const;
    void setUseCompactUI(bool on);
    bool useNewDashboard() const;
    void setUseNewDashboard(bool on);

    ConfirmationDialogModel* deleteAllConfirmation() const { return m_deleteAllConfirmation; }
    ErrorAlertViewModel* errorAlert() const { return m_errorAlert; }
    ChangeLogModel* changeLog() const { return m_changeLog; }
    bool changeLogPresented() const { return m_changeLogPresented; }

    Q_INVOKABLE void requestDeleteAllProjects();
    Q_INVOKABLE void showChangeLog();
    Q_INVOKABLE void closeChangeLog();
    Q_INVOKABLE void sendHello() { sendMail(EmailHelper::EmailType::hello); }
    Q_INVOKABLE void sendBugReport() { sendMail(EmailHelper::EmailType::bugReport); }
    Q_INVOKABLE void sendFeatureRequest() { sendMail(EmailHelper::EmailType::featureRequest); }
    Q_INVOKABLE void openWriteReview();

signals:
    void presentedChanged();
    void settingsChanged();
    void changeLogPresentedChanged();
    // A deletion finished (either way); for tests and the screen.
    void deletionFinished(bool succeeded);

private:
    // Whether a choice was saved; one that was not goes to `onError`.
    // The rows re-read their values either way.
    bool saved(Expected<void> result);
    void sendMail(EmailHelper::EmailType type);
    void deleteAllProjects();
    void setChangeLogPresented(bool presented);
    void setPresented(bool presented);

    Dependencies m_dependencies;
    ConfirmationDialogModel* m_deleteAllConfirmation;
    ErrorAlertViewModel* m_errorAlert;
    ChangeLogModel* m_changeLog;
    bool m_changeLogPresented = false;
    bool m_presented = false;
    // Outlives the screen: a deletion in flight still reports back safely.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The default background: joined with the screen, after its work is done.
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
