#include "Shell/DashboardRouterModel.h"

#include "TuCommon/AppSettings.h"

namespace velisto {

DashboardRouterModel::DashboardRouterModel(bool uiTesting)
    : m_uiTesting(uiTesting), m_isFirstEverLaunch(AppSettings::changeLogLastShownVersion().value().empty()) {}

void DashboardRouterModel::showSelectedDashboard() {
    m_isShowingNewDashboard = AppSettings::useNewDashboard().value();
}

bool DashboardRouterModel::needsSwap() const {
    return AppSettings::useNewDashboard().value() != m_isShowingNewDashboard;
}

void DashboardRouterModel::replaceDashboard() {
    m_isShowingNewDashboard = AppSettings::useNewDashboard().value();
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
