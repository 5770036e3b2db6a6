/*
 * Backs the settings sheet by passing each choice straight to the app settings and each action to
 * an injected dependency. The constructor fills in the dependencies it cannot do without
 * (background runner, URL opener, error handler), so later code calls those three unchecked, while
 * the others are tested before use. Deleting all projects goes from the confirmation dialog to a
 * background job and back to the main thread, where a shared alive flag tells whether the screen
 * still exists.
 */
#include "Shell/SettingsViewModel.h"

#include "TuCommon/SerialExecutor.h"

#include "Platform/UI/ConfirmationDialogModel.h"
#include "Platform/UI/ErrorAlertViewModel.h"
#include "Shell/ChangeLogModel.h"
#include "Shell/ServiceContainer.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"

#include <QDesktopServices>

namespace velisto {

SettingsViewModel::SettingsViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)) {
    // The worker is made only when no runner was injected. The lambda holds a bare pointer to it,
    // which is valid because this object owns both.
    if (!m_dependencies.runInBackground) {
        m_worker = std::make_unique<SerialExecutor>("settings");
        m_dependencies.runInBackground = [worker = m_worker.get()](std::function<void()> work) {
            worker->submit(std::move(work));
        };
    }
    if (!m_dependencies.openUrl)
        m_dependencies.openUrl = &QDesktopServices::openUrl;
    m_errorAlert = new ErrorAlertViewModel(this);
    // This default needs m_errorAlert, created just above. The alert is a child of this object, so
    // the flag is checked before the pointer is used: a copy of the handler can run after the
    // screen has gone.
    if (!m_dependencies.onError) {
        // The screen's own alert goes with the screen.
        m_dependencies.onError = [alert = m_errorAlert, alive = m_alive](const Error& error) {
            if (*alive)
                alert->setError(error);
        };
    }
    m_changeLog = new ChangeLogModel(m_dependencies.openUrl, this);
    m_deleteAllConfirmation =
        new ConfirmationDialogModel(tr("Delete all projects?"), true,
                                    tr("This permanently deletes every saved project and can't be undone."),
                                    {{tr("Delete All Projects"), ConfirmationDialogModel::Role::Destructive,
                                      [this] { deleteAllProjects(); }},
                                     {tr("Cancel"), ConfirmationDialogModel::Role::Cancel, {}}},
                                    this);
}

// Callbacks still queued share this flag, and seeing false keeps them from touching the destroyed
// object.
SettingsViewModel::~SettingsViewModel() {
    *m_alive = false;
}

bool SettingsViewModel::useCompactUI() const {
    return AppSettings::useCompactUI().value();
}

// Setters pass their result through here. The error is reported first, then the signal makes bound
// rows read the stored value again.
bool SettingsViewModel::saved(Expected<void> result) {
    if (!result)
        m_dependencies.onError(result.error());
    // Either way the rows read the store again: a change it could not save
    // shows the value it kept.
    emit settingsChanged();
    return result.has_value();
}

void SettingsViewModel::setUseCompactUI(bool on) {
    saved(AppSettings::useCompactUI().setValue(on));
}

bool SettingsViewModel::useNewDashboard() const {
    return AppSettings::useNewDashboard().value();
}

// A value that was not saved changes no route, so nothing is logged or posted for it. Switching
// off posts the route change but logs no event.
void SettingsViewModel::setUseNewDashboard(bool on) {
    if (!saved(AppSettings::useNewDashboard().setValue(on)))
        return;
    if (on && m_dependencies.logEvent)
        m_dependencies.logEvent("new_dashboard_toggled_on");
    if (m_dependencies.postRouteChanged)
        m_dependencies.postRouteChanged();
}

void SettingsViewModel::requestDeleteAllProjects() {
    m_deleteAllConfirmation->present();
}

// Runs from the dialog's destructive button. The store is taken as a raw pointer, so the services
// must outlive the background work, which may run on after the screen.
void SettingsViewModel::deleteAllProjects() {
    if (!m_dependencies.services)
        return;
    ProjectStoreAccess* store = &m_dependencies.services->projectStore();
    // The callbacks are copied: the work finishes even when the sheet has
    // closed meanwhile.
    auto projectsDeleted = m_dependencies.projectsDeleted;
    auto onError = m_dependencies.onError;
    auto alive = m_alive;
    m_dependencies.runInBackground([store, projectsDeleted, onError, alive, this] {
        auto deleted = store->deleteAllProjects();
        // The outcome is handled on the main thread, where the alive flag is also cleared, so the
        // flag needs no lock. `projectsDeleted` and `onError` run even with the screen closed;
        // only the signal needs `this`, and it comes last, after the project lists have been told.
        mainDispatcher().post([deleted = std::move(deleted), projectsDeleted, onError, alive, this] {
            if (deleted) {
                VELISTO_LOG_INFO("Deleted all projects");
                if (projectsDeleted)
                    projectsDeleted();
            } else {
                VELISTO_LOG_ERROR("Deleting all projects failed: ", deleted.error().detail);
                onError(deleted.error());
            }
            if (*alive)
                emit deletionFinished(deleted.has_value());
        });
    });
}

void SettingsViewModel::showChangeLog() {
    setChangeLogPresented(true);
}

void SettingsViewModel::closeChangeLog() {
    setChangeLogPresented(false);
}

// Returning early on an equal value keeps a repeated show or close from emitting a change signal.
void SettingsViewModel::setChangeLogPresented(bool presented) {
    if (m_changeLogPresented == presented)
        return;
    m_changeLogPresented = presented;
    emit changeLogPresentedChanged();
}

void SettingsViewModel::setPresented(bool presented) {
    if (m_presented == presented)
        return;
    m_presented = presented;
    emit presentedChanged();
}

// An empty URL means there is no page to open, and the call does nothing.
void SettingsViewModel::openWriteReview() {
    if (const QUrl url = writeReviewUrl(); !url.isEmpty())
        m_dependencies.openUrl(url);
}

void SettingsViewModel::sendMail(EmailHelper::EmailType type) {
    if (m_dependencies.emailHelper)
        m_dependencies.emailHelper->onSend.send(type);
}

} // namespace velisto
