#pragma once

#include <optional>
#include <string_view>

namespace velisto {

// The version of the change log; the router shows the log once whenever the
// stored "ChangeLogToolTip_lastVersion" differs from it.
inline constexpr std::string_view kChangeLogCurrentVersion = "36";

// Which dashboard the window shows and whether the change log is presented
// at launch. Reads "useNewDashboard" at every decision (never cached), so a
// change made while a sheet closes is honoured. Main thread only.
class DashboardRouterModel {
public:
    // `uiTesting`: no launch presentations (isRunningUITests()).
    // `launchDashboard`: the dashboard a screen asked for at launch lives on
    // (true: the new one); it shows whatever the setting says, without
    // storing anything, until the setting changes.
    explicit DashboardRouterModel(bool uiTesting, std::optional<bool> launchDashboard = std::nullopt);

    bool isShowingNewDashboard() const { return m_isShowingNewDashboard; }
    bool didRunLaunchPresentations() const { return m_didRunLaunchPresentations; }
    // No change-log version was stored when the router was made.
    bool isFirstEverLaunch() const { return m_isFirstEverLaunch; }

    // The first choice, when the window is built.
    void showSelectedDashboard();
    // Whether the setting now selects the other dashboard.
    bool needsSwap();
    // After open popups closed: reads the setting again.
    void replaceDashboard();

    // On the first appearance only: whether to present the change log and
    // with which review button (true: with it). Stores the current version
    // before answering, so a dismissal without reading counts as seen.
    struct ChangeLogPresentation {
        bool showsReviewButton = false;
        bool operator==(const ChangeLogPresentation&) const = default;
    };
    std::optional<ChangeLogPresentation> runLaunchPresentations();

private:
    // The dashboard to show now: the launch's until the setting changes.
    bool selectedDashboard();

    bool m_uiTesting;
    std::optional<bool> m_launchDashboard;
    bool m_launchSetting = false;
    bool m_isShowingNewDashboard = false;
    bool m_didRunLaunchPresentations = false;
    bool m_isFirstEverLaunch;
};

} // namespace velisto
