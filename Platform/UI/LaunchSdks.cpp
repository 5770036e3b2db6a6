/*
 * Stands in for the launch services by writing each notification to the debug log. It keeps no
 * state, so the calls depend on no order and repeating one only logs again.
 */
#include "Platform/UI/LaunchSdks.h"

#include "TuCommon/Logger.h"

namespace velisto {

void LocalLaunchSdks::configureAnalytics() {
    VELISTO_LOG_DEBUG("Analytics: configured (local)");
}

// Only two of the three settings are logged; loggingBehaviorsEmpty is left out.
void LocalLaunchSdks::setAppEventsSettings(const AppEventsSettings& settings) {
    VELISTO_LOG_DEBUG("App events: automatic logging ", settings.autoLogAppEventsEnabled ? "on" : "off",
                      ", advertiser identifier ", settings.advertiserIDCollectionEnabled ? "on" : "off");
}

void LocalLaunchSdks::appEventsDidFinishLaunching() {
    VELISTO_LOG_DEBUG("App events: launch finished");
}

void LocalLaunchSdks::appEventsActivateApp() {
    VELISTO_LOG_DEBUG("App events: app active");
}

void LocalLaunchSdks::configureAttribution(std::string_view, std::string_view appID,
                                           int waitForTrackingSeconds) {
    // The key itself is a secret and is never logged.
    VELISTO_LOG_DEBUG("Attribution: configured for app ", appID, ", waiting up to ", waitForTrackingSeconds,
                      " s for the tracking answer");
}

void LocalLaunchSdks::startAttribution() {
    VELISTO_LOG_DEBUG("Attribution: started");
}

// A fixed answer: it is the same before and after requestTrackingAuthorization(), so callers must
// not wait for it to change.
TrackingAuthorizationStatus LocalLaunchSdks::trackingAuthorizationStatus() {
    return TrackingAuthorizationStatus::Denied;
}

void LocalLaunchSdks::requestTrackingAuthorization() {
    VELISTO_LOG_DEBUG("Tracking: authorisation requested");
}

} // namespace velisto
