/*
 * Runs the app's launch as named steps in a fixed order: folders, settings, SDKs, then the
 * optional hooks the caller supplies. startServices has to come before sceneDidBecomeActive, which
 * starts attribution only if the earlier step configured it. Folder and settings problems do not
 * stop the launch; they are logged and collected in m_notices. Tracking permission is requested
 * separately, after a delay on the main dispatcher.
 */
#include "Shell/AppLaunch.h"

#include "Shell/UITestMode.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace velisto {

namespace {
constexpr const char* kDomain = "Velisto.Launch";
constexpr int kAttributionWaitSeconds = 60;
} // namespace

// Stops at the first folder that fails: if Caches is read-only, Documents and ApplicationSupport
// are ready, but Preferences and Temporary are neither created nor checked.
Expected<void> prepareAppFolders() {
    constexpr std::array kFolders{AppDirectory::Documents, AppDirectory::ApplicationSupport,
                                  AppDirectory::Caches, AppDirectory::Preferences, AppDirectory::Temporary};
    for (const auto kind : kFolders) {
        auto folder = appDirectory(kind);
        if (!folder)
            return std::unexpected(folder.error());
        std::error_code ec;
        // A folder that already exists is no error here, so access() below is what catches one
        // that exists but refuses writing.
        std::filesystem::create_directories(*folder, ec);
        std::string cause;
        if (ec)
            cause = ec.message();
        else if (access(folder->c_str(), W_OK) != 0)
            cause = std::strerror(errno);
        if (!cause.empty())
            return makeError(kDomain, 1, "Settings and projects will not be saved",
                             folder->string() + ": " + cause);
    }
    return {};
}

AppLaunch::AppLaunch(LaunchEnvironment environment, LaunchSdks& sdks, Steps steps,
                     std::function<void(std::string_view)> onStep)
    : m_environment(std::move(environment)), m_sdks(sdks), m_steps(std::move(steps)),
      m_onStep(std::move(onStep)) {}

// Reports the name before running the body, so a step that hangs or crashes is the last one
// reported. The body has finished when this returns.
void AppLaunch::step(std::string_view name, const std::function<void()>& body) {
    if (m_onStep)
        m_onStep(name);
    body();
}

void AppLaunch::startServices(const std::function<DefaultsStore&()>& openStore) {
    step("appFolders", [&] { prepareAppFolders(); });
    DefaultsStore* opened = nullptr;
    step("openSettings", [&] {
        // The store is opened inside the step, not by the caller, so that the folders have been
        // prepared first.
        opened = &openStore();
        openSettings(*opened);
    });
    // Not null, because step() has already run its body; deferring bodies would break this.
    DefaultsStore& settings = *opened;
    step("resetStateForUITests", [&] { resetStateForUITests(m_environment, settings); });
    step("configureAnalytics", [&] { m_sdks.configureAnalytics(); });
    step("appEventsSettings", [&] { m_sdks.setAppEventsSettings(AppEventsSettings{}); });
    step("appEventsLaunch", [&] { m_sdks.appEventsDidFinishLaunching(); });
    step("configureAttribution", [&] {
        const std::string key = AppSettings::attributionDeveloperKey().value();
        // Without a key the flag stays false and activation skips startAttribution(). Once it is
        // set, a repeated call does not configure the SDK again.
        if (key.empty() || m_attributionConfigured)
            return;
        m_sdks.configureAttribution(key, AppSettings::appStoreAppID().value(), kAttributionWaitSeconds);
        m_attributionConfigured = true;
    });
    step("fetchRemoteConfig", [&] {
        if (m_steps.fetchRemoteConfig)
            m_steps.fetchRemoteConfig();
    });
    step("registerCustomFilters", [&] {
        if (m_steps.prepareImageEngine)
            m_steps.prepareImageEngine();
    });
    step("configureTips", [&] {
        // A missing hook is not a failure; one that returns false is reported and the launch goes
        // on.
        if (m_steps.configureTips && !m_steps.configureTips()) {
            std::puts("Failed to setup tips");
            std::fflush(stdout);
        }
    });
    step("restoreSessionState", [&] {
        if (m_steps.restoreSessionState)
            m_steps.restoreSessionState();
    });
}

void AppLaunch::prepareAppFolders() {
    // The qualifier is needed: a plain prepareAppFolders() would name this member instead of the
    // free function.
    if (auto prepared = velisto::prepareAppFolders(); !prepared) {
        VELISTO_LOG_ERROR("The app folder cannot be written; settings and projects will not be saved: ",
                          prepared.error().detail);
        m_notices.push_back(prepared.error().description + " (" + prepared.error().detail + ")");
    }
}

void AppLaunch::openSettings(DefaultsStore& settings) {
    switch (settings.loadState()) {
    case DefaultsStore::LoadState::RecoveredFromDamagedFile: {
        const auto copy = settings.damagedFileCopy();
        m_notices.push_back(
            "Your settings were damaged and start from their defaults; the old file was kept as " +
            (copy ? copy->filename().string() : std::string("a copy")) + ".");
        break;
    }
    case DefaultsStore::LoadState::Unreadable:
        m_notices.push_back("Your settings could not be read; changes made now will not be kept.");
        break;
    case DefaultsStore::LoadState::New:
    case DefaultsStore::LoadState::Loaded:
        return;
    }
    // Logs the notice just added, so a case that breaks out of the switch must push one first; one
    // with nothing to report returns.
    VELISTO_LOG_WARNING(m_notices.back());
}

void AppLaunch::connectScene() {
    step("runLaunchMigration", [] { runLaunchMigration(); });
    step("applyUITestLaunchArguments", [&] { applyUITestLaunchArguments(m_environment); });
}

void AppLaunch::sceneDidBecomeActive() {
    m_sdks.appEventsActivateApp();
    if (m_attributionConfigured)
        m_sdks.startAttribution();
}

void AppLaunch::requestTrackingAuthorizationIfNeeded(double delaySeconds) {
    if (m_sdks.trackingAuthorizationStatus() != TrackingAuthorizationStatus::NotDetermined ||
        m_trackingRequestScheduled)
        return;
    m_trackingRequestScheduled = true;
    // Negative delays become zero and fractions of a millisecond are dropped: 1.5 gives 1500 ms,
    // -2 gives 0.
    const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    // The status is read again when the task runs, since it may have been settled during the
    // delay. The task uses this object, which must still exist then.
    mainDispatcher().postAfter(delay, [this] {
        if (m_sdks.trackingAuthorizationStatus() == TrackingAuthorizationStatus::NotDetermined)
            m_sdks.requestTrackingAuthorization();
    });
}

} // namespace velisto
