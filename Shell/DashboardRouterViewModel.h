#pragma once

#include "Platform/UI/ErrorAlertViewModel.h"
#include "Platform/UI/PresentationStack.h"
#include "Services/Support/EmailHelper.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "Shell/DashboardRouterModel.h"
#include "TuCommon/Signal.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace velisto {

// QML face of DashboardRouterModel (DashboardRouterViewModel.qml): which dashboard
// shows, the launch change log, and the intents of the dashboards. On a
// route change it first closes every open popup through the window's
// presentation stack, then swaps.
class DashboardRouterViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Shell")
    Q_PROPERTY(bool showingNewDashboard READ showingNewDashboard NOTIFY dashboardChanged)
    Q_PROPERTY(int dashboardGeneration READ dashboardGeneration NOTIFY dashboardChanged)
    Q_PROPERTY(bool changeLogPresented READ changeLogPresented NOTIFY changeLogChanged)
    Q_PROPERTY(bool changeLogShowsReviewButton READ changeLogShowsReviewButton NOTIFY changeLogChanged)
    Q_PROPERTY(velisto::ErrorAlertViewModel* launchAlert READ launchAlert CONSTANT)

public:
    struct Dependencies {
        bool uiTesting = false;
        // Observed for "Velisto.dashboardRouteChanged" for the router's life.
        NotificationCenter* notifications = nullptr;
        // requestTrackingAuthorizationIfNeeded of the launch.
        std::function<void(double)> requestTrackingAuthorization;
        // The mail requests of the settings screen, answered for the shown
        // dashboard with `presentMail`.
        EmailHelper* emailHelper = nullptr;
        std::function<void(EmailHelper::EmailType)> presentMail;
        // The dashboard of the screen asked for at launch (--show); true:
        // the new one. Shown first without changing the setting.
        std::optional<bool> launchDashboard;
    };

    explicit DashboardRouterViewModel(Dependencies dependencies, QObject* parent = nullptr);

    void setPresentationStack(PresentationStack* stack) { m_stack = stack; }
    const DashboardRouterModel& model() const { return m_model; }

    bool showingNewDashboard() const { return m_model.isShowingNewDashboard(); }
    // Grows with every swap: a dashboard is rebuilt, never reused.
    int dashboardGeneration() const { return m_generation; }
    bool changeLogPresented() const { return m_changeLogPresented; }
    bool changeLogShowsReviewButton() const { return m_changeLogShowsReviewButton; }
    // The window's alert for faults found at launch (missing resources),
    // over every dashboard.
    ErrorAlertViewModel* launchAlert() { return &m_launchAlert; }

    // The "Velisto.dashboardRouteChanged" notification.
    void routeChanged();

    // The router's first appearance (and later ones, which present nothing).
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void closeChangeLog();
    // Both dashboards, each time they appear: tracking, 1 s later.
    Q_INVOKABLE void dashboardAppeared();

signals:
    void dashboardChanged();
    void changeLogChanged();

private:
    void replace();
    void subscribeDashboardToMail();

    Dependencies m_dependencies;
    DashboardRouterModel m_model;
    QPointer<PresentationStack> m_stack;
    Subscription m_routeSubscription;
    // The shown dashboard's subscription to mail requests.
    Subscription m_mailSubscription;
    int m_generation = 0;
    bool m_changeLogPresented = false;
    bool m_changeLogShowsReviewButton = false;
    ErrorAlertViewModel m_launchAlert;
};

} // namespace velisto
