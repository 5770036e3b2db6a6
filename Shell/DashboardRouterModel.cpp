#include "Shell/DashboardRouterModel.h"

#include "TuCommon/AppSettings.h"

namespace velisto {

DashboardRouterModel::DashboardRouterModel(bool uiTesting, std::optional<bool> launchDashboard)
    : m_uiTesting(uiTesting), m_launchDashboard(launchDashboard),
      m_launchSetting(AppSettings::useNewDashboard().value()),
      m_isFirstEverLaunch(AppSettings::changeLogLastShownVersion().value().empty()) {}

bool DashboardRouterModel::selectedDashboard() {
    const bool setting = AppSettings::useNewDashboard().value();
    // Once the user chooses, the choice holds from then on, even a choice
    // back to the launch's setting.
    if (m_launchDashboard && setting != m_launchSetting)
        m_launchDashboard.reset();
    return m_launchDashboard.value_or(setting);
}

void DashboardRouterModel::showSelectedDashboard() {
    m_isShowingNewDashboard = selectedDashboard();
}

bool DashboardRouterModel::needsSwap() {
    return selectedDashboard() != m_isShowingNewDashboard;
}

void DashboardRouterModel::replaceDashboard() {
    m_isShowingNewDashboard = selectedDashboard();
}

std::optional<DashboardRouterModel::ChangeLogPresentation> DashboardRouterModel::runLaunchPresentations() {
    if (m_didRunLaunchPresentations)
        return std::nullopt;
    // Set before any test: a skipped presentation counts as run.
    m_didRunLaunchPresentations = true;
    if (m_uiTesting)
        return std::nullopt;
    if (AppSettings::changeLogLastShownVersion().value() == kChangeLogCurrentVersion)
        return std::nullopt;
    AppSettings::changeLogLastShownVersion().setValue(std::string(kChangeLogCurrentVersion));
    return ChangeLogPresentation{.showsReviewButton = !m_isFirstEverLaunch};
}

} // namespace velisto
