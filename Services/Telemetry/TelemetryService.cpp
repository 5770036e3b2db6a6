/*
 * Passes each event to all analytics providers and each error to all crash providers, but takes
 * flags from a single remote config provider. Calls run on the caller's thread in list order, so a
 * slow provider delays the ones after it and the caller.
 */
#include "Services/Telemetry/TelemetryService.h"

#include "Services/Telemetry/AdEventsAnalyticsProvider.h"
#include "Services/Telemetry/AppAnalyticsProvider.h"
#include "Services/Telemetry/CrashReportsProvider.h"
#include "Services/Telemetry/RemoteSettingsProvider.h"

#include <utility>

namespace velisto {

// The pointers must not be null: the methods below call through them unchecked.
TelemetryService::TelemetryService(AnalyticsProviders analyticsProviders, CrashProviders crashProviders,
                                   RemoteConfigProviders remoteConfigProviders)
    : m_analyticsProviders(std::move(analyticsProviders)), m_crashProviders(std::move(crashProviders)),
      m_remoteConfigProviders(std::move(remoteConfigProviders)) {}

TelemetryService& TelemetryService::shared() {
    // A function-local static: made once, and other first callers wait for it.
    static TelemetryService service(
        {std::make_shared<AppAnalyticsProvider>(), std::make_shared<AdEventsAnalyticsProvider>()},
        {std::make_shared<CrashReportsProvider>()}, {std::make_shared<RemoteSettingsProvider>()});
    return service;
}

void TelemetryService::logEvent(std::string_view name,
                                const std::optional<TelemetryParameters>& parameters) const {
    for (const auto& provider : m_analyticsProviders)
        provider->logEvent(name, parameters);
}

void TelemetryService::recordError(const Error& error) const {
    for (const auto& provider : m_crashProviders)
        provider->recordError(error);
}

std::optional<bool> TelemetryService::boolForKey(std::string_view key) const {
    // Empty means there is no provider to ask; a provider lacking the key answers false, not
    // empty.
    if (m_remoteConfigProviders.empty())
        return std::nullopt;
    // Later providers are not consulted, even when the first has no value for the key.
    return m_remoteConfigProviders.front()->boolForKey(key);
}

std::optional<double> TelemetryService::numberForKey(std::string_view key) const {
    if (m_remoteConfigProviders.empty())
        return std::nullopt;
    return m_remoteConfigProviders.front()->numberForKey(key);
}

} // namespace velisto
