#pragma once

#include "Services/Telemetry/AnalyticsProvider.h"
#include "Services/Telemetry/CrashReportingProvider.h"
#include "Services/Telemetry/RemoteConfigProvider.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace velisto {

// The app's telemetry hub: analytics events, recorded errors and remote
// flags, each handed to the providers behind it.
//
// The three provider lists are fixed at construction; after it the service
// changes nothing, so it takes no lock and every member may be called from
// any thread (the providers accept concurrent calls). Nothing here reports
// a failure: telemetry never stops or delays its caller.
//
// Stores and view models take a `TelemetryService&`: the app passes
// shared(), tests one over a recording provider of their own.
class TelemetryService {
public:
    using AnalyticsProviders = std::vector<std::shared_ptr<AnalyticsProvider>>;
    using CrashProviders = std::vector<std::shared_ptr<CrashReportingProvider>>;
    using RemoteConfigProviders = std::vector<std::shared_ptr<RemoteConfigProvider>>;

    TelemetryService(AnalyticsProviders analyticsProviders, CrashProviders crashProviders,
                     RemoteConfigProviders remoteConfigProviders);
    TelemetryService(const TelemetryService&) = delete;
    TelemetryService& operator=(const TelemetryService&) = delete;

    // The app's service, made on first use (once, also when threads race to
    // it) and kept for the process: the local providers, in this order:
    // AppAnalyticsProvider then AdEventsAnalyticsProvider; CrashReportsProvider;
    // RemoteSettingsProvider.
    static TelemetryService& shared();

    // Every analytics provider, in list order, with the same name and
    // parameters; an empty list makes it a no-op.
    void logEvent(std::string_view name,
                  const std::optional<TelemetryParameters>& parameters = std::nullopt) const;
    // Every crash provider, in list order.
    void recordError(const Error& error) const;
    // The first remote-config provider's answer; none when there is no
    // provider (later providers are never asked). Callers treat none as
    // false unless they have their own reason not to.
    std::optional<bool> boolForKey(std::string_view key) const;
    std::optional<double> numberForKey(std::string_view key) const;

    const AnalyticsProviders& analyticsProviders() const { return m_analyticsProviders; }
    const CrashProviders& crashProviders() const { return m_crashProviders; }
    // The launch fetches and activates through the first of these.
    const RemoteConfigProviders& remoteConfigProviders() const { return m_remoteConfigProviders; }

private:
    const AnalyticsProviders m_analyticsProviders;
    const CrashProviders m_crashProviders;
    const RemoteConfigProviders m_remoteConfigProviders;
};

} // namespace velisto
