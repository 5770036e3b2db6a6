/*
 * Decides whether a review request is due by combining a remote flag with values from the defaults
 * store. The shared manager is built on first use from the build number stored beforehand.
 */
#include "Services/Telemetry/ReviewManager.h"

#include "TuCommon/Logger.h"
#include "TuCommon/UserDefault.h"

#include <atomic>
#include <mutex>

namespace velisto {

namespace {

std::mutex g_sharedBuildMutex;
std::optional<std::string> g_sharedBuildNumber;
std::atomic<bool> g_sharedMade{false};

} // namespace

// Telemetry and store are held by reference and must outlive the manager.
ReviewManager::ReviewManager(const TelemetryService& telemetry, DefaultsStore& userDefaults,
                             std::optional<std::string> buildNumber)
    : m_telemetry(telemetry), m_userDefaults(userDefaults), m_buildNumber(std::move(buildNumber)) {}

ReviewManager& ReviewManager::shared() {
    static ReviewManager manager = [] {
        g_sharedMade = true;
        std::lock_guard lock(g_sharedBuildMutex);
        // The build number is copied into the manager here, so later changes to the global do not
        // reach it.
        return ReviewManager(TelemetryService::shared(), DefaultsStore::standard(), g_sharedBuildNumber);
    }();
    return manager;
}

void ReviewManager::setSharedBuildNumber(std::optional<std::string> buildNumber) {
    if (g_sharedMade)
        VELISTO_LOG_WARNING(
            "ReviewManager: the build number was set after the shared gate was made; ignored");
    std::lock_guard lock(g_sharedBuildMutex);
    g_sharedBuildNumber = std::move(buildNumber);
}

bool ReviewManager::shouldRequestReview() const {
    // The flag is optional: with no remote config provider it is empty, which also differs from
    // true and refuses.
    if (m_telemetry.boolForKey(reviewFlagKey) != true)
        return false;
    const UserDefault<std::int64_t> exportCount(std::string(exportCountKey), 0, m_userDefaults);
    // One stored export refuses, two pass.
    if (exportCount.value() < minimumExportsRequired)
        return false;
    if (!m_buildNumber)
        return false;
    const UserDefault<std::string> lastVersion(std::string(lastVersionKey), "", m_userDefaults);
    // Stored "41" against build "42" gives true; "42" against "42" gives false.
    return lastVersion.value() != *m_buildNumber;
}

} // namespace velisto
