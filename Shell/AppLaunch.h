#pragma once

#include "Platform/UI/LaunchSdks.h"
#include "Shell/LaunchEnvironment.h"
#include "TuCommon/Error.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

class DefaultsStore;

// The app's launch, in a fixed order that a test can record (each step's
// name goes to `onStep` just before it runs):
//
//   startServices():
//     "appFolders"                the app's folders, created; a folder that
//                                 cannot be written is reported once with
//                                 its real cause
//     "openSettings"              the defaults store, opened; a damaged or
//                                 unreadable file becomes a notice
//     "resetStateForUITests"      1  UI-test mode (UITestMode.h)
//     "configureAnalytics"        2  analytics, crash reports, remote flags
//     "appEventsSettings"         3  no identifier collection
//     "appEventsLaunch"           4
//     "configureAttribution"      5  skipped (and never started) with an
//                                    empty developer key
//     "fetchRemoteConfig"         6  not awaited
//     "registerCustomFilters"     7  the image engine
//     "configureTips"             8  "Failed to setup tips" on failure
//     "restoreSessionState"       9  the batch-export choice into the app store
//   connectScene():
//     "runLaunchMigration", "applyUITestLaunchArguments", then the window.
//
// Main thread only; one per process.
class AppLaunch {
public:
    // The steps that belong to other parts of the app; each may be empty.
    struct Steps {
        std::function<void()> fetchRemoteConfig;
        std::function<void()> prepareImageEngine;
        // Tips: the one tips store is made here once the tips arrive; false
        // is a failed set-up.
        std::function<bool()> configureTips;
        std::function<void()> restoreSessionState;
    };

    AppLaunch(LaunchEnvironment environment, LaunchSdks& sdks, Steps steps,
              std::function<void(std::string_view)> onStep = {});

    // `openSettings` opens the defaults store (DefaultsStore::standard() in
    // the app), after the folders are made.
    void startServices(const std::function<DefaultsStore&()>& openSettings);
    void connectScene();
    // Each time the application turns active.
    void sceneDidBecomeActive();
    // Asks for tracking once per process, `delaySeconds` after the first
    // call that finds the answer undetermined (through the main dispatcher).
    void requestTrackingAuthorizationIfNeeded(double delaySeconds);

    const LaunchEnvironment& environment() const { return m_environment; }
    bool attributionConfigured() const { return m_attributionConfigured; }
    bool trackingRequestScheduled() const { return m_trackingRequestScheduled; }
    // What the window says once it is shown (damaged settings, a folder
    // that cannot be written), in order.
    const std::vector<std::string>& notices() const { return m_notices; }

private:
    void step(std::string_view name, const std::function<void()>& body);
    void prepareAppFolders();
    void openSettings(DefaultsStore& settings);

    LaunchEnvironment m_environment;
    LaunchSdks& m_sdks;
    Steps m_steps;
    std::function<void(std::string_view)> m_onStep;
    bool m_attributionConfigured = false;
    bool m_trackingRequestScheduled = false;
    std::vector<std::string> m_notices;
};

// Creates the app's folders and checks that each can be written; the first
// failure names the folder and the real cause ("Permission denied",
// "Read-only file system").
Expected<void> prepareAppFolders();

} // namespace velisto
