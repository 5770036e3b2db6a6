#pragma once

#include <string_view>

namespace velisto {

// What the app tells the analytics, app-events and attribution software at
// launch, and the tracking-permission question. Nothing here leaves the
// machine: LocalLaunchSdks only writes what it is told to the log, and it
// answers the tracking question with Denied (there is no such permission on
// this platform). Tests inject their own to record the calls.
enum class TrackingAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

struct AppEventsSettings {
    bool loggingBehaviorsEmpty = true;
    bool autoLogAppEventsEnabled = false;
    // No advertising identifier is collected here.
    bool advertiserIDCollectionEnabled = false;
    bool operator==(const AppEventsSettings&) const = default;
};

class LaunchSdks {
public:
    virtual ~LaunchSdks() = default;

    virtual void configureAnalytics() = 0;
    virtual void setAppEventsSettings(const AppEventsSettings& settings) = 0;
    virtual void appEventsDidFinishLaunching() = 0;
    virtual void appEventsActivateApp() = 0;
    virtual void configureAttribution(std::string_view developerKey, std::string_view appID,
                                      int waitForTrackingSeconds) = 0;
    virtual void startAttribution() = 0;
    virtual TrackingAuthorizationStatus trackingAuthorizationStatus() = 0;
    virtual void requestTrackingAuthorization() = 0;
};

class LocalLaunchSdks : public LaunchSdks {
public:
    void configureAnalytics() override;
    void setAppEventsSettings(const AppEventsSettings& settings) override;
    void appEventsDidFinishLaunching() override;
    void appEventsActivateApp() override;
    void configureAttribution(std::string_view developerKey, std::string_view appID,
                              int waitForTrackingSeconds) override;
    void startAttribution() override;
    TrackingAuthorizationStatus trackingAuthorizationStatus() override;
    void requestTrackingAuthorization() override;
};

} // namespace velisto
