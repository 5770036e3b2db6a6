#include "Shell/DashboardRouterViewModel.h"

#include "Platform/UI/PresentationStack.h"

namespace velisto {

DashboardRouterViewModel::DashboardRouterViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)),
      m_model(m_dependencies.uiTesting, m_dependencies.launchDashboard) {
    m_model.showSelectedDashboard();
    subscribeDashboardToMail();
    if (m_dependencies.notifications)
        m_routeSubscription = m_dependencies.notifications->observe(NotificationName::dashboardRouteChanged,
                                                                    [this] { routeChanged(); });
}

void DashboardRouterViewModel::subscribeDashboardToMail() {
    if (!m_dependencies.emailHelper || !m_dependencies.presentMail)
        return;
    m_mailSubscription = m_dependencies.emailHelper->onSend.subscribe(m_dependencies.presentMail);
}

void DashboardRouterViewModel::routeChanged() {
    if (!m_model.needsSwap())
        return;
    if (!m_stack || m_stack->count() == 0) {
        replace();
        return;
    }
    QPointer<DashboardRouterViewModel> self(this);
    m_stack->dismissAll([self] {
        if (self)
            self->replace();
    });
}

void DashboardRouterViewModel::replace() {
    const bool before = m_model.isShowingNewDashboard();
    m_model.replaceDashboard();
    if (m_model.isShowingNewDashboard() == before)
        return;
    ++m_generation;
    subscribeDashboardToMail();
    emit dashboardChanged();
}

void DashboardRouterViewModel::appeared() {
    const auto presentation = m_model.runLaunchPresentations();
    if (!presentation)
        return;
    m_changeLogShowsReviewButton = presentation->showsReviewButton;
    m_changeLogPresented = true;
    emit changeLogChanged();
}

void DashboardRouterViewModel::closeChangeLog() {
    if (!m_changeLogPresented)
        return;
    m_changeLogPresented = false;
    emit changeLogChanged();
}

void DashboardRouterViewModel::dashboardAppeared() {
    if (m_dependencies.requestTrackingAuthorization)
        m_dependencies.requestTrackingAuthorization(1.0);
}

} // namespace velisto
